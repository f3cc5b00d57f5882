// FigurePictures: each figure kind's build, step by step, naming what each step puts on.
#include "game/looks/FigurePictures.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "game/framework/bundles/RAssetResourceContents.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/NPCObjectUnit.h"
#include "game/playerdata/CharacterData.h"

namespace hl {

namespace {

using eCharacterType = CommonDefine::eCharacterType;
using eOldType = CommonDefine::eOldType;
using eBoyPoseType = CommonDefine::eBoyPoseType;
using eGirlLookType = CommonDefine::eGirlLookType;
using eCouplePoseType = CommonDefine::eCouplePoseType;
using BundleName = BundleTypes::BundleName;
using Parts = GirlObjectUnit::eGirlParts;
using P = CommonDefine::eNormalLookParts;

// The pictures asked for so far, each once, in the order first asked.
class Wear {
public:
    void Add(std::optional<BundlePictureName> picture) {
        if (!picture || picture->name.empty()) return;
        if (std::find(m_Pictures.begin(), m_Pictures.end(), *picture) == m_Pictures.end()) m_Pictures.push_back(std::move(*picture));
    }
    // What a unit puts on a slot of its template: nothing without the slot.
    void Put(const Sprite* slot, BundleName bundle, const std::string& name) {
        if (slot) Add(BundlePictureName{bundle, name});
    }
    // The fixed pictures that come alive when `object` does, as an object switched on makes
    // the active ones under it live. `on` is what the build switched on besides, `off` what it
    // switched off before it came alive.
    void Alive(const GameObject* object, const std::vector<const GameObject*>& on = {},
               const std::vector<const GameObject*>& off = {}) {
        auto listed = [](const std::vector<const GameObject*>& list, const GameObject* o) {
            return std::find(list.begin(), list.end(), o) != list.end();
        };
        if (!object || listed(off, object) || (!object->activeSelf() && !listed(on, object))) return;
        if (const auto* fixed = object->GetComponent<RAssetResourceContents>()) Add(fixed->PictureShown());
        for (const auto& child : object->children()) Alive(child.get(), on, off);
    }
    // A decoration made under a live parent.
    void Deco(const std::string& name) {
        if (name.empty()) return;
        const std::string path = SaveText::Format(CharacterObjectController::DECO_PREFAB_PATH_HEAD, {name});
        if (const GameObject* deco = Engine::Current().templates().Load(path)) Alive(deco, {deco});
    }
    std::vector<BundlePictureName> Take() { return std::move(m_Pictures); }

private:
    std::vector<BundlePictureName> m_Pictures;
};

const GameObject* At(const std::array<Ref<GameObject>, 2>& groups, eOldType age) {
    const auto i = static_cast<size_t>(EnumValue(age));
    return i < groups.size() ? groups[i].get() : nullptr;
}

// BoyObjectUnit::SetBoyLook: the look's decoration, then its top, hair and bottom.
void BoyLook(Wear& wear, const BoyObjectUnit& unit, CommonDefine::eBoyLookType kind, int index, eBoyPoseType pose,
             bool decoLive) {
    if (!BoyObjectUnit::IsBodyPose(pose)) return;
    const auto info = BoyObjectUnit::GetBoyLookObjectInfo(unit.thisCharacterType, kind, index, pose, true);
    if (!info) return;
    if (decoLive) wear.Deco(info->DecoPrefabObj);
    const auto bundle = ParseEnum<BundleName>(unit.resourceBundleName);
    const BoyPoseUnit* poseUnit = unit.PoseUnitOf(pose);
    if (!poseUnit || !bundle) return;
    for (auto [slot, name] : {std::pair{poseUnit->topPoseSprite.get(), &info->TopSpriteName},
                              std::pair{poseUnit->hairSprite.get(), &info->HairSpriteName},
                              std::pair{poseUnit->bottomSprite.get(), &info->BottomSpriteName}})
        if (!name->empty()) wear.Put(slot, *bundle, BoyPoseUnit::PictureName(*name));
}

void BoyFace(Wear& wear, const BoyObjectUnit& unit, eBoyPoseType pose, int emotion) {
    const auto i = static_cast<size_t>(EnumValue(pose));
    if (i < unit.faceSprite.size() && unit.faceSprite[i]) wear.Add(BoyObjectUnit::FacePicture(unit.thisCharacterType, emotion));
}

// StoryCharacterManager::BuildBoy over BoyObjectUnit: switched on, aged, then posed and dressed.
void Boy(Wear& wear, const GameObject& figure, const FigureAsked& asked) {
    const auto* unit = figure.GetComponent<BoyObjectUnit>();
    if (!unit) return;
    wear.Alive(&figure, {&figure});
    // Coming alive, every pose's face slot takes the calm face.
    for (const auto& face : unit->faceSprite)
        if (face) wear.Add(BoyObjectUnit::FacePicture(unit->thisCharacterType, 0));
    const GameObject* grown = At(unit->oldGroupObjArr, eOldType::Default);
    const bool grownLive = asked.age == eOldType::Default && grown;
    CharacterData* looks = CharacterObjectController::Looks();
    // InitBoyPose: the pose shown (live only in the grown-up group), then the saved look. A
    // pose switched on puts its scar and band away before they come alive.
    auto scarAndBand = [](const BoyPoseUnit& poseUnit) {
        return std::vector<const GameObject*>{poseUnit.scarSprite ? poseUnit.scarSprite->gameObject() : nullptr,
                                              poseUnit.bandSprite ? poseUnit.bandSprite->gameObject() : nullptr};
    };
    auto pose = [&](eBoyPoseType shown) {
        if (const BoyPoseUnit* poseUnit = unit->PoseUnitOf(shown); poseUnit && grownLive)
            wear.Alive(poseUnit->gameObject(), {poseUnit->gameObject()}, scarAndBand(*poseUnit));
        if (looks && BoyObjectUnit::IsBodyPose(shown))
            BoyLook(wear, *unit, looks->GetSavedBoyLookType(unit->thisCharacterType),
                    looks->GetSavedBoyLookIndex(unit->thisCharacterType), shown, grownLive);
    };
    if (asked.forcedLook) {
        const auto look = BoyObjectUnit::GetForcedLook(asked.character, 0, true);
        if (!look) return;
        pose(asked.pose);
        BoyFace(wear, *unit, asked.pose, asked.emotion);
        BoyLook(wear, *unit, look->kind, look->index, asked.pose, grownLive);
        return;
    }
    if (asked.age == eOldType::SchoolLook) {
        const BoySchoolUnit* school = unit->boySchoolUnit.get();
        const auto i = static_cast<size_t>(EnumValue(asked.pose));
        const BoySchoolPoseUnit* schoolPose = school && i < school->poseUnitArr.size() ? school->poseUnitArr[i].get() : nullptr;
        if (!schoolPose) return;
        if (At(unit->oldGroupObjArr, eOldType::SchoolLook)) wear.Alive(schoolPose->gameObject(), {schoolPose->gameObject()});
        if (const auto bundle = ParseEnum<BundleName>(school->emotionBundleType))
            wear.Put(schoolPose->emotionSprite.get(), *bundle, schoolPose->FaceName(unit->thisCharacterType, asked.emotion));
        return;
    }
    pose(asked.pose);
    BoyFace(wear, *unit, asked.pose, asked.emotion);
    // SetScarObject: the page's scar and band on the pose at its place in the list.
    const auto i = static_cast<size_t>(EnumValue(asked.pose));
    const BoyPoseUnit* listed = i < unit->boyPoseUnitList.size() ? unit->boyPoseUnitList[i].get() : nullptr;
    // Only the pose shown is alive.
    if (listed && grownLive && listed == unit->PoseUnitOf(asked.pose)) {
        const auto parts = scarAndBand(*listed);
        if (asked.scar && parts[0]) wear.Alive(parts[0], {parts[0]});
        if (asked.band && parts[1]) wear.Alive(parts[1], {parts[1]});
    }
}

// GirlObjectUnit::DrawPart: the part, the main piece, and the decoration made either way.
void GirlPart(Wear& wear, const GirlObjectUnit& unit, Parts part, Parts main, const std::string& partName,
              const std::string& mainName, const std::string& deco, BundleName bundle, bool shown = true) {
    if (shown && part != Parts::Undefine && !partName.empty()) wear.Put(unit.Part(part), bundle, partName);
    if (shown && !mainName.empty()) wear.Put(unit.Part(main), bundle, mainName);
    wear.Deco(deco);
}

void GirlArm(Wear& wear, const GirlObjectUnit& unit, eCouplePoseType pose, const std::string& basic,
             const std::string& couple) {
    const bool coupled = unit.IsCouplePose(pose);
    const std::string& name = coupled ? couple : basic;
    if (!name.empty()) wear.Put(unit.Part(coupled ? Parts::CoupleArm : Parts::NormalArm_Cloth), BundleName::girl_arm, name);
}

// StoryCharacterManager::BuildGirl over GirlObjectUnit: switched on, then her look of the game
// in the normal pose with the page's face, or her school days.
void Girl(Wear& wear, const GameObject& figure, const FigureAsked& asked) {
    const auto* unit = figure.GetComponent<GirlObjectUnit>();
    if (!unit) return;
    wear.Alive(&figure, {&figure});
    if (asked.age == eOldType::SchoolLook) {
        if (const GameObject* school = At(unit->oldTypeObjectArr, eOldType::SchoolLook)) wear.Alive(school, {school});
        wear.Put(unit->Part(Parts::Highschool_Face), BundleName::highschool_girl, GirlObjectUnit::FaceName(asked.emotion));
        return;
    }
    CharacterData* looks = CharacterObjectController::Looks();
    if (looks) {
        // As saved: a couple look saved without its boy, which the build itself ends (and
        // saves), is named as the couple look, and the build decodes its replacement then.
        const eGirlLookType kind = looks->GetSavedGirlLookType();
        const eCouplePoseType pose = eCouplePoseType::Normal;
        if (unit->IsSetItem(kind)) {
            GirlSetLookInfo row;
            if (kind == eGirlLookType::SpecialLook) row = looks->GetGirlSpecialLookData(looks->GetSavedSpecialLookType());
            if (kind == eGirlLookType::CoupleLook) row = looks->GetGirlCoupleLookData(looks->GetSavedGirlCoupleLookType());
            const bool couple = unit->IsCouplePose(pose);
            wear.Deco(couple ? row.CoupleDeco : row.BasicDeco);
            const std::string& picture = couple && !row.CoupleClothSprite.empty() ? row.CoupleClothSprite : row.SetClothSprite;
            wear.Put(unit->Part(Parts::SetLook), BundleName::girl_set, picture);
            GirlArm(wear, *unit, pose, row.BasicArm, row.CoupleArm);
        } else {
            const std::vector<std::string> worn = looks->GetGirlNormalLookWearDataArr();
            auto row = [&](P part) { return looks->GetGirlNormalLookData(SaveText::ToInt(worn[EnumValue(part)])); };
            const GirlNormalLookInfo hair = row(P::Hair), top = row(P::Top), bottom = row(P::Bottom), acc = row(P::Acc);
            GirlPart(wear, *unit, Parts::BackHair, Parts::MainHair, hair.HairPartSprite, hair.HairSprite, hair.HairDeco,
                     BundleName::girl_hair);
            GirlPart(wear, *unit, Parts::TopPart, Parts::Top, top.TopPartSprite, top.TopSprite, top.TopDeco,
                     BundleName::girl_top);
            GirlArm(wear, *unit, pose, top.BasicArm, top.CoupleArm);
            GirlPart(wear, *unit, Parts::BottomPart, Parts::Bottom, bottom.BottomPartSprite, bottom.BottomSprite,
                     bottom.BottomDeco, BundleName::girl_bottom);
            GirlPart(wear, *unit, Parts::Undefine, Parts::Acc, "", acc.AccSprite, acc.AccDeco, BundleName::girl_acc,
                     !worn[EnumValue(P::Acc)].empty());
        }
    }
    wear.Put(unit->Part(Parts::Face), BundleName::girl_face, GirlObjectUnit::FaceName(asked.emotion));
}

// StoryCharacterManager::BuildNPC over NPCObjectUnit: the age group shown and its face.
void Npc(Wear& wear, const GameObject& figure, const FigureAsked& asked) {
    const auto* unit = figure.GetComponent<NPCObjectUnit>();
    if (!unit) return;
    wear.Alive(&figure, {&figure});
    const eOldType age = unit->ShownAge(asked.age);
    const NPCPoseUnit* pose = unit->poseArr[static_cast<size_t>(EnumValue(age))].get();
    if (!pose) return;
    wear.Alive(pose->gameObject(), {pose->gameObject()});
    if (!pose->isSingleTexture)
        wear.Put(pose->emotionSprite.get(), BundleName::npc,
                 pose->EmotionName(age, unit->thisCharacterType, asked.emotion, unit->isUseVariableEmotion));
}

}  // namespace

std::vector<BundlePictureName> FigurePictures(const FigureAsked& asked) {
    Wear wear;
    CharacterData* looks = CharacterObjectController::Looks();
    const bool girl = asked.character == eCharacterType::girl;
    const GameObject* figure = girl && asked.girlTemplate ? asked.girlTemplate : looks ? looks->FigureTemplate(asked.character) : nullptr;
    if (!figure) return {};
    if (CharacterData::IsBoy(asked.character)) Boy(wear, *figure, asked);
    else if (girl) Girl(wear, *figure, asked);
    else Npc(wear, *figure, asked);
    return wear.Take();
}

}  // namespace hl
