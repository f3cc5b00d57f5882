// UIData: screen hand-overs and saved settings.
#include "game/playerdata/UIData.h"

#include <algorithm>

#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

namespace {
DataManager& Data() { return DataManager::Get(); }
constexpr const char* kRewardPack = "rewardPack";
const SaveKey<float> kBgmVolume{"BgmVolume", 1.0f};
}  // namespace

UIData::UIData() { RegisterMethod("GoGotyaPage", &UIData::GoGotyaPage); }

UIData::eWaitPlaceType UIData::lastWaitRoomType() const {
    return m_LastWaitRoomType == eWaitPlaceType::Undefine ? eWaitPlaceType::OutSide : m_LastWaitRoomType;
}

float UIData::BgmVolume() const { return Data().Read(kBgmVolume); }
void UIData::BgmVolume(float volume) { Data().Write(kBgmVolume, volume); }
float UIData::SfxVolume() const { return SaveText::ToFloat(Data().GetData("SfxVolume", "1")); }
void UIData::SfxVolume(float volume) { Data().SaveCurData("SfxVolume", SaveText::FloatText(volume)); }
bool UIData::vibrateState() const { return DataManager::ParseBool(Data().GetData("VibrateState", "true")); }
void UIData::vibrateState(bool on) { Data().SaveCurData("VibrateState", SaveText::BoolText(on)); }
int UIData::dailyBonusGotya() const { return SaveText::ToInt(Data().GetData("DailyBonusGotya", "0")); }
void UIData::dailyBonusGotya(int count) { Data().SaveCurData("DailyBonusGotya", std::to_string(count)); }
void UIData::SaveBonusGotyaTime(const std::string& dateText) { Data().SaveCurData("BonusGotyaTimer", dateText); }
std::string UIData::GetLastBonusGotyaTime() const { return Data().GetData("BonusGotyaTimer", ""); }

void UIData::SaveRewardPackItem(const std::string& key) {
    const std::string list = Data().GetData(kRewardPack, "");
    Data().SaveCurData(kRewardPack, SaveText::AppendToList(list, key));
}

void UIData::RemoveRewardPackItem(const std::string& key) {
    auto items = GetRewardPack();
    auto it = std::find(items.begin(), items.end(), key);
    if (it == items.end()) return;
    items.erase(it);
    Data().SaveCurData(kRewardPack, SaveText::JoinList(items));
}

std::vector<std::string> UIData::GetRewardPack() const { return SaveText::SplitList(Data().GetData(kRewardPack, "")); }
void UIData::RemoveRewardAllPackItem() { Data().SaveCurData(kRewardPack, ""); }

void UIData::SaveDoingReview(bool isShow) { Data().SaveCurData("isReview", SaveText::BoolText(isShow)); }
bool UIData::GetIsDoingReview() const { return DataManager::ParseBool(Data().GetData("isReview", "false")); }

int UIData::GetSpecialAttendanceRewardCount() const {
    return SaveText::ToInt(Data().GetData("SpecialAttendDayCheck", "-1"));
}

int UIData::SaveSpecialAttendancePlus() {
    const int count = GetSpecialAttendanceRewardCount() + 1;
    Data().SaveCurData("SpecialAttendDayCheck", std::to_string(count));
    return count;
}

void UIData::SaveSpecialAttenanceRewardIndex(int index) {
    Data().SaveCurData("specialAttendIndex", std::to_string(index));
}
int UIData::GetSpecialAttendanceRewardIndex() const { return SaveText::ToInt(Data().GetData("specialAttendIndex", "0")); }

void UIData::SaveNewAlbumStory(bool isNewStory) { Data().SaveLocalData("newAlbumStory", SaveText::BoolText(isNewStory)); }
bool UIData::GetNewAlbumStory() const { return DataManager::ParseBool(Data().GetLocalData("newAlbumStory", "false")); }

void UIData::ShowMyRoomFirstAlert() {
    CommonPopupRequest r;
    r.target = gameObject();
    r.okMethod = "GoGotyaPage";
    r.title = Host().Localize("TIP_ALERT");
    r.message = Host().Localize("MY_ROOM_DESC_POP");
    r.okCaption = "GO_GOTYA";
    r.cancelCaption = "COMMON_CANCEL";
    Host().OpenCommonPopup(r);
}

void UIData::GoGotyaPage() {
    Host().ChangeScene(CommonDefine::eScene::Scene_Gotya, true);
}

}  // namespace hl
