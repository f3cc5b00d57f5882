// HisRoomBoyMentManager and HisRoomTip: the boy's lines in his room and the tip toast.
#include "game/hub/HisRoomBoyMentManager.h"
#include "game/hub/SpinOffStatus.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/furniture/WidgetKit.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/WardrobeSupport.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/story/ObjectManager.h"

namespace hl {

namespace {
using eBoyPoseType = CommonDefine::eBoyPoseType;

// Empty pieces are kept, so the count of parts is one more than the count of slashes: "a//b" gives
// three parts, "a/" gives two, and an empty text gives one empty part.
std::vector<std::string> SplitSlashes(std::string_view text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/', start)) {
        parts.emplace_back(text.substr(start, slash - start));
        start = slash + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}
}  // namespace

// ======== the lines

HisRoomBoyMentManager::HisRoomBoyMentManager() {
    RegisterMethod("OnCloseBubble", &HisRoomBoyMentManager::OnCloseBubble);
}

std::optional<HisRoomMent> HisRoomBoyMentManager::ParseMent(const std::string& line) {
    const std::vector<std::string> parts = SplitSlashes(WithLineBreaks(wardrobe::TrimQuotes(line)));
    HisRoomMent ment;
    // A slash inside the spoken text makes a fourth part, so such a line is dropped, not cut
    // short.
    bool ok = parts.size() == 3;
    if (ok) {
        const std::string& emotion = parts[1];
        // The end check rejects trailing characters: "3a" parses as 3 but stops before the "a".
        // from_chars skips no spaces and takes no plus sign, so " 3" and "+3" fail too, while "-1"
        // passes.
        const auto [end, ec] = std::from_chars(emotion.data(), emotion.data() + emotion.size(), ment.emotion);
        ok = !emotion.empty() && ec == std::errc() && end == emotion.data() + emotion.size();
    }
    // An earlier failure also leaves the pose empty, so the single test below covers all three
    // fields.
    const std::optional<eBoyPoseType> pose = ok ? ParseEnum<eBoyPoseType>(parts[2]) : std::nullopt;
    if (!pose) {
        Log::Warning("HisRoom_MentData: line \"" + line + "\" is not text/emotion/pose; skipped");
        return std::nullopt;
    }
    ment.text = parts[0];
    ment.pose = *pose;
    return ment;
}

std::vector<HisRoomMent> HisRoomBoyMentManager::GetMentList(CommonDefine::eCharacterType boy) {
    const DataManager* data = DataManager::Find();
    if (!data) return {};
    const nlohmann::json table = data->GetJsonData(SaveText::Format(kMentDataPath, {GameLanguageFolder()}));
    const std::string key(EnumName(boy));
    // The tests run in this order because contains is meaningful on an object, and indexing a
    // const json with a missing key is undefined.
    if (!table.is_object() || !table.contains(key) || !table[key].is_array()) {
        Log::Warning("HisRoom_MentData: no lines for " + key);
        return {};
    }
    std::vector<HisRoomMent> lines;
    for (const nlohmann::json& entry : table[key]) {
        // An entry that is no string is turned into its JSON text, because get would throw on it.
        // ParseMent then judges it like any other line.
        const std::string text = entry.is_string() ? entry.get<std::string>() : entry.dump();
        if (std::optional<HisRoomMent> ment = ParseMent(text)) lines.push_back(std::move(*ment));
    }
    return lines;
}

void HisRoomBoyMentManager::SetBoyMent(CommonDefine::eCharacterType boy, BoyObjectUnit* figure) {
    m_MentList = GetMentList(boy);
    m_BoyUnit = figure;
    // The old loop is stopped before a new one can start. A closed bubble's loop may still be
    // asleep, and raising isPlayChangeMent again would let it run on beside the new one.
    m_Loop.Stop();
    // Off stage, the start is left to OnEnable. This is set before the empty-list return, so a boy
    // without lines still gets his pose there.
    m_PendingStart = !IsLive();
    if (m_MentList.empty()) {
        isPlayChangeMent = false;
        if (GameObject* bubble = activeRoot.get()) bubble->SetActive(false);
        return;
    }
    isPlayChangeMent = true;
    if (GameObject* bubble = activeRoot.get()) bubble->SetActive(true);
    if (IsLive()) StartLines();
}

void HisRoomBoyMentManager::OnEnable() {
    // Later enables do nothing unless SetBoyMent asked for a start, so switching the object off
    // and on doesn't add a second loop.
    if (!m_PendingStart) return;
    m_PendingStart = false;
    if (BoyObjectUnit* figure = m_BoyUnit.get()) figure->SetPose(eBoyPoseType::Pose_0, false);
    if (isPlayChangeMent) StartLines();
}

void HisRoomBoyMentManager::StartLines() { m_Loop = StartStep(WaitChangeInterior()); }

// The wait runs from the moment a line starts, not from the end of its typing. The flag is read
// again after each wait, which is where a closed bubble's loop ends.
Step HisRoomBoyMentManager::WaitChangeInterior() {
    while (isPlayChangeMent) {
        SetRandomMent();
        const float wait = Engine::Current().random().RangeF(minWaitSeconds, maxWaitSeconds);
        co_await WaitSeconds{wait};
    }
}

void HisRoomBoyMentManager::SetRandomMent() {
    if (m_MentList.empty()) return;
    // The list's size is passed as the upper bound, which must be exclusive for the index to fit.
    // The draw ignores the last index, so a line may come twice running.
    m_ShownIndex = Engine::Current().random().Range(0, static_cast<int>(m_MentList.size()));
    const HisRoomMent& ment = m_MentList[static_cast<size_t>(m_ShownIndex)];
    if (BoyObjectUnit* figure = m_BoyUnit.get()) {
        figure->SetPose(ment.pose, false);
        figure->SetEmotion(ment.emotion);
    }
    // Stops a line still being typed, or two effects would write into the same label.
    m_Typing.Stop();
    m_Typing = StartStep(TypeLine(ment.text));
    PlayEffectSound(BUBBLE_SOUND);
}

// The text is taken by value because the step outlives the call, and SetBoyMent may replace
// m_MentList while it is being typed. Without a typewriter effect the whole line appears at once.
Step HisRoomBoyMentManager::TypeLine(std::string text) {
    RTypeWriterEffect* writer = m_TypeWriterEffect.get();
    Label* label = mentLabel.get();
    if (writer && label)
        co_await writer->StartWriteEffect(label, text, label->color, true);
    else if (label)
        label->SetText(text);
}

// Lowering the flag is what ends the loop; the handle is left for SetBoyMent to stop.
void HisRoomBoyMentManager::OnCloseBubble() {
    isPlayChangeMent = false;
    if (BoyObjectUnit* figure = m_BoyUnit.get()) {
        figure->SetEmotion(0);
        figure->SetPose(eBoyPoseType::Pose_0, false);
    }
    if (GameObject* bubble = activeRoot.get()) bubble->SetActive(false);
}

// ======== the tip toast

HisRoomTip::HisRoomTip() { RegisterMethod("OnCloseToast", &HisRoomTip::OnCloseToast); }

void HisRoomTip::OnEnable() {
    CharacterData* looks = wardrobe::Looks();
    if (!looks || looks->spinoffMent.empty()) {
        // What his stories still wait for, the episode that opens one named.
        DoShowTipToast(looks ? spinoff::RoomTip(looks->hisRoomCharacter()) : LocalizeText("HIS_ROOM_TIP_2"));
        return;
    }
    DoShowTipToast(looks->spinoffMent);
    // Cleared after the toast has been filled: the text is passed by reference, so clearing first
    // would show an empty toast.
    looks->spinoffMent.clear();
}

// The label gets its text before the pill is sized, since the height is measured from it.
void HisRoomTip::DoShowTipToast(const std::string& text) {
    if (GameObject* root = activeRoot.get()) root->SetActive(true);
    RestartTween(showTweener.get());
    wardrobe::SetText(tipMentLabel, text);
    // Two or three lines stand inside the pill, clear of its edges; it grows downwards, away
    // from the room's name above it.
    if (Sprite* pill = tipPill.get(); pill && tipMentLabel) {
        // Text 40 high needs 40 + 32 = 72, so the pill stays at 76 and the offset is 0. Text 80
        // high gives 112 and an offset of (76 - 112) / 2 = -18: the top edge stays at -18 + 56 =
        // 38, as for the smallest pill, and the growth goes down.
        const float height = std::max(kPillMinHeight, tipMentLabel->height() + 2 * kPillPadding);
        art::SetBoxSize(*pill, "button", {pill->width(), height});
        pill->gameObject()->localPosition.y = tipMentLabel->gameObject()->localPosition.y = (kPillMinHeight - height) / 2;
    }
    PlayEffectSound(showTipSound);
}

void HisRoomTip::OnCloseToast() {
    if (GameObject* root = activeRoot.get()) root->SetActive(false);
}

}  // namespace hl
