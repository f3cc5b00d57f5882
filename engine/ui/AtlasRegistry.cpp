// The atlas registry's lookups, and the pictures it reads from files.
#include "engine/ui/AtlasRegistry.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FileBytes.h"
#include "engine/image/RowReducer.h"

namespace hl {

namespace {
// A file picture as it is kept: no larger than the screen.
std::optional<Image> ReadKept(const std::filesystem::path& file) {
    auto bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    return DecodePng(*bytes, kMaxKeptSide, kMaxKeptSide);
}

// What reading the file ahead would hold, from its header; nothing when it would not decode.
std::optional<size_t> KeptBytesOf(const std::filesystem::path& file) {
    auto head = ReadFileHead(file, kPngHeaderBytes);
    std::optional<PngHeader> header = head ? ReadPngHeader(*head) : std::nullopt;
    if (!header) return std::nullopt;
    return PngDecodeBytes(*header, kMaxKeptSide, kMaxKeptSide);
}
}  // namespace

AtlasRegistry* AtlasRegistry::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetService<AtlasRegistry>() : nullptr;
}

void AtlasRegistry::Add(const std::string& atlas, const std::string& sprite, PicturePtr picture) {
    m_Atlases[atlas][sprite] = Entry{std::move(picture), {}, {}};
    ++m_Generation;
}

void AtlasRegistry::Add(const std::string& atlas, const std::string& sprite, Image image) {
    Add(atlas, sprite, Picture::Make(std::move(image)));
}

void AtlasRegistry::AddFile(const std::string& atlas, const std::string& sprite, std::filesystem::path file) {
    m_Atlases[atlas][sprite] = Entry{nullptr, std::move(file), {}};
    ++m_Generation;
}

void AtlasRegistry::RemoveAtlas(const std::string& atlas) {
    m_Atlases.erase(atlas);
    ++m_Generation;
}

bool AtlasRegistry::Has(std::string_view atlas, std::string_view sprite) const {
    auto a = m_Atlases.find(atlas);
    if (a == m_Atlases.end()) return false;
    auto s = a->second.find(sprite);
    return s != a->second.end() && (s->second.picture || !s->second.file.empty());
}

PicturePtr AtlasRegistry::Find(std::string_view atlas, std::string_view sprite) const {
    auto a = m_Atlases.find(atlas);
    if (a == m_Atlases.end()) return nullptr;
    auto s = a->second.find(sprite);
    if (s == a->second.end()) return nullptr;
    const Entry& e = s->second;
    if (e.picture || e.file.empty()) return e.picture;
    if (!m_Ahead.empty()) LandReadsAhead(&e);
    if (PicturePtr held = e.read.lock()) return held;
    auto img = ReadKept(e.file);
    ++m_FilesReadWhenAsked;
    if (!img) return nullptr;
    return Keep(e, std::move(*img));
}

PicturePtr AtlasRegistry::Keep(const Entry& e, Image image) const {
    ++m_FilesRead;
    PicturePtr picture = Picture::MakeCompact(std::move(image));
    e.read = picture;
    // Kept a while after the last sprite lets it go: the oldest go first past the budget.
    m_Kept.push_front(picture);
    m_KeptBytes += picture->pixelBytes();
    while (m_KeptBytes > kKeptBytes && m_Kept.size() > 1) {
        m_KeptBytes -= m_Kept.back()->pixelBytes();
        m_Kept.pop_back();
    }
    return picture;
}

void AtlasRegistry::ReadAhead(Workers& workers, std::string_view atlas, const std::vector<std::string>& sprites,
                              WorkOrder order) {
    if (!m_Ahead.empty()) LandReadsAhead(nullptr);
    auto a = m_Atlases.find(atlas);
    if (a == m_Atlases.end()) return;
    for (const std::string& sprite : sprites) {
        auto s = a->second.find(sprite);
        if (s == a->second.end()) continue;
        const Entry& e = s->second;
        if (e.picture || e.file.empty() || e.ahead.valid() || !e.read.expired()) continue;
        // Counted before it is read: one that would not decode, or does not fit what is left,
        // is left to its lookup.
        const std::optional<size_t> bytes = KeptBytesOf(e.file);
        if (!bytes || *bytes > kKeptBytes - m_AheadBytes) continue;
        e.ahead = workers.Run([file = e.file](const JobStop&) { return ReadKept(file); }, order, m_Lane);
        m_Ahead.push_back({a->first, sprite, *bytes});
        m_AheadBytes += *bytes;
    }
}

size_t AtlasRegistry::readingAhead() const {
    return static_cast<size_t>(std::count_if(m_Ahead.begin(), m_Ahead.end(), [&](const Ahead& key) {
        auto a = m_Atlases.find(key.atlas);
        if (a == m_Atlases.end()) return false;
        auto s = a->second.find(key.sprite);
        return s != a->second.end() && !s->second.ahead.IsDone();
    }));
}

void AtlasRegistry::LandReadsAhead(const Entry* wanted) const {
    std::erase_if(m_Ahead, [&](const Ahead& key) {
        auto landed = [&] {
            m_AheadBytes -= key.bytes;
            return true;
        };
        auto a = m_Atlases.find(key.atlas);
        if (a == m_Atlases.end()) return landed();
        auto s = a->second.find(key.sprite);
        // Replaced since: its read went with the old entry.
        if (s == a->second.end() || !s->second.ahead.valid()) return landed();
        const Entry& e = s->second;
        if (!e.ahead.IsDone()) {
            if (&e != wanted) return false;
            ++m_FilesReadWhenAsked;
            Workers::Finish(e.ahead);
        }
        // A read that failed or was cancelled leaves the picture to its next lookup.
        if (std::optional<Image>* image = e.ahead.result(); image && *image) Keep(e, std::move(**image));
        e.ahead = {};
        return landed();
    });
}

}  // namespace hl
