// Dynamic_Line: an underline as wide as its label plus `AddLineSize`, hidden under an empty
// label. The sprite is its own object's; the dialogue line calls Check_LineSize after each
// new name.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace hl {

class Dynamic_Line : public ComponentT<Dynamic_Line> {
public:
    Ref<Label> m_Label;
    int AddLineSize = 0;
    Ref<Sprite> m_Sprite;

    void Check_LineSize() {
        Sprite* line = m_Sprite.get();
        Label* label = m_Label.get();
        if (!line || !label) return;
        line->SetEnabled(true);
        line->SetWidth(label->width() + static_cast<float>(AddLineSize));
        if (label->text().empty()) line->SetEnabled(false);
    }

protected:
    void OnEnable() override {
        m_Sprite = gameObject()->GetComponent<Sprite>();
        Check_LineSize();
    }
};

}  // namespace hl
