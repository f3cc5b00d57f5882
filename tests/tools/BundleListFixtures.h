// Shared pieces of the content pipeline tests: where the build puts the bundles, the bundle
// names in order, and the rows of a bundle list.
#pragma once
#include <expat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestGame.h"

namespace hl::test {

namespace fs = std::filesystem;

// Fixes the build and source paths, splits the reference names into a list, and turns a bundle
// list's XML into one string map per bundleInfo element. ReadText takes a whole file into memory,
// and its result is what ReadRows expects. ReadRows drives expat with callbacks that share one
// State through the user-data pointer. All definitions are inline, so several test sources can
// include them without clashing at link time.
inline const fs::path kBuilder = fs::path(HL_BINARY_DIR) / "tools" / "bundlebuilder" / "bundlebuilder";
inline const fs::path kBuilt = fs::path(HL_BINARY_DIR) / "bundles";
inline const fs::path kPictureList = SourceContentDir() / "Art" / "pictures.txt";

// The bundles in the order the game numbers them.
inline std::vector<std::string> ExpectedBundles() {
    // Adjacent literals are joined with nothing between them, so the space that ends each piece
    // keeps two names from merging.
    std::istringstream in(
        "character_girl event_banner prologue character_boy_1 character_boy_2 character_boy_3 "
        "character_boy_4 character_boy_5 character_boy_6 bg episode_illust album_chapter_image "
        "select_date_boy_illust illust_boy_1 illust_boy_2 illust_boy_3 illust_boy_4 illust_boy_5 "
        "illust_boy_6 ministory_illust illust_album girl_acc girl_arm girl_bottom girl_face girl_hair "
        "girl_set girl_top highschool_boy_1 highschool_boy_2 highschool_boy_3 highschool_boy_4 "
        "highschool_boy_5 highschool_boy_6 highschool_girl npc story_object minicut object_cut story_bg "
        "twitter Global_Image Global_Sns");
    std::vector<std::string> out;
    for (std::string s; in >> s;) out.push_back(s);
    return out;
}

// A file that cannot be opened yields an empty string, which ReadRows then reports as a parse
// failure.
inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bundleInfo rows of a list, members from attributes and child elements alike.
using Row = std::map<std::string, std::string>;
inline std::vector<Row> ReadRows(const std::string& xml) {
    struct State {
        std::vector<Row> rows;
        bool inRow = false;
        std::string member;
    } st;
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &st);
    XML_SetElementHandler(
        p,
        [](void* u, const XML_Char* name, const XML_Char** attrs) {
            auto& s = *static_cast<State*>(u);
            if (std::string(name) == "bundleInfo") {
                s.rows.emplace_back();
                s.inRow = true;
                // Expat passes names and values alternately and ends the array with a null, hence
                // the step of two.
                for (int i = 0; attrs[i]; i += 2) s.rows.back()[attrs[i]] = attrs[i + 1];
            } else if (s.inRow) {
                s.member = name;
            }
        },
        [](void* u, const XML_Char* name) {
            auto& s = *static_cast<State*>(u);
            if (std::string(name) == "bundleInfo") s.inRow = false;
            // Without this, the whitespace between two child elements would be added to the member
            // just closed.
            s.member.clear();
        });
    XML_SetCharacterDataHandler(p, [](void* u, const XML_Char* text, int len) {
        auto& s = *static_cast<State*>(u);
        // Expat may deliver one text in several pieces, so they are appended. A member given both
        // ways is joined too: attribute "1" and child text "2" give "12".
        if (s.inRow && !s.member.empty()) s.rows.back()[s.member].append(text, static_cast<size_t>(len));
    });
    // A parse error fails the test without stopping it, and the rows gathered up to that point are
    // still returned.
    EXPECT_EQ(XML_Parse(p, xml.data(), static_cast<int>(xml.size()), 1), XML_STATUS_OK) << XML_ErrorString(XML_GetErrorCode(p));
    XML_ParserFree(p);
    return st.rows;
}

inline fs::path BundleFile(const fs::path& root, const std::string& name) {
    return root / "Pellwick2_Global" / "AOS" / name;
}
inline fs::path BuiltListFile() { return kBuilt / "AssetbundleData" / "BundleData.xml"; }

}  // namespace hl::test
