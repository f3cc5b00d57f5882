// UIData: screen hand-overs and saved settings.
#include "game/playerdata/UIData.h"

#include <algorithm>

#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

namespace {
using namespace UIKeys;

}  // namespace

// The popup's OK button finds GoGotyaPage by this text, so it must stay equal to the okMethod that
// ShowMyRoomFirstAlert fills in.
UIData::UIData() { RegisterMethod("GoGotyaPage", &UIData::GoGotyaPage); }

UIData::eWaitPlaceType UIData::lastWaitRoomType() const {
    return m_LastWaitRoomType == eWaitPlaceType::Undefine ? eWaitPlaceType::OutSide : m_LastWaitRoomType;
}

float UIData::BgmVolume() const { return DataManager::Get().Read(kBgmVolume); }
void UIData::BgmVolume(float volume) { DataManager::Get().Write(kBgmVolume, volume); }
float UIData::SfxVolume() const { return DataManager::Get().Read(kSfxVolume); }
void UIData::SfxVolume(float volume) { DataManager::Get().Write(kSfxVolume, volume); }
bool UIData::vibrateState() const { return DataManager::Get().Read(kVibrateState); }
void UIData::vibrateState(bool on) { DataManager::Get().Write(kVibrateState, on); }
int UIData::dailyBonusGotya() const { return DataManager::Get().Read(kDailyBonusGotya); }
void UIData::dailyBonusGotya(int count) { DataManager::Get().Write(kDailyBonusGotya, count); }
void UIData::SaveBonusGotyaTime(const std::string& dateText) { DataManager::Get().Write(kBonusGotyaTimer, dateText); }
std::string UIData::GetLastBonusGotyaTime() const { return DataManager::Get().Read(kBonusGotyaTimer); }

void UIData::SaveRewardPackItem(const std::string& key) {
    // The pack is one saved text, so adding a key means reading the whole list, extending it and
    // writing it back.
    const std::string list = DataManager::Get().Read(kRewardPack);
    DataManager::Get().Write(kRewardPack, SaveText::AppendToList(list, key));
}

void UIData::RemoveRewardPackItem(const std::string& key) {
    auto items = GetRewardPack();
    // Only the first match goes: with "a,b,a" stored, removing "a" leaves "b,a". A key that is not
    // in the list causes no write at all.
    auto it = std::find(items.begin(), items.end(), key);
    if (it == items.end()) return;
    items.erase(it);
    DataManager::Get().Write(kRewardPack, SaveText::JoinList(items));
}

std::vector<std::string> UIData::GetRewardPack() const { return SaveText::SplitList(DataManager::Get().Read(kRewardPack)); }
// Empty text is also the key's default, so a cleared pack reads the same as one that was never
// filled.
void UIData::RemoveRewardAllPackItem() { DataManager::Get().Write(kRewardPack, std::string()); }

void UIData::SaveDoingReview(bool isShow) { DataManager::Get().Write(kIsReview, isShow); }
bool UIData::GetIsDoingReview() const { return DataManager::Get().Read(kIsReview); }

int UIData::GetSpecialAttendanceRewardCount() const {
    return DataManager::Get().Read(kSpecialAttendDayCheck);
}

int UIData::SaveSpecialAttendancePlus() {
    // The counter's default is -1, so the first call stores and returns 0 and the second 1. The
    // result can therefore serve as a zero-based position.
    const int count = GetSpecialAttendanceRewardCount() + 1;
    DataManager::Get().Write(kSpecialAttendDayCheck, count);
    return count;
}

void UIData::SaveSpecialAttenanceRewardIndex(int index) {
    DataManager::Get().Write(kSpecialAttendIndex, index);
}
int UIData::GetSpecialAttendanceRewardIndex() const { return DataManager::Get().Read(kSpecialAttendIndex); }

// Writing and reading must both use the local pair of calls. Switching one of them to Write or
// Read would part the two sides and bring the mark into the saved data.
void UIData::SaveNewAlbumStory(bool isNewStory) { DataManager::Get().WriteLocal(kNewAlbumStory, isNewStory); }
bool UIData::GetNewAlbumStory() const { return DataManager::Get().ReadLocal(kNewAlbumStory); }

void UIData::ShowMyRoomFirstAlert() {
    CommonPopupRequest r;
    // The popup is given an object and a method name instead of a callback, so the OK press comes
    // back to the object this component sits on.
    r.target = gameObject();
    r.okMethod = "GoGotyaPage";
    // Title and message are localized here, while the two captions below are handed over as plain
    // keys.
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
