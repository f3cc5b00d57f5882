// StoryDataManager: loading, resume point and last choice of the running story.
#include "game/story/StoryDataManager.h"

#include "engine/core/Log.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/StoryData.h"

namespace hl {

namespace {
// GetScriptDataByIndex hands out references, so the empty page needs static storage; a local one
// would be gone before the caller could read it.
const ScriptData kNoPage;
}  // namespace

// The order matters: the story row is copied first because GetCurStoryPageIndex looks up the
// resume page by its type, number and key, and the page index must be set before LoadStoryByIndex,
// which reads it and may clamp it.
void StoryDataManager::InitStorySceneInfo(bool isStartFirstPage) {
    DontSaveTypeArrToList();
    StoryData* story = StoryModel();
    if (story) m_CurStoryInfo = story->storyResourceData().storyInfo;
    m_PageIndex = isStartFirstPage ? "0" : GetCurStoryPageIndex();
    m_ScriptDataList = LoadScriptXMLFile();
    m_CurScriptData = LoadStoryByIndex(m_ScriptDataList);
}

std::vector<ScriptData> StoryDataManager::LoadScriptXMLFile() const {
    StoryData* story = StoryModel();
    const std::string path = story ? story->storyResourceData().loadFilePath : std::string();
    Log::Info("Path: " + path);
    auto pages = XmlParser::Read<ScriptData>(path);
    // Nothing to show: the scene leaves without bookkeeping rather than open on page -1.
    if (pages.empty()) Log::Error("Story script missing or empty: " + path);
    return pages;
}

// Any cursor outside the list, negative ones included, moves to the last page, and m_PageIndex is
// rewritten to match. With 5 pages and a saved "7", the cursor becomes "4" and page 4 is returned.
ScriptData StoryDataManager::LoadStoryByIndex(const std::vector<ScriptData>& pages) {
    if (pages.empty()) {
        m_PageIndex = "0";
        return {};
    }
    const int cursor = SaveText::ToInt(m_PageIndex);
    if (cursor >= 0 && cursor < static_cast<int>(pages.size())) return pages[static_cast<size_t>(cursor)];
    m_PageIndex = std::to_string(pages.size() - 1);
    return pages.back();
}

std::string StoryDataManager::GetCurStoryPageIndex() const {
    StoryData* story = StoryModel();
    if (!story) return "0";
    return story->GetStoryIndex(m_CurStoryInfo.StoryType, m_CurStoryInfo.StoryNum, m_CurStoryInfo.StoryKey);
}

void StoryDataManager::DontSaveTypeArrToList() {
    for (eStoryObjectType type : m_DontSaveType) m_DontSaveTypeList.emplace_back(EnumName(type));
}

const ScriptData& StoryDataManager::CurScriptData() const { return GetScriptDataByIndex(curPageIndex()); }

int StoryDataManager::curPageIndex() const { return SaveText::ToInt(m_PageIndex); }

// The reference points into m_ScriptDataList, so don't keep it across InitStorySceneInfo, which
// replaces that list.
const ScriptData& StoryDataManager::GetScriptDataByIndex(int index) const {
    if (index < 0 || index >= PageCount()) return kNoPage;
    return m_ScriptDataList[static_cast<size_t>(index)];
}

// Only answers whether the current page may become a resume point; nothing is written here. The
// page's object types are a comma list, and one match with m_DontSaveTypeList is enough to refuse.
bool StoryDataManager::CheckAndSaveCurIndexData() const {
    for (const std::string& part : SplitParts(CurScriptData().CurStoryObjType))
        for (const std::string& name : m_DontSaveTypeList)
            if (part == name) return false;
    return true;
}

// Moves the scene's own cursor as well as the saved one, and does so even when there is no story
// model.
void StoryDataManager::SaveCurStoryPageIndex(int index) {
    if (StoryData* story = StoryModel())
        story->SetStoryIndex(index, m_CurStoryInfo.StoryType, m_CurStoryInfo.StoryNum, m_CurStoryInfo.StoryKey);
    curPageIndex(index);
}

// A row with a key gets its own slot: type "SpecialDate_1" and key "3" give "SpecialDate_1_3".
// Rows without a key share one slot per current story type.
std::string StoryDataManager::LastSelectionKeyPart() const {
    if (!m_CurStoryInfo.StoryKey.empty()) return m_CurStoryInfo.StoryType + "_" + m_CurStoryInfo.StoryKey;
    StoryData* story = StoryModel();
    return story ? SaveText::Name(story->curStoryType()) : "Undefine";
}

void StoryDataManager::SaveLastSelectionIndex(int index) {
    m_LastSelectionIndex = std::to_string(index);
    DataManager::Get().Write(StoryKeys::kLastEpisodeSelection.With({LastSelectionKeyPart()}), m_LastSelectionIndex);
}

// The choice made in this scene wins; the stored one is read only while none has been made. Both
// sides build the key with LastSelectionKeyPart, so a change there affects saving and reading
// together.
std::string StoryDataManager::GetLastSelectionIndex() const {
    if (!m_LastSelectionIndex.empty()) return m_LastSelectionIndex;
    return DataManager::Get().Read(StoryKeys::kLastEpisodeSelection.With({LastSelectionKeyPart()}));
}

int StoryDataManager::LastSelection() const { return SaveText::ToInt(GetLastSelectionIndex()); }

// "a,b,c" with choice 1 gives "b"; with choice 3 it warns and gives "a". "a" with choice 2 gives
// "a" without a warning, since a single part fits every choice. front() needs SplitParts to return
// at least one part.
std::string PartByLastSelection(const std::string& list, int lastSelection, const char* what) {
    const auto parts = SplitParts(list);
    if (parts.size() < 2) return parts.front();
    if (lastSelection >= 0 && static_cast<size_t>(lastSelection) < parts.size())
        return parts[static_cast<size_t>(lastSelection)];
    Log::Warning(std::string(what) + " list \"" + list + "\" has no part " + std::to_string(lastSelection) +
                 "; part 0 is used");
    return parts.front();
}

}  // namespace hl
