// UIData: screen hand-overs and saved settings.
#include "game/playerdata/UIData.h"

#include <algorithm>

#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

namespace {
using namespace UIKeys;

DataManager& Data() { return DataManager::Get(); }
}  // namespace

UIData::UIData() { RegisterMethod("GoGotyaPage", &UIData::GoGotyaPage); }

UIData::eWaitPlaceType UIData::lastWaitRoomType() const {
    return m_LastWaitRoomType == eWaitPlaceType::Undefine ? eWaitPlaceType::OutSide : m_LastWaitRoomType;
}

float UIData::BgmVolume() const { return Data().Read(kBgmVolume); }
void UIData::BgmVolume(float volume) { Data().Write(kBgmVolume, volume); }
float UIData::SfxVolume() const { return Data().Read(kSfxVolume); }
void UIData::SfxVolume(float volume) { Data().Write(kSfxVolume, volume); }
bool UIData::vibrateState() const { return Data().Read(kVibrateState); }
void UIData::vibrateState(bool on) { Data().Write(kVibrateState, on); }
int UIData::dailyBonusGotya() const { return Data().Read(kDailyBonusGotya); }
void UIData::dailyBonusGotya(int count) { Data().Write(kDailyBonusGotya, count); }
void UIData::SaveBonusGotyaTime(const std::string& dateText) { Data().Write(kBonusGotyaTimer, dateText); }
std::string UIData::GetLastBonusGotyaTime() const { return Data().Read(kBonusGotyaTimer); }

void UIData::SaveRewardPackItem(const std::string& key) {
    const std::string list = Data().Read(kRewardPack);
    Data().Write(kRewardPack, SaveText::AppendToList(list, key));
}

void UIData::RemoveRewardPackItem(const std::string& key) {
    auto items = GetRewardPack();
    auto it = std::find(items.begin(), items.end(), key);
    if (it == items.end()) return;
    items.erase(it);
    Data().Write(kRewardPack, SaveText::JoinList(items));
}

std::vector<std::string> UIData::GetRewardPack() const { return SaveText::SplitList(Data().Read(kRewardPack)); }
void UIData::RemoveRewardAllPackItem() { Data().Write(kRewardPack, std::string()); }

void UIData::SaveDoingReview(bool isShow) { Data().Write(kIsReview, isShow); }
bool UIData::GetIsDoingReview() const { return Data().Read(kIsReview); }

int UIData::GetSpecialAttendanceRewardCount() const {
    return Data().Read(kSpecialAttendDayCheck);
}

int UIData::SaveSpecialAttendancePlus() {
    const int count = GetSpecialAttendanceRewardCount() + 1;
    Data().Write(kSpecialAttendDayCheck, count);
    return count;
}

void UIData::SaveSpecialAttenanceRewardIndex(int index) {
    Data().Write(kSpecialAttendIndex, index);
}
int UIData::GetSpecialAttendanceRewardIndex() const { return Data().Read(kSpecialAttendIndex); }

void UIData::SaveNewAlbumStory(bool isNewStory) { Data().WriteLocal(kNewAlbumStory, isNewStory); }
bool UIData::GetNewAlbumStory() const { return Data().ReadLocal(kNewAlbumStory); }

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
