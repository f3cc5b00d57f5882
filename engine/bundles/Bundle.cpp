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
    zip_file_t* f = zip_fopen_index(m_Zip, static_cast<zip_uint64_t>(index), 0);
    if (!f) return std::nullopt;
    std::vector<uint8_t> out(static_cast<size_t>(st.size));
    zip_int64_t got = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
    // One more read reaches the end of the entry, where libzip compares the entry's CRC.
    uint8_t extra = 0;
    zip_int64_t tail = zip_fread(f, &extra, 1);
    zip_fclose(f);
    if (got != static_cast<zip_int64_t>(out.size()) || tail != 0) {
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
