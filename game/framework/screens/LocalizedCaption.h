// LocalizedCaption: a fixed caption of a template, kept as a localization key (with fixed
// arguments for its placeholders) and written to the label on its object each time it
// switches on (the table loads after the first scene is built, and a copy of a template shows
// the language of its opening).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

class LocalizedCaption : public ComponentT<LocalizedCaption> {
public:
    LocalizedCaption() = default;
    explicit LocalizedCaption(std::string key, std::vector<std::string> args = {})
        : key(std::move(key)), args(std::move(args)) {}

    std::string key;
    std::vector<std::string> args;  // "{0}", "{1}", ... of the text

protected:
    void OnEnable() override {
        if (auto* label = gameObject()->GetComponent<Label>())
            label->SetText(args.empty() ? LocalizeText(key) : SaveText::Format(LocalizeText(key), args));
    }
};

// Gives a built label its fixed caption; answers the label.
inline Label* Caption(Label* label, const char* key, std::vector<std::string> args = {}) {
    label->gameObject()->AddComponent<LocalizedCaption>(key, std::move(args));
    return label;
}

}  // namespace hl
