// GirlObjectUnit: the heroine's figure.
#include "game/looks/GirlObjectUnit.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/playerdata/CharacterData.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

namespace {
using eGirlLookType = CommonDefine::eGirlLookType;
using eCouplePoseType = CommonDefine::eCouplePoseType;
using P = CommonDefine::eNormalLookParts;
using BundleName = BundleTypes::BundleName;

// Draws the heroine from her saved looks, keeping the kind and pose last drawn as shared state.
// SetChangeGirlPose is the way in, called directly or through an event: it shows the age group,
// has SaveNowLook settle kind and pose, fills the slots for a normal or a set look, and ends with
// the pose's arm group and couple object. Kind and pose must be settled before drawing, because
// the arms and the outfit picture depend on them. Faces are set separately, so a new look leaves
// the face alone.
template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void GirlObjectUnit::OnEnable() {
    EventManager::EVENT_CHANGE_GIRL_POSE.Subscribe(this, &GirlObjectUnit::EventChangeGirlPose);
    EventManager::EVENT_SELECT_COUPLE_BOY.Subscribe(this, &GirlObjectUnit::EventSelectCoupleBoy);
    EventManager::EVENT_GIRL_WEAR_ITEM.Subscribe(this, &GirlObjectUnit::EventGirlWearItem);
    // Takes over the saved kind without drawing, so that EventSelectCoupleBoy can tell a couple
    // look from the others even before the first redraw.
    if (CharacterData* looks = Looks()) m_CurLookType = looks->GetSavedGirlLookType();
}

void GirlObjectUnit::OnDisable() {
    EventManager::EVENT_CHANGE_GIRL_POSE.Unsubscribe(this, &GirlObjectUnit::EventChangeGirlPose);
    EventManager::EVENT_SELECT_COUPLE_BOY.Unsubscribe(this, &GirlObjectUnit::EventSelectCoupleBoy);
    EventManager::EVENT_GIRL_WEAR_ITEM.Unsubscribe(this, &GirlObjectUnit::EventGirlWearItem);
}

void GirlObjectUnit::EventChangeGirlPose(eGirlLookType _girlLookType, eCouplePoseType _girlPoseType) {
    SetChangeGirlPose(_girlLookType, _girlPoseType, eOldType::Default);
}

void GirlObjectUnit::EventSelectCoupleBoy(eCharacterType _boyType) {
    // Only Undefine during a couple look passes. This also stops a loop: the redraw below raises
    // the same event again, but by then m_CurLookType is NormalLook and the nested call returns
    // here.
    if (_boyType != eCharacterType::Undefine || m_CurLookType != eGirlLookType::CoupleLook) return;
    CharacterData* looks = Looks();
    if (!looks) return;
    // The previous look is put back before the redraw, which reads the normal look from the store.
    looks->SetGirlPrevLook();
    looks->SaveGirlCoupleLook(CommonDefine::eGirlCoupleLookType::Undefine);
    SetChangeGirlPose(eGirlLookType::NormalLook, eCouplePoseType::NowPose, eOldType::Default);
}

void GirlObjectUnit::EventGirlWearItem() { Log::Info("GirlObjectUnit: wear item"); }

// An empty list answers false, so a kind missing from setItemTypeArr is drawn as a normal look of
// separate parts.
bool GirlObjectUnit::IsSetItem(eGirlLookType _lookType) const { return Contains(setItemTypeArr, _lookType); }
bool GirlObjectUnit::IsCouplePose(eCouplePoseType _poseType) const { return Contains(couplePoseTypeArr, _poseType); }
bool GirlObjectUnit::IsCoupleArmPose(eCouplePoseType _poseType) const { return Contains(coupleArmPose, _poseType); }

// Any age but Default only switches the groups: nothing is saved or drawn, and the couple object
// stays hidden. For the school-age group the face comes from SetHischoolPose.
void GirlObjectUnit::SetChangeGirlPose(eGirlLookType _girlLookType, eCouplePoseType _girlPoseType, eOldType _oldType) {
    ShowObject(coupleObject[0].get(), false);
    for (auto& group : oldTypeObjectArr) ShowObject(group.get(), false);
    // A negative value turns into a huge size_t, so the single comparison below rejects both ends
    // of the range; then no age group is shown.
    const auto age = static_cast<size_t>(EnumValue(_oldType));
    if (age < oldTypeObjectArr.size()) ShowObject(oldTypeObjectArr[age].get(), true);
    if (_oldType != eOldType::Default) return;
    SaveNowLook(_girlLookType, _girlPoseType);
    const bool set = IsSetItem(m_CurLookType);
    if (set)
        DrawSetLook();
    else
        DrawNormalLook();
    ShowObject(lookGroupArr[0].get(), !set);
    ShowObject(lookGroupArr[1].get(), set);
    SetCurPose(m_CurCouplePoseType);
    // Raised last, when m_CurLookType is already settled, so this figure's own handler ignores it
    // while other listeners can drop the couple.
    if (m_CurLookType != eGirlLookType::CoupleLook) EventManager::EVENT_SELECT_COUPLE_BOY.Raise(eCharacterType::Undefine);
}

void GirlObjectUnit::SaveNowLook(eGirlLookType _girlLookType, eCouplePoseType _girlPoseType) {
    CharacterData* looks = Looks();
    if (!looks) return;
    if (_girlLookType == eGirlLookType::NowLook) {
        // With no couple boy saved, a couple look still held by the figure is ended first, through
        // a full nested redraw that saves NormalLook. The saved kind must therefore be read after
        // this call, not before.
        if (looks->GetCoupleLookBoy() == eCharacterType::Undefine) EventSelectCoupleBoy(eCharacterType::Undefine);
        m_CurLookType = looks->GetSavedGirlLookType();
    } else {
        m_CurLookType = _girlLookType;
        looks->SaveGirlLookType(_girlLookType);
    }
    if (_girlPoseType != eCouplePoseType::NowPose) m_CurCouplePoseType = _girlPoseType;
}

// Fills a main slot and, where there is one, its second slot. An empty name hides the slot instead
// of leaving the old picture in view.
void GirlObjectUnit::DrawPart(eGirlParts partSlot, eGirlParts mainSlot, const std::string& partName,
                              const std::string& mainName, const std::string& deco, BundleName bundle, bool shown) {
    auto fill = [&](eGirlParts slot, const std::string& name) {
        Sprite* sprite = Part(slot);
        if (!sprite) return;
        ShowSlot(sprite, shown && !name.empty());
        if (shown && !name.empty()) LoadPicture(sprite, name, bundle);
    };
    // Undefine is 13 while girlPartArr ends at index 12, so it must never reach Part.
    if (partSlot != eGirlParts::Undefine) fill(partSlot, partName);
    fill(mainSlot, mainName);
    // Each main slot owns at most one decoration. The old one is destroyed before a new one is
    // made, even when the new row has none.
    if (auto it = decoObjList.find(mainSlot); it != decoObjList.end()) {
        if (it->second) Destroy(it->second.get());
        decoObjList.erase(it);
    }
    if (!deco.empty()) decoObjList[mainSlot] = MakeDeco(deco, normalPartsDecoRoot.get());
}

// Fills only the arm slot of the current pose. That slot is chosen by couplePoseTypeArr, while
// SetCurPose picks the visible arm group by coupleArmPose, so a change to one list must take in
// the other.
void GirlObjectUnit::DrawArm(const std::string& basicArm, const std::string& coupleArm) {
    const bool couple = IsCouplePose(m_CurCouplePoseType);
    Sprite* slot = Part(couple ? eGirlParts::CoupleArm : eGirlParts::NormalArm_Cloth);
    const std::string& name = couple ? coupleArm : basicArm;
    if (!slot) return;
    ShowSlot(slot, !name.empty());
    if (!name.empty()) LoadPicture(slot, name, BundleName::girl_arm);
}

void GirlObjectUnit::DrawNormalLook() {
    CharacterData* looks = Looks();
    if (!looks) return;
    m_CurGirlWearData = looks->GetGirlNormalLookWearDataArr();
    // The wear data holds row numbers as text, indexed by part, so a Top entry of "3" asks for row
    // 3. The list needs an entry for each of the four parts.
    auto row = [&](P part) { return looks->GetGirlNormalLookData(SaveText::ToInt(m_CurGirlWearData[EnumValue(part)])); };
    const GirlNormalLookInfo hair = row(P::Hair), top = row(P::Top), bottom = row(P::Bottom), acc = row(P::Acc);
    DrawPart(eGirlParts::BackHair, eGirlParts::MainHair, hair.HairPartSprite, hair.HairSprite, hair.HairDeco,
             BundleName::girl_hair);
    DrawPart(eGirlParts::TopPart, eGirlParts::Top, top.TopPartSprite, top.TopSprite, top.TopDeco, BundleName::girl_top);
    // The arms come from the row of the top, so changing the top changes them as well.
    DrawArm(top.BasicArm, top.CoupleArm);
    DrawPart(eGirlParts::BottomPart, eGirlParts::Bottom, bottom.BottomPartSprite, bottom.BottomSprite,
             bottom.BottomDeco, BundleName::girl_bottom);
    // The accessory is optional: an empty entry hides its slot, whatever row the number lookup
    // gave.
    DrawPart(eGirlParts::Undefine, eGirlParts::Acc, "", acc.AccSprite, acc.AccDeco, BundleName::girl_acc,
             !m_CurGirlWearData[EnumValue(P::Acc)].empty());
}

void GirlObjectUnit::DrawSetLook() {
    CharacterData* looks = Looks();
    if (!looks) return;
    GirlSetLookInfo row;
    if (m_CurLookType == eGirlLookType::SpecialLook) row = looks->GetGirlSpecialLookData(looks->GetSavedSpecialLookType());
    if (m_CurLookType == eGirlLookType::CoupleLook) row = looks->GetGirlCoupleLookData(looks->GetSavedGirlCoupleLookType());
    const bool couple = IsCouplePose(m_CurCouplePoseType);
    // A couple pose without a couple picture falls back to the ordinary outfit. The decoration has
    // no such fallback: an empty CoupleDeco means none.
    const std::string& picture = couple && !row.CoupleClothSprite.empty() ? row.CoupleClothSprite : row.SetClothSprite;
    const std::string& deco = couple ? row.CoupleDeco : row.BasicDeco;
    // Clears the last outfit's decoration first, or each redraw would add another beneath the same
    // root.
    DestroyChildren(setDecoRoot.get());
    if (!deco.empty()) MakeDeco(deco, setDecoRoot.get());
    if (Sprite* slot = Part(eGirlParts::SetLook)) LoadPicture(slot, picture, BundleName::girl_set);
    DrawArm(row.BasicArm, row.CoupleArm);
}

// Only shows the couple object; hiding it is done at the start of SetChangeGirlPose, so this
// relies on being called from there.
void GirlObjectUnit::SetCurPose(eCouplePoseType pose) {
    const bool coupleArm = IsCoupleArmPose(pose);
    ShowObject(partsPoseType[1].get(), coupleArm);
    ShowObject(partsPoseType[0].get(), !coupleArm);
    // Each couple object is named after the pose that shows it.
    if (Contains(objectPose, pose) && pose == eCouplePoseType::ShoulderCouple) ShowObject(coupleObject[0].get(), true);
}

void GirlObjectUnit::SetEmotion(int _emotionNum) {
    if (Sprite* face = Part(eGirlParts::Face)) LoadPicture(face, FaceName(_emotionNum), BundleName::girl_face);
    if (emotionMarkCtrl) emotionMarkCtrl->SetEmotionMark(_emotionNum);
}

// Shows the school-age group alone and saves nothing. The face slot is shown only if its picture
// loads, so a missing emotion leaves no stale face.
void GirlObjectUnit::SetHischoolPose(int _emotionNum) {
    for (auto& group : oldTypeObjectArr) ShowObject(group.get(), false);
    ShowObject(oldTypeObjectArr[static_cast<size_t>(EnumValue(eOldType::SchoolLook))].get(), true);
    if (Sprite* face = Part(eGirlParts::Highschool_Face))
        ShowSlot(face, LoadPicture(face, FaceName(_emotionNum), BundleName::highschool_girl));
}

}  // namespace hl
