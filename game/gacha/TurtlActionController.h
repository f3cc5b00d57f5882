// TurtlActionController: the gacha's mascot, a turtle. At the end of a batch it plays its
// result animation holding an egg of the batch's first prize kind; between batches it idles
// in random moods.
//
// Rules: the animator sits on the mascot's own object, so its clips' events reach this
// component by method name: the end of "ResutEggAni" calls EndResultAction, the only way to
// the result panel; the idle moods end in EndAction. A mood is played only while the draw
// buttons react, so the mascot keeps its result pose through a batch. Main thread only.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class TurtlActionController : public ComponentT<TurtlActionController> {
public:
    using eGotyaItemType = CommonDefine::eGotyaItemType;
    enum class eAniType {
        TurtleEmotion_0 = 0,
        TurtleEmotion_1 = 1,
        TurtleEmotion_2 = 2,
        TurtleEmotion_3 = 3,
        TurtleEmotion_4 = 4,
        RaondomMaxCount = 5,
        ResutEggAni = 6,
    };
    static constexpr const char* EGG_SPRITE = "turtle_p12_egg";

    Ref<Animator> turAni;
    Ref<Sprite> resultEggSprite;

    TurtlActionController();

    // The animator state of a type.
    static std::string AniName(eAniType _type);
    // "turtle_p12_egg" and the kind's number.
    static std::string EggSpriteName(eGotyaItemType _type);

    void EndAction();
    void PlayRandomAction();
    // The batch's list is never empty here.
    void DoResultAction(const std::vector<eGotyaItemType>& _list);
    void EndResultAction();

private:
    // Plays the state from its start, switching the mascot on if it was off.
    void Replay(eAniType _type);
};

}  // namespace hl
