// The sample game's scripts in every language folder: each reads to its end, names only page
// object types and characters that exist, and every branch a choice names is shipped; the
// story lists name shipped scripts and drawn covers, the ending tables every boy's files, and
// every boy speaks under his own name; a date's pictures show where it opens and its preview
// quotes it, and a mini story's backgrounds draw only its own cast; a page's words, its
// pictures and a story's title agree with what is drawn and who is in the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <iterator>
#include <regex>
#include <sstream>

#include "game/framework/root/Global_Base.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/root/AlbumChapterInfo.h"
#include "game/hub/AlbumStory.h"
#include "game/hub/DatePreview.h"
#include "game/hub/RecordIllusts.h"
#include "game/story/MiniStorySceneManager.h"
#include "game/story/ScriptData.h"
#include "game/story/StageModel.h"
#include "game/story/StoryCompetitionObject.h"
#include "game/story/StoryEndObjectManager.h"
#include "game/story/StoryEnding.h"
#include "tests/support/TestGame.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;

// The story scripts of a language folder, as paths below content/ without extension.
std::vector<std::string> ShippedScriptPaths(const std::string& lang) {
    std::vector<std::string> out;
    const fs::path root = SourceContentDir() / "Datas" / lang;
    for (const char* folder : {"Episode", "ConnectingStoryData", "DateData/DateStory", "SpinOffStory", "AlbumEpisode"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            // The spin-off list lies beside its scripts.
            if (entry.path().extension() != ".xml" || entry.path().stem().string().ends_with("Info")) continue;
            out.push_back(fs::relative(entry.path(), SourceContentDir()).replace_extension().string());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The shown text and the branch file of each line of a branch choice.
std::vector<std::pair<std::string, std::string>> BranchLines(const ScriptData& page) {
    std::vector<std::pair<std::string, std::string>> out;
    if (page.CurStoryObjType.find("Selection_Date") == std::string::npos) return out;
    for (const std::string* line : {&page.Script_1, &page.Script_2, &page.Script_3}) {
        if (line->empty()) continue;
        const auto parts = SplitParts(*line);
        out.emplace_back(parts.empty() ? "" : parts[0], parts.size() == 2 ? parts[1] : "");
    }
    return out;
}

std::optional<CommonDefine::eCharacterType> BoyOf(const ScriptData& page) {
    using B = CommonDefine::eCharacterType;
    const auto who = ParseEnum<B>(page.CharacterType);
    if (!who || EnumValue(*who) < EnumValue(B::boy_1) || EnumValue(*who) > EnumValue(B::boy_6)) return std::nullopt;
    return who;
}

TEST(ShippedScripts, EveryScriptReadsWholeAndNamesRealTypesAndBranches) {
    TestGame game;
    int scripts = 0;
    for (const char* lang : {"EN", "TW"}) {
        const fs::path root = SourceContentDir() / "Datas" / lang;
        for (const std::string& rel : ShippedScriptPaths(lang)) {
            SCOPED_TRACE(rel);
            bool whole = false;
            const auto pages = XmlParser::Read<ScriptData>(rel, false, false, false, &whole);
            EXPECT_TRUE(whole);
            EXPECT_FALSE(pages.empty());
            ++scripts;
            for (const ScriptData& page : pages) {
                for (const std::string& type : SplitParts(page.CurStoryObjType)) {
                    EXPECT_TRUE(type.empty() || ParseEnum<CommonDefine::eStoryObjectType>(type)) << type;
                }
                if (!page.CharacterType.empty()) {
                    EXPECT_TRUE(ParseEnum<CommonDefine::eCharacterType>(page.CharacterType)) << page.CharacterType;
                }
                for (const auto& [text, branch] : BranchLines(page)) {
                    ASSERT_FALSE(branch.empty()) << text;
                    EXPECT_TRUE(fs::exists(root / "ConnectingStoryData" / (branch + ".xml"))) << branch;
                }
            }
        }
        // Every row of the episode list has its main script.
        for (const StoryInfo& row : XmlParser::Read<StoryInfo>(std::string("Datas/") + lang + "/EpisodeStoryInfo"))
            EXPECT_TRUE(fs::exists(root / "Episode" / (row.StoryType + "_" + row.StoryNum + ".xml"))) << row.StoryKey;
    }
    EXPECT_GE(scripts, 16);
}

// A boy who speaks is called by the name the localization gives him in that language, and a
// branch choice's line names every boy who speaks in the branch it leads to.
TEST(ShippedScripts, EveryBoySpeaksUnderHisOwnNameAndBranchLinesNameTheirBoys) {
    TestGame game;
    int named = 0, branches = 0;
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
        Global_Base::SetLocalization(game.engine(), language);
        const std::string lang = Global_Base::GetLanguageFileString_B(language);
        auto boyName = [](CommonDefine::eCharacterType boy) { return LocalizeText("NAME_" + SaveText::Name(boy)); };
        for (const std::string& rel : ShippedScriptPaths(lang)) {
            SCOPED_TRACE(rel);
            for (const ScriptData& page : XmlParser::Read<ScriptData>(rel)) {
                const auto boy = BoyOf(page);
                if (boy && !page.Name.empty()) {
                    EXPECT_EQ(page.Name, boyName(*boy)) << page.Script_1;
                    ++named;
                }
                for (const auto& [text, branch] : BranchLines(page)) {
                    ++branches;
                    for (const ScriptData& branchPage :
                         XmlParser::Read<ScriptData>("Datas/" + lang + "/ConnectingStoryData/" + branch)) {
                        const auto speaker = BoyOf(branchPage);
                        if (speaker && !branchPage.Name.empty()) {
                            EXPECT_NE(text.find(boyName(*speaker)), std::string::npos) << text << " -> " << branch;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GE(named, 20);
    EXPECT_GE(branches, 4);
}

// The cover pictures the content pipeline draws, as "bundle,picture".
std::set<std::string> ListedPictures() {
    std::set<std::string> out;
    std::ifstream in(SourceContentDir() / "Art" / "pictures.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string bundle, name;
        if (words >> bundle >> name && bundle[0] != '#') out.insert(bundle + "," + name);
    }
    return out;
}

std::vector<StoryInfo> List(const std::string& lang, const std::string& name) {
    return XmlParser::Read<StoryInfo>("Datas/" + lang + "/" + name);
}

// Every row of the date, spin-off and album lists names its kind, its boy and a shipped script
// by the path its screen builds; both languages hold the same rows; every cover is drawn.
TEST(ShippedScripts, EveryStoryListRowHasItsScriptAndCover) {
    TestGame game;
    using S = CommonDefine::eScriptType;
    using B = CommonDefine::eCharacterType;
    const auto pictures = ListedPictures();
    std::map<std::string, std::vector<std::string>> rowsByLanguage;
    for (const char* lang : {"EN", "TW"}) {
        SCOPED_TRACE(lang);
        auto script = [&](const std::string& rel) { return fs::exists(SourceContentDir() / (rel + ".xml")); };
        auto& ids = rowsByLanguage[lang];
        auto note = [&](const char* list, const StoryInfo& row) {
            ids.push_back(std::string(list) + ":" + row.StoryType + "_" + row.StoryNum + "_" + row.StoryKey);
            if (!row.IllustFileName.empty()) {
                EXPECT_TRUE(pictures.count(row.IllustFileName)) << row.IllustFileName;
            }
            EXPECT_TRUE(row.IsShowMidAD == "true" || row.IsShowMidAD == "false") << row.StoryKey;
        };
        const auto dates = List(lang, "DateEpisodeStoryInfo");
        EXPECT_FALSE(dates.empty());
        for (const StoryInfo& row : dates) {
            note("date", row);
            const auto type = ParseEnum<S>(row.StoryType);
            ASSERT_TRUE(type && (*type == S::NormalDate_1 || *type == S::NormalDate_2 || *type == S::SpecialDate_1 ||
                                 *type == S::SpecialDate_2))
                << row.StoryType;
            EXPECT_TRUE(ParseEnum<B>(row.StoryKey)) << row.StoryKey;
            EXPECT_TRUE(script(SaveText::Format(StoryPaths::DATE, {row.StoryType, row.StoryKey, lang}))) << row.StoryKey;
        }
        const auto spinOffs = List(lang, "SpinOffStory/SpinOffStoryInfo");
        EXPECT_FALSE(spinOffs.empty());
        for (size_t i = 0; i < spinOffs.size(); ++i) {
            note("spin-off", spinOffs[i]);
            EXPECT_EQ(spinOffs[i].StoryType, "SpinOffStory");
            // Row i is story i % 2 of the boy numbered i / 2.
            const std::string boy = SaveText::Name(static_cast<B>(i / 2));
            EXPECT_TRUE(script(SaveText::Format(StoryPaths::SPIN_OFF, {boy, std::to_string(i % 2), lang}))) << i;
        }
        const auto albums = List(lang, "AlbumChapterStoryInfoData");
        EXPECT_FALSE(albums.empty());
        for (const StoryInfo& row : albums) {
            note("album", row);
            EXPECT_TRUE(row.StoryType == "Album_Nineteen" || row.StoryType == "Album_Twenty") << row.StoryType;
            EXPECT_TRUE(ParseEnum<B>(row.StoryKey)) << row.StoryKey;
            EXPECT_EQ(std::to_string(SaveText::ToInt(row.StoryNum)), row.StoryNum);
            EXPECT_TRUE(script(SaveText::Format(StoryPaths::ALBUM, {row.StoryType, row.StoryNum, row.StoryKey, lang}))) << row.StoryKey;
        }
        for (const char* list : {"StoryData/EndingStoryInfo", "StoryData/SelectEndingStoryInfo"})
            for (const StoryInfo& row : List(lang, list)) note(list, row);
    }
    EXPECT_EQ(rowsByLanguage["EN"], rowsByLanguage["TW"]);
}

// The boys who speak in a script (a choice page's own boy is not counted).
std::set<CommonDefine::eCharacterType> Speakers(const std::vector<ScriptData>& pages) {
    std::set<CommonDefine::eCharacterType> out;
    for (const ScriptData& page : pages)
        if (const auto boy = BoyOf(page); boy && page.CurStoryObjType.find("Selection") == std::string::npos) out.insert(*boy);
    return out;
}

// Like points go to a boy who is in the scene: a choice credits its page's boy, so he must
// speak in that script, and a branch line worth points must lead where he speaks; a won
// competition credits its row's boys, so each of them worth points must speak in the win
// file. Both languages give the same points to the same boys.
TEST(ShippedScripts, LikePointsGoOnlyToBoysWhoTakePart) {
    TestGame game;
    using B = CommonDefine::eCharacterType;
    std::map<std::string, std::vector<std::string>> creditsByLanguage;
    int credited = 0;
    for (const char* lang : {"EN", "TW"}) {
        SCOPED_TRACE(lang);
        auto& credits = creditsByLanguage[lang];
        auto branchPages = [&](const std::string& branch) {
            return XmlParser::Read<ScriptData>(std::string("Datas/") + lang + "/ConnectingStoryData/" + branch);
        };
        for (const std::string& rel : ShippedScriptPaths(lang)) {
            SCOPED_TRACE(rel);
            const auto pages = XmlParser::Read<ScriptData>(rel);
            const auto speakers = Speakers(pages);
            for (size_t at = 0; at < pages.size(); ++at) {
                const ScriptData& page = pages[at];
                if (page.CurStoryObjType.find("Selection") == std::string::npos) continue;
                const auto points = SplitParts(page.LikePoint);
                credits.push_back(rel.substr(rel.find('/', 6)) + "#" + std::to_string(at) + ":" + page.CharacterType + "=" +
                                  page.LikePoint);
                const bool anyPoints =
                    std::any_of(points.begin(), points.end(), [](const std::string& p) { return SaveText::ToInt(p) > 0; });
                if (!anyPoints) continue;
                const auto boy = BoyOf(page);
                ASSERT_TRUE(boy) << page.CharacterType;
                ++credited;
                EXPECT_TRUE(speakers.count(*boy)) << SaveText::Name(*boy) << " gets points but is not in the scene";
                const auto lines = BranchLines(page);
                for (size_t i = 0; i < lines.size() && i < points.size(); ++i) {
                    if (SaveText::ToInt(points[i]) <= 0) continue;
                    EXPECT_TRUE(Speakers(branchPages(lines[i].second)).count(*boy))
                        << lines[i].first << " credits " << SaveText::Name(*boy) << " who is not in " << lines[i].second;
                }
            }
        }
        const auto rows = XmlParser::Read<CompetitionInfo>(SaveText::Format(CompetitionInfo::FILE_PATH, {lang}));
        for (const StoryInfo& story : List(lang, "EpisodeStoryInfo")) {
            if (story.StoryType != "Competition") continue;
            SCOPED_TRACE(story.StoryKey);
            const int number = SaveText::ToInt(story.StoryNum);
            ASSERT_TRUE(number >= 1 && static_cast<size_t>(number) <= rows.size()) << number;
            const CompetitionInfo& row = rows[static_cast<size_t>(number - 1)];
            credits.push_back(story.StoryKey + ":" + row.actorBoys + "=" + row.actorBoysPoint);
            std::string win;
            for (const ScriptData& page : XmlParser::Read<ScriptData>(std::string("Datas/") + lang + "/Episode/Competition_" + story.StoryNum))
                if (page.CurStoryObjType.find("Competition") != std::string::npos) win = page.Script_1;
            ASSERT_FALSE(win.empty());
            const auto winners = Speakers(branchPages(win));
            const auto boys = SplitParts(row.actorBoys), points = SplitParts(row.actorBoysPoint);
            for (size_t i = 0; i < boys.size(); ++i) {
                const auto boy = ParseEnum<B>(boys[i]);
                ASSERT_TRUE(boy) << boys[i];
                ++credited;
                if (i < points.size() && SaveText::ToInt(points[i]) > 0) {
                    EXPECT_TRUE(winners.count(*boy)) << boys[i] << " gets points but is not in " << win;
                }
            }
        }
    }
    EXPECT_EQ(creditsByLanguage["EN"], creditsByLanguage["TW"]);
    EXPECT_GE(credited, 8);
}

// A date's affection panel shows at most what its kind allows, while the grant pays the whole
// gain: every line of a shipped date wins no more than its panel can show, even on a reading
// after one whose like points were granted, so the panel never tells less than is saved.
// The choice pages of every shipped date script, in both languages, in page order.
std::vector<std::pair<std::string, std::vector<ScriptData>>> ShippedDateChoices() {
    std::vector<std::pair<std::string, std::vector<ScriptData>>> out;
    for (const char* lang : {"EN", "TW"}) {
        for (const std::string& rel : ShippedScriptPaths(lang)) {
            if (rel.find("DateData/DateStory/") == std::string::npos) continue;
            std::vector<ScriptData> choices;
            for (const ScriptData& page : XmlParser::Read<ScriptData>(rel))
                if (page.CurStoryObjType.find("Selection") != std::string::npos) choices.push_back(page);
            out.emplace_back(rel, std::move(choices));
        }
    }
    return out;
}

TEST(ShippedScripts, EveryDateLineWinsWhatItsAffectionPanelShows) {
    TestGame game;
    int lines = 0;
    for (const auto& [rel, choices] : ShippedDateChoices()) {
        SCOPED_TRACE(rel);
        const std::string name = fs::path(rel).filename().string();
        const auto type = ParseEnum<CommonDefine::eScriptType>(name.substr(0, name.rfind("_boy_")));
        ASSERT_TRUE(type) << name;
        for (const ScriptData& page : choices) {
            for (const std::string& part : SplitParts(page.LikePoint)) {
                const int gain = SaveText::ToInt(part);
                ++lines;
                EXPECT_EQ(LikePointUpObject::ShownPoint(*type, true, gain), gain) << page.LikePoint;
            }
        }
    }
    EXPECT_GE(lines, 48);
}

// A date counts one pick, its first that wins like points; its later choices give nothing, or
// they would promise points that a reading whose first pick counted never pays.
TEST(ShippedScripts, ADatesLaterChoicesGiveNoLikePoints) {
    TestGame game;
    int later = 0;
    for (const auto& [rel, choices] : ShippedDateChoices()) {
        SCOPED_TRACE(rel);
        for (size_t i = 1; i < choices.size(); ++i) {
            ++later;
            for (const std::string& part : SplitParts(choices[i].LikePoint))
                EXPECT_LE(SaveText::ToInt(part), 0) << choices[i].LikePoint;
        }
    }
    EXPECT_GE(later, 2);  // Kai's first date asks twice, in both languages
}

// Every album chapter has as many stories to unlock with keys as pieces over its picture, and
// that is the number that opens the whole illustration: one free story, five to unlock.
TEST(ShippedScripts, EveryAlbumChapterUnlocksWholeWithItsPieces) {
    TestGame game;
    std::map<std::string, std::vector<std::string>> freeByLanguage;
    for (const char* lang : {"EN", "TW"}) {
        SCOPED_TRACE(lang);
        const auto chapters = XmlParser::Read<AlbumChapterInfo>(SaveText::Format(AlbumChapterInfo::CHAPTER_DATA_FILE_PATH, {lang}));
        EXPECT_FALSE(chapters.empty());
        for (const AlbumChapterInfo& row : chapters) {
            SCOPED_TRACE(row.AlbumType + " " + row.ChapterNum);
            freeByLanguage[lang].push_back(row.AlbumType + row.ChapterNum + ":" + row.DefaultShowCharacter);
            int toUnlock = 0;
            for (CommonDefine::eCharacterType boy : CommonDefine::kBoys) toUnlock += IsContainShowCharacter(row.DefaultShowCharacter, boy) ? 0 : 1;
            EXPECT_EQ(static_cast<int>(SplitParts(row.DefaultShowCharacter).size()) + toUnlock, 6) << row.DefaultShowCharacter;
            EXPECT_EQ(toUnlock, AlbumStoryController::kOpenAllCount) << row.DefaultShowCharacter;
        }
    }
    EXPECT_EQ(freeByLanguage["EN"], freeByLanguage["TW"]);
}

// The settings of every listed picture ("scene", "time", "who"...), by "bundle,picture".
std::map<std::string, std::map<std::string, std::string>> PictureSettings() {
    std::map<std::string, std::map<std::string, std::string>> out;
    std::ifstream in(SourceContentDir() / "Art" / "pictures.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string bundle, name, w, h, kind;
        if (!(words >> bundle >> name >> w >> h >> kind) || bundle[0] == '#') continue;
        auto& settings = out[bundle + "," + name];
        for (std::string word; words >> word;)
            if (auto eq = word.find('='); eq != std::string::npos) settings[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return out;
}

// One setting of a listed picture ("time" of "story_bg,story_bg_park"); "" when it has none.
std::string SettingOf(const std::map<std::string, std::map<std::string, std::string>>& pictures, const std::string& key,
                      const std::string& setting) {
    auto it = pictures.find(key);
    return it == pictures.end() || !it->second.count(setting) ? "" : it->second.at(setting);
}

// A date's place as its pictures draw it: the scene and the time of day.
std::string PlaceOf(const std::map<std::string, std::map<std::string, std::string>>& pictures, const std::string& key) {
    auto it = pictures.find(key);
    if (it == pictures.end()) return "(not drawn)";
    auto setting = [&](const char* name, const char* fallback) {
        auto s = it->second.find(name);
        return s == it->second.end() ? std::string(fallback) : s->second;
    };
    return setting("scene", "sky") + (setting("time", "day") == "night" ? " at night" : " by day");
}

// Before a date is played, its cover, its card in the date list and its record thumbnail show
// the place its script opens in, at the same time of day.
// A cover that stands the story's figures on its picture must not draw them a second time.
TEST(ShippedScripts, CoversWithFiguresOnThemDrawNoPeople) {
    const auto pictures = PictureSettings();
    const std::regex row(R"re(IllustFileName="([^"]+)"[^>]*ShowCharacterType="([^"]+)")re");
    int covers = 0;
    for (const char* lang : {"EN", "TW"}) {
        for (const char* table : {"EpisodeStoryInfo.xml", "DateEpisodeStoryInfo.xml", "SpinOffStory/SpinOffStoryInfo.xml"}) {
            std::ifstream in(SourceContentDir() / "Datas" / lang / table);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            for (std::sregex_iterator it(text.begin(), text.end(), row), end; it != end; ++it, ++covers) {
                auto picture = pictures.find((*it)[1]);
                if (picture == pictures.end()) continue;
                EXPECT_FALSE(picture->second.count("who")) << (*it)[1] << " draws " << picture->second.at("who")
                                                          << " under the figures " << (*it)[2];
            }
        }
    }
    EXPECT_GT(covers, 0);
}

// A cover calls a story's kind by the word its pages number it by: "Episode" over "Episode 3",
// 話 over 第3話, "Album of Nineteen" over "Album".
TEST(ShippedScripts, ACoverCallsTheKindByTheWordItsPagesUse) {
    TestGame game;
    int checked = 0;
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
        Global_Base::SetLocalization(game.engine(), language);
        const std::string lang = Global_Base::GetLanguageFileString_B(language);
        std::set<std::string> kinds;
        for (const char* table : {"EpisodeStoryInfo", "DateEpisodeStoryInfo", "AlbumChapterStoryInfoData"})
            for (const StoryInfo& row : List(lang, table)) kinds.insert(row.StoryType);
        for (const std::string& kind : kinds) {
            const std::string cover = LocalizeText(kind), numbered = LocalizeText("STORY_" + kind);
            std::string page = numbered;
            if (auto at = page.find("{0}"); at != std::string::npos) page.erase(at, 3);
            while (!page.empty() && page.back() == ' ') page.pop_back();
            EXPECT_TRUE(cover.find(page) != std::string::npos || numbered.find(cover) != std::string::npos)
                << lang << " " << kind << ": the cover says " << cover << ", the pages " << numbered;
            ++checked;
        }
    }
    EXPECT_GE(checked, 12);
}

// The boys are grown when the story meets them (the prologue passes three school years and
// its heroine is nineteen): a profile of a boy of nineteen or more gives him no high-school
// role (a student council is the university's).
TEST(ShippedScripts, ABoysProfileFitsTheAgeTheRecordShows) {
    TestGame game;
    struct SchoolWord {
        std::string word, unlessWith;
    };
    const struct {
        SystemLanguage language;
        std::vector<SchoolWord> schoolWords;
    } languages[] = {{SystemLanguage::English, {{"student council", "university"}, {"high school", ""}, {"High School", ""}}},
                     {SystemLanguage::ChineseTraditional, {{"學生會", "大學"}, {"高中", ""}}}};
    int checked = 0;
    for (const auto& l : languages) {
        Global_Base::SetLocalization(game.engine(), l.language);
        const std::string lang = Global_Base::GetLanguageFileString_B(l.language);
        std::ifstream in(SourceContentDir() / "JsonDatas" / lang / "CharacterInfoData.json");
        const nlohmann::json info = nlohmann::json::parse(in);
        for (CommonDefine::eCharacterType boy : CommonDefine::kBoys) {
            const std::string name = SaveText::Name(boy);
            ASSERT_TRUE(info.contains(name) && info[name].contains("ageKey")) << name;
            if (info[name]["ageKey"].get<int>() < 19) continue;
            const std::string profile = LocalizeText("PROFILE_" + name);
            for (const SchoolWord& w : l.schoolWords) {
                const bool school = profile.find(w.word) != std::string::npos &&
                                    (w.unlessWith.empty() || profile.find(w.unlessWith) == std::string::npos);
                EXPECT_FALSE(school) << lang << " " << name << ", " << info[name]["ageKey"] << ": " << profile;
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 8);
}

// An episode's cover shows the place its script opens in.
TEST(ShippedScripts, EpisodeCoversShowThePlaceTheEpisodeOpensIn) {
    TestGame game;
    const auto pictures = PictureSettings();
    int checked = 0;
    for (const char* lang : {"EN", "TW"}) {
        for (const StoryInfo& row : List(lang, "EpisodeStoryInfo")) {
            if (row.StoryType != "Episode") continue;
            SCOPED_TRACE(std::string(lang) + " " + row.StoryKey);
            const auto pages = XmlParser::Read<ScriptData>("Datas/" + std::string(lang) + "/Episode/" + row.StoryType + "_" + row.StoryNum);
            auto opening = std::find_if(pages.begin(), pages.end(), [](const ScriptData& p) { return !p.BGFileName.empty(); });
            ASSERT_NE(opening, pages.end());
            EXPECT_EQ(SettingOf(pictures, row.IllustFileName, "scene"),
                      SettingOf(pictures, "story_bg," + SplitParts(opening->BGFileName)[0], "scene"))
                << row.IllustFileName;
            ++checked;
        }
    }
    EXPECT_GE(checked, 12);
}

TEST(ShippedScripts, DatePicturesShowThePlaceTheDateOpensIn) {
    TestGame game;
    const auto pictures = PictureSettings();
    struct KindPictures {
        const char* kind;
        const char* card;   // the date list's illustration, {0}: the boy's number
        const char* thumb;  // the record scene's thumbnail
    };
    const KindPictures kinds[] = {{"NormalDate_1", "illust_b{0}_1", "record_normaldate_1"},
                                  {"NormalDate_2", "illust_b{0}_nd2", "record_normaldate_2"},
                                  {"SpecialDate_1", "illust_b{0}_sd1", "record_specialdate_1"},
                                  {"SpecialDate_2", "illust_b{0}_sd2", "record_specialdate_2"}};
    int checked = 0;
    for (const char* lang : {"EN", "TW"}) {
        for (const StoryInfo& row : List(lang, "DateEpisodeStoryInfo")) {
            SCOPED_TRACE(std::string(lang) + " " + row.StoryType + " " + row.StoryKey);
            const auto pages = XmlParser::Read<ScriptData>(SaveText::Format(StoryPaths::DATE, {row.StoryType, row.StoryKey, lang}));
            auto opening = std::find_if(pages.begin(), pages.end(), [](const ScriptData& p) { return !p.BGFileName.empty(); });
            ASSERT_NE(opening, pages.end());
            const std::string place = PlaceOf(pictures, "story_bg," + SplitParts(opening->BGFileName)[0]);
            auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const KindPictures& k) { return row.StoryType == k.kind; });
            ASSERT_NE(kind, std::end(kinds));
            const auto boy = ParseEnum<CommonDefine::eCharacterType>(row.StoryKey);
            ASSERT_TRUE(boy);
            const std::string number = std::to_string(EnumValue(*boy) + 1), bundle = "illust_" + row.StoryKey + ",";
            EXPECT_EQ(PlaceOf(pictures, row.IllustFileName), place) << row.IllustFileName;
            EXPECT_EQ(PlaceOf(pictures, bundle + SaveText::Format(kind->card, {number})), place) << kind->card;
            EXPECT_EQ(PlaceOf(pictures, bundle + kind->thumb), place) << kind->thumb;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 48);
}

// A special date is played in a couple look, and its end picture shows the pair as the date
// did: the heroine in the look the date asks her to wear, the boy in his couple look of that
// date (his top's look, which tells the look apart).
TEST(ShippedScripts, ASpecialDatesEndPictureDressesThePairInTheirCoupleLooks) {
    const auto pictures = PictureSettings();
    std::ifstream girlIn(SourceContentDir() / "Datas" / "EN" / "ItemData" / "GirlCoupleLookData.xml");
    const std::string girlLooks((std::istreambuf_iterator<char>(girlIn)), {});
    int checked = 0;
    for (int boy = 1; boy <= 6; ++boy) {
        std::ifstream boyIn(SourceContentDir() / "JsonDatas" / "EN" / "BoyCoupleLook" / ("CoupleLook_boy_" + std::to_string(boy) + ".json"));
        const nlohmann::json boyLooks = nlohmann::json::parse(boyIn);
        for (int date = 1; date <= 2; ++date) {
            const std::string item = "boy_" + std::to_string(boy) + "_" + std::to_string(date - 1);
            SCOPED_TRACE(item);
            std::smatch m;
            const std::regex set("(?:ItemType=\"|<ItemType>)" + item + "(?:\"[^>]*SetClothSprite=\"|</ItemType>\\s*<SetClothSprite>)([a-z0-9_]+)");
            ASSERT_TRUE(std::regex_search(girlLooks, m, set));
            const std::string girlLook = SettingOf(pictures, "girl_set," + m[1].str(), "look");
            const std::string top = boyLooks.at(date - 1).at("Pose_0").at("TopSpriteName").get<std::string>();
            const std::string boyLook = SettingOf(pictures, "character_boy_" + std::to_string(boy) + "," + top, "look");
            ASSERT_FALSE(girlLook.empty()) << m[1].str() << " is not drawn";
            ASSERT_FALSE(boyLook.empty()) << top << " is not drawn";
            const std::string end = "illust_boy_" + std::to_string(boy) + ",illust_b" + std::to_string(boy) + "_sd" + std::to_string(date);
            EXPECT_EQ(SettingOf(pictures, end, "who"), "girl,b" + std::to_string(boy)) << end;
            EXPECT_EQ(SettingOf(pictures, end, "look"), girlLook + "," + boyLook) << end;
            EXPECT_EQ(SettingOf(pictures, end, "set"), SettingOf(pictures, "girl_set," + m[1].str(), "piece") == "set" ? "yes" : "") << end;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 12);
}

// Every date ends as a date does: a choice that moves the boy's affection, then the end
// picture of its kind (the date list's card, so it shows where the date took place), and a
// share whose picture shows the same place and whose words are texts of the game.
TEST(ShippedScripts, EveryDateEndsWithItsPictureAffectionAndShare) {
    TestGame game;
    const auto pictures = PictureSettings();
    std::ifstream csv(SourceContentDir() / "Localization.csv");
    std::set<std::string> keys;
    for (std::string line; std::getline(csv, line);) keys.insert(line.substr(0, line.find(',')));
    const std::map<std::string, std::string> cards = {{"NormalDate_1", "illust_b{0}_1"}, {"NormalDate_2", "illust_b{0}_nd2"},
                                                      {"SpecialDate_1", "illust_b{0}_sd1"}, {"SpecialDate_2", "illust_b{0}_sd2"}};
    int ended = 0;
    for (const char* lang : {"EN", "TW"}) {
        std::ifstream in(SourceContentDir() / "JsonDatas" / lang / "ShareInfo" / "ShareInfoData.json");
        const nlohmann::json shares = nlohmann::json::parse(in);
        for (const StoryInfo& row : List(lang, "DateEpisodeStoryInfo")) {
            SCOPED_TRACE(std::string(lang) + " " + row.StoryType + " " + row.StoryKey);
            const auto pages = XmlParser::Read<ScriptData>(SaveText::Format(StoryPaths::DATE, {row.StoryType, row.StoryKey, lang}));
            ASSERT_FALSE(pages.empty());
            const auto boy = ParseEnum<CommonDefine::eCharacterType>(row.StoryKey);
            ASSERT_TRUE(boy);
            const std::string bundle = "illust_" + row.StoryKey;
            const std::string card = SaveText::Format(cards.at(row.StoryType), {std::to_string(EnumValue(*boy) + 1)});
            EXPECT_EQ(pages.back().CurStoryObjType, "Illust_End");
            EXPECT_EQ(pages.back().FilePath, bundle + "," + card);
            EXPECT_FALSE(pages.back().Script_1.empty()) << "the end picture's words";
            const bool moves = std::any_of(pages.begin(), pages.end(), [&](const ScriptData& page) {
                if (page.CurStoryObjType != "Selection" || page.CharacterType != row.StoryKey) return false;
                const auto points = SplitParts(page.LikePoint);
                return std::any_of(points.begin(), points.end(), [](const std::string& p) { return SaveText::ToInt(p) > 0; });
            });
            EXPECT_TRUE(moves) << "no choice moves " << row.StoryKey << "'s affection";
            ASSERT_TRUE(shares.contains(row.StoryKey) && shares[row.StoryKey].contains(row.StoryType)) << "no share";
            const nlohmann::json& share = shares[row.StoryKey][row.StoryType];
            EXPECT_EQ(PlaceOf(pictures, "Global_Sns," + share["BundleName"].get<std::string>()), PlaceOf(pictures, bundle + "," + card));
            EXPECT_TRUE(keys.count(share["MajorMentKey"].get<std::string>())) << share["MajorMentKey"];
            ++ended;
        }
    }
    EXPECT_EQ(ended, 48);
}

std::string LowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The picture of a mini cut a page names: "minicut_29" carries words, one picture per language.
std::string MiniCutPicture(const std::string& name, const std::string& lang) {
    return name == "minicut_29" ? "Global_Image," + name + "_" + LowerCase(lang) : "minicut," + name;
}

// The name of a colour's hue ("blue", "pink"...), from its RRGGBB text; "" for no colour.
std::string HueName(const std::string& rgb) {
    if (rgb.size() != 6) return "";
    const long v = std::strtol(rgb.c_str(), nullptr, 16);
    const double r = ((v >> 16) & 255) / 255.0, g = ((v >> 8) & 255) / 255.0, b = (v & 255) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi - lo < 0.15) return "grey";
    double hue = hi == r ? 60 * std::fmod((g - b) / (hi - lo), 6.0) : hi == g ? 60 * ((b - r) / (hi - lo) + 2) : 60 * ((r - g) / (hi - lo) + 4);
    if (hue < 0) hue += 360;
    if (hue < 20 || hue >= 330) return "red";
    if (hue < 70) return "yellow";
    if (hue < 170) return "green";
    if (hue < 260) return "blue";
    return hue < 290 ? "purple" : "pink";
}

// What a page shows around its words, as "bundle,picture": the illustration, mini cut or cut it puts
// over the stage, else its background.
std::string ShownPicture(const ScriptData& page, const std::string& background, const std::string& lang) {
    if (page.CurStoryObjType.rfind("Illust", 0) == 0) return page.FilePath;
    const auto types = SplitParts(page.CurStoryObjType), files = SplitParts(page.FilePath);
    for (size_t i = 0; i < types.size() && i < files.size(); ++i) {
        if (types[i] == "MiniCut") return MiniCutPicture(files[i], lang);
        if (types[i] == "StoryObjectCut") return "object_cut," + files[i];
    }
    return background;
}

// The people a picture draws, in the script's names ("boy_2", "girl", "npc_1").
std::vector<std::string> DrawnPeople(const std::map<std::string, std::map<std::string, std::string>>& pictures,
                                     const std::string& key) {
    std::vector<std::string> out;
    // The picture list calls the boys b1..b6 and the side characters npc1..
    for (const std::string& person : SplitParts(SettingOf(pictures, key, "who")))
        if (!person.empty())
            out.push_back(person.rfind("npc", 0) == 0 ? "npc_" + person.substr(3) : person[0] == 'b' ? "boy_" + person.substr(1) : person);
    return out;
}

// The boys whose names stand in a text of that language. A boy's one-character Chinese name
// inside another word (天空, the sky; 晴朗, clear) names no one.
std::set<CommonDefine::eCharacterType> NamedBoys(std::string text, const std::string& lang) {
    if (lang == "TW")
        for (const char* word : {"天空", "夜空", "星空", "晨空", "空無", "好空", "晴朗"})
            for (size_t at; (at = text.find(word)) != std::string::npos;) text.replace(at, std::strlen(word), " ");
    std::set<CommonDefine::eCharacterType> out;
    for (CommonDefine::eCharacterType boy : CommonDefine::kBoys) {
        const std::string name = LocalizeText("NAME_" + SaveText::Name(boy));
        const bool named = lang == "TW" ? text.find(name) != std::string::npos
                                        : std::regex_search(text, std::regex("\\b" + name + "\\b"));
        if (named) out.insert(boy);
    }
    return out;
}

// A page's words and the picture around them agree: words of a sunset, a bookshop, the
// night's fireworks and lights, the snow, the sea, a gift box or a hairpin stand on such a
// picture (a page's background, or the illustration, mini cut or cut it shows), and a cut
// shows the place of the background it stands on. A boy the words name is on that page or was on an
// earlier one of the script: a story never tells of a boy who is not in it. What a friend's
// message says of the photo she sent before it is what the photo draws. A boy's default
// accessory stays as it is from one of his pages to the next within a script.
TEST(ShippedScripts, PagesShowWhatTheirWordsAndEarlierPagesSay) {
    TestGame game;
    const auto pictures = PictureSettings();
    struct Agreement {
        std::vector<std::string> words;
        const char* setting;
        const char* value;
    };
    const Agreement agreements[] = {{{"sunset", "夕陽"}, "time", "sunset"},
                                    {{"bookshop", "書店"}, "scene", "bookshop"},
                                    {{"Fireworks", "fireworks", "city lights", "煙火", "城市的燈光"}, "time", "night"},
                                    {{"Fireworks", "fireworks", "煙火"}, "weather", "fireworks"},
                                    {{"Snow", "snow", "雪"}, "weather", "snow"},
                                    {{"the sea", "the water", "海邊", "海裡"}, "scene", "beach"},
                                    {{"small box", "小盒子"}, "thing", "gift"},
                                    {{"hairpin", "髮夾"}, "thing", "starpin"}};
    // What the words of a message say of the clothes in the photo before it.
    const Agreement photoWords[] = {{{"Blue", "藍色"}, "clothes", "blue"}, {{"white stars", "白色小星星"}, "pattern", "stars"}};
    int agreed = 0, named = 0, described = 0;
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
        Global_Base::SetLocalization(game.engine(), language);
        const std::string lang = Global_Base::GetLanguageFileString_B(language);
        for (const std::string& path : ShippedScriptPaths(lang)) {
            SCOPED_TRACE(path);
            std::string background, photo;
            std::set<CommonDefine::eCharacterType> seen;
            std::map<std::string, bool> accessory;
            for (const ScriptData& page : XmlParser::Read<ScriptData>(path)) {
                if (!page.BGFileName.empty()) background = "story_bg," + SplitParts(page.BGFileName)[0];
                const std::string under = ShownPicture(page, background, lang);
                const std::string words = page.Script_1 + " " + page.Script_2 + " " + page.Script_3;
                // A cut is a close look at the place the page stands in, not a room of its own.
                if (under.rfind("object_cut,", 0) == 0) {
                    EXPECT_EQ(PlaceOf(pictures, under), PlaceOf(pictures, background)) << under << " over " << background << " at \"" << words << "\"";
                }
                for (const Agreement& a : agreements)
                    for (const std::string& word : a.words) {
                        if (words.find(word) == std::string::npos) continue;
                        EXPECT_EQ(SettingOf(pictures, under, a.setting), a.value) << under << " under \"" << words << "\"";
                        ++agreed;
                        break;
                    }
                if (const auto boy = BoyOf(page)) seen.insert(*boy);
                // A choice's lines name the boys of the branches they lead to.
                if (page.CurStoryObjType.find("Selection") == std::string::npos)
                    for (CommonDefine::eCharacterType boy : NamedBoys(words, lang)) {
                        EXPECT_TRUE(seen.count(boy)) << "\"" << words << "\" names " << SaveText::Name(boy) << ", who is not in the story";
                        ++named;
                    }
                if (page.CurStoryObjType.rfind("Message_Image", 0) == 0) {
                    photo = "Global_Image," + page.FilePath;
                    if (!pictures.count(photo)) photo += "_" + LowerCase(lang);
                } else if (page.CurStoryObjType.rfind("Message_", 0) == 0 && !photo.empty()) {
                    for (const Agreement& a : photoWords)
                        for (const std::string& word : a.words) {
                            if (words.find(word) == std::string::npos) continue;
                            const std::string drawn = SettingOf(pictures, photo, a.setting);
                            EXPECT_EQ(a.setting == std::string("clothes") ? HueName(drawn) : drawn, a.value)
                                << photo << " before \"" << words << "\"";
                            ++described;
                        }
                } else {
                    photo.clear();
                }
                if (BoyOf(page) && page.LookType.empty() && page.CurStoryObjType.find("Selection") == std::string::npos) {
                    const bool on = ReadDefaultAcc(page.DefaultAcc);
                    const auto at = accessory.emplace(page.CharacterType, on).first;
                    EXPECT_EQ(at->second, on) << page.CharacterType << "'s accessory changes at \"" << page.Script_1 << "\"";
                }
            }
        }
    }
    EXPECT_GE(agreed, 24);
    EXPECT_GE(named, 40);
    EXPECT_EQ(described, 4);
}

// A line that tells of a boy in the third person is narration: it carries no name plate, even
// on a page that shows him ("Yuto walks in..." under his figure).
TEST(ShippedScripts, NarrationAboutABoyCarriesNoNamePlate) {
    TestGame game;
    int spoken = 0;
    for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::ChineseTraditional}) {
        Global_Base::SetLocalization(game.engine(), language);
        const std::string lang = Global_Base::GetLanguageFileString_B(language);
        for (const std::string& path : ShippedScriptPaths(lang)) {
            SCOPED_TRACE(path);
            for (const ScriptData& page : XmlParser::Read<ScriptData>(path)) {
                const auto boy = BoyOf(page);
                if (!boy || page.Name.empty() || page.CurStoryObjType.find("Selection") != std::string::npos) continue;
                const std::string words = page.Script_1 + " " + page.Script_2 + " " + page.Script_3;
                EXPECT_FALSE(NamedBoys(words, lang).count(*boy)) << "\"" << words << "\" tells of " << page.Name << " under his name plate";
                ++spoken;
            }
        }
    }
    EXPECT_GE(spoken, 40);
}

// The people a story's pictures draw are of its cast: each illustration, mini cut, cut and
// photo a page shows draws only the heroine and those who stand or speak on one of the
// script's pages. A mini cut the record lists draws its row's boy.
TEST(ShippedScripts, StoryPicturesDrawOnlyTheirCast) {
    TestGame game;
    const auto pictures = PictureSettings();
    int drawn = 0;
    for (const char* lang : {"EN", "TW"}) {
        for (const std::string& path : ShippedScriptPaths(lang)) {
            SCOPED_TRACE(path);
            const auto pages = XmlParser::Read<ScriptData>(path);
            std::set<std::string> cast = {"girl"};
            for (const ScriptData& page : pages)
                if (!page.CharacterType.empty()) cast.insert(page.CharacterType);
            for (const ScriptData& page : pages) {
                std::vector<std::string> shown;
                if (page.CurStoryObjType.rfind("Illust", 0) == 0) shown.push_back(page.FilePath);
                const auto types = SplitParts(page.CurStoryObjType), files = SplitParts(page.FilePath);
                for (size_t i = 0; i < types.size() && i < files.size(); ++i) {
                    if (types[i] == "MiniCut") shown.push_back(MiniCutPicture(files[i], lang));
                    if (types[i] == "StoryObjectCut") shown.push_back("object_cut," + files[i]);
                    if (types[i].rfind("Message_Image", 0) == 0) {
                        const std::string photo = "Global_Image," + files[i];
                        shown.push_back(pictures.count(photo) ? photo : photo + "_" + LowerCase(lang));
                    }
                }
                for (const std::string& key : shown) {
                    ASSERT_TRUE(pictures.count(key)) << key;
                    for (const std::string& person : DrawnPeople(pictures, key)) {
                        EXPECT_TRUE(cast.count(person)) << key << " draws " << person << " at \"" << page.Script_1 << "\"";
                        ++drawn;
                    }
                }
            }
        }
        for (const MiniCutRecordInfo& row : XmlParser::Read<MiniCutRecordInfo>(std::string("Datas/") + lang + "/RecordData/MiniCutRecordData")) {
            const std::string key = MiniCutPicture("minicut_" + std::to_string(SaveText::ToInt(row.MiniCutNum)), lang);
            const auto people = DrawnPeople(pictures, key);
            EXPECT_TRUE(std::count(people.begin(), people.end(), row.BoyType)) << key << " is listed as " << row.BoyType << "'s";
        }
    }
    EXPECT_GE(drawn, 40);
}

// A story ends where its title says: a title of rain or an umbrella, of snow, of the night or
// the stars, or of the shore ends on a picture of it (its last background, or its end
// illustration).
TEST(ShippedScripts, StoriesEndWhereTheirTitlesSay) {
    TestGame game;
    const auto pictures = PictureSettings();
    struct Says {
        std::vector<std::string> words;
        const char* setting;
        const char* value;
    };
    const Says says[] = {{{"Umbrella", "Rain", "Storm", "Wet", "傘", "雨"}, "weather", "rain"},
                         {{"Snow", "雪"}, "weather", "snow"},
                         {{"Night", "Star", "夜", "星"}, "time", "night"},
                         {{"Shore", "Beach", "海邊"}, "scene", "beach"}};
    int checked = 0;
    for (const char* lang : {"EN", "TW"}) {
        std::vector<std::pair<StoryInfo, std::string>> stories;
        for (const StoryInfo& row : List(lang, "EpisodeStoryInfo"))
            stories.emplace_back(row, "Datas/" + std::string(lang) + "/Episode/" + row.StoryType + "_" + row.StoryNum);
        for (const StoryInfo& row : List(lang, "DateEpisodeStoryInfo"))
            stories.emplace_back(row, SaveText::Format(StoryPaths::DATE, {row.StoryType, row.StoryKey, lang}));
        for (const StoryInfo& row : List(lang, "AlbumChapterStoryInfoData"))
            stories.emplace_back(row, SaveText::Format(StoryPaths::ALBUM, {row.StoryType, row.StoryNum, row.StoryKey, lang}));
        const auto spinOffs = List(lang, "SpinOffStory/SpinOffStoryInfo");
        for (size_t i = 0; i < spinOffs.size(); ++i)
            stories.emplace_back(spinOffs[i], SaveText::Format(StoryPaths::SPIN_OFF, {SaveText::Name(static_cast<CommonDefine::eCharacterType>(i / 2)),
                                                                                     std::to_string(i % 2), lang}));
        for (const auto& [row, path] : stories) {
            SCOPED_TRACE(std::string(lang) + " " + row.Title);
            std::string background, last;
            for (const ScriptData& page : XmlParser::Read<ScriptData>(path)) {
                if (!page.BGFileName.empty()) background = "story_bg," + SplitParts(page.BGFileName)[0];
                last = page.CurStoryObjType.rfind("Illust", 0) == 0 ? page.FilePath : background;
            }
            for (const Says& s : says) {
                if (std::none_of(s.words.begin(), s.words.end(), [&](const std::string& w) { return row.Title.find(w) != std::string::npos; }))
                    continue;
                EXPECT_EQ(SettingOf(pictures, last, s.setting), s.value) << path << " ends on " << last;
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 40);
}

// In an album chapter each boy's story is his own: a cover of its own showing him with the
// heroine, a title of its own, and lines no other album story speaks.
TEST(ShippedScripts, EveryAlbumStoryHasItsOwnCoverTitleAndLines) {
    TestGame game;
    const auto pictures = PictureSettings();
    for (const char* lang : {"EN", "TW"}) {
        SCOPED_TRACE(lang);
        std::map<std::string, std::string> coverOf, lineOf;
        std::map<std::string, std::set<std::string>> titlesOfChapter;
        for (const StoryInfo& row : List(lang, "AlbumChapterStoryInfoData")) {
            const std::string story = row.StoryType + "_" + row.StoryNum + "_" + row.StoryKey;
            SCOPED_TRACE(story);
            EXPECT_TRUE(coverOf.emplace(row.IllustFileName, story).second) << "shares its cover with " << coverOf[row.IllustFileName];
            auto cover = pictures.find(row.IllustFileName);
            ASSERT_NE(cover, pictures.end()) << row.IllustFileName;
            const auto who = SplitParts(cover->second.count("who") ? cover->second.at("who") : "");
            const std::string him = "b" + row.StoryKey.substr(row.StoryKey.find('_') + 1);
            EXPECT_TRUE(std::count(who.begin(), who.end(), "girl") && std::count(who.begin(), who.end(), him))
                << row.IllustFileName << " shows " << (cover->second.count("who") ? cover->second.at("who") : "nobody");
            EXPECT_TRUE(titlesOfChapter[row.StoryType + row.StoryNum].insert(row.Title).second) << row.Title;
            int his = 0;
            for (const ScriptData& page : XmlParser::Read<ScriptData>("Datas/" + std::string(lang) + "/AlbumEpisode/" + story)) {
                his += page.CharacterType == row.StoryKey;
                if (page.Script_1.empty()) continue;
                auto [at, fresh] = lineOf.emplace(page.Script_1, story);
                EXPECT_TRUE(fresh) << "\"" << page.Script_1 << "\" is also spoken in " << at->second;
            }
            EXPECT_GE(his, 2) << row.StoryKey << " hardly speaks in his own story";
        }
        EXPECT_EQ(coverOf.size(), 36u);
    }
}

// A chapter's pictures show what its title says: its button, its illustration, its share
// pictures and its stories' covers.
TEST(ShippedScripts, AlbumChapterPicturesShowTheirTitles) {
    TestGame game;
    const auto pictures = PictureSettings();
    struct Shows {
        const char* word;
        const char* setting;
        const char* value;
    };
    const Shows shows[] = {{"Spring", "season", "spring"}, {"Rain", "weather", "rain"},  {"Autumn", "season", "fall"},
                           {"Letters", "thing", "letter"}, {"Snow", "weather", "snow"},  {"Snow", "season", "winter"},
                           {"Starry", "time", "night"},    {"Roof", "scene", "rooftop"}};
    const auto stories = List("EN", "AlbumChapterStoryInfoData");
    std::map<std::string, int> numberInAlbum;
    int checked = 0;
    for (const AlbumChapterInfo& chapter : XmlParser::Read<AlbumChapterInfo>("Datas/EN/AlbumChapterInfoData")) {
        const int k = ++numberInAlbum[chapter.AlbumType];
        const std::string n = std::to_string(k), album = chapter.AlbumType;
        const std::string share = std::string("Global_Sns,share_memoryalbum") + (album == "Album_Nineteen" ? "19_" : "20_") + n;
        std::vector<std::string> drawn = {"album_chapter_image,btn_p13_" + album + "_" + std::to_string(k - 1),
                                          "illust_album," + album + "_" + n, share + "_en", share + "_tw"};
        for (const StoryInfo& row : stories)
            if (row.StoryType == album && row.StoryNum == n) drawn.push_back(row.IllustFileName);
        for (const Shows& s : shows) {
            if (chapter.ChapterTitle.find(s.word) == std::string::npos) continue;
            for (const std::string& key : drawn) {
                ASSERT_TRUE(pictures.count(key)) << key;
                EXPECT_EQ(SettingOf(pictures, key, s.setting), s.value)
                    << key << " under \"" << chapter.ChapterTitle << "\"";
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 60);
}

// A preview a player pays a video for quotes its date: each of its lines is spoken in that
// date's script, by the same speaker.
TEST(ShippedScripts, DatePreviewsQuoteTheirDates) {
    TestGame game;
    int quoted = 0;
    for (const char* lang : {"EN", "TW"}) {
        for (const StoryInfo& row : List(lang, "DateEpisodeStoryInfo")) {
            SCOPED_TRACE(std::string(lang) + " " + row.StoryType + " " + row.StoryKey);
            const auto pages = XmlParser::Read<ScriptData>(SaveText::Format(StoryPaths::DATE, {row.StoryType, row.StoryKey, lang}));
            const auto preview = XmlParser::Read<DatePreviewInfo>(
                SaveText::Format(DatePreviewController::DATE_PREVIEW_SCRIPT_PATH_HEADER, {row.StoryType, row.StoryKey, lang}));
            for (const DatePreviewInfo& line : preview) {
                const bool spoken = std::any_of(pages.begin(), pages.end(), [&](const ScriptData& page) {
                    return page.Name == line.Name &&
                           (page.Script_1 == line.Script || page.Script_2 == line.Script || page.Script_3 == line.Script);
                });
                EXPECT_TRUE(spoken) << line.Name << ": " << line.Script;
                ++quoted;
            }
        }
    }
    EXPECT_GT(quoted, 48);
}

// The people drawn in a mini story's backgrounds are its own cast: each of them stands or
// speaks on one of the story's pages, so no one is drawn while others talk.
TEST(ShippedScripts, MiniStoryBackgroundsDrawOnlyTheirCast) {
    TestGame game;
    const auto pictures = PictureSettings();
    int stories = 0;
    for (const char* lang : {"EN", "TW"}) {
        for (int n = 1; fs::exists(SourceContentDir() / "Datas" / lang / "MiniStory" / ("MiniStoryScript_" + std::to_string(n) + ".xml")); ++n) {
            SCOPED_TRACE(std::string(lang) + " mini story " + std::to_string(n));
            const auto pages = XmlParser::Read<MiniStoryInfo>("Datas/" + std::string(lang) + "/MiniStory/MiniStoryScript_" + std::to_string(n));
            std::set<std::string> cast;
            for (const MiniStoryInfo& page : pages) {
                for (const std::string& who : SplitParts(page.ShowCharacterType)) cast.insert(who);
                if (!page.TellCharacterType.empty()) cast.insert(page.TellCharacterType);
            }
            for (const MiniStoryInfo& page : pages) {
                auto it = pictures.find("ministory_illust," + page.BG);
                ASSERT_NE(it, pictures.end()) << page.BG;
                auto who = it->second.find("who");
                if (who == it->second.end()) continue;
                for (const std::string& person : SplitParts(who->second)) {
                    // The picture list calls the boys b1..b6.
                    const std::string character = person[0] == 'b' ? "boy_" + person.substr(1) : person;
                    EXPECT_TRUE(cast.count(character)) << page.BG << " draws " << character;
                }
            }
            ++stories;
        }
    }
    EXPECT_EQ(stories, 14);
}

// The ending tables: the chain rows name every boy once and the heroine, each with his ending
// file; the choice rows are the six happy endings then the normal one, each with its file; and
// every boy has a positive maximum to reach.
TEST(ShippedScripts, EveryBoyHasAPositiveMaximumAndHisEndingFiles) {
    TestGame game;
    using B = CommonDefine::eCharacterType;
    for (const char* lang : {"EN", "TW"}) {
        SCOPED_TRACE(lang);
        const fs::path endings = SourceContentDir() / "Datas" / lang / "ConnectingStoryData" / "EndingData";
        std::vector<std::string> chain;
        for (const EndingInfo& row : XmlParser::Read<EndingInfo>(std::string("Datas/") + lang + "/StoryData/EndingInfoData")) {
            chain.push_back(row.StoryCharacterType);
            EXPECT_TRUE(fs::exists(endings / ("Ending_" + row.StoryCharacterType + ".xml"))) << row.StoryCharacterType;
        }
        std::vector<std::string> sorted = chain;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::string>{"boy_1", "boy_2", "boy_3", "boy_4", "boy_5", "boy_6", "girl"}));

        const auto choices = List(lang, "StoryData/SelectEndingStoryInfo");
        ASSERT_EQ(choices.size(), 7u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(choices[i].StoryType, "HappyEnding") << i;
            EXPECT_TRUE(fs::exists(endings / ("HappyEnding_boy_" + std::to_string(i + 1) + ".xml"))) << i;
        }
        EXPECT_EQ(choices[6].StoryType, "NormalEnding");
        EXPECT_TRUE(fs::exists(endings / "NormalEnding.xml"));
        const auto chainRows = List(lang, "StoryData/EndingStoryInfo");
        ASSERT_FALSE(chainRows.empty());
        EXPECT_EQ(chainRows[0].StoryType, "Ending");

        const auto table = nlohmann::json::parse(
            std::ifstream(SourceContentDir() / "JsonDatas" / lang / "CharacterInfoData.json"));
        for (int b = 0; b < 6; ++b) {
            const std::string boy = SaveText::Name(static_cast<B>(b));
            ASSERT_TRUE(table.contains(boy) && table[boy].contains("MaxLikeValue")) << boy;
            const auto& max = table[boy]["MaxLikeValue"];
            EXPECT_TRUE(max.is_number() && max.get<double>() > 0) << boy << " " << max.dump();
        }
    }
}

}  // namespace
}  // namespace hl::test
