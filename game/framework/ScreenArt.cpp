// ScreenArt: the generated interface art and the object builders of the scene data.
#include "game/framework/ScreenArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"

namespace hl::art {


// White rounded rectangle with a one-pixel soft edge; radius in pixels.
namespace {

// Draws the plain white shapes of the interface in memory and builds tinted scene objects from
// them. RegisterArt has to run first, since Box looks its sprites up by name in that atlas. Btn
// and Dim are put together from Node, Box and Text.
Image RoundedBox(int w, int h, float radius) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // Distance past the start of the corner zone, 0 along the straight middle. For w = 96
            // and radius 24, px = 0.5 gives 23.5 and px = 48 gives 0.
            float dx = std::max({radius - px, px - (w - radius), 0.f});
            float dy = std::max({radius - py, py - (h - radius), 0.f});
            float outside = std::sqrt(dx * dx + dy * dy) - radius;
            uint8_t* p = img.At(x, y);
            p[0] = p[1] = p[2] = 255;
            // Square corners: every pixel is inside (the soft edge would make the whole box half clear).
            p[3] = radius <= 0 ? 255 : static_cast<uint8_t>(Clamp01(0.5f - outside) * 255);
        }
    return img;
}

}  // namespace

void RegisterArt() {
    AtlasRegistry* atlases = AtlasRegistry::Current();
    // A second call does nothing, so the atlas is filled once however many screens ask for it.
    if (!atlases || atlases->HasAtlas(kAtlas)) return;
    atlases->Add(kAtlas, "white", RoundedBox(4, 4, 0));
    atlases->Add(kAtlas, "box", RoundedBox(96, 96, 24));
    atlases->Add(kAtlas, "button", RoundedBox(96, 48, 22));
    atlases->Add(kAtlas, "circle", RoundedBox(64, 64, 32));
}

GameObject* Node(GameObject* parent, const char* name, Vec2 pos, bool active) {
    GameObject* o = parent->CreateChild(name);
    o->localPosition = pos;
    o->SetActive(active);
    return o;
}

Sprite* Box(GameObject* o, const char* sprite, Vec2 size, uint32_t rgb, float alpha) {
    auto* s = o->AddComponent<Sprite>(kAtlas, sprite);
    s->SetSize(size.x, size.y);
    s->color = Color::FromRgb24(rgb, alpha);
    return s;
}

Label* Text(GameObject* o, const std::string& text, int size, uint32_t rgb) {
    auto* l = o->AddComponent<Label>(text, size);
    l->color = Color::FromRgb24(rgb);
    return l;
}

// Returns the caption's label, not the button object, so a caller can change the text later. The
// collider has the button's own object, beside the sprite.
Label* Btn(GameObject* parent, const char* name, Vec2 pos, Vec2 size, uint32_t rgb, GameObject* target,
           const char* method, const std::string& caption, int fontSize) {
    GameObject* b = Node(parent, name, pos);
    Box(b, "button", size, rgb);
    b->AddComponent<Collider>();
    b->AddComponent<Button>()->BindMethod(target, method);
    return Text(Node(b, "Label"), caption, fontSize, kWhite);
}

// The collider covers the same object as the dark sheet, so the sheet can take touches as well as
// darken what it covers.
void Dim(GameObject* parent, float alpha) {
    GameObject* d = Node(parent, "Dim");
    Box(d, "white", {720, 1280}, 0x000000, alpha);
    d->AddComponent<Collider>();
}

}  // namespace hl::art
