// WidgetKit: the generated interface art and the object builders of the scene data.
#include "game/framework/furniture/WidgetKit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Collider.h"

namespace hl::art {

namespace {

// A rounded rectangle in one colour, optionally with a band of a second colour across its top
// and an outline; soft one-pixel edge.
struct RoundedBoxFormula {
    int w, h;
    float radius;
    uint32_t rgb = 0xffffff;
    int bandHeight = 0;
    uint32_t band = 0;
    int outline = 0;
    uint32_t outlineRgb = 0;

    void Pixel(int x, int y, uint8_t* p) const {
        float px = x + 0.5f, py = y + 0.5f;
        float dx = std::max({radius - px, px - (w - radius), 0.f});
        float dy = std::max({radius - py, py - (h - radius), 0.f});
        float outside = std::sqrt(dx * dx + dy * dy) - radius;
        // Distance in from the edge, for the outline: corners by their arc, sides straight.
        float inside = radius > 0 && (dx > 0 || dy > 0) ? -outside : std::min({px, py, w - px, h - py});
        uint32_t c = y < bandHeight ? band : rgb;
        if (outline > 0 && inside < outline) c = outlineRgb;
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
        // Square corners: every pixel is inside (the soft edge would make the whole box half clear).
        p[3] = radius <= 0 ? 255 : static_cast<uint8_t>(Clamp01(0.5f - outside) * 255);
    }
    // Between the corners and clear of the outlines the pixels of a row do not depend on x, nor
    // the rows on y (a row's band aside).
    bool Flat(int at, int size) const {
        float c = at + 0.5f;
        return radius - c <= 0.f && c - (size - radius) <= 0.f && (outline <= 0 || (c >= outline && size - c >= outline));
    }
    // The pixels of a part of the box: a picture of size w x h whose pixel (i, j) is the box's
    // pixel (x0 + i, y0 + j).
    Image Part(int x0, int y0, int pw, int ph) const {
        Image img(pw, ph);
        for (int j = 0; j < ph; ++j)
            for (int i = 0; i < pw; ++i) Pixel(x0 + i, y0 + j, img.At(i, j));
        return img;
    }
};

// Spans of one side of a box: the corners' pixels as they are, the flat stretch between as one
// pixel (split where the band ends, whose rows differ).
struct BoxSpan {
    int from, to;
    bool stretched;
};
std::vector<BoxSpan> BoxSpans(const RoundedBoxFormula& f, int size, int bandHeight) {
    int lead = 0, trail = 0;
    while (lead < size && !f.Flat(lead, size)) ++lead;
    while (trail < size - lead && !f.Flat(size - 1 - trail, size)) ++trail;
    if (lead == size) return {{0, size, false}};
    std::vector<BoxSpan> spans;
    if (lead > 0) spans.push_back({0, lead, false});
    if (bandHeight > lead && bandHeight < size - trail) {
        spans.push_back({lead, bandHeight, true});
        spans.push_back({bandHeight, size - trail, true});
    } else {
        spans.push_back({lead, size - trail, true});
    }
    if (trail > 0) spans.push_back({size - trail, size, false});
    return spans;
}

// The box as a sliced picture: any size costs its corners and a pixel or two of each side.
PicturePtr SlicedBox(const RoundedBoxFormula& f) {
    const std::vector<BoxSpan> columns = BoxSpans(f, f.w, 0), rows = BoxSpans(f, f.h, f.bandHeight);
    PictureSlices slices;
    for (const BoxSpan& c : columns) slices.xs.push_back(c.from);
    slices.xs.push_back(f.w);
    for (const BoxSpan& r : rows) slices.ys.push_back(r.from);
    slices.ys.push_back(f.h);
    for (const BoxSpan& r : rows)
        for (const BoxSpan& c : columns)
            slices.pieces.push_back(Picture::Make(
                f.Part(c.from, r.from, c.stretched ? 1 : c.to - c.from, r.stretched ? 1 : r.to - r.from)));
    return Picture::MakeSliced(f.w, f.h, std::move(slices));
}

// The generated shapes. A sprite stretches its whole picture, so a shape shown at another size
// than its picture gets a (sliced) picture of its own at that size (corners stay round and crisp).
struct Shape {
    const char* name;
    int w, h;
    float radius;  // < 0: half the height (a pill or a circle)
    int band = 0;
    int outline = 0;
};
constexpr Shape kShapes[] = {
    {"card_titled", 600, 440, 28, 100}, {"card", 600, 380, 28},      {"button", 240, 84, -1},
    {"button_small", 96, 64, 28},       {"goods_box", 200, 56, -1}, {"circle", 64, 64, -1},
    {"box", 96, 96, 24},                {"field", 480, 84, 20, 0, 3},
};
constexpr uint32_t kFieldOutline = 0xc9a3b4;

PicturePtr ShapePicture(const Shape& s, int w, int h) {
    float radius = s.radius < 0 ? std::min(w, h) / 2.f : std::min({s.radius, w / 2.f, h / 2.f});
    return SlicedBox({w, h, radius, 0xffffff, s.band, kBand, s.outline, kFieldOutline});
}

const Shape* FindShape(std::string_view name) {
    for (const Shape& s : kShapes)
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

void RegisterArt() {
    AtlasRegistry* atlases = AtlasRegistry::Current();
    if (!atlases || atlases->HasAtlas(kAtlas)) return;
    atlases->Add(kAtlas, "white", RoundedBoxFormula{4, 4, 0}.Part(0, 0, 4, 4));
    for (const Shape& shape : kShapes) atlases->Add(kAtlas, shape.name, ShapePicture(shape, shape.w, shape.h));
    // Drawn pictures shipped under content/ (content/Art/textures.txt) that screens show as sprites.
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const char* const shipped[] = {"Permission/Access_popup_check_on", "Permission/Access_popup_check_off",
                                   "Permission/Access_popup_btn_on",   "Permission/Access_popup_btn_off",
                                   "Title/main_title_en",              "Title/main_title_jp",
                                   "Title/main_title_tw",              "Title/main_illust_1",
                                   "Title/main_illust_2",              "Title/main_illust_3",
                                   "Title/main_illust_4",              "Title/main_illust_5",
                                   "Setting/progressbar_p1_3",         "Setting/progressbar_p1_4",
                                   "Global/topbar_gold",               "Global/topbar_gotya",
                                   "Title/intro_illust_1",             "Title/intro_illust_2"};
    for (std::string_view path : shipped) {
        auto file = engine->resources().root() / ("Texture/" + std::string(path) + ".png");
        std::error_code missing;
        if (std::filesystem::is_regular_file(file, missing))
            atlases->AddFile(kAtlas, std::string(path.substr(path.find('/') + 1)), file);
    }
}

void RegisterPictureFolder(const std::string& atlas, const std::string& folder) {
    AtlasRegistry* atlases = AtlasRegistry::Current();
    Engine* engine = Engine::CurrentOrNull();
    if (!atlases || !engine || atlases->HasAtlas(atlas)) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(engine->resources().root() / folder, ec)) {
        if (entry.path().extension() != ".png") continue;
        atlases->AddFile(atlas, entry.path().stem().string(), entry.path());
    }
}

GameObject* Node(GameObject* parent, const char* name, Vec2 pos, bool active) {
    GameObject* o = parent->CreateChild(name);
    o->localPosition = pos;
    o->SetActive(active);
    return o;
}

static std::string SizedShape(const char* sprite, Vec2 size) {
    const Shape* shape = FindShape(sprite);
    if (!shape) return sprite;
    RegisterArt();  // the base shapes first: once the atlas exists RegisterArt adds nothing
    const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    if (w <= 0 || h <= 0 || (w == shape->w && h == shape->h)) return sprite;
    std::string name = std::string(sprite) + "_" + std::to_string(w) + "x" + std::to_string(h);
    AtlasRegistry* atlases = AtlasRegistry::Current();
    if (atlases && !atlases->Has(kAtlas, name)) atlases->Add(kAtlas, name, ShapePicture(*shape, w, h));
    return name;
}

void Tappable(GameObject* o, Vec2 size, GameObject* target, const char* method, MethodArg arg) {
    o->AddComponent<Collider>()->size = size;
    o->AddComponent<Button>()->BindMethod(target, method, std::move(arg));
}

Sprite* Box(GameObject* o, const char* sprite, Vec2 size, uint32_t rgb, float alpha) {
    auto* s = o->AddComponent<Sprite>(kAtlas, SizedShape(sprite, size));
    s->SetSize(size.x, size.y);
    s->color = Color::FromRgb24(rgb, alpha);
    return s;
}

void SetBoxSize(Sprite& box, const char* sprite, Vec2 size) {
    box.SetSpriteName(SizedShape(sprite, size));
    box.SetSize(size.x, size.y);
}

Label* Text(GameObject* o, const std::string& text, int size, uint32_t rgb) {
    auto* l = o->AddComponent<Label>(text, size);
    l->color = Color::FromRgb24(rgb);
    return l;
}

float StrikeLine::width() const {
    const Label* label = struck.get();
    return label && !label->text().empty() ? label->width() + 6 : 0;
}

Label* StruckPrice(GameObject* parent, const char* name, Vec2 pos, int fontSize) {
    Label* price = Text(Node(parent, name, pos), "", fontSize, kGrey);
    // Through the middle of the figures, which stand above the line's descenders.
    auto* line = Node(price->gameObject(), "Strike", {0, 1})->AddComponent<StrikeLine>();
    line->SetHeight(2);
    line->color = Color::FromRgb24(kGrey);
    line->struck = price;
    return price;
}

// The room of a box a label is centred on, less a margin clear of its rounded ends.
static void FitInside(Label& label, Vec2 box) {
    float side = std::max(12.f, std::min(box.x, box.y) * 0.3f);
    label.SetMaxWidth(std::max(1.f, box.x - 2 * side));
    label.SetMaxHeight(std::max(1.f, box.y - 8));
}

Label* Btn(GameObject* parent, const char* name, Vec2 pos, Vec2 size, uint32_t rgb, GameObject* target,
           const char* method, const std::string& caption, int fontSize) {
    GameObject* b = Node(parent, name, pos);
    Box(b, size.x >= 200 ? "button" : size.x == size.y ? "circle" : "button_small", size, rgb);
    b->AddComponent<Collider>();
    b->AddComponent<Button>()->BindMethod(target, method);
    Label* label = Text(Node(b, "Label"), caption, fontSize, kWhite);
    // The caption keeps clear of the rounded ends and the edges: it wraps or shrinks instead.
    FitInside(*label, size);
    return label;
}

InputField* NameField(GameObject* parent, const char* name, Vec2 pos, Vec2 size, int fontSize, Ref<Label>& defaultLabel) {
    GameObject* f = Node(parent, name, pos);
    Box(f, "field", size, kWhite);
    f->AddComponent<Collider>();
    auto* input = f->AddComponent<InputField>();
    Label* label = Text(Node(f, "Text"), "", fontSize, kInk);
    // A long typing shrinks inside the box instead of running past it.
    label->SetMaxWidth(std::max(1.f, size.x - 24));
    label->SetMaxHeight(std::max(1.f, size.y - 8));
    input->label = label;
    defaultLabel = input->label;
    input->characterLimit = kNameFieldTypingLimit;
    return input;
}

void PlaceNameOnPlate(Label& name, float homeX, float leftEdge, GameObject* underline) {
    GameObject* o = name.gameObject();
    if (!o) return;
    o->localPosition.x = std::max(homeX, leftEdge + name.width() / 2);
    // A few pixels below the name's line, so the lowest strokes of a Chinese name stay clear.
    if (underline) underline->localPosition = {o->localPosition.x, o->localPosition.y - name.height() / 2 - 6};
}

Sprite* FadeGroup(GameObject* o, Vec2 size) {
    auto* group = o->AddComponent<Sprite>();
    group->SetSize(size.x, size.y);
    return group;
}

void Dim(GameObject* parent, float alpha) {
    GameObject* d = Node(parent, "Dim");
    Box(d, "white", {720, 1280}, 0x000000, alpha);
    d->AddComponent<Collider>();
}

}  // namespace hl::art
