// Bundle: one loaded asset bundle, a zip archive of pictures (and sounds) found by entry name.
//
// Rules:
// - Entries are found by their exact name, as stored ("bg_school_day.png"); folders are not
//   listed. A picture is a PNG entry decoded to RGBA on each call (nothing is kept decoded).
// - Opened from a file (read on demand, the file stays open) or from bytes it keeps.
// - Reads check each entry's own CRC; a damaged entry reads as missing, with an error line.
// - Main thread only; a bundle is shared (std::shared_ptr) by the cache's users.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/Image.h"

struct zip;

namespace hl {

class Bundle {
public:
    // Nothing, with the reason in *error, when the file is not a readable zip archive.
    static std::shared_ptr<Bundle> OpenFile(const std::filesystem::path& file, std::string* error = nullptr);
    static std::shared_ptr<Bundle> OpenMemory(std::vector<uint8_t> bytes, std::string* error = nullptr);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // Entry names in archive order.
    const std::vector<std::string>& names() const { return m_Names; }
    bool Contains(std::string_view name) const;
    std::optional<std::vector<uint8_t>> Read(std::string_view name) const;
    // The picture stored under the entry name ("name.png"); nothing when missing or not a PNG.
    std::optional<Image> Picture(std::string_view name) const;
    // Every ".png" entry that decodes, in archive order, by its entry name; undecodable ones
    // are skipped with a warning. This is what an atlas of the bundle's sprites is made from.
    void ForEachPicture(const std::function<void(const std::string& name, const Image& image)>& fn) const;

private:
    Bundle(zip* archive, std::vector<uint8_t> bytes);

    zip* m_Zip = nullptr;
    std::vector<uint8_t> m_Bytes;  // the archive itself when opened from memory
    std::vector<std::string> m_Names;
};

}  // namespace hl
