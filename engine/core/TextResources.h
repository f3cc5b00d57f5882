// TextResources: texts shipped with the game, read by a path without extension under the
// content folder ("Datas/EN/EpisodeStoryInfo" finds Datas/EN/EpisodeStoryInfo.xml).
// Only paths inside the content folder are accepted: an absolute path, a ".." segment or a
// scheme ("file:", "http:") is refused with an error line, and nothing else is tried.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hl {

class TextResources {
public:
    explicit TextResources(std::filesystem::path contentDir) : m_Root(std::move(contentDir)) {}
    const std::filesystem::path& root() const { return m_Root; }

    // The text, or nothing when the path is refused or no such resource exists.
    std::optional<std::string> Load(std::string_view path) const;
    // The file a resource path names (any shipped extension), or nothing.
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    // True when the path may name a shipped resource at all (no error line written).
    static bool IsSafePath(std::string_view path);

private:
    std::filesystem::path m_Root;
};

}  // namespace hl
