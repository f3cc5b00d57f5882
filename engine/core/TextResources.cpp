/*
 * Turns an extensionless resource path into a file under the root and reads its text. Load goes
 * through Resolve, which checks the path's form before it touches the disk.
 */
#include "engine/core/TextResources.h"

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

namespace hl {

namespace {
// The extensions a shipped text may carry, tried in this order.
constexpr const char* kExtensions[] = {".xml", ".json", ".csv", ".txt", ".bytes", ""};
}

bool TextResources::IsSafePath(std::string_view path) {
    if (path.empty()) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.find(':') != std::string_view::npos) return false;  // schemes and drive letters
    if (path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Compares whole segments: "a/../b" is refused, "a..b" passes. A trailing slash just yields an
    // empty last segment.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view seg = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (seg == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> TextResources::Resolve(std::string_view path) const {
    if (!IsSafePath(path)) {
        Log::Error("Refused resource path outside the content: " + std::string(path));
        return std::nullopt;
    }
    std::error_code ec;
    // The first match wins, so "a" finds a.xml before a.json. The empty extension comes last and
    // lets a path carry its own.
    for (const char* ext : kExtensions) {
        std::filesystem::path p = m_Root / (std::string(path) + ext);
        // The error code keeps a failed lookup from throwing; it counts as no match, as does a
        // directory.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> TextResources::Load(std::string_view path) const {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::optional<std::string> text = ReadFileText(*file);
    // A byte-order mark is not part of the text.
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

}  // namespace hl
