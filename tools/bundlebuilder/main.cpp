// bundlebuilder: the content pipeline's bundle step. Draws every picture of the picture list
// by its kind, packs the 43 bundles and writes the bundle list with their versions and CRCs.
// Same lists and fonts in, same bytes out.
//
//   bundlebuilder --pictures content/Art/pictures.txt --out build/debug/bundles
//
// Writes <out>/Pellwick2_Global/AOS/<bundle> for each bundle and, last, once all are written,
// <out>/AssetbundleData/BundleData.xml. Exits 1 with a message on any fault.
//
//   bundlebuilder --textures content/Art/textures.txt --out build/debug/textures
//
// Draws the pictures the game reads from content/ instead: <out>/<path>.png for each.
//
// --sheets FOLDER (in place of --out) writes contact sheets instead: one PNG per bundle, or
// per first folder of the texture list. Words come from the list or, for @KEY, from the
// localization table (--texts, default: Localization.csv beside the list's folder); the fonts
// lie below --fonts (default /usr/share/fonts/truetype).
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Checksum.h"
#include "engine/text/Localization.h"
#include "engine/text/TextMarkup.h"
#include "tools/bundlebuilder/ArtPng.h"
#include "tools/bundlebuilder/BundleNames.h"
#include "tools/bundlebuilder/ContactSheet.h"
#include "tools/bundlebuilder/Painter.h"
#include "tools/bundlebuilder/PictureList.h"

namespace fs = std::filesystem;
using namespace hl;
using namespace hl::tools;

namespace {

// Every bundle starts at version 1; a release that changes a bundle raises its version.
constexpr int kVersion = 1;

struct Built {
    std::string name;
    uint32_t crc = 0;
};

int Fail(const std::string& why) {
    std::cerr << "bundlebuilder: " << why << "\n";
    return 1;
}

std::string BundleListXml(const std::vector<Built>& bundles) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml += "<!-- Made by tools/bundlebuilder from content/Art/pictures.txt: rebuild, do not edit. -->\n";
    xml += "<BundleData>\n";
    for (const Built& b : bundles)
        xml += "  <bundleInfo bundleName=\"" + b.name + "\" version=\"" + std::to_string(kVersion) + "\" crc=\"" +
               std::to_string(b.crc) + "\" />\n";
    xml += "</BundleData>\n";
    return xml;
}

bool WriteFileAtomically(const fs::path& file, const std::string& text) {
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    return !ec;
}

// The localization table: key -> text per column.
class Texts {
public:
    bool Load(const fs::path& file, std::string* error) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            *error = "cannot read the localization table " + file.string();
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        auto rows = Localization::ParseCsv(text.str());
        if (rows.empty()) return true;
        const auto& header = rows[0];
        for (size_t r = 1; r < rows.size(); ++r)
            for (size_t c = 1; c < rows[r].size() && c < header.size(); ++c) m_Texts[{rows[r][0], header[c]}] = rows[r][c];
        return true;
    }
    // The picture's words: the listed text, or its key's text in the picture's language.
    bool WordsOf(const ListedPicture& p, std::string& words, std::string* error) const {
        if (p.textKey.empty()) {
            words = p.text;
            return true;
        }
        const char* column = LocalizationColumn(LanguageOfName(p.name));
        auto it = m_Texts.find({p.textKey, column});
        if (it == m_Texts.end() || it->second.empty()) {
            *error = "line " + std::to_string(p.line) + ": no " + column + " text for the key \"" + p.textKey + "\"";
            return false;
        }
        words = StripMarkup(it->second);
        return true;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_Texts;
};

struct Options {
    fs::path pictures, textures, out, sheets, texts, fonts;
};

// Every listed picture drawn (and, with `pngs`, encoded), on several threads: each picture is
// drawn on its own, so the bytes never depend on the order. The first fault in list order wins.
bool DrawAll(const std::vector<ListedPicture>& list, const Texts& texts, std::vector<Image>& images,
             std::vector<std::vector<uint8_t>>* pngs, std::string* error) {
    images.assign(list.size(), {});
    if (pngs) pngs->assign(list.size(), {});
    std::vector<std::string> errors(list.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < list.size();) {
            const ListedPicture& p = list[i];
            std::string words;
            if (!texts.WordsOf(p, words, &errors[i])) continue;
            auto drawn = DrawPicture(p, words, &errors[i]);
            if (!drawn) continue;
            images[i] = std::move(*drawn);
            if (pngs && !EncodeArtPng(images[i], (*pngs)[i])) errors[i] = "cannot encode " + p.name;
            if (pngs) images[i] = Image();
        }
    };
    {
        std::vector<std::jthread> threads(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        for (auto& t : threads) t = std::jthread(work);
    }
    for (const std::string& e : errors)
        if (!e.empty()) {
            *error = e;
            return false;
        }
    return true;
}

int WriteSheets(const std::vector<ListedPicture>& list, const Texts& texts, const fs::path& folder, bool textures) {
    std::map<std::string, std::vector<std::pair<std::string, Image>>> groups;
    std::vector<std::string> order;
    std::string error;
    std::vector<Image> images;
    if (!DrawAll(list, texts, images, nullptr, &error)) return Fail(error);
    for (size_t i = 0; i < list.size(); ++i) {
        const ListedPicture& p = list[i];
        std::string group = p.bundle;
        if (textures) {
            std::string path = p.name;
            if (path.rfind("Texture/", 0) == 0) path.erase(0, 8);
            group = "textures_" + path.substr(0, path.find('/'));
        }
        if (!groups.count(group)) order.push_back(group);
        groups[group].push_back({p.name, std::move(images[i])});
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail("cannot make " + folder.string() + ": " + ec.message());
    for (const std::string& g : order) {
        std::vector<uint8_t> bytes;
        if (!EncodeArtPng(MakeContactSheet(g, groups[g]), bytes)) return Fail("cannot encode the sheet " + g);
        if (!WriteFileAtomically(folder / (g + ".png"), std::string(bytes.begin(), bytes.end())))
            return Fail("cannot write " + (folder / (g + ".png")).string());
    }
    std::cout << "bundlebuilder: " << order.size() << " contact sheets in " << folder.string() << "\n";
    return 0;
}

int BuildTextures(const std::vector<ListedPicture>& list, const Texts& texts, const fs::path& out) {
    std::string error;
    std::vector<Image> images;
    std::vector<std::vector<uint8_t>> pngs;
    if (!DrawAll(list, texts, images, &pngs, &error)) return Fail(error);
    for (size_t i = 0; i < list.size(); ++i) {
        fs::path file = out / (list[i].name + ".png");
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) return Fail("cannot make " + file.parent_path().string() + ": " + ec.message());
        const auto& bytes = pngs[i];
        if (!WriteFileAtomically(file, std::string(bytes.begin(), bytes.end())))
            return Fail("cannot write " + file.string());
    }
    std::cout << "bundlebuilder: " << list.size() << " content pictures in " << out.string() << "\n";
    return 0;
}

int BuildBundles(const std::vector<ListedPicture>& list, const Texts& texts, const fs::path& out) {
    std::string error;
    fs::path bundleDir = out / std::string(kBundlePath);
    fs::path listDir = out / "AssetbundleData";
    std::error_code ec;
    fs::create_directories(bundleDir, ec);
    fs::create_directories(listDir, ec);
    if (ec) return Fail("cannot make " + out.string() + ": " + ec.message());

    std::vector<Image> images;
    std::vector<std::vector<uint8_t>> pngs;
    if (!DrawAll(list, texts, images, &pngs, &error)) return Fail(error);
    std::vector<Built> built;
    for (std::string_view bundle : kBundleNames) {
        std::vector<BundleEntry> entries;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].bundle == bundle) entries.push_back({list[i].name + ".png", pngs[i]});
        fs::path file = bundleDir / std::string(bundle);
        if (!WriteBundle(file, entries, &error)) return Fail(error);
        auto sum = Crc32OfFile(file);
        if (!sum) return Fail("cannot read back " + file.string());
        built.push_back({std::string(bundle), sum->crc});
    }
    if (!WriteFileAtomically(listDir / "BundleData.xml", BundleListXml(built)))
        return Fail("cannot write " + (listDir / "BundleData.xml").string());
    std::cout << "bundlebuilder: " << built.size() << " bundles, " << list.size() << " pictures in " << out.string()
              << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const std::pair<const char*, fs::path*> flags[] = {{"--pictures", &o.pictures}, {"--textures", &o.textures},
                                                       {"--out", &o.out},           {"--sheets", &o.sheets},
                                                       {"--texts", &o.texts},       {"--fonts", &o.fonts}};
    for (int i = 1; i + 1 < argc; i += 2) {
        auto it = std::find_if(std::begin(flags), std::end(flags), [&](auto& f) { return argv[i] == std::string(f.first); });
        if (it == std::end(flags)) return Fail(std::string("unknown option ") + argv[i]);
        *it->second = argv[i + 1];
    }
    if (o.pictures.empty() == o.textures.empty() || o.out.empty() == o.sheets.empty() || argc % 2 == 0)
        return Fail("usage: bundlebuilder (--pictures LIST | --textures LIST) (--out FOLDER | --sheets FOLDER) "
                    "[--texts TABLE] [--fonts FOLDER]");
    bool textures = !o.textures.empty();
    fs::path listFile = textures ? o.textures : o.pictures;

    std::string error;
    auto list = ReadPictureList(listFile, &error, textures);
    if (!list) return Fail(error);
    if (!o.fonts.empty()) UseFontFolder(o.fonts);
    if (!CheckFonts(&error)) return Fail(error);
    Texts texts;
    bool needsTable = std::any_of(list->begin(), list->end(), [](auto& p) { return !p.textKey.empty(); });
    fs::path table = o.texts.empty() ? listFile.parent_path().parent_path() / "Localization.csv" : o.texts;
    if (needsTable && !texts.Load(table, &error)) return Fail(error);
    if (!o.sheets.empty()) return WriteSheets(*list, texts, o.sheets, textures);
    return textures ? BuildTextures(*list, texts, o.out) : BuildBundles(*list, texts, o.out);
}
