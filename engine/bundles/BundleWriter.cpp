// BundleWriter: deterministic zip archives through libzip.
#include "engine/bundles/BundleWriter.h"

#include <zip.h>

#include <fstream>

namespace hl {

namespace {
// 1 January 2000, 00:00, in MS-DOS date and time fields.
constexpr zip_uint16_t kDosDate = ((2000 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

// Returns false so that a caller can report and leave in one statement; a null error drops the
// text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// libzip writes no file for an archive without entries; an empty bundle is still a bundle.
bool WriteEmptyArchive(const std::filesystem::path& file, std::string* error) {
    // The end record of a zip alone, 22 bytes long. The bytes not listed are zero, which gives no
    // entries, an empty directory and no comment.
    const char eocd[22] = {'P', 'K', 5, 6};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(eocd, sizeof eocd);
    // Closed before the stream is tested, so a failure to flush the last bytes counts as well.
    out.close();
    return out ? true : Fail(error, "cannot write " + file.string());
}
}  // namespace

// Adds the entries to an open archive in their order and lets zip_close write them. Each failure
// before that discards the archive, so its changes are not written.
bool WriteBundle(const std::filesystem::path& file, const std::vector<BundleEntry>& entries, std::string* error) {
    if (entries.empty()) return WriteEmptyArchive(file, error);
    int code = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return Fail(error, "cannot create " + file.string() + ": " + why);
    }
    for (const BundleEntry& e : entries) {
        // The entries outlive zip_close, which is when libzip reads them.
        zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
        // Without the overwrite flag a name already in the archive is refused, which is how a
        // duplicate ends the write.
        zip_int64_t index = src ? zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The text is copied first, because it belongs to the archive that zip_discard frees.
            std::string why = zip_strerror(za);
            // The archive takes the source over only when the add succeeds; after a failed add it
            // must be freed here, and after a successful one it must not.
            if (src) zip_source_free(src);
            zip_discard(za);
            return Fail(error, "cannot add " + e.name + ": " + why);
        }
        auto i = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(za, i, ZIP_CM_STORE, 0) != 0 ||
            zip_file_set_dostime(za, i, kDosTime, kDosDate, 0) != 0) {
            std::string why = zip_strerror(za);
            zip_discard(za);
            return Fail(error, "cannot add " + e.name + ": " + why);
        }
    }
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    if (zip_close(za) != 0) {
        std::string why = zip_strerror(za);
        zip_discard(za);
        return Fail(error, "cannot write " + file.string() + ": " + why);
    }
    return true;
}

}  // namespace hl
