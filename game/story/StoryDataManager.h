// StoryDataManager: the story scene's page cursor. Loads the script the launch descriptor
// names, picks the first page (page 0 or the saved resume page, clamped to the last page),
// answers page and end questions, saves the resume point and remembers the last choice.
//
// Rules: one per load of the story scene; every load replaces the pages, the row and the
// cursor, while the last choice of the scene survives branch switches. A missing or empty
// script leaves the list empty (with an error line); callers ask HasPages() first.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/StoryInfo.h"
#include "game/story/ScriptData.h"

namespace hl {

class StoryDataManager : public ComponentT<StoryDataManager> {
public:
    using eStoryObjectType = CommonDefine::eStoryObjectType;

    ScriptData m_CurScriptData;
    std::vector<ScriptData> m_ScriptDataList;
    std::string m_PageIndex = "0";
    StoryInfo m_CurStoryInfo;
    std::vector<eStoryObjectType> m_DontSaveType;  // scene data
    std::vector<std::string> m_DontSaveTypeList;
    std::string m_LastSelectionIndex;

    void InitStorySceneInfo(bool isStartFirstPage);
    std::vector<ScriptData> LoadScriptXMLFile() const;
    ScriptData LoadStoryByIndex(const std::vector<ScriptData>& pages);
    std::string GetCurStoryPageIndex() const;
    void DontSaveTypeArrToList();

    bool HasPages() const { return !m_ScriptDataList.empty(); }
    // The page at the cursor; an empty page when there is none.
    const ScriptData& CurScriptData() const;
    int curPageIndex() const;
    void curPageIndex(int index) { m_PageIndex = std::to_string(index); }
    int GetCurPageIndex() const { return curPageIndex(); }
    const StoryInfo& CurStoryInfo() const { return m_CurStoryInfo; }
    const ScriptData& GetScriptDataByIndex(int index) const;
    const std::vector<ScriptData>& GetScriptDataList() const { return m_ScriptDataList; }
    int PageCount() const { return static_cast<int>(m_ScriptDataList.size()); }
    bool IsEndStory(int index) const { return index >= PageCount() - 1; }
    bool CheckAndSaveCurIndexData() const;
    void SaveCurStoryPageIndex(int index);
    void SaveLastSelectionIndex(int index);
    std::string GetLastSelectionIndex() const;
    // The last choice as a part index of a comma list; 0 when none was picked.
    int LastSelection() const;

private:
    std::string LastSelectionKeyPart() const;
};

// The part of a comma list at the last choice's index when the list has two or more parts,
// else part 0. A list too short for that index gives part 0, with a warning.
std::string PartByLastSelection(const std::string& list, int lastSelection, const char* what);

}  // namespace hl
