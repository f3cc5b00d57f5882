// Bundle: reading pictures and other entries out of a zip archive with libzip.
#include "engine/bundles/Bundle.h"

#include <zip.h>

#include <algorithm>

#include "engine/core/Log.h"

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

// Entries are read in pieces of this size: a read never reserves more than it has been given.
constexpr size_t kReadPiece = 64 * 1024;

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
    int code = 0;
    zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        SetError(error, zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return nullptr;
    }
    std::error_code ec;
    const uint64_t fileBytes = std::filesystem::file_size(file, ec);
    if (!Checked(archive, ec ? 0 : fileBytes, error)) return nullptr;
    return std::shared_ptr<Bundle>(new Bundle(archive, {}));
}

std::shared_ptr<Bundle> Bundle::OpenMemory(std::vector<uint8_t> bytes, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "empty archive");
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

std::optional<Image> Bundle::Picture(std::string_view name) const {
    auto bytes = Read(name);
    if (!bytes) return std::nullopt;
    return DecodePng(*bytes);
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
