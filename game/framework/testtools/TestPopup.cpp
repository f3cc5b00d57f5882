// The tester's panel: episode moves and currency cheats.
#include "game/framework/testtools/TestPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/TestMode.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/framework/services/PlayerProgress.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

// The buttons made in BuildTestPopup find their handlers by these strings, so both places must
// change together.
TestPopup::TestPopup() {
    using Self = TestPopup;
    RegisterMethod<Self>("GoNextStory", &Self::GoNextStory);
    RegisterMethod<Self>("GoPrevStory", &Self::GoPrevStory);
    RegisterMethod<Self>("OnShowTestPop", &Self::OnShowTestPop);
    RegisterMethod<Self>("OnExitBtn", &Self::OnExitBtn);
    RegisterMethod<Self>("OnAddGoldBtn", &Self::OnAddGoldBtn);
    RegisterMethod<Self>("OnSubGoldBtn", &Self::OnSubGoldBtn);
    RegisterMethod<Self>("OnAddGotyaBtn", &Self::OnAddGotyaBtn);
    RegisterMethod<Self>("OnSubGotyaBtn", &Self::OnSubGotyaBtn);
}

PlayerProgress* TestPopup::Story() { return FindPlayerProgress(); }

PlayerProgress* TestPopup::Goods() { return FindPlayerProgress(); }

void TestPopup::OnEnable() {
    if (IsTestMode()) InitData();
}

// The table is loaded first, because the episode label takes its text from a row of it.
void TestPopup::InitData() {
    LoadEpiStory();
    if (PlayerProgress* story = Story()) SetEpisodeInfoLabel(SaveText::ToInt(story->GetCurEpisodeNum()));
    SetGoldInfoLabel();
    SetGotyaInfoLabel();
}

// A filled table is kept for the life of the component, so a later change of the language folder
// does not reload it. A table that came back empty is read again on the next call.
void TestPopup::LoadEpiStory() {
    if (!storyInfoList.empty()) return;
    storyInfoList = XmlParser::Read<StoryInfo>(SaveText::Format("Datas/{0}/EpisodeStoryInfo", {GameLanguageFolder()}));
}

// The saved episode number is used as a zero-based row index. An index outside the table leaves
// the label's text as it was.
void TestPopup::SetEpisodeInfoLabel(int index) {
    Label* label = episodeInfoLabel.get();
    if (!label || index < 0 || static_cast<size_t>(index) >= storyInfoList.size()) return;
    const StoryInfo& row = storyInfoList[static_cast<size_t>(index)];
    label->SetText(SaveText::Format("{0}.{1} {2}", {row.StoryType, row.StoryNum, row.Title}));
}

void TestPopup::SetGoldInfoLabel() {
    if (Label* label = goldInfoLabel.get())
        if (PlayerProgress* goods = Goods()) label->SetText(goods->GoodsValue(CommonDefine::eGoodsType::Gold));
}

void TestPopup::SetGotyaInfoLabel() {
    if (Label* label = gotyaInfoLabel.get())
        if (PlayerProgress* goods = Goods()) label->SetText(goods->GoodsValue(CommonDefine::eGoodsType::GotyaTicket));
}

// Callers check test mode and load the table first. The index is saved before the range check, so
// an index outside the table is still stored, but no resume page is reset and the label stays.
void TestPopup::MoveStory(int index) {
    PlayerProgress* story = Story();
    if (!story) return;
    story->SetCurEpisodeNum(index);
    // A saved index beyond the table has no row to reset.
    if (index < 0 || static_cast<size_t>(index) >= storyInfoList.size()) return;
    const StoryInfo& row = storyInfoList[static_cast<size_t>(index)];
    Log::Info(SaveText::Format("TestPopup curStoryIndex : {0} StoryType : {1} StoryNum : {2} StoryKey : {3}",
                               {std::to_string(index), row.StoryType, row.StoryNum, row.StoryKey}));
    // The row's own story type names its resume key, in both directions.
    story->SetStoryIndex(0, row.StoryType, row.StoryNum, row.StoryKey);
    SetEpisodeInfoLabel(index);
}

void TestPopup::GoNextStory() {
    PlayerProgress* story = Story();
    if (!IsTestMode() || !story) return;
    LoadEpiStory();
    const int cur = SaveText::ToInt(story->GetCurEpisodeNum());
    // With 10 rows the last index is 9: from 8 the move goes to 9, and from 9 it stops. The cast
    // keeps the sum signed, so an empty table gives -1 and stops an index of 0; unsigned, it would
    // wrap to a huge number and let the move through.
    if (cur >= static_cast<int>(storyInfoList.size()) - 1) {
        Log::Info("curStoryIndex >= storyInfoList.Count : true");
        return;
    }
    MoveStory(cur + 1);
}

void TestPopup::GoPrevStory() {
    PlayerProgress* story = Story();
    if (!IsTestMode() || !story) return;
    LoadEpiStory();
    const int cur = SaveText::ToInt(story->GetCurEpisodeNum());
    // Row 0 is the first episode, so 1 is the lowest index that can still step back.
    if (cur < 1) {
        Log::Info("curStoryIndex < 1 : true");
        return;
    }
    MoveStory(cur - 1);
}

// Panel and button swap places. Only the child panel is switched, not the object that holds this
// component, so opening it does not by itself run InitData.
void TestPopup::OnShowTestPop() {
    if (GameObject* p = testPop.get()) p->SetActive(true);
    if (GameObject* b = testBtn.get()) b->SetActive(false);
}

void TestPopup::OnExitBtn() {
    if (GameObject* p = testPop.get()) p->SetActive(false);
    if (GameObject* b = testBtn.get()) b->SetActive(true);
}

// The value is a signed text such as "500" or "-500". The label is set after the store call
// because it reads the stored total back and does not work it out from the change.
void TestPopup::ChangeGoods(bool gold, const char* value) {
    PlayerProgress* goods = Goods();
    if (!IsTestMode() || !goods) return;
    if (gold) {
        goods->SetGoodsValue(CommonDefine::eGoodsType::Gold, value);
        SetGoldInfoLabel();
    } else {
        goods->SetGoodsValue(CommonDefine::eGoodsType::GotyaTicket, value);
        SetGotyaInfoLabel();
    }
}

}  // namespace hl
