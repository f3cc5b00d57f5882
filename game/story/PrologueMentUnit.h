// PrologueMentUnit: the prologue's end captions; when they finish they call a method by name on
// an object of the template (the end object's EndCurObject) and hide themselves.
// PrologueLogo_Global: the title card's logo in the game's language ("logo_en", "logo_tw").
//
// Rules: the rows are read each time the unit switches on; the row index carries over. A row
// past the table's end (an empty table) finishes the captions at once.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Step.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/EnumNames.h"
#include "game/story/PrologueStoryData.h"

namespace hl {

class PrologueMentUnit : public ComponentT<PrologueMentUnit> {
public:
#define HL_ENUM_PrologueMentObjType(X) X(obj_0, 0) X(MAXCOUNT, 1) X(Undefine, 2)
    HL_DEFINE_ENUM(eObjType, HL_ENUM_PrologueMentObjType)

    PrologueMentUnit();

    std::vector<Ref<GameObject>> Objs;  // by eObjType
    std::vector<Ref<Label>> mentLabel;
    std::vector<Ref<Tweener>> mentTweener;
    float startDelayTime = 2;
    Ref<GameObject> endCallObj;
    std::string endCallMessage;
    std::vector<PrologueStoryData> m_StoryDataList;
    int m_CurStoryIndex = 0;
    Ref<Tweener> m_CurTweener;

    void SetCurData();
    void OnNextForce();
    void OnFinishCurData();

protected:
    void OnEnable() override;

private:
    Step StartAfterDelay();
    void Finish();
};

class PrologueLogo_Global : public ComponentT<PrologueLogo_Global> {
public:
    static constexpr const char* LOGO_NAME = "logo_{0}";
    Ref<Sprite> m_Sprite;

protected:
    void OnEnable() override;
};

HL_ENUM_INFO(PrologueMentUnit::eObjType, HL_ENUM_PrologueMentObjType)

}  // namespace hl
