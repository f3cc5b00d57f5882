// MainIllustController: the title's endlessly scrolling illustration strip. Each panel
// (ScrollSpriteUnit) shows one picture of the list; at the end of every scroll each panel
// moves one picture on and the scroll starts again from its beginning.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "engine/anim/Tweener.h"

namespace hl {

class MainIllustController;

class ScrollSpriteUnit : public ComponentT<ScrollSpriteUnit> {
public:
    Ref<Sprite> illustSprite;
    Ref<MainIllustController> illustCtrl;
    int m_IllustIndex = 0;

    void SetIllust(int index);
};

class MainIllustController : public ComponentT<MainIllustController> {
public:
    std::vector<Ref<ScrollSpriteUnit>> scrollSpriteArr;
    std::vector<std::string> originSpriteArr;
    Ref<Tweener> scrollTweener;

    MainIllustController();
    void InitObj();
    void OnEndMovingScrolling();
};

}  // namespace hl
