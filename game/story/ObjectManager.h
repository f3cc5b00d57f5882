// ObjectManager and StoryObjectUnit: the two bases of what a story page shows besides its
// stage. An ObjectManager is a long-lived overlay of the story scene (dialogue line, choices,
// messenger, phone ring) that hides itself on every page listing none of its own types; a
// StoryObjectUnit is a page object copied from a template for one page.
//
// Rules: an overlay hears EVENT_CHANGE_OBJTYPE while it is switched on. A page object's
// end-of-animation callback is set at run time on the copy, never on a template.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/anim/Tweener.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/BundleNames.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class BoyObjectUnit;

// Shows a picture of a bundle on the sprite (loaded on first use); before the bundles are in,
// the sprite keeps the name so the picture shows once they are.
void SetBundleImage(Sprite* sprite, const std::string& name, BundleTypes::BundleName bundle, bool pixelPerfect = false);
// The same from the Global_Image bundle, at the sprite's own size unless asked for the picture's.
void SetGlobalImage(Sprite* sprite, const std::string& name, bool pixelPerfect = false);
// A copy of the boy's figure template under root, at zero and scale one, in the pose (not as
// a couple); nullptr without a root or a template.
BoyObjectUnit* PlaceBoyFigure(GameObject* root, CommonDefine::eCharacterType boy,
                              CommonDefine::eBoyPoseType pose = CommonDefine::eBoyPoseType::Pose_WholeBody);
// Plays an effect sound through the root's sound manager.
void PlayStorySound(const std::string& name);
// Pays the price (decimal text) in gold; short of gold the gold shop is offered and nothing is
// paid. True when paid.
bool PayGold(const std::string& price);
// The common popup with the title "COMMON_ALERT", the message as given and one "COMMON_OK".
void ShowAlert(const std::string& message);
// Destroys every child of root (the copies of an earlier showing).
void DestroyChildren(GameObject* root);
// Restarts a tween from its beginning, switched on and playing forward.
void RestartTween(Tweener* tween);
// A sound effect by id through the root's sound manager; an empty id plays nothing.
void PlayEffectSound(const std::string& id);

class ObjectManager : public ComponentT<ObjectManager> {
public:
    using eStoryObjectType = CommonDefine::eStoryObjectType;

    std::vector<eStoryObjectType> m_ThisObjType;  // scene data
    bool isResetObj = true;
    Ref<GameObject> m_ObjRoot;

    virtual void InitObj() {}
    virtual void OnResetPage() {
        if (GameObject* root = m_ObjRoot.get()) root->SetActive(false);
    }
    void EventChangeobjType(const std::vector<std::string>& types);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class StoryObjectUnit : public ComponentT<StoryObjectUnit> {
public:
    StoryObjectUnit() { RegisterMethod("OnEndAnimation", &StoryObjectUnit::OnEndAnimation); }

    Ref<GameObject> m_CallObject;
    std::string m_CallFunc;

    virtual void InitObjectUnit(GameObject* callObject, const std::string& callFunc) {
        m_CallObject = callObject;
        m_CallFunc = callFunc;
    }
    void OnEndAnimation() {
        if (GameObject* target = m_CallObject.get(); target && !m_CallFunc.empty()) target->SendMessage(m_CallFunc);
    }
};

}  // namespace hl
