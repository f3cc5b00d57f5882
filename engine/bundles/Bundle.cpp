// Bundle: reading pictures and other entries out of a zip archive with libzip.
#include "engine/bundles/Bundle.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/image/PngCheck.h"
#include "engine/image/RowReducer.h"

namespace hl {

namespace {
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool EndsWithPng(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

// What a picture entry may hold beside its rows: chunk framing, a colour profile, texts.
constexpr uint64_t kMaxPictureExtraBytes = 1024 * 1024;

// Entries are read in pieces of this size: a read never reserves more than it has been given.
constexpr size_t kReadPiece = 64 * 1024;

// The archive's end records, read before libzip reads its directory: libzip reserves for every
// entry the directory claims, so a million-entry archive would cost hundreds of MiB before its
// count could be refused.
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr uint32_t kEnd64Signature = 0x06064b50;
constexpr size_t kEndBytes = 22;
constexpr size_t kEnd64LocatorBytes = 20;
constexpr size_t kEnd64Bytes = 56;
constexpr size_t kMaxCommentBytes = 0xFFFF;

uint64_t LittleEndian(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// Reads size bytes at offset of the archive; false when they are not there.
using ReadAt = std::function<bool(uint64_t offset, size_t size, uint8_t* out)>;

// Empty when no end record (nor its zip64 record) claims more entries or a larger directory
// than a bundle may hold; else why not. Every place in the tail that reads as an end record
// counts, since libzip may take any of them.
std::string CheckEndRecords(uint64_t archiveBytes, const ReadAt& readAt) {
    if (archiveBytes < kEndBytes) return {};  // libzip refuses it on its own
    const size_t tailBytes = static_cast<size_t>(std::min<uint64_t>(archiveBytes, kEndBytes + kMaxCommentBytes));
    const uint64_t tailAt = archiveBytes - tailBytes;
    std::vector<uint8_t> tail(tailBytes);
    if (!readAt(tailAt, tailBytes, tail.data())) return "cannot read the end of the archive";
    for (size_t i = tailBytes - kEndBytes + 1; i-- > 0;) {
        const uint8_t* end = tail.data() + i;
        if (LittleEndian(end, 4) != kEndSignature || LittleEndian(end + 20, 2) > tailBytes - i - kEndBytes) continue;
        uint64_t entries = std::max(LittleEndian(end + 8, 2), LittleEndian(end + 10, 2));
        uint64_t directory = LittleEndian(end + 12, 4);
        const uint64_t endAt = tailAt + i;
        uint8_t locator[kEnd64LocatorBytes];
        uint8_t end64[kEnd64Bytes];
        if (endAt >= kEnd64LocatorBytes && readAt(endAt - kEnd64LocatorBytes, kEnd64LocatorBytes, locator) &&
            LittleEndian(locator, 4) == kEnd64LocatorSignature) {
            const uint64_t end64At = LittleEndian(locator + 8, 8);
            if (end64At <= archiveBytes - kEndBytes && readAt(end64At, kEnd64Bytes, end64) &&
                LittleEndian(end64, 4) == kEnd64Signature) {
                // All ones in the end record say "see the zip64 record".
                entries = std::max({entries == 0xffff ? 0 : entries, LittleEndian(end64 + 24, 8), LittleEndian(end64 + 32, 8)});
                directory = std::max(directory == 0xffffffff ? 0 : directory, LittleEndian(end64 + 40, 8));
            }
        }
        if (entries > static_cast<uint64_t>(Bundle::kMaxEntries)) return "too many entries: " + std::to_string(entries);
        if (directory > Bundle::kMaxDirectoryBytes)
            return "directory too large: " + std::to_string(directory) + " bytes";
    }
    return {};
}

// Empty when a ".png" entry starts as a PNG whose picture fits the entry's size both ways: its
// data can hold the pixels it claims, and it is not far longer than those pixels could make
// it. Only the header is inflated, so a bundle is checked in a moment however large its
// entries; one whose pictures cannot be read is refused at once instead of failing on every
// lookup after, each inflating the whole entry on the main thread.
std::string CheckPicture(zip* archive, zip_uint64_t index, const std::string& name, uint64_t entryBytes) {
    std::array<uint8_t, kPngHeaderBytes> head{};
    zip_file_t* f = zip_fopen_index(archive, index, 0);
    const zip_int64_t got = f ? zip_fread(f, head.data(), head.size()) : -1;
    if (f) zip_fclose(f);
    const auto header = got == static_cast<zip_int64_t>(head.size()) ? ReadPngHeader(head) : std::nullopt;
    if (!header) return "picture is no PNG: " + name;
    if (!PictureClaimFits(header->width, header->height, static_cast<size_t>(entryBytes), header->bitsPerPixel))
        return "picture claims more than its data holds: " + name;
    // Rows with their filter bytes, stored without compression, plus room for the chunks
    // around them and the ancillary ones an encoder adds.
    const uint64_t rows = uint64_t{header->height} * ((uint64_t{header->width} * header->bitsPerPixel + 7) / 8 + 1);
    if (entryBytes > rows + rows / 64 + kMaxPictureExtraBytes)
        return "picture is far longer than its pixels: " + name;
    return {};
}


// Empty when every entry's claimed size is one the archive can hold; else why not.
std::string CheckClaims(zip* archive, uint64_t archiveBytes) {
    zip_int64_t n = zip_get_num_entries(archive, 0);
    if (n < 0 || n > Bundle::kMaxEntries) return "too many entries: " + std::to_string(n);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;  // a hole reads as missing
        const std::string name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "#" + std::to_string(i);
        const bool sized = (st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE) && (st.valid & ZIP_STAT_COMP_METHOD);
        if (!sized) return "entry without sizes: " + name;
        if (st.size > Bundle::kMaxEntryBytes) return "entry too large: " + name + " claims " + std::to_string(st.size) + " bytes";
        const bool fits = st.comp_size <= archiveBytes &&
                          (st.comp_method == ZIP_CM_STORE     ? st.size <= st.comp_size
                           : st.comp_method == ZIP_CM_DEFLATE ? st.size / Bundle::kMaxDeflateRatio <= st.comp_size
                                                              : false);
        if (!fits) return "entry size not backed by its data: " + name;
        if (EndsWithPng(name))
            if (std::string why = CheckPicture(archive, static_cast<zip_uint64_t>(i), name, st.size); !why.empty()) return why;
    }
    return {};
}

// Nothing when the archive's claims do not hold; the archive is then discarded.
zip* Checked(zip* archive, uint64_t archiveBytes, std::string* error) {
    std::string why = CheckClaims(archive, archiveBytes);
    if (why.empty()) return archive;
    zip_discard(archive);
    SetError(error, std::move(why));
    return nullptr;
}

}  // namespace

Bundle::Bundle(zip* archive, std::vector<uint8_t> bytes) : m_Zip(archive), m_Bytes(std::move(bytes)) {
    zip_int64_t n = zip_get_num_entries(m_Zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(m_Zip, static_cast<zip_uint64_t>(i), 0);
        if (!name) continue;
        std::string s(name);
        if (!s.empty() && s.back() != '/') m_Names.push_back(std::move(s));
    }
}

Bundle::~Bundle() {
    if (m_Zip) zip_discard(m_Zip);
}

std::shared_ptr<Bundle> Bundle::OpenFile(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    const uint64_t fileBytes = std::filesystem::file_size(file, ec);
    if (!ec) {
        std::ifstream in(file, std::ios::binary);
        const std::string why = CheckEndRecords(fileBytes, [&in](uint64_t offset, size_t size, uint8_t* out) {
            in.clear();
            in.seekg(static_cast<std::streamoff>(offset));
            in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
            return in.gcount() == static_cast<std::streamsize>(size);
        });
        if (!why.empty()) {
            SetError(error, why);
            return nullptr;
        }
    }
    int code = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        SetError(error, zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return nullptr;
    }
    if (!Checked(archive, ec ? 0 : fileBytes, error)) return nullptr;
    return std::shared_ptr<Bundle>(new Bundle(archive, {}));
}

std::shared_ptr<Bundle> Bundle::OpenMemory(std::vector<uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "empty archive");
        return nullptr;
    }
    const std::string why = CheckEndRecords(bytes.size(), [&bytes](uint64_t offset, size_t size, uint8_t* out) {
        if (offset > bytes.size() || size > bytes.size() - offset) return false;
        std::memcpy(out, bytes.data() + offset, size);
        return true;
    });
    if (!why.empty()) {
        SetError(error, why);
        return nullptr;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    // The source reads the vector's buffer, which moves into the Bundle without reallocating.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
    zip* archive = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (!archive) {
        SetError(error, zip_error_strerror(&ze));
        if (src) zip_source_free(src);
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    if (!Checked(archive, bytes.size(), error)) return nullptr;
    return std::shared_ptr<Bundle>(new Bundle(archive, std::move(bytes)));
}

bool Bundle::Contains(std::string_view name) const {
    return std::find(m_Names.begin(), m_Names.end(), name) != m_Names.end();
}

std::optional<std::vector<uint8_t>> Bundle::Read(std::string_view name) const {
    std::string key(name);
    zip_int64_t index = zip_name_locate(m_Zip, key.c_str(), 0);
    if (index < 0) return std::nullopt;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_Zip, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    if (st.size > kMaxEntryBytes) return std::nullopt;  // refused when the archive opened
    zip_file_t* f = zip_fopen_index(m_Zip, static_cast<zip_uint64_t>(index), 0);
    if (!f) return std::nullopt;
    // In pieces up to the claimed size, then one read more: it must find the entry's end,
    // where libzip compares the entry's CRC.
    std::vector<uint8_t> out;
    bool damaged = false;
    while (!damaged) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(kReadPiece, st.size - out.size() + 1));
        const size_t had = out.size();
        out.resize(had + want);
        zip_int64_t got = zip_fread(f, out.data() + had, want);
        out.resize(had + static_cast<size_t>(std::max<zip_int64_t>(got, 0)));
        if (got < 0 || out.size() > st.size) damaged = true;
        else if (got == 0) break;
    }
    zip_fclose(f);
    if (damaged || out.size() != st.size) {
        Log::Error("Bundle entry is damaged: " + key);
        return std::nullopt;
    }
    return out;
}

std::optional<Image> Bundle::DecodePicture(std::span<const uint8_t> bytes) {
    // No picture of the game is larger than the screen: a larger one is kept at that. An
    // entry's bytes are read under the archive's CRC of them.
    return DecodePng(bytes, kMaxKeptSide, kMaxKeptSide, PngDataCheck::Guarded);
}

std::optional<Image> Bundle::Picture(std::string_view name) const {
    if (m_Unreadable.find(name) != m_Unreadable.end()) return std::nullopt;
    auto bytes = Read(name);
    auto image = bytes ? DecodePicture(*bytes) : std::nullopt;
    // Each try inflates the whole entry; a picture that failed once fails again.
    if (!image && Contains(name)) m_Unreadable.emplace(name);
    return image;
}

namespace {

// Empty when the picture entry reads whole as a picture, a row at a time; else why not.
std::string CheckEntryWhole(zip* archive, const std::string& name, const std::atomic<bool>* stop) {
    auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    if (stopped()) return "stopped";
    zip_stat_t st;
    zip_stat_init(&st);
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    zip_file_t* f = index < 0 || zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0
                        ? nullptr
                        : zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!f) return "picture cannot be opened: " + name;
    const PngSource source = [&](uint8_t* out, size_t size) -> int64_t { return stopped() ? -1 : zip_fread(f, out, size); };
    // As a lookup reads it: its entry's CRC, compared below, stands for the data's own check.
    std::string why = CheckPngReads(source, static_cast<size_t>(st.size), PngDataCheck::Guarded);
    // What follows the picture's end is read too, so the entry's own CRC is compared.
    uint8_t rest[4096];
    zip_int64_t got = 0;
    while (why.empty() && (got = source(rest, sizeof rest)) > 0) {
    }
    if (why.empty() && got < 0) why = "the entry is damaged";
    zip_fclose(f);
    if (stopped()) return "stopped";
    if (!why.empty()) return "picture does not read: " + name + " (" + why + ")";
    return {};
}

}  // namespace

std::vector<std::string> Bundle::PictureNames() const {
    std::vector<std::string> out;
    for (const std::string& name : m_Names)
        if (EndsWithPng(name)) out.push_back(name);
    return out;
}

std::string Bundle::CheckPictureWhole(const std::filesystem::path& file, const std::string& name,
                                      const std::atomic<bool>* stop) {
    // An archive handle of its own: libzip's are not shared between threads.
    int code = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive) return "picture cannot be opened: " + name;
    std::string why = CheckEntryWhole(archive, name, stop);
    zip_discard(archive);
    return why;
}

void Bundle::ForEachPicture(const std::function<void(const std::string& name, const Image& image)>& fn) const {
    for (const std::string& name : m_Names) {
        if (!EndsWithPng(name)) continue;
        auto image = Picture(name);
        if (!image) {
            Log::Warning("Bundle picture does not decode: " + name);
            continue;
        }
        fn(name, *image);
    }
}

}  // namespace hl
