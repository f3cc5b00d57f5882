// Grid: lays out its (active) children in cells, line by line, the whole block centred on the
// grid's own position; so a single visible child sits in the middle. Lays out before its
// first frame and whenever Reposition is called.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hl {

class Grid : public ComponentT<Grid> {
public:
    enum class Arrangement { Horizontal, Vertical };
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;  // 0: all in one line
    bool hideInactive = true;

    void Reposition();

protected:
    void Start() override { Reposition(); }
};

}  // namespace hl
