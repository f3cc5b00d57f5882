// AdCatalog: loads the ad list and makes its placeholder pictures.
#include "tools/webserver/AdCatalog.h"

#include <fstream>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "tools/bundlebuilder/ArtPng.h"
#include "tools/bundlebuilder/Painter.h"
#include "tools/gifwriter/GifWriter.h"

namespace hl {

namespace {

// Turns a JSON ad list into two things: an answer text filled in anew for each call, and a map of
// finished pictures keyed by file name. Load parses the list and then collects and draws its
// pictures, so lookups only hand out bytes that already exist. Answer fills the tokens in on a
// copy, which leaves them in m_Answer for the next call. m_Mutex guards the picture map alone, not
// m_Answer, so Load must not overlap with Answer.
constexpr std::string_view kPicturePrefix = "{base}/kavoAd/images/";

// Recurses through objects and arrays and rewrites their string values in place; object keys,
// numbers and booleans stay as they are.
void Substitute(nlohmann::ordered_json& j, const std::string& baseUrl, const std::string& nowText) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        if (s == "{now}") {
            j = nowText;
            return;
        }
        // The search resumes behind the inserted address, so a "{base}" inside baseUrl itself is
        // not expanded again: with a 21-character address put in at 0, it goes on from 21.
        for (size_t at = s.find("{base}"); at != std::string::npos; at = s.find("{base}", at + baseUrl.size()))
            s.replace(at, 6, baseUrl);
        j = s;
    } else if (j.is_structured()) {
        for (auto& v : j) Substitute(v, baseUrl, nowText);
    }
}

}  // namespace

bool AdCatalog::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("webserver: no ad list at " + file.string());
        return false;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // catches.
    auto j = nlohmann::ordered_json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("webserver: the ad list is not a JSON object: " + file.string());
        return false;
    }
    // Replaced only after both checks, so a failed Load keeps the earlier list and pictures.
    m_Answer = std::move(j);
    CollectPictures();
    return true;
}

void AdCatalog::CollectPictures() {
    std::map<std::string, PictureSlot> pictures;
    auto add = [&pictures](const nlohmann::ordered_json& obj, const char* key, int w, int h) {
        if (!obj.is_object() || !obj.contains(key) || !obj[key].is_string()) return;
        auto url = obj[key].get<std::string>();
        if (!url.starts_with(kPicturePrefix)) return;
        auto name = url.substr(kPicturePrefix.size());
        // The first use of a name decides its size and words; later ones are skipped.
        if (name.empty() || name.find('/') != std::string::npos || pictures.count(name)) return;
        // The game's name goes on its picture; the notice picture carries none.
        const std::string words = obj.contains("appName") && obj["appName"].is_string() ? obj["appName"].get<std::string>() : "";
        if (name.ends_with(".png") || name.ends_with(".gif")) pictures[name] = PictureSlot{w, h, words, {}};
    };
    // The lists may sit under "data" or at the top level.
    const auto& data = m_Answer.contains("data") ? m_Answer["data"] : m_Answer;
    add(data, "appNoticeImageUrl", 560, 760);
    // Front and mid ads show a popup picture; main and end ads an icon.
    struct ListSize {
        const char* list;
        int w, h;
    };
    for (auto [list, w, h] : {ListSize{"frontAd", 560, 760}, ListSize{"midAd", 560, 760}, ListSize{"mainAd", 120, 120},
                              ListSize{"endAd", 120, 120}}) {
        if (!data.is_object() || !data.contains(list) || !data[list].is_array()) continue;
        for (const auto& ad : data[list]) {
            add(ad, "appImageUrl", w, h);
            add(ad, "appGraphicImageUrl", 640, 360);
        }
    }
    // Every picture is made here, once, so no request waits while one is drawn.
    for (auto& [name, slot] : pictures) slot.bytes = MadePicture(name, slot.words, slot.w, slot.h);
    // Drawing is done by now, so lookups wait only for the swap of the maps.
    std::lock_guard lock(m_Mutex);
    m_Pictures = std::move(pictures);
}

std::string AdCatalog::Answer(const std::string& baseUrl, const std::string& nowText) const {
    auto j = m_Answer;
    Substitute(j, baseUrl, nowText);
    return j.dump();
}

std::shared_ptr<const std::vector<uint8_t>> AdCatalog::MadePicture(const std::string& name, const std::string& words, int w,
                                                                   int h) {
    // One drawing per picture for the whole process: every server a test starts shares it.
    static std::mutex mutex;
    static std::map<std::tuple<std::string, std::string, int, int>, std::shared_ptr<const std::vector<uint8_t>>> made;
    std::lock_guard lock(mutex);
    // A new key starts as a null pointer and is drawn under the lock, so a second caller waits and
    // then shares the result. Size and words are in the key because they change the drawing.
    auto& bytes = made[{name, words, w, h}];
    if (!bytes)
        bytes = std::make_shared<const std::vector<uint8_t>>(
            name.ends_with(".gif") ? gif::SampleAnimatedAd(w, h, kGifFrames, kGifDelayCs) : MakeAdPng(name, words, w, h));
    return bytes;
}

// The shared pointer keeps the bytes alive even if a later Load replaces the map.
std::shared_ptr<const std::vector<uint8_t>> AdCatalog::PictureBytes(const std::string& fileName) const {
    std::lock_guard lock(m_Mutex);
    auto it = m_Pictures.find(fileName);
    return it == m_Pictures.end() ? nullptr : it->second.bytes;
}

std::vector<uint8_t> AdCatalog::Picture(const std::string& fileName) const {
    auto bytes = PictureBytes(fileName);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

std::vector<uint8_t> MakeAdPng(const std::string& name, const std::string& words, int w, int h) {
    std::vector<uint8_t> out;
    // If encoding the drawn scene fails, the flat picture stands in for it.
    if (tools::EncodeArtPng(tools::DrawAdPicture(name, words, w, h), out)) return out;
    return MakePlaceholderPng(name, w, h);
}

std::vector<uint8_t> MakePlaceholderPng(const std::string& name, int w, int h) {
    uint32_t hash = 2166136261u;  // FNV-1a: the same name always gets the same colour
    // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    // Each channel lies in 64 to 191, so the white frame stands out: a low byte of 0xC5 gives 64 +
    // 69 = 133 for red.
    const uint8_t r = 64 + (hash & 0x7f), g = 64 + ((hash >> 8) & 0x7f), b = 64 + ((hash >> 16) & 0x7f);
    Image img(w, h);
    // A 24th of the shorter side, but at least 2 pixels: 560 x 760 gives 23, 120 x 120 gives 5.
    const int frame = std::max(2, std::min(w, h) / 24);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool edge = x < frame || y < frame || x >= w - frame || y >= h - frame;
            uint8_t* p = img.At(x, y);
            p[0] = edge ? 255 : r;
            p[1] = edge ? 255 : g;
            p[2] = edge ? 255 : b;
            p[3] = 255;
        }
    }
    std::vector<uint8_t> out;
    EncodePng(img, out, false);
    return out;
}

}  // namespace hl
