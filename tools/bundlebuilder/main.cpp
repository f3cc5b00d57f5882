// bundlebuilder: the content pipeline's bundle step. Makes placeholder art for every picture
// in the picture list, packs the 43 bundles and writes the bundle list with their versions
// and CRCs. Same list in, same bytes out.
//
//   bundlebuilder --pictures content/Art/pictures.txt --out build/debug/bundles
//
// Writes <out>/Pellwick2_Global/AOS/<bundle> for each bundle and, last, once all are written,
// <out>/AssetbundleData/BundleData.xml. Exits 1 with a message on any fault.
//
//   bundlebuilder --textures content/Art/textures.txt --out build/debug/textures
//
// Draws the pictures the game reads from content/ instead: <out>/<path>.png for each.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Checksum.h"
#include "tools/bundlebuilder/ArtPng.h"
#include "tools/bundlebuilder/BundleNames.h"
#include "tools/bundlebuilder/PictureList.h"
#include "tools/bundlebuilder/Placeholder.h"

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

// The lettering of a content picture: its path without the common root, folders as words.
std::string TextureCaption(std::string path) {
    if (path.rfind("Texture/", 0) == 0) path.erase(0, 8);
    std::replace(path.begin(), path.end(), '/', ' ');
    return path;
}

int BuildTextures(const fs::path& listFile, const fs::path& out) {
    std::string error;
    auto list = ReadPictureList(listFile, &error, true);
    if (!list) return Fail(error);
    for (const PictureSpec& p : *list) {
        fs::path file = out / (p.name + ".png");
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        if (ec) return Fail("cannot make " + file.parent_path().string() + ": " + ec.message());
        std::vector<uint8_t> bytes;
        if (!EncodeArtPng(MakePlaceholder(TextureCaption(p.name), p.width, p.height), bytes))
            return Fail("cannot encode " + p.name);
        if (!WriteFileAtomically(file, std::string(bytes.begin(), bytes.end())))
            return Fail("cannot write " + file.string());
    }
    std::cout << "bundlebuilder: " << list->size() << " content pictures in " << out.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path pictures, textures, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--pictures")
            pictures = argv[i + 1];
        else if (flag == "--textures")
            textures = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else
            return Fail("unknown option " + flag);
    }
    if (pictures.empty() == textures.empty() || out.empty() || argc % 2 == 0)
        return Fail("usage: bundlebuilder (--pictures LIST | --textures LIST) --out FOLDER");
    if (!textures.empty()) return BuildTextures(textures, out);

    std::string error;
    auto list = ReadPictureList(pictures, &error);
    if (!list) return Fail(error);

    fs::path bundleDir = out / std::string(kBundlePath);
    fs::path listDir = out / "AssetbundleData";
    std::error_code ec;
    fs::create_directories(bundleDir, ec);
    fs::create_directories(listDir, ec);
    if (ec) return Fail("cannot make " + out.string() + ": " + ec.message());

    std::vector<Built> built;
    for (std::string_view bundle : kBundleNames) {
        std::vector<BundleEntry> entries;
        for (const PictureSpec& p : *list) {
            if (p.bundle != bundle) continue;
            BundleEntry e{p.name + ".png", {}};
            if (!EncodeArtPng(MakePlaceholder(p.name, p.width, p.height), e.bytes))
                return Fail("cannot encode " + p.name);
            entries.push_back(std::move(e));
        }
        fs::path file = bundleDir / std::string(bundle);
        if (!WriteBundle(file, entries, &error)) return Fail(error);
        auto sum = Crc32OfFile(file);
        if (!sum) return Fail("cannot read back " + file.string());
        built.push_back({std::string(bundle), sum->crc});
    }
    if (!WriteFileAtomically(listDir / "BundleData.xml", BundleListXml(built)))
        return Fail("cannot write " + (listDir / "BundleData.xml").string());
    std::cout << "bundlebuilder: " << built.size() << " bundles, " << list->size() << " pictures in " << out.string()
              << "\n";
    return 0;
}
