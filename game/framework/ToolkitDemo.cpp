// The toolkit demo scene and the pictures it draws for itself.
#include "game/framework/ToolkitDemo.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"

namespace hl {

namespace {

// Builds one scene of working interface controls, with pictures computed in memory instead of
// loaded. Shape turns a distance-like formula into a white picture, which the sprites then tint,
// so one picture serves several colours. BuildToolkitDemo registers these pictures first, because
// the sprites name them, and then adds the controls below one root object. The handlers of the
// button and the slider hold checked references to the parts they change.
constexpr const char* kAtlas = "ToolkitDemo";

// A white shape on a transparent picture, with soft edges: inside(x, y) in -1..1 gives the
// distance-like value that is <= 0 inside.
template <class F>
Image Shape(int w, int h, F inside) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Samples the pixel centre and turns y round so that v grows upwards. In a picture 64
            // wide, x = 0 gives u = -0.984 and x = 63 gives 0.984.
            float u = (x + 0.5f) / w * 2 - 1, v = 1 - (y + 0.5f) / h * 2;
            float d = inside(u, v);
            // Scales the distance to pixels by half the longer side, so the edge fades over about
            // one pixel. With 64 pixels, d = 0 gives alpha 0.5, and d = -1/64, half a pixel
            // inside, gives 1.
            float a = Clamp01(0.5f - d * std::max(w, h) / 2);
            uint8_t* p = img.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return img;
}

void RegisterPictures(AtlasRegistry& atlases) {
    // The atlas is filled once; building the scene again uses the pictures already there.
    if (atlases.HasAtlas(kAtlas)) return;
    atlases.Add(kAtlas, "circle", Shape(64, 64, [](float u, float v) { return std::hypot(u, v) - 1; }));
    atlases.Add(kAtlas, "round_rect", Shape(96, 48, [](float u, float v) {
                    // The core box reaches 0.75 across and 0.5 up, and the 0.25 rounding is added
                    // to it, so the edges lie at |u| = 1 and |v| = 0.75.
                    float qx = std::fabs(u) - 0.75f, qy = std::fabs(v) - 0.5f;
                    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) - 0.25f + std::min(std::max(qx, qy), 0.f);
                }));
    atlases.Add(kAtlas, "heart", Shape(96, 96, [](float u, float v) {
                    float x = u * 1.2f, y = v * 1.2f + 0.25f;
                    // The sign of this curve tells inside from outside, but its size is no
                    // distance. The fixed 0.05 comes to 2.4 pixels in a 96-pixel picture, more
                    // than the half-pixel fade, so each pixel is fully clear or fully white.
                    float f = std::pow(x * x + y * y - 1, 3.f) - x * x * y * y * y;
                    return f > 0 ? 0.05f : -0.05f;
                }));
    // A constant -1 is inside everywhere, which makes all pixels opaque.
    atlases.Add(kAtlas, "square", Shape(8, 8, [](float, float) { return -1.f; }));
}

Image Gradient(int w, int h, Color top, Color bottom) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        // Runs from 0 in the first row to exactly 1 in the last, so both end colours appear
        // unmixed. The height must be at least 2, as h - 1 is the divisor.
        float t = static_cast<float>(y) / (h - 1);
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(Lerp(top.r, bottom.r, t) * 255);
            p[1] = static_cast<uint8_t>(Lerp(top.g, bottom.g, t) * 255);
            p[2] = static_cast<uint8_t>(Lerp(top.b, bottom.b, t) * 255);
            p[3] = 255;
        }
    }
    return img;
}

GameObject* Child(GameObject* parent, const char* name, Vec2 pos) {
    GameObject* o = parent->CreateChild(name);
    o->localPosition = pos;
    return o;
}

Sprite* AddSprite(GameObject* o, const char* sprite, Vec2 size, uint32_t rgb) {
    auto* s = o->AddComponent<Sprite>(kAtlas, sprite);
    s->SetSize(size.x, size.y);
    s->color = Color::FromRgb24(rgb);
    return s;
}

Label* AddLabel(GameObject* o, std::string text, int size, uint32_t rgb) {
    auto* l = o->AddComponent<Label>(std::move(text), size);
    l->color = Color::FromRgb24(rgb);
    return l;
}

}  // namespace

// Builds nothing when there is no atlas registry, and the scene then stays without the demo's root
// object.
void BuildToolkitDemo(Scene& scene) {
    auto* atlases = AtlasRegistry::Current();
    if (!atlases) return;
    RegisterPictures(*atlases);

    GameObject* root = scene.CreateRoot("ToolkitDemo");
    GameObject* back = Child(root, "Background", {0, 0});
    back->AddComponent<Panel>()->depth = 0;
    auto* bg = back->AddComponent<Texture>();
    // The gradient is made at a tenth of the shown size, 72 x 128 for 720 x 1280, and stretched,
    // which saves memory on a picture with no fine detail.
    bg->SetPicture(Picture::Make(Gradient(72, 128, Color::FromRgb24(0xffe3ec), Color::FromRgb24(0xd9d2f5))));
    bg->SetSize(720, 1280);

    GameObject* ui = Child(root, "Ui", {0, 0});
    ui->AddComponent<Panel>()->depth = 10;
    AddLabel(Child(ui, "Title", {0, 560}), "[c0306a]Heart[-]line toolkit", 44, 0x3e3e3e);
    auto* tw = AddLabel(Child(ui, "Chinese", {0, 470}), "歡迎來到心動物語！今天也要和他們一起加油喔。", 32, 0x5a3d6e);
    tw->SetMaxWidth(600);

    GameObject* row = Child(ui, "Sprites", {0, 360});
    auto* grid = row->AddComponent<Grid>();
    grid->cellWidth = 110;
    const uint32_t tints[] = {0xff6f91, 0xffc75f, 0x845ec2, 0x00c9a7, 0x4b9fe1};
    const char* shapes[] = {"heart", "circle", "round_rect", "circle", "heart"};
    // The round_rect at index 2 gets half the height, 90 x 45, to keep the 2:1 shape of its 96 x
    // 48 picture. The grid places the children, so they need no positions of their own.
    for (int i = 0; i < 5; ++i) AddSprite(Child(row, "Sprite", {}), shapes[i], {90, i == 2 ? 45.f : 90.f}, tints[i]);

    GameObject* heart = Child(ui, "Heart", {0, 210});
    AddSprite(heart, "heart", {150, 150}, 0xe8436e);
    // The heart beats: a scale and a fade tween turning round at each end.
    auto* beat = heart->AddComponent<TweenScale>();
    beat->from = {0.85f, 0.85f};
    beat->to = {1.1f, 1.1f};
    auto* glow = heart->AddComponent<TweenAlpha>();
    glow->from = 0.6f;
    glow->to = 1;
    // Both tweens get the same style, duration and curve, so size and opacity rise and fall
    // together. One way takes 0.45 s, a whole beat 0.9 s.
    for (Tweener* t : std::initializer_list<Tweener*>{beat, glow}) {
        t->style = TweenStyle::PingPong;
        t->duration = 0.45f;
        t->animationCurve = TweenCurve::EaseInOut();
    }

    GameObject* btn = Child(ui, "Button", {0, 70});
    auto* btnSprite = AddSprite(btn, "round_rect", {320, 100}, 0xff6f91);
    btn->AddComponent<Collider>();
    auto* btnLabel = AddLabel(Child(btn, "Caption", {0, 0}), "Tap me", 34, 0xffffff);
    // The handler holds checked references instead of raw pointers, so a tap after the label or
    // sprite is gone skips that part.
    Ref<Label> caption = btnLabel;
    Ref<Sprite> face = btnSprite;
    // The count lives behind a shared pointer, so copies of the handler share one number and the
    // lambda can change it without being mutable. The first tap gives "Tapped 1 time" and the
    // second colour, the next one "Tapped 2 times" and the first colour again.
    btn->AddComponent<Button>()->onClick = [caption, face, count = std::make_shared<int>(0)] {
        ++*count;
        if (caption) caption->SetText("Tapped " + std::to_string(*count) + (*count == 1 ? " time" : " times"));
        if (face) face->color = Color::FromRgb24(*count % 2 ? 0x845ec2 : 0xff6f91);
        Log::Info("Demo button tapped");
    };

    GameObject* view = Child(root, "ScrollView", {0, -200});
    view->AddComponent<Panel>()->depth = 20;
    // The clip range, the collider and the frame below share the size 600 x 300; change them
    // together, or touches and visible rows no longer match.
    view->GetComponent<Panel>()->SetClipRange(0, 0, 600, 300);
    view->AddComponent<Collider>()->size = {600, 300};
    view->AddComponent<ScrollView>();
    AddSprite(Child(view, "Frame", {0, 0}), "square", {600, 300}, 0xffffff)->color.a = 0.35f;
    GameObject* content = Child(view, "Content", {0, 0});
    for (int i = 0; i < 12; ++i) {
        // Rows are 80 apart and 68 high, which leaves gaps of 12. The first one's top edge is at
        // 110 + 34 = 144, just inside the view's upper edge at 150, and the last row is centred at
        // -770, far below it.
        GameObject* r = Child(content, "Row", {0, 110.f - i * 80});
        AddSprite(r, "round_rect", {560, 68}, i % 2 ? 0xffd1dc : 0xe4dcff);
        r->AddComponent<Collider>();
        AddLabel(Child(r, "Text", {0, 0}), "Row " + std::to_string(i + 1) + " · 第" + std::to_string(i + 1) + "行", 28,
                 0x3e3e3e);
    }
    view->GetComponent<ScrollView>()->content = content;

    GameObject* sliderObj = Child(root, "Slider", {-60, -420});
    sliderObj->AddComponent<Panel>()->depth = 30;
    AddSprite(Child(sliderObj, "Track", {0, 0}), "square", {400, 16}, 0xc9c0e8);
    auto* fill = AddSprite(Child(sliderObj, "Fill", {0, 0}), "square", {400, 16}, 0xe8436e);
    GameObject* knob = Child(sliderObj, "Thumb", {0, 0});
    AddSprite(knob, "circle", {44, 44}, 0xffffff);
    // Much higher than the 16-high track and also higher than the 44-high knob, so a finger need
    // not hit the bar exactly.
    sliderObj->AddComponent<Collider>()->size = {400, 60};
    auto* slider = sliderObj->AddComponent<Slider>();
    slider->foreground = fill;
    slider->thumb = knob;
    auto* valueLabel = AddLabel(Child(sliderObj, "Value", {0, 46}), "Volume 50%", 26, 0x5a3d6e);
    Ref<Label> valueRef = valueLabel;
    slider->onChange = [valueRef](float v) {
        // Rounds instead of cutting off: 0.996 shows as 100%, not 99%.
        if (valueRef) valueRef->SetText("Volume " + std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
    };
    // Comes after foreground, thumb and onChange are set, so the starting value finds all three in
    // place.
    slider->SetValueNotify(0.5f);

    GameObject* toggleObj = Child(root, "Toggle", {230, -420});
    toggleObj->AddComponent<Panel>()->depth = 30;
    AddSprite(toggleObj, "round_rect", {70, 40}, 0xffffff);
    toggleObj->AddComponent<Collider>()->size = {80, 60};
    GameObject* mark = Child(toggleObj, "Mark", {0, 0});
    AddSprite(mark, "circle", {30, 30}, 0x00c9a7);
    auto* toggle = toggleObj->AddComponent<Toggle>();
    toggle->mark = mark;
    toggle->SetValue(true, false);
    AddLabel(Child(toggleObj, "Caption", {0, 46}), "Vibrate", 26, 0x5a3d6e);

    GameObject* field = Child(root, "NameField", {0, -540});
    field->AddComponent<Panel>()->depth = 30;
    AddSprite(field, "round_rect", {480, 80}, 0xffffff);
    field->AddComponent<Collider>();
    auto* input = field->AddComponent<InputField>();
    input->label = AddLabel(Child(field, "Text", {0, 0}), "", 30, 0x3e3e3e);
    input->defaultText = "[9a8fb0]Tap to type a name[-]";
    input->characterLimit = 12;
    input->onSubmit = [](const std::string& name) { Log::Info("_name : " + name); };
}

}  // namespace hl
