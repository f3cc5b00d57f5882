// BoyObjectUnit: boy figures.
#include "game/looks/BoyObjectUnit.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/TableText.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eBoyPoseType = CommonDefine::eBoyPoseType;
using eBoyLookType = CommonDefine::eBoyLookType;

}  // namespace

// ---- BoyPoseUnit

std::string BoyPoseUnit::PictureName(const std::string& _name) {
    // Drops every double quote, inner ones included, so a name stored as "hair_01" with its quotes
    // is looked up as plain hair_01.
    std::string name = _name;
    name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
    return name;
}

void BoyPoseUnit::SetSprite(BundleName _bundle, Sprite* _slot, const std::string& _name) {
    // An empty name is no request to clear the slot: the picture already there stays.
    if (!_slot || _name.empty()) return;
    CharacterObjectController::LoadPicture(_slot, PictureName(_name), _bundle);
}

// Dresses the pose from one look entry. The boy type is stored first because SetSpinOffAcc asks
// the store about m_ThisBoyType, and the default-accessory flag is stored before SetDefaultObj,
// which reads it.
void BoyPoseUnit::InitPose(eCharacterType _boyType, const BoyLookObjectInfo& _info, BundleName _bundle,
                           bool _isUseSpinOffAcc, bool _defaultAccState) {
    m_ThisBoyType = _boyType;
    SetSprite(_bundle, topPoseSprite.get(), _info.TopSpriteName);
    SetSprite(_bundle, hairSprite.get(), _info.HairSpriteName);
    SetSprite(_bundle, bottomSprite.get(), _info.BottomSpriteName);
    m_IsUseDefaultAccCloth = _info.IsUseDefaultAccCloth;
    SetDefaultObj(_defaultAccState);
    SetSpinOffAcc(_isUseSpinOffAcc, false);
    CharacterObjectController::ShowObject(commonGroup.get(), isUseCommonGroup);
}

// The two lists are opposites: exactly one of them is shown. The accessories need both a look that
// uses them and a state equal to isActiveOnDefaultAccDefaultState. With that field false, the true
// passed by SetBoyLook hides them and a later SetDefaultObj(false) brings them out.
void BoyPoseUnit::SetDefaultObj(bool _state) {
    const bool on = m_IsUseDefaultAccCloth && (_state == isActiveOnDefaultAccDefaultState);
    for (auto& o : defaultAccObjs) CharacterObjectController::ShowObject(o.get(), on);
    for (auto& o : hideObjsByDefaultAcc) CharacterObjectController::ShowObject(o.get(), !on);
}

void BoyPoseUnit::SetSpinOffAcc(bool _isUse, bool _isForce) {
    if (!accSprite) return;
    // Without force the accessory needs both the caller's wish and the saved wearing state; force
    // shows it whatever the store says. Force does not hide: false for both arguments does that.
    CharacterObjectController::ShowSlot(accSprite.get(), _isForce || (_isUse && IsWearSpinOffACC()));
}

bool BoyPoseUnit::IsWearSpinOffACC() const {
    CharacterData* looks = CharacterObjectController::Looks();
    return looks && looks->IsWearSpinOffAcc(m_ThisBoyType);
}

void BoyPoseUnit::SetScar(bool _isScarOn, bool _isBandOn) {
    CharacterObjectController::ShowSlot(scarSprite.get(), _isScarOn);
    CharacterObjectController::ShowSlot(bandSprite.get(), _isBandOn);
}

// ---- school group

std::string BoySchoolPoseUnit::FaceName(eCharacterType _boyType, int _emotionNum) const {
    // Picture numbers start at 1 while the enum starts at 0, so value 0 with emotion 3 and the
    // default header gives high_b1_face_3.
    return SaveText::Format(emotionHeader, {std::to_string(EnumValue(_boyType) + 1), std::to_string(_emotionNum)});
}

void BoySchoolPoseUnit::SetPose(eCharacterType _boyType, int _emotionNum, BundleTypes::BundleName _bundle) {
    if (!emotionSprite) return;
    // The result of the load decides whether the slot is shown, so a failed load does not leave an
    // earlier face on view.
    CharacterObjectController::ShowSlot(
        emotionSprite.get(), CharacterObjectController::LoadPicture(emotionSprite.get(), FaceName(_boyType, _emotionNum), _bundle));
}

void BoySchoolUnit::SetPoseVisible(eBoyPoseType _poseType) {
    for (size_t i = 0; i < poseUnitArr.size(); ++i)
        if (poseUnitArr[i]) poseUnitArr[i]->gameObject()->SetActive(static_cast<int>(i) == EnumValue(_poseType));
}

void BoySchoolUnit::InitBoyUnit(eCharacterType _boyType, eBoyPoseType _poseType, int _emotionNum) {
    // The switch of poses comes before the checks, so a bundle name that does not parse still
    // changes the pose and only the face stays as it was. A pose value beyond the array turns
    // every unit off.
    SetPoseVisible(_poseType);
    const auto bundle = ParseEnum<BundleTypes::BundleName>(emotionBundleType);
    const auto index = static_cast<size_t>(EnumValue(_poseType));
    if (!bundle || index >= poseUnitArr.size() || !poseUnitArr[index]) return;
    poseUnitArr[index]->SetPose(_boyType, _emotionNum, *bundle);
}

// ---- BoyObjectUnit

void BoyObjectUnit::OnEnable() {
    // Every pose starts with the calm face, so a caller that poses the figure without naming
    // an emotion never shows a head without one.
    for (size_t i = 0; i < faceSprite.size(); ++i) SetFace(static_cast<eBoyPoseType>(i), 0);
    // The loop above only sets faces; this call also resets the emotion mark, for the current
    // pose.
    SetEmotion(0);
    SetOldGroup(eOldType::Default);
    // The map is filled once and kept through later switch-offs. When two units name the same pose
    // the later one wins, the same choice PoseUnitOf makes by scanning to the end.
    if (m_PoseUnitDic.empty()) {
        for (auto& unit : boyPoseUnitList) {
            if (!unit) continue;
            m_PoseUnitDic[unit->thisPoseType] = unit.get();
            unit->SetScar(false, false);
        }
    }
    // These three subscriptions are paired with those in OnDisable, so a switched-off figure hears
    // no look events.
    EventManager::EVENT_SELECT_BOY_LOOK.Subscribe(this, &BoyObjectUnit::EventSelectBoyLook);
    EventManager::EVENT_WEAR_SPINOFF_ACC.Subscribe(this, &BoyObjectUnit::EventWearSpinOffAcc);
    EventManager::EVENT_SELECT_COUPLE_BOY.Subscribe(this, &BoyObjectUnit::EventSelectCoupleBoy);
}

void BoyObjectUnit::OnDisable() {
    EventManager::EVENT_SELECT_BOY_LOOK.Unsubscribe(this, &BoyObjectUnit::EventSelectBoyLook);
    EventManager::EVENT_WEAR_SPINOFF_ACC.Unsubscribe(this, &BoyObjectUnit::EventWearSpinOffAcc);
    EventManager::EVENT_SELECT_COUPLE_BOY.Unsubscribe(this, &BoyObjectUnit::EventSelectCoupleBoy);
}

// Looks up by position in boyPoseUnitList, so the scar and default-accessory calls rely on that
// list being in eBoyPoseType order. CurrentPoseUnit goes by each unit's own thisPoseType instead
// and needs the map.
BoyPoseUnit* BoyObjectUnit::PoseAt(eBoyPoseType pose) const {
    const auto i = static_cast<size_t>(EnumValue(pose));
    return i < boyPoseUnitList.size() ? boyPoseUnitList[i].get() : nullptr;
}

BoyPoseUnit* BoyObjectUnit::CurrentPoseUnit() const {
    auto it = m_PoseUnitDic.find(m_CurPose);
    return it == m_PoseUnitDic.end() ? nullptr : it->second.get();
}

BoyPoseUnit* BoyObjectUnit::PoseUnitOf(eBoyPoseType _poseType) const {
    // As the map the figure makes when first switched on: the last unit of each pose.
    BoyPoseUnit* found = nullptr;
    for (const auto& unit : boyPoseUnitList)
        if (unit && unit->thisPoseType == _poseType) found = unit.get();
    return found;
}

// The pose is stored even if the map is not built yet, so a later InitBoyPose draws it. Only a
// couple call moves the figure; any other leaves its position alone.
void BoyObjectUnit::SetPose(eBoyPoseType _poseType, bool _isCouple) {
    m_CurPose = _poseType;
    if (_isCouple) gameObject()->localPosition = {couplePosition_X, 0};
    InitBoyPose();
}

void BoyObjectUnit::InitBoyPose() {
    if (m_PoseUnitDic.empty()) return;
    SetPoseObjVisible();
    SetLookBySaveData();
}

void BoyObjectUnit::SetPoseObjVisible() {
    for (auto& [pose, unit] : m_PoseUnitDic)
        if (unit) unit->gameObject()->SetActive(pose == m_CurPose);
}

void BoyObjectUnit::SetLookBySaveData() {
    if (!IsBodyPose(m_CurPose)) return;
    CharacterData* looks = Looks();
    if (!looks) return;
    // Unforced, so a saved couple look still passes the couple check at the end of SetBoyLook.
    SetBoyLook(thisCharacterType, looks->GetSavedBoyLookType(thisCharacterType),
               looks->GetSavedBoyLookIndex(thisCharacterType), false);
}

bool BoyObjectUnit::IsBodyPose(eBoyPoseType _poseType) {
    // Depends on the enum's order: the poses dressed from the look file must have values up to
    // Pose_WholeBody, and the others must come after it.
    return EnumValue(_poseType) <= EnumValue(eBoyPoseType::Pose_WholeBody);
}

// The bundle is chosen by the boy's enum name, the picture by his number: value 1 with emotion 4
// gives b2_face_4. A boy whose name yields no known bundle has no face picture.
std::optional<BundlePictureName> BoyObjectUnit::FacePicture(eCharacterType _boyType, int _emotionNum) {
    const auto bundle = ParseEnum<BundleName>(SaveText::Format(CHARACTER_BUNDLE_HEADER, {EnumName(_boyType)}));
    if (!bundle) return std::nullopt;
    return BundlePictureName{
        *bundle, SaveText::Format(EMOTION_SPRITE_HEADER, {std::to_string(EnumValue(_boyType) + 1), std::to_string(_emotionNum)})};
}

bool BoyObjectUnit::SetFace(eBoyPoseType _poseType, int _emotionNum) {
    const auto i = static_cast<size_t>(EnumValue(_poseType));
    Sprite* face = i < faceSprite.size() ? faceSprite[i].get() : nullptr;
    if (!face) return false;
    // Without a picture the old face stays, yet the result is still true: it reports that the slot
    // exists, not that a face was loaded. SetEmotion updates the mark on that basis.
    if (auto picture = FacePicture(thisCharacterType, _emotionNum)) LoadPicture(face, picture->name, picture->bundle);
    return true;
}

void BoyObjectUnit::SetEmotion(int _emotionNum) {
    if (SetFace(m_CurPose, _emotionNum) && emotionMarkCtrl) emotionMarkCtrl->SetEmotionMark(_emotionNum);
}

void BoyObjectUnit::SetOldGroup(eOldType _oldType) {
    // At most one group is shown, the one whose array position equals the enum value.
    for (size_t i = 0; i < oldGroupObjArr.size(); ++i)
        ShowObject(oldGroupObjArr[i].get(), static_cast<int>(i) == EnumValue(_oldType));
}

void BoyObjectUnit::SetHighSchool(eBoyPoseType _poseType, int _emotionNum) {
    if (boySchoolUnit) boySchoolUnit->InitBoyUnit(thisCharacterType, _poseType, _emotionNum);
}

void BoyObjectUnit::SetScarObject(bool _isScarOn, bool _isBandOn) {
    if (BoyPoseUnit* unit = PoseAt(m_CurPose)) unit->SetScar(_isScarOn, _isBandOn);
}

void BoyObjectUnit::SetBoyDefaultAcc(bool _isOn) {
    if (BoyPoseUnit* unit = PoseAt(m_CurPose)) unit->SetDefaultObj(_isOn);
}

// Reads the file for this kind, boy and language, then picks the row by index and the entry by
// pose name. A CoupleLook row comes from BoyCoupleLook/CoupleLook_ followed by the boy's name,
// which is why the kind is passed twice.
std::optional<BoyLookObjectInfo> BoyObjectUnit::GetBoyLookObjectInfo(eCharacterType _boyType, eBoyLookType _lookType,
                                                                     int _lookIndex, eBoyPoseType _poseType, bool _quiet) {
    if (!IsBodyPose(_poseType)) return std::nullopt;
    const std::string kind(EnumName(_lookType));
    const std::string path =
        SaveText::Format(LOOK_FILE_PATH, {kind, kind, EnumName(_boyType), Host().LanguageFolder()});
    const auto file = DataManager::Get().GetJsonData(path);
    const std::string pose(EnumName(_poseType));
    // The order of the tests matters: the range is checked before the row is touched. A file with
    // three looks accepts indexes 0 to 2.
    if (!file.is_array() || _lookIndex < 0 || _lookIndex >= static_cast<int>(file.size()) ||
        !file[static_cast<size_t>(_lookIndex)].is_object() || !file[static_cast<size_t>(_lookIndex)].contains(pose)) {
        if (!_quiet)
            Log::Warning("No look " + kind + " " + std::to_string(_lookIndex) + " in pose " + pose + " for " +
                     std::string(EnumName(_boyType)));
        return std::nullopt;
    }
    const auto& entry = file[static_cast<size_t>(_lookIndex)][pose];
    auto text = [&](const char* member) { return TableText::UnquotedMember(entry, member); };
    BoyLookObjectInfo info;
    info.HairSpriteName = text("HairSpriteName");
    info.TopSpriteName = text("TopSpriteName");
    info.BottomSpriteName = text("BottomSpriteName");
    info.DecoPrefabObj = text("DecoPrefabObj");
    // This member counts only as a real JSON boolean; missing or of another type, it is false.
    // IsUseDefaultAccCloth below is converted from text instead.
    info.IsUseEmotionFace = entry.contains("IsUseEmotionFace") && entry["IsUseEmotionFace"].is_boolean() &&
                            entry["IsUseEmotionFace"].get<bool>();
    info.IsUseDefaultAccCloth = SaveText::ToBool(text("IsUseDefaultAccCloth"));
    return info;
}

void BoyObjectUnit::SetBoyLook(eCharacterType _characterType, eBoyLookType _boyLookType, int _dataIndex, bool _isForce) {
    if (!IsBodyPose(m_CurPose)) {
        // Poses outside the look file have no clothes to draw, but a decoration from the previous
        // pose would still hang on the figure, so it is removed.
        DestroyChildren(decoPrefabRoot.get());
        return;
    }
    const auto info = GetBoyLookObjectInfo(_characterType, _boyLookType, _dataIndex, m_CurPose);
    if (!info) return;
    // Clearing waits until the entry is found, so a missing look keeps its decoration, and comes
    // before MakeDeco, or the new decoration would be destroyed with the old ones.
    DestroyChildren(decoPrefabRoot.get());
    if (!info->DecoPrefabObj.empty()) MakeDeco(info->DecoPrefabObj, decoPrefabRoot.get());
    const auto bundle = ParseEnum<BundleName>(resourceBundleName);
    BoyPoseUnit* unit = CurrentPoseUnit();
    // The decoration is drawn in the figure frame, so it takes the pose's size.
    if (unit && decoPrefabRoot) decoPrefabRoot->localScale = unit->gameObject()->localScale;
    if (unit && bundle) {
        const bool spinOff = std::find(useSpinOffAccType.begin(), useSpinOffAccType.end(), _boyLookType) !=
                             useSpinOffAccType.end();
        // The saved accessory state counts only for look kinds listed in useSpinOffAccType; for
        // other kinds the accessory is hidden.
        unit->InitPose(_characterType, *info, *bundle, spinOff, true);
    }
    // A couple look belongs to the one boy the store names as couple boy. Any other figure asked
    // to draw one has its own boy put back to his previous look. Forced looks skip this, so a
    // scripted scene leaves the saved look alone.
    if (_boyLookType == eBoyLookType::CoupleLook && !_isForce) {
        CharacterData* looks = Looks();
        if (looks && looks->GetCoupleLookBoy() != thisCharacterType) looks->SetBoyPrevLook(thisCharacterType, true);
    }
}

std::optional<BoyObjectUnit::ForcedLook> BoyObjectUnit::GetForcedLook(eCharacterType _characterType, int _LookIndex,
                                                                      bool _quiet) {
    const auto file = DataManager::Get().GetJsonData(SaveText::Format(FORCE_LOOK_PATH, {Host().LanguageFolder()}));
    const std::string boy(EnumName(_characterType));
    // Each test guards the next: the boy's key, his ForceLookInfo array, then the index within it.
    if (!file.is_object() || !file.contains(boy) || !file[boy].contains("ForceLookInfo") ||
        !file[boy]["ForceLookInfo"].is_array() || _LookIndex < 0 ||
        _LookIndex >= static_cast<int>(file[boy]["ForceLookInfo"].size())) {
        if (!_quiet) Log::Warning("No scripted look " + std::to_string(_LookIndex) + " for " + boy);
        return std::nullopt;
    }
    const auto& entry = file[boy]["ForceLookInfo"][static_cast<size_t>(_LookIndex)];
    auto text = [&](const char* member) { return TableText::UnquotedMember(entry, member); };
    const auto kind = ParseEnum<eBoyLookType>(text("boyLookType"));
    if (!kind) {
        if (!_quiet) Log::Warning("Scripted look " + std::to_string(_LookIndex) + " of " + boy + " names no look kind");
        return std::nullopt;
    }
    return ForcedLook{*kind, SaveText::ToInt(text("ClothIndex")), SaveText::ToBool(text("isWearSpinoffAcc")),
                      text("PoseType"), SaveText::ToInt(text("EmotionIndex"))};
}

void BoyObjectUnit::SetChangeLookForce(eCharacterType _characterType, int _LookIndex, bool _isUseDataPose, int _emotion,
                                       eBoyPoseType _poseType) {
    const auto look = GetForcedLook(_characterType, _LookIndex);
    if (!look) return;
    if (_isUseDataPose) {
        // A pose text that names no known pose keeps the current one.
        m_CurPose = ParseEnumOr(look->pose, m_CurPose);
        _emotion = look->emotion;
    } else {
        m_CurPose = _poseType;
    }
    // InitBoyPose draws the saved look, so it must run before the scripted one or it would paint
    // over it. SetBoyLook in turn sets the accessory from the store, so the scripted accessory
    // state comes last.
    InitBoyPose();
    SetEmotion(_emotion);
    SetBoyLook(_characterType, look->kind, look->index, true);
    // The same value goes in twice: true forces the accessory on even if the boy does not wear it
    // in the store, false hides it even if he does.
    if (BoyPoseUnit* unit = CurrentPoseUnit()) unit->SetSpinOffAcc(look->spinOffAcc, look->spinOffAcc);
}

void BoyObjectUnit::EventSelectBoyLook(eCharacterType _characterType, eBoyLookType _boyLookType, int _dataIndex) {
    if (_characterType == thisCharacterType) SetBoyLook(_characterType, _boyLookType, _dataIndex, false);
}

void BoyObjectUnit::EventWearSpinOffAcc(eCharacterType _characterType, bool _isWear) {
    if (_characterType != thisCharacterType) return;
    // Unforced, so a put-on shows only if the store already says the accessory is worn; the save
    // must come before the event.
    if (BoyPoseUnit* unit = CurrentPoseUnit()) unit->SetSpinOffAcc(_isWear, false);
}

void BoyObjectUnit::EventSelectCoupleBoy(eCharacterType _boyType) {
    // The chosen boy keeps his look; every other listening figure puts its own boy back to his
    // previous one.
    if (_boyType == thisCharacterType) return;
    if (CharacterData* looks = Looks()) looks->SetBoyPrevLook(thisCharacterType, true);
}

}  // namespace hl
