// LocalizedCaption: a fixed caption of a template, kept as a localization key and written to
// the label on its object each time it switches on (the table loads after the first scene
// is built, and a copy of a template shows the language of its opening).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "game/framework/vocabulary/LocalizeText.h"

namespace hl {

class LocalizedCaption : public ComponentT<LocalizedCaption> {
public:
    LocalizedCaption() = default;
    explicit LocalizedCaption(std::string key) : key(std::move(key)) {}

    std::string key;

protected:
    void OnEnable() override {
        if (auto* label = gameObject()->GetComponent<Label>()) label->SetText(LocalizeText(key));
    }
};

// Gives a built label its fixed caption; answers the label.
inline Label* Caption(Label* label, const char* key) {
    label->gameObject()->AddComponent<LocalizedCaption>(key);
    return label;
}

}  // namespace hl
