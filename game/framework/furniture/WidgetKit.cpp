// WidgetKit: the generated interface art and the object builders of the scene data.
#include "game/framework/furniture/WidgetKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"

namespace hl::art {

namespace {

// A rounded rectangle drawn at the size it is shown (sprites stretch their whole picture), in
// one colour or with a band of a second colour across its top; soft one-pixel edge.
Image RoundedBox(int w, int h, float radius, uint32_t rgb = 0xffffff, int bandHeight = 0, uint32_t band = 0) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float dx = std::max({radius - px, px - (w - radius), 0.f});
            float dy = std::max({radius - py, py - (h - radius), 0.f});
            float outside = std::sqrt(dx * dx + dy * dy) - radius;
            uint32_t c = y < bandHeight ? band : rgb;
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(c >> 16);
            p[1] = static_cast<uint8_t>(c >> 8);
            p[2] = static_cast<uint8_t>(c);
            // Square corners: every pixel is inside (the soft edge would make the whole box half clear).
            p[3] = radius <= 0 ? 255 : static_cast<uint8_t>(Clamp01(0.5f - outside) * 255);
        }
    return img;
}

}  // namespace

void RegisterArt() {
    AtlasRegistry* atlases = AtlasRegistry::Current();
    if (!atlases || atlases->HasAtlas(kAtlas)) return;
    atlases->Add(kAtlas, "white", RoundedBox(4, 4, 0));
    atlases->Add(kAtlas, "card_titled", RoundedBox(600, 440, 28, 0xffffff, 100, kBand));
    atlases->Add(kAtlas, "card", RoundedBox(600, 380, 28));
    atlases->Add(kAtlas, "button", RoundedBox(240, 84, 42));
    atlases->Add(kAtlas, "button_small", RoundedBox(96, 64, 28));
    atlases->Add(kAtlas, "goods_box", RoundedBox(200, 56, 28));
    atlases->Add(kAtlas, "circle", RoundedBox(64, 64, 32));
    atlases->Add(kAtlas, "box", RoundedBox(96, 96, 24));
    // Drawn pictures shipped under content/ (content/Art/textures.txt) that screens show as sprites.
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const char* const shipped[] = {"Permission/Access_popup_check_on", "Permission/Access_popup_check_off",
                                   "Permission/Access_popup_btn_on",   "Permission/Access_popup_btn_off",
                                   "Title/main_title_en",              "Title/main_title_jp",
                                   "Title/main_title_tw",              "Title/main_illust_1",
                                   "Title/main_illust_2",              "Title/main_illust_3",
                                   "Title/main_illust_4",              "Title/main_illust_5"};
    for (std::string_view path : shipped) {
        auto file = engine->resources().root() / ("Texture/" + std::string(path) + ".png");
        if (auto img = ReadPng(file)) atlases->Add(kAtlas, std::string(path.substr(path.find('/') + 1)), std::move(*img));
    }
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

Label* Btn(GameObject* parent, const char* name, Vec2 pos, Vec2 size, uint32_t rgb, GameObject* target,
           const char* method, const std::string& caption, int fontSize) {
    GameObject* b = Node(parent, name, pos);
    Box(b, size.x >= 200 ? "button" : size.x == size.y ? "circle" : "button_small", size, rgb);
    b->AddComponent<Collider>();
    b->AddComponent<Button>()->BindMethod(target, method);
    return Text(Node(b, "Label"), caption, fontSize, kWhite);
}

void Dim(GameObject* parent, float alpha) {
    GameObject* d = Node(parent, "Dim");
    Box(d, "white", {720, 1280}, 0x000000, alpha);
    d->AddComponent<Collider>();
}

}  // namespace hl::art
