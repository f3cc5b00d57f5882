// A small fixture for toolkit tests: a headless game, a test atlas and helpers that build
// widgets under a root object.
#pragma once
#include <gtest/gtest.h>

#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestGame.h"

namespace hl::test {

inline Image SolidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    Image img(w, h);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = r;
        img.rgba[i + 1] = g;
        img.rgba[i + 2] = b;
        img.rgba[i + 3] = a;
    }
    return img;
}

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        atlases().Add("Test", "white", SolidImage(4, 4, 255, 255, 255));
        atlases().Add("Test", "big", SolidImage(40, 30, 255, 255, 255));
        root = game.engine().CreateObject("Root");
    }
    AtlasRegistry& atlases() { return *game.engine().GetService<AtlasRegistry>(); }
    UISystem& ui() { return *game.engine().GetService<UISystem>(); }

    // A white sprite of a size at a position, tinted.
    Sprite* AddSprite(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, Color tint = {}) {
        GameObject* o = parent->CreateChild(name);
        o->localPosition = pos;
        auto* s = o->AddComponent<Sprite>("Test", "white");
        s->SetSize(size.x, size.y);
        s->color = tint;
        return s;
    }
    // A tap area of a size at a position.
    GameObject* AddTapArea(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* o = parent->CreateChild(name);
        o->localPosition = pos;
        o->AddComponent<Collider>()->size = size;
        return o;
    }
    GameObject* AddPanel(GameObject* parent, const std::string& name, int depth) {
        GameObject* o = parent->CreateChild(name);
        o->AddComponent<Panel>()->depth = depth;
        return o;
    }

    TestGame game;
    GameObject* root = nullptr;
};

}  // namespace hl::test
