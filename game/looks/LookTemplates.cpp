// LookTemplates: figure layouts. Pictures come from the bundles at each redraw; the only
// pictures fixed in a template (accessories, bodies of the side characters, the poses that
// read no look file) load themselves whenever their object is switched on.
#include "game/looks/LookTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "game/framework/bundles/RAssetResourceContents.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/NPCObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

namespace {
using eCharacterType = CommonDefine::eCharacterType;
using eBoyPoseType = CommonDefine::eBoyPoseType;
using eOldType = CommonDefine::eOldType;
using eCouplePoseType = CommonDefine::eCouplePoseType;
using Parts = GirlObjectUnit::eGirlParts;

GameObject* Node(GameObject* parent, const std::string& name, Vec2 pos = {}, bool active = true) {
    GameObject* o = parent->CreateChild(name);
    o->localPosition = pos;
    o->SetActive(active);
    return o;
}
Sprite* Slot(GameObject* parent, const std::string& name, Vec2 pos) {
    return Node(parent, name, pos)->AddComponent<Sprite>();
}
// A slot whose picture is part of the template.
Sprite* FixedPicture(GameObject* parent, const std::string& name, Vec2 pos, const char* bundle, const std::string& asset) {
    Sprite* s = Slot(parent, name, pos);
    auto* c = s->gameObject()->AddComponent<RAssetResourceContents>();
    c->bundleType = bundle;
    c->assetName = asset;
    return s;
}
Label* NamedText(GameObject* parent, const std::string& name, Vec2 pos, const std::string& text, uint32_t rgb) {
    auto* l = Node(parent, name, pos)->AddComponent<Label>(text, 40);
    l->color = Color::FromRgb24(rgb);
    return l;
}
// Marks over the face: a text per emotion number.
EmotionMarkController* Marks(GameObject* parent, Vec2 pos) {
    GameObject* root = Node(parent, "EmotionMarks", pos);
    auto* ctrl = root->AddComponent<EmotionMarkController>();
    const std::pair<int, const char*> marks[] = {{1, "!"}, {2, "?"}, {2, "?"}, {3, "..."}};
    int i = 0;
    for (auto [index, text] : marks) {
        Label* l = NamedText(root, "Mark_" + std::to_string(i), {static_cast<float>(-60 + 60 * i), 0}, text, 0xd81b60);
        auto* mark = l->gameObject()->AddComponent<EmotionMarkUnit>();
        mark->m_markEmotionIndex = index;
        l->gameObject()->SetActive(false);
        ctrl->emotionMarkArr.push_back(mark);
        ++i;
    }
    return ctrl;
}

// A boy's pieces and a side character's face sit where the bundle builder's shared figure frame
// draws them (pictures marked frame=figure), so the pieces read as one person.
std::unique_ptr<GameObject> BuildBoy(eCharacterType boy) {
    const int n = EnumValue(boy) + 1;
    const std::string name(EnumName(boy)), bundle = "character_" + name, num = std::to_string(n);
    auto root = GameObject::Create(name);
    auto* unit = root->AddComponent<BoyObjectUnit>();
    unit->thisCharacterType = boy;
    unit->resourceBundleName = bundle;
    unit->couplePosition_X = 230;
    unit->couplePoseType = n % 2 ? eCouplePoseType::ShoulderCouple : eCouplePoseType::ArmCouple;
    unit->useSpinOffAccType = {CommonDefine::eBoyLookType::DefaultLook, CommonDefine::eBoyLookType::SpinOffLook};
    GameObject* school = Node(root.get(), "School", {}, false);
    GameObject* grown = Node(root.get(), "Default");
    unit->oldGroupObjArr = {school, grown};
    for (int p = 0; p < EnumValue(eBoyPoseType::MAXCOUNT); ++p) {
        const auto pose = static_cast<eBoyPoseType>(p);
        GameObject* o = Node(grown, std::string(EnumName(pose)), {}, false);
        o->localScale = pose == eBoyPoseType::Pose_WholeBody ? Vec2{0.8f, 0.8f} : Vec2{1, 1};
        auto* pu = o->AddComponent<BoyPoseUnit>();
        pu->thisPoseType = pose;
        const bool fixed = pose == eBoyPoseType::DefaultPose || pose == eBoyPoseType::SpecialPose;
        auto part = [&](const char* slot, Vec2 at, const std::string& asset) {
            return fixed ? FixedPicture(o, slot, at, bundle.c_str(), asset) : Slot(o, slot, at);
        };
        pu->bottomSprite = part("Bottom", {0, -216}, "b" + num + "_bottom_1");
        pu->topPoseSprite = part("Top", {0, 92}, "b" + num + "_top_1");
        Sprite* face = Slot(o, "Face", {0, 359});
        // The face picture is a bust; enlarged, its head is the size of the figure's.
        face->gameObject()->localScale = {1.1f, 1.1f};
        pu->hairSprite = part("Hair", {0, 380}, "b" + num + "_hair_1");
        // The special pose has no face of its own.
        unit->faceSprite.push_back(pose == eBoyPoseType::SpecialPose ? nullptr : face);
        // Accessories are whole-frame pictures: each is drawn where it is worn on the body.
        pu->accSprite = FixedPicture(o, "SpinOffAcc", {}, bundle.c_str(), "b" + num + "_acc_1");
        pu->defaultAccObjs.push_back(FixedPicture(o, "DefaultAcc", {}, bundle.c_str(), "b" + num + "_defacc_1")->gameObject());
        // Shown while the default accessory is off; the bare neck is the body's own, so it draws nothing.
        pu->hideObjsByDefaultAcc.push_back(Node(o, "BareNeck", {0, 240}));
        if (n == 1) {
            pu->scarSprite = FixedPicture(o, "Scar", {-35, 345}, bundle.c_str(), "b1_scar");
            pu->bandSprite = FixedPicture(o, "Band", {0, 420}, bundle.c_str(), "b1_band");
        }
        pu->commonGroup = Node(o, "CommonGroup", {0, -570});  // what every pose shares; nothing drawn of its own
        unit->boyPoseUnitList.push_back(pu);
    }
    unit->decoPrefabRoot = Node(grown, "Deco");
    unit->emotionMarkCtrl = Marks(grown, {0, 470});
    auto* su = school->AddComponent<BoySchoolUnit>();
    su->emotionBundleType = "highschool_" + name;
    for (int p = 0; p < EnumValue(eBoyPoseType::MAXCOUNT); ++p) {
        GameObject* o = Node(school, std::string(EnumName(static_cast<eBoyPoseType>(p))), {}, false);
        auto* sp = o->AddComponent<BoySchoolPoseUnit>();
        sp->emotionSprite = Slot(o, "Face", {0, 330});
        su->poseUnitArr.push_back(sp);
    }
    unit->boySchoolUnit = su;
    return root;
}

// Where the bundle builder's shared figure frame puts the middle of a piece whose middle lies
// `middle` thousandths of the person's height below the top of the head: in a 1100-high
// figure the feet stand 533.5 below its middle and the person is 992.75 tall.
constexpr float FrameY(float middle) { return -533.5f + (1000 - middle) * 0.99275f; }

// The heroine's pieces sit on her bare figure where the shared frame draws them. Her face (the
// head with its fringe) comes before the clothes, which start below her chin, so the hair of
// a look goes over it; the arms (cuffs and hands) go over the sleeves.
std::unique_ptr<GameObject> BuildGirl() {
    auto root = GameObject::Create("girl");
    auto* unit = root->AddComponent<GirlObjectUnit>();
    unit->thisCharacterType = eCharacterType::girl;
    unit->resourceBundleName = "character_girl";
    unit->couplePoseTypeArr = {eCouplePoseType::ArmCouple, eCouplePoseType::ShoulderCouple, eCouplePoseType::HandCouple};
    unit->setItemTypeArr = {CommonDefine::eGirlLookType::CoupleLook, CommonDefine::eGirlLookType::SpecialLook};
    unit->objectPose = {eCouplePoseType::ShoulderCouple};
    unit->coupleArmPose = {eCouplePoseType::ArmCouple, eCouplePoseType::ShoulderCouple};
    GameObject* school = Node(root.get(), "School", {}, false);
    GameObject* grown = Node(root.get(), "Default");
    unit->oldTypeObjectArr = {school, grown};
    auto set = [&](Parts p, Sprite* s) { unit->girlPartArr[static_cast<size_t>(p)] = s; };
    const Vec2 head{0, FrameY(92)}, hair{0, FrameY(80)}, top{0, FrameY(370)}, bottom{0, FrameY(680)},
        arm{0, FrameY(420)};
    FixedPicture(grown, "Body", {}, "character_girl", "g1_base");
    set(Parts::Face, Slot(grown, "Face", head));
    GameObject* normal = Node(grown, "NormalItemGroup");
    set(Parts::BackHair, Slot(normal, "BackHair", hair));
    set(Parts::MainHair, Slot(normal, "MainHair", hair));
    set(Parts::Bottom, Slot(normal, "Bottom", bottom));
    set(Parts::BottomPart, Slot(normal, "BottomPart", bottom));
    set(Parts::Top, Slot(normal, "Top", top));
    set(Parts::TopPart, Slot(normal, "TopPart", top));
    set(Parts::Acc, Slot(normal, "Acc", {0, FrameY(110)}));
    GameObject* setGroup = Node(grown, "SetItemGroup", {}, false);
    set(Parts::SetLook, Slot(setGroup, "SetLook", {0, FrameY(460)}));
    unit->lookGroupArr = {normal, setGroup};
    unit->normalPartsDecoRoot = Node(normal, "PartsDeco");
    unit->setDecoRoot = Node(setGroup, "SetDeco");
    GameObject* normalArm = Node(grown, "NormalPoseArm");
    set(Parts::NormalArm, Slot(normalArm, "NormalArm", arm));
    set(Parts::NormalArm_Cloth, Slot(normalArm, "NormalArm_Cloth", arm));
    GameObject* coupleArm = Node(grown, "CouplePoseArm", {}, false);
    set(Parts::CoupleArm, Slot(coupleArm, "CoupleArm", arm));
    unit->partsPoseType = {normalArm, coupleArm};
    unit->coupleObject = {NamedText(grown, "ShoulderCouple", {250, 250}, "♥", 0xe91e63)->gameObject()};
    unit->coupleObject[0]->SetActive(false);
    unit->emotionMarkCtrl = Marks(grown, {0, 470});
    // In her school days she wears the uniform, drawn whole in the same frame, with her face
    // of the moment over its head.
    FixedPicture(school, "Uniform", {}, "highschool_girl", "high_g1_body_1");
    set(Parts::Highschool_Face, Slot(school, "Highschool_Face", head));
    return root;
}

std::unique_ptr<GameObject> BuildNpc(eCharacterType npc) {
    const std::string name(EnumName(npc));
    const int n = EnumValue(npc) - EnumValue(eCharacterType::npc_1) + 1;
    auto root = GameObject::Create(name);
    auto* unit = root->AddComponent<NPCObjectUnit>();
    unit->thisCharacterType = npc;
    unit->resourceBundleName = "npc";
    unit->isUseVariableEmotion = n != 8;
    for (int age = 0; age < 2; ++age) {
        if (n == 7 && age == EnumValue(eOldType::SchoolLook)) continue;  // grown-up only
        GameObject* o = Node(root.get(), std::string(EnumName(static_cast<eOldType>(age))), {}, false);
        if (age == EnumValue(eOldType::SchoolLook)) o->localScale = {0.9f, 0.9f};
        auto* pose = o->AddComponent<NPCPoseUnit>();
        FixedPicture(o, "Body", {0, -100}, "npc", "npc_body_" + std::to_string(n));
        if (n == 9) {
            pose->isSingleTexture = true;
            pose->emotionSprite = FixedPicture(o, "Face", {0, 194}, "npc", "npc_9_face");
        } else {
            pose->emotionSprite = Slot(o, "Face", {0, 194});
        }
        if (n == 6) pose->emotionFileHeader = "npc6_face_{0}";
        unit->poseArr[static_cast<size_t>(age)] = pose;
    }
    return root;
}

std::unique_ptr<GameObject> BuildDeco(const std::string& name) {
    auto root = GameObject::Create(name);
    FixedPicture(root.get(), "Picture", {}, "girl_acc", name);
    return root;
}
}  // namespace

void RegisterLookTemplates(Engine& engine) {
    TemplateRegistry& templates = engine.templates();
    auto path = [](std::string_view name) { return SaveText::Format(CharacterData::CHARACTER_PREFAB_PATH, {name}); };
    for (int b = EnumValue(eCharacterType::boy_1); b <= EnumValue(eCharacterType::boy_6); ++b) {
        const auto boy = static_cast<eCharacterType>(b);
        templates.Register(path(EnumName(boy)), [boy] { return BuildBoy(boy); });
    }
    templates.Register(path(EnumName(eCharacterType::girl)), [] { return BuildGirl(); });
    for (int c = EnumValue(eCharacterType::npc_1); c <= EnumValue(eCharacterType::npc_9); ++c) {
        const auto npc = static_cast<eCharacterType>(c);
        templates.Register(path(EnumName(npc)), [npc] { return BuildNpc(npc); });
    }
    // Decorations are whole-frame pictures, each drawn where it is worn: the flowers in the
    // heroine's hair, the heart and star pins (of the boys' looks and her couple
    // and special looks) on the chest.
    for (const char* name : {"deco_blossom", "deco_heart", "deco_flower", "deco_star"})
        templates.Register(SaveText::Format(CharacterObjectController::DECO_PREFAB_PATH_HEAD, {name}),
                           [n = std::string(name)] { return BuildDeco(n); });
}

}  // namespace hl
