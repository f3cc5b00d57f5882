// Bundle: one loaded asset bundle, a zip archive of pictures (and sounds) found by entry name.
//
// Rules:
// - Entries are found by their exact name, as stored ("bg_school_day.png"); folders are not
//   listed. A picture is a PNG entry decoded to RGBA on each call (nothing is kept decoded).
// - Opened from a file (read on demand, the file stays open) or from bytes it keeps.
// - Reads check each entry's own CRC; a damaged entry reads as missing, with an error line.
// - Sizes the archive claims are checked when it opens, before anything is reserved for them:
//   more than kMaxEntries entries, an entry over kMaxEntryBytes, a size its stored bytes
//   cannot hold, or a compression other than none or deflate, and the archive does not open.
//   The entry count and the directory's size are taken from the end records (zip64's too)
//   before the directory is read. Each ".png" entry must start as a PNG whose header fits
//   the entry's size (only the header is inflated): a bundle whose pictures cannot be read
//   does not open. That header test is quick; CheckPictureWhole reads a picture through to
//   its end, which the cache does for every one, off the main thread, before it keeps a
//   download.
//   Entries are read in pieces, so the memory a read takes grows only with what arrives.
// - A picture that failed to read once is not read again: the bundle's bytes do not change.
// - Main thread only (but the static CheckPictureWhole); a bundle is shared (std::shared_ptr)
//   by the cache's users.
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/Image.h"

struct zip;

namespace hl {

class Bundle {
public:
    // A bundle holds one chapter's or one character's pictures: a few hundred at most.
    static constexpr int64_t kMaxEntries = 4096;
    // Room for that many entries with long names and extra fields; what the directory takes
    // is read from the end record before the directory itself.
    static constexpr uint64_t kMaxDirectoryBytes = 16 * 1024 * 1024;
    // The largest picture the game shows (4096 x 4096 RGBA, stored without compression) with
    // room for its PNG framing; a sound of the game is far smaller.
    static constexpr uint64_t kMaxEntryBytes = 65 * 1024 * 1024;
    // Deflate turns one byte into at most 1032 (and a stored entry's size is its data's).
    static constexpr uint64_t kMaxDeflateRatio = 1032;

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
    // One larger than the screen is kept shrunk to kMaxKeptSide.
    std::optional<Image> Picture(std::string_view name) const;
    // A picture entry's bytes decoded as Picture keeps them; safe on any thread.
    static std::optional<Image> DecodePicture(std::span<const uint8_t> bytes);
    // Every ".png" entry that decodes, in archive order, by its entry name; undecodable ones
    // are skipped with a warning. This is what an atlas of the bundle's sprites is made from.
    void ForEachPicture(const std::function<void(const std::string& name, const Image& image)>& fn) const;
    // The ".png" entries, in archive order.
    std::vector<std::string> PictureNames() const;
    // Empty when the ".png" entry of a bundle file reads whole as a picture (one row at a
    // time, nothing kept); else why not. Gives up (with a reason) once *stop is set. Through an
    // archive handle of its own: any thread may call it, for many pictures of one file at once.
    static std::string CheckPictureWhole(const std::filesystem::path& file, const std::string& name,
                                         const std::atomic<bool>* stop = nullptr);

private:
    Bundle(zip* archive, std::vector<uint8_t> bytes);

    zip* m_Zip = nullptr;
    std::vector<uint8_t> m_Bytes;  // the archive itself when opened from memory
    std::vector<std::string> m_Names;
    mutable std::set<std::string, std::less<>> m_Unreadable;
};

}  // namespace hl
