// Painter: one drawing per kind; the words' boxes come from PlaceText for all of them.
#include "tools/bundlebuilder/Painter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "engine/bundles/Checksum.h"
#include "tools/bundlebuilder/Cast.h"
#include "tools/bundlebuilder/Scenery.h"
#include "tools/bundlebuilder/Things.h"

namespace hl::tools {

namespace {
// Turns a listed picture, which is a size, a kind and a set of text settings, into an image.
// DrawPicture has PlaceText lay out the words first and gives up if they do not fit; then it draws
// what belongs to the kind, and the words go on last. The layout must come before the drawing
// because the input's caret and the title bands depend on it. PlaceText and the drawing code work
// out bands and margins separately from the same helpers or the same fractions, so a change to one
// side needs the other. DrawAdPicture makes up a listing of its own and retries with fewer words
// until one fits.
constexpr Rgba kPink = Hex(0xf06292), kDeepPink = Hex(0xc2185b), kInk = Hex(0x3e3e3e), kWhite = Hex(0xffffff);
// The shared figure frame: a figure picture's height, and every person's height in it.
constexpr double kFrameFigure = 1100, kFrameHeight = 0.95;

// Only exactly six hex digits count, so "f06292" is read while "#f06292" and "fff" give the
// fallback. Checking the digits first also means std::stoul has nothing to throw on.
Rgba ColourSetting(const ListedPicture& p, const char* key, Rgba fallback) {
    std::string v = p.Setting(key);
    if (v.size() != 6 || v.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return fallback;
    return Hex(static_cast<uint32_t>(std::stoul(v, nullptr, 16)));
}

// Empty items are dropped, so "girl,,b1" gives two names and "," gives none. Spaces are kept as
// part of a name.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> out;
    std::istringstream in(list);
    for (std::string s; std::getline(in, s, ',');)
        if (!s.empty()) out.push_back(s);
    return out;
}

Outfit OutfitOf(const ListedPicture& p) {
    Outfit o;
    // std::atoi gives 0 for text that is not a number, which is raised to look 1. In a list such
    // as "2,3" it stops at the comma and gives 2; Compose then sets the look of each person
    // itself.
    o.look = std::max(1, std::atoi(p.Setting("look", "1").c_str()));
    o.uniform = p.Setting("age") == "high";
    o.acc = AccessoryNamed(p.Setting("wear"));
    // The colour stays unset when there is no clothes setting, which is what lets the clothes lean
    // to the person's own colour.
    if (!p.Setting("clothes").empty()) o.colour = ColourSetting(p, "clothes", Hex(0));
    o.stars = p.Setting("pattern") == "stars";
    o.set = p.Setting("set") == "yes";
    return o;
}

bool Pressed(const ListedPicture& p) { return p.Setting("state") == "pressed"; }
bool Disabled(const ListedPicture& p) { return p.Setting("state") == "disabled"; }

// A whole-screen picture's height, and the rows along its bottom where the end picture's
// buttons lie.
constexpr int kScreenHeight = 1280;
constexpr double kScreenButtonRows = 140;

// The band along the bottom of a composed picture that carries its title.
double BandHeight(const ListedPicture& p) {
    // An icon gives more of its height to the title: 200 high has a band of 48, while an
    // illustration 1280 high has one of 192. PlaceText and DrawPicture both call this, so the
    // words land on the painted band.
    double share = p.kind == PictureKind::Icon ? 0.24 : 0.15;
    return std::max(24.0, std::round(p.height * share));
}

// Takes four edges but yields a width and height, each cut to a whole number on its own: edges
// 10.7 and 20.2 become left 10 and width 9.
TextBox Inset(double l, double t, double r, double b) {
    return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(b - t)};
}

// The album's white margin; the bottom margin holds the title.
double Matte(const ListedPicture& p) { return std::max(6.0, std::round(std::min(p.width, p.height) * 0.05)); }

// A scene with its people and things, drawn into the rectangle; the people stand on `floor`
// (from the rectangle's top), above the title band.
void Compose(Canvas& out, const ListedPicture& p, int left, int top, int w, int h, double floor) {
    // The scene gets a canvas of its own, so everything in it is placed from zero and nothing can
    // spill over an album's margin; the loop at the end blends it in at (left, top).
    Canvas c(w, h, kWhite);
    // The seed comes from the name alone, so building the same picture again hands the scenery and
    // weather the same seed.
    uint64_t seed = StableHash64(p.name);
    DrawScene(c, p.Setting("scene", "sky"), DayTimeNamed(p.Setting("time")), seed, p.Setting("season"));
    DrawWeather(c, p.Setting("weather"), seed);
    auto people = Split(p.Setting("who"));
    Emotion e = EmotionNamed(p.Setting("emotion", "smile"));
    std::string thing = p.Setting("thing");
    double feet = floor - h * 0.02;
    if (!people.empty()) {
        int n = static_cast<int>(people.size());
        // The height is limited by the room above the feet and by the width each person gets. At
        // 720 wide with feet at 1114, one person is 1003 tall, but three are held to 720 / 1.26 =
        // 571 so that they do not crowd each other.
        double tall = std::min(feet * 0.9, w / (n * 0.42));
        // `look=` names one look per person, in the order of `who=`; the last holds for the rest.
        const auto looks = Split(p.Setting("look"));
        for (int i = 0; i < n; ++i) {
            // The people in one picture share uniform, accessory and clothes colour; only the look
            // number differs. With "2,3" and three people the looks are 2, 3 and 3.
            Outfit o = OutfitOf(p);
            if (!looks.empty()) o.look = std::max(1, std::atoi(looks[std::min(looks.size() - 1, static_cast<size_t>(i))].c_str()));
            // Each person stands in the middle of an equal share of the width, so two are centred
            // at a quarter and three quarters.
            DrawPerson(c, PersonNamed(people[static_cast<size_t>(i)]), o, e, w * (i + 0.5) / n, feet, tall);
        }
    }
    // Things are drawn in front, large when alone, small and low beside people.
    double s = people.empty() ? std::min(w, h) * 0.6 : std::min(w, h) * 0.25;
    double cx = people.empty() ? w * 0.5 : w * 0.82, cy = people.empty() ? h * 0.5 : h * 0.8;
    // A name outside these four draws nothing here and raises no error; the check against
    // KnownThing in DrawPicture is for the Thing kind alone.
    if (thing == "letter") {
        c.Fill(RoundRect(cx - s * 0.6, cy - s * 0.4, cx + s * 0.6, cy + s * 0.4, s * 0.05), Hex(0xfff8e7));
        c.Fill(Outline(RoundRect(cx - s * 0.6, cy - s * 0.4, cx + s * 0.6, cy + s * 0.4, s * 0.05), std::max(2.0, s * 0.02)), Hex(0xbcaaa4));
        c.Fill(Polygon({{cx - s * 0.58, cy - s * 0.38}, {cx + s * 0.58, cy - s * 0.38}, {cx, cy + s * 0.05}}), Hex(0xf5e6cc));
        // The seal goes on after the flap and is centred just above its tip, so it covers the
        // point.
        c.Fill(Circle(cx, cy + s * 0.02, s * 0.09), kDeepPink);
    } else if (thing == "phone") {
        c.Fill(RoundRect(cx - s * 0.32, cy - s * 0.6, cx + s * 0.32, cy + s * 0.6, s * 0.08), Hex(0x37474f));
        c.Fill(RoundRect(cx - s * 0.27, cy - s * 0.5, cx + s * 0.27, cy + s * 0.48, s * 0.04), Hex(0xe1f5fe));
        // Three chat bubbles, each 0.13 s high with 0.09 s between them. Even ones reach further
        // left and odd ones further right, like the two sides of a talk.
        for (int i = 0; i < 3; ++i)
            c.Fill(RoundRect(cx - s * (i % 2 ? 0.05 : 0.22), cy - s * (0.35 - i * 0.22), cx + s * (i % 2 ? 0.22 : 0.05),
                             cy - s * (0.22 - i * 0.22), s * 0.05),
                   i % 2 ? kPink : kWhite);
    } else if (thing == "gift") {
        c.Fill(RoundRect(cx - s * 0.4, cy - s * 0.3, cx + s * 0.4, cy + s * 0.4, s * 0.04), kPink);
        c.Fill(RoundRect(cx - s * 0.06, cy - s * 0.3, cx + s * 0.06, cy + s * 0.4, 1), Hex(0xffd54f));
        c.Fill(Circle(cx - s * 0.12, cy - s * 0.38, s * 0.1), Hex(0xffd54f));
        c.Fill(Circle(cx + s * 0.12, cy - s * 0.38, s * 0.1), Hex(0xffd54f));
    } else if (thing == "starpin") {
        // A golden star on a hairpin, lying in its open box.
        c.Fill(RoundRect(cx - s * 0.45, cy - s * 0.1, cx + s * 0.45, cy + s * 0.42, s * 0.04), kPink);
        c.Fill(RoundRect(cx - s * 0.39, cy - s * 0.04, cx + s * 0.39, cy + s * 0.36, s * 0.03), Hex(0xfff8f0));
        c.Fill(Capsule({cx - s * 0.3, cy + s * 0.24}, {cx + s * 0.32, cy + s * 0.08}, s * 0.025), Hex(0x9e9e9e));
        std::vector<Pt> star;
        // Ten points at steps of 36 degrees, switching between the outer radius 0.21 s and the
        // inner 0.09 s, make five arms. The start at -90 degrees points up, as y grows downwards.
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5, r = s * (i % 2 ? 0.09 : 0.21);
            star.push_back({cx - s * 0.12 + std::cos(a) * r, cy + s * 0.14 + std::sin(a) * r});
        }
        c.Fill(Polygon(star), Hex(0xffc107));
        c.Fill(Outline(Polygon(star), std::max(1.5, s * 0.012)), Hex(0xc68a00));
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* q = c.image().At(x, y);
            out.Blend(left + x, top + y, {q[0], q[1], q[2], q[3]});
        }
}

void DrawButton(Canvas& c, const ListedPicture& p) {
    double w = p.width, h = p.height, r = std::min(h / 2, std::max(8.0, h * 0.3));
    // Without the pill shape the radius is 0.3 of the height but at least 8, and the cap at h / 2
    // keeps a very low button from asking for corners larger than itself.
    if (p.Setting("shape") == "pill") r = h / 2;
    Rgba fill = ColourSetting(p, "colour", kPink);
    // PlaceText repeats this formula to move the words of a pressed button, so keep the two equal.
    // At a height of 80 the lip is 5 pixels.
    double lip = std::max(2.0, std::round(h * 0.06));
    // Grey replaces even a colour that was set. The state is a single value, so a button is not
    // both disabled and pressed.
    if (Disabled(p)) fill = Hex(0xcfcfcf);
    if (p.Setting("style") == "outline") {
        c.Fill(RoundRect(0, 0, w, h, r), Pressed(p) ? Hex(0xfce4ec) : kWhite);
        c.Fill(Outline(RoundRect(0, 0, w, h, r), std::max(2.0, h * 0.05)), Disabled(p) ? Hex(0xbdbdbd) : fill);
        return;
    }
    // The pressed face starts one lip lower and has no darker edge under it, so the button looks
    // pushed in; the rows above it are left unpainted.
    if (Pressed(p)) {
        c.Fill(RoundRect(0, lip, w, h, r), Shade(fill, 0.8));
        return;
    }
    // The dark shape fills the full height and the face stops one lip short of it, so the dark
    // colour shows only as an edge along the bottom.
    c.Fill(RoundRect(0, 0, w, h, r), Shade(fill, 0.78));
    c.Fill(RoundRect(0, 0, w, h - lip, r), fill);
    c.Fill(RoundRect(r * 0.6, lip, w - r * 0.6, lip + std::max(2.0, h * 0.06), 2), Shade(fill, 1.3));
}

void DrawFrame(Canvas& c, const ListedPicture& p, bool titled) {
    double w = p.width, h = p.height, r = std::min(28.0, std::min(w, h) * 0.12);
    Rgba edge = ColourSetting(p, "colour", Hex(0xf8bbd0));
    double border = std::max(2.0, std::round(std::min(w, h) * 0.006));
    c.Fill(RoundRect(0, 0, w, h, r), kWhite);
    // The title strip is a rounded rectangle made r too tall, with everything below row 100 cut
    // off: the top corners stay round and the lower edge is straight. The cut reaches one pixel
    // past the sides so that no sliver is left there. PlaceText keeps the title above the same
    // row.
    if (titled) c.Fill(Minus(RoundRect(0, 0, w, std::min(h, 100.0) + r, r), RoundRect(-1, std::min(h, 100.0), w + 1, h + 1, 0)), Hex(0xfce4ec));
    c.Fill(Outline(RoundRect(0, 0, w, h, r), border * 2), edge);
}

void DrawCheck(Canvas& c, const ListedPicture& p) {
    // The box is a square of the shorter side at the top left; in a picture that is not square the
    // rest is left undrawn.
    double s = std::min(p.width, p.height), r = s * 0.22, b = std::max(2.0, std::round(s * 0.07));
    bool on = p.Setting("state") == "checked";
    c.Fill(RoundRect(0, 0, s, s, r), on ? kPink : kWhite);
    c.Fill(Outline(RoundRect(0, 0, s, s, r), b), on ? Shade(kPink, 0.8) : Hex(0xf48fb1));
    if (on) {
        double t = s * 0.07;
        // The two strokes of the tick share the point (0.43, 0.7), so they join without a gap.
        c.Fill(Capsule({s * 0.26, s * 0.52}, {s * 0.43, s * 0.7}, t), kWhite);
        c.Fill(Capsule({s * 0.43, s * 0.7}, {s * 0.75, s * 0.3}, t), kWhite);
    }
}

void DrawInput(Canvas& c, const ListedPicture& p, const std::optional<PlacedText>& text) {
    double w = p.width, h = p.height, r = std::min(18.0, h * 0.3);
    c.Fill(RoundRect(0, 0, w, h, r), kWhite);
    c.Fill(Outline(RoundRect(0, 0, w, h, r), std::max(2.0, h * 0.04)), Disabled(p) ? Hex(0xbdbdbd) : Hex(0xf48fb1));
    // The caret stands 6 pixels after the first line of the words. With no words it stands at h *
    // 0.3, the left edge PlaceText uses for an input's box.
    double x = text && !text->layout.lines.empty() ? text->layout.lines[0].x + text->layout.lines[0].width + 6 : h * 0.3;
    c.Fill(RoundRect(x, h * 0.25, x + std::max(2.0, h * 0.03), h * 0.75, 1), kPink);
}

void DrawTab(Canvas& c, const ListedPicture& p) {
    double w = p.width, h = p.height, r = std::min(20.0, h * 0.35);
    bool on = p.Setting("state") == "selected";
    Rgba fill = ColourSetting(p, "colour", kPink);
    // The shape runs r past the bottom of the picture, which puts its lower corners out of sight
    // and leaves the tab's foot square.
    c.Fill(RoundRect(0, 0, w, h + r, r), on ? fill : Hex(0xfce4ec));
    if (!on) c.Fill(Outline(RoundRect(0, 0, w, h + r, r), 2), Hex(0xf8bbd0));
}

// A figure or one clothing piece drawn in the frame all figures share, so the pieces of a
// figure put together in its template read as one person: every person of one height, a
// whole figure (or its bare body, piece=body) as tall as its picture allows, a piece at the
// figure's scale (1100 high) with its middle at the picture's middle, where the template puts
// the piece's slot. A face in the frame is the head with its fringe, centred; a set look
// comes with the hair behind the head, as it has no hair piece of its own.
void DrawInFigureFrame(Canvas& c, const ListedPicture& p) {
    Person who = PersonNamed(p.Setting("who", "girl"));
    who.height = kFrameHeight;
    const Emotion e = EmotionNamed(p.Setting("emotion"));
    const double w = p.width, h = p.height;
    const Part part = p.kind == PictureKind::Face ? Part::Head : PartNamed(p.Setting("piece"));
    if (p.kind == PictureKind::Figure) {
        // The feet stand at 98.5% of the picture's height. Here the scale follows the picture,
        // while the pieces below use the fixed 1100 frame whatever their own size.
        DrawPerson(c, who, OutfitOf(p), e, w / 2, h * 0.985, h * 0.95, part);
        return;
    }
    // The piece's middle on the person, in thousandths of the person's height from the top.
    const struct {
        Part part;
        double middle;
    } middles[] = {{Part::Hair, 80}, {Part::Top, 370}, {Part::Bottom, 680}, {Part::Set, 460}, {Part::Arm, 420},
                   {Part::Acc, 110}, {Part::Head, 92}};
    // Parts missing from the table, such as the bare body, are centred on the person's middle.
    double middle = 500;
    for (auto& m : middles)
        if (m.part == part) middle = m.middle;
    // The same share of the height as the whole figure gets above; with a figure picture 1100 high
    // the two scales agree and the pieces line up.
    const double tall = kFrameFigure * 0.95;
    const double unit = tall * kFrameHeight / 1000;
    // Puts the feet as far below the picture's centre as they are below the piece's middle. For a
    // top, 630 thousandths at 0.993 pixels each is 625 pixels, so the feet usually lie outside the
    // picture and only the piece is in view.
    const double feet = h / 2 + (1000 - middle) * unit;
    // The back hair has to go first, so that the dress drawn next lies over it.
    if (part == Part::Set) DrawPerson(c, who, OutfitOf(p), e, w / 2, feet, tall, Part::HairBack);
    DrawPerson(c, who, OutfitOf(p), e, w / 2, feet, tall, part);
}

void DrawIcon(Canvas& c, const ListedPicture& p) {
    // DrawPicture rounds the icon's title band with this same 0.18, so change both together.
    double w = p.width, h = p.height, r = std::min(w, h) * 0.18;
    auto people = Split(p.Setting("who", "girl"));
    // A setting made only of commas splits into no names, and then the heroine is used.
    Person who = PersonNamed(people.empty() ? "girl" : people[0]);
    // Everything is painted on a square-cornered tile first, and the rounded corners are cut once
    // at the end for all the cases.
    Canvas tile(p.width, p.height);
    // A thing with nobody named is the thing in its scene, not the heroine's bust.
    const bool thingAlone = p.Setting("who").empty() && !p.Setting("thing").empty();
    Part part = PartNamed(p.Setting("piece"));
    // A pair (a couple's or an ending's icon) stands side by side on the second one's colour.
    const bool pair = part == Part::Whole && people.size() > 1;
    const Person ground = pair ? PersonNamed(people[1]) : who;
    tile.Gradient(0, p.height, Shade(ground.theme, 1.7), Shade(ground.theme, 1.35));
    if (thingAlone) {
        Compose(tile, p, 0, 0, p.width, p.height, h);
    } else if (pair) {
        const Emotion e = EmotionNamed(p.Setting("emotion", "smile"));
        // The second person is drawn later, slightly larger and higher, so that one is in front
        // where the two meet.
        DrawBust(tile, who, OutfitOf(p), e, w * 0.3, h * 0.42, std::min(w, h) * 0.16);
        DrawBust(tile, ground, OutfitOf(p), e, w * 0.7, h * 0.4, std::min(w, h) * 0.17);
    } else if (part == Part::Whole) {
        DrawBust(tile, who, OutfitOf(p), EmotionNamed(p.Setting("emotion", "smile")), w / 2, h * 0.4, std::min(w, h) * 0.22);
    } else {
        // The piece's middle on the figure, in thousandths of its height, and how much to enlarge.
        struct Fit {
            Part part;
            double middle, zoom;
        } fits[] = {{Part::Hair, 80, 3.6},  {Part::Top, 350, 2.2}, {Part::Bottom, 600, 1.9},
                    {Part::Set, 460, 1.5},  {Part::Arm, 420, 2.0}, {Part::Acc, 110, 2.7}};
        // A boy's accessory is shown on him, as he wears it: his hair under it, and a bracelet
        // on his arm rather than by his head.
        const Outfit outfit = OutfitOf(p);
        const bool onHim = part == Part::Acc && !who.female && !p.Setting("wear").empty();
        // Only the framing changes to the arm; `part` stays the accessory, and that is what the
        // last DrawPerson call draws.
        const Part framed = onHim && outfit.acc == Accessory::Bracelet ? Part::Arm : part;
        for (auto& f : fits)
            if (f.part == framed) {
                // Dividing by the person's height cancels it out, so short and tall people fill
                // the icon alike. A top in a 200 pixel icon is taken from a figure 440 pixels
                // high.
                double tall = std::min(w, h) * f.zoom / who.height;
                bool titled = !p.text.empty() || !p.textKey.empty();
                // With a title the piece is centred in the space above the band: at 200 high that
                // is row 76 instead of 100.
                double middleY = titled ? (h - BandHeight(p)) / 2 : h / 2;
                // The same sum as in DrawInFigureFrame: for that 440 pixel figure a top's middle
                // is 650 thousandths above the feet, so they go 286 pixels below the centre.
                double feet = middleY + (1000 - f.middle) * tall * who.height / 1000;
                if (onHim && framed == Part::Arm) {
                    DrawPerson(tile, who, outfit, Emotion::Calm, w / 2, feet, tall, Part::Whole);
                } else if (onHim) {
                    // Back hair, then head, then the accessory from the call below: each covers
                    // the one before it, so the accessory ends up on top.
                    DrawPerson(tile, who, outfit, Emotion::Calm, w / 2, feet, tall, Part::HairBack);
                    DrawPerson(tile, who, outfit, Emotion::Calm, w / 2, feet, tall, Part::Head);
                } else if (part == Part::Hair || part == Part::Acc) {
                    DrawBareHead(tile, who, HeadOf(who, w / 2, feet, tall));
                }
                DrawPerson(tile, who, outfit, Emotion::Calm, w / 2, feet, tall, part);
            }
    }
    Shape clip = RoundRect(0, 0, w, h, r);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // The distance is negative inside the shape, so the cover goes from 1 at half a pixel
            // inside, through one half on the edge, to 0 at half a pixel outside. That smooths the
            // corners. The added 0.5 measures from the pixel's centre.
            double cover = std::clamp(0.5 - clip.distance(x + 0.5, y + 0.5), 0.0, 1.0);
            const uint8_t* q = tile.image().At(x, y);
            c.Blend(x, y, {q[0], q[1], q[2], q[3]}, cover);
        }
    c.Fill(Outline(clip, std::max(2.0, std::min(w, h) * 0.025)), kWhite);
}
// A four-pointed sparkle.
Shape Sparkle(double x, double y, double r) {
    return Polygon({{x, y - r}, {x + r * 0.22, y - r * 0.22}, {x + r, y}, {x + r * 0.22, y + r * 0.22},
                    {x, y + r}, {x - r * 0.22, y + r * 0.22}, {x - r, y}, {x - r * 0.22, y - r * 0.22}});
}

// Two circles and a triangle make the heart, reaching about s to each side of cx. They overlap and
// are filled one by one.
void FillHeart(Canvas& c, double cx, double cy, double s, Rgba colour) {
    c.Fill(Circle(cx - s * 0.5, cy - s * 0.25, s * 0.56), colour);
    c.Fill(Circle(cx + s * 0.5, cy - s * 0.25, s * 0.56), colour);
    c.Fill(Polygon({{cx - s * 1.03, cy - s * 0.08}, {cx + s * 1.03, cy - s * 0.08}, {cx, cy + s * 1.05}}), colour);
}

// The title: a big soft heart behind the words, small hearts and sparkles around them, and a
// ribbon under them.
void DrawLogo(Canvas& c, const ListedPicture& p) {
    const double w = p.width, h = p.height;
    FillHeart(c, w / 2, h * 0.4, h * 0.36, Hex(0xf8bbd0));
    FillHeart(c, w / 2, h * 0.4, h * 0.26, Hex(0xfce4ec));
    FillHeart(c, w * 0.14, h * 0.2, h * 0.07, kPink);
    FillHeart(c, w * 0.87, h * 0.76, h * 0.06, Hex(0xf48fb1));
    for (auto [x, y, r] : {std::tuple{0.08, 0.62, 0.06}, {0.9, 0.16, 0.08}, {0.78, 0.05, 0.04}, {0.24, 0.86, 0.045}})
        c.Fill(Sparkle(w * x, h * y, h * r), Hex(0xffc107));
    // The ribbon: a band with folded tails.
    const double top = h * 0.76, bottom = h * 0.9, l = w * 0.22, r = w * 0.78;
    // One pass per side, with s mirroring the shape. The middle point of the outer edge is pulled
    // back by 0.03 w to make the notch, and the tail hangs 0.03 h lower than the band so that it
    // seems to fold behind it.
    for (int s : {-1, 1}) {
        double x = s < 0 ? l : r, out = x + s * w * 0.08;
        c.Fill(Polygon({{x, top + h * 0.03}, {out, top + h * 0.03}, {out - s * w * 0.03, (top + bottom) / 2 + h * 0.03},
                        {out, bottom + h * 0.03}, {x, bottom + h * 0.03}}),
               Shade(kPink, 0.8));
    }
    c.Fill(RoundRect(l, top, r, bottom, 4), kPink);
    for (int i = 0; i < 3; ++i) FillHeart(c, w * (0.42 + i * 0.08), (top + bottom) / 2 - h * 0.005, h * 0.028, kWhite);
}

// An egg, or the top or bottom half of its shell broken along a zigzag crack, with two
// light spots and a darker rim.
void DrawEgg(Canvas& c, const ListedPicture& p) {
    const double w = p.width, h = p.height;
    const std::string piece = p.Setting("piece", "whole");
    const Rgba fill = ColourSetting(p, "colour", kPink);
    Shape egg = Ellipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    Pt spots[2] = {{w * 0.36, h * 0.4}, {w * 0.62, h * 0.62}};
    if (piece == "top" || piece == "bottom") {
        const bool top = piece == "top";
        // A half shell is an ellipse of nearly double height centred on the picture's open edge,
        // so only the wanted half falls inside the picture.
        egg = Ellipse(w / 2, top ? h : 0, w / 2 - 2, h - 2);
        // The crack: teeth along the open edge, cut away from the shell.
        std::vector<Pt> cut = {{-1, top ? h + 1 : -1}};
        const int teeth = 6;
        // Thirteen points make six teeth. At a height of 100 the top half's crack swings between
        // rows 96 and 78, and the bottom half mirrors it between 4 and 22.
        for (int i = 0; i <= teeth * 2; ++i) {
            const double y = (i % 2 == 0) ? 0.96 : 0.78;
            cut.push_back({w * i / (teeth * 2.0), top ? h * y : h * (1 - y)});
        }
        // Closes the cut outside the picture, past both corners, so that nothing of the shell
        // remains beyond the crack.
        cut.push_back({w + 1, top ? h + 1 : -1});
        egg = Minus(egg, Polygon(cut));
        spots[0] = {w * 0.36, top ? h * 0.5 : h * 0.45};
        spots[1] = {w * 0.64, top ? h * 0.32 : h * 0.62};
    }
    c.Fill(egg, fill);
    for (const Pt& s : spots) c.Fill(Circle(s.x, s.y, std::min(w, h) * 0.09), Shade(fill, 1.6));
    // The rim is taken from the shape after the cut, so it follows the crack too.
    c.Fill(Outline(egg, std::max(2.0, std::min(w, h) * 0.03)), Shade(fill, 0.7));
}
}  // namespace

// Gives nothing when there are no words or the kind carries none. A layout that does not fit is
// still returned, so a caller must look at `layout.fits` before drawing it.
std::optional<PlacedText> PlaceText(const ListedPicture& p, const std::string& words) {
    if (words.empty()) return std::nullopt;
    PlacedText t;
    t.language = LanguageOfName(p.name);
    double w = p.width, h = p.height;
    TextStyle& s = t.style;
    // Low pictures may go below kSmallestText, down to half their height but not under 8: one 20
    // high allows 10 where that is the smaller. Kinds with a title band set their own limit below.
    s.minSize = std::min(kSmallestText, std::max(8, static_cast<int>(h * 0.5)));
    switch (p.kind) {
        case PictureKind::Logo:
            s.bold = true;
            s.ink = kDeepPink;
            s.outline = std::max(2, static_cast<int>(h / 50));
            s.maxSize = static_cast<int>(h * 0.4);
            s.lineSpacing = 1.05;
            t.box = Inset(w * 0.04, h * 0.08, w * 0.96, h * 0.72);
            break;
        case PictureKind::Text: {
            // A style that is not title, body or label is treated as a caption.
            std::string style = p.Setting("style", "caption");
            double pad = std::round(std::min(w, h) * 0.04);
            t.box = Inset(pad, pad, w - pad, h - pad);
            s.ink = ColourSetting(p, "ink", kInk);
            if (style == "title") {
                s.bold = true;
                s.ink = ColourSetting(p, "ink", kDeepPink);
                s.outline = std::max(2, static_cast<int>(h / 60));
                s.maxSize = static_cast<int>(h * 0.42);
                s.lineSpacing = 1.05;
            } else if (style == "body") {
                s.align = Align::Left;
                s.maxSize = std::atoi(p.Setting("size", "30").c_str());
                s.headingInk = p.Setting("heading") == "yes" ? kDeepPink : Hex(0, 0);
            } else if (style == "label") {
                s.bold = true;
                s.ink = ColourSetting(p, "ink", kWhite);
                s.maxSize = static_cast<int>(h * 0.55);
            } else {
                s.maxSize = std::min(40, static_cast<int>(h * 0.6));
            }
            break;
        }
        case PictureKind::Button:
        case PictureKind::Tab: {
            bool outline = p.Setting("style") == "outline";
            s.bold = true;
            // Disabled comes first, so a grey button keeps grey words in either style; an outlined
            // one takes the border's colour setting, as white would be lost on its white face.
            s.ink = Disabled(p) ? Hex(0x8a8a8a) : outline ? ColourSetting(p, "colour", kDeepPink) : kWhite;
            s.maxSize = static_cast<int>(h * 0.45);
            // Must match the lip in DrawButton. At a height of 80, pressing moves the top of the
            // box from 11.2 to 16.2 while its bottom stays at 68.8.
            double shift = Pressed(p) ? std::max(2.0, std::round(h * 0.06)) : 0;
            t.box = Inset(h * 0.3, h * 0.14 + shift, w - h * 0.3, h * 0.86 - (Pressed(p) ? 0 : shift));
            break;
        }
        case PictureKind::Frame:
            s.bold = true;
            s.ink = kDeepPink;
            s.maxSize = 36;
            t.box = Inset(30, 14, w - 30, std::min(h, 100.0) - 10);
            break;
        case PictureKind::Input:
            s.align = Align::Left;
            s.ink = Hex(0xa0a0a0);
            s.maxSize = static_cast<int>(h * 0.42);
            // The extra 10 pixels on the right leave room for the caret, which DrawInput sets 6
            // pixels after the words.
            t.box = Inset(h * 0.3, h * 0.15, w - h * 0.3 - 10, h * 0.85);
            break;
        case PictureKind::Illustration:
        case PictureKind::Album:
        case PictureKind::Cut:
        case PictureKind::Icon: {
            double band = BandHeight(p), m = p.kind == PictureKind::Album ? Matte(p) : 0;
            s.bold = true;
            s.ink = p.kind == PictureKind::Album ? kInk : kWhite;
            s.maxSize = static_cast<int>(band * 0.58);
            // Measured from the band, as the limit above, taken from the whole picture, could be
            // too large for it: a band of 24 allows 10.
            s.minSize = std::min(kSmallestText, std::max(9, static_cast<int>(band * 0.45)));
            // For an album the box is lifted by the white margin. One of 1000x800 has a margin of
            // 40 and a band of 120, so its title lies between rows 652 and 748.
            t.box = Inset(m + band * 0.3, h - band - m + band * 0.1, w - m - band * 0.3, h - m - band * 0.1);
            break;
        }
        default: return std::nullopt;
    }
    t.layout = LayOutText(words, t.language, s, t.box);
    return t;
}

std::optional<Image> DrawPicture(const ListedPicture& p, const std::string& words, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Image> {
        if (error) *error = p.name + ": " + why;
        return std::nullopt;
    };
    if (p.kind == PictureKind::Text && words.empty()) return fail("a text picture needs its text");
    if (p.kind == PictureKind::Thing && !KnownThing(p.Setting("thing"))) return fail("no thing named \"" + p.Setting("thing") + "\"");
    // From here on `text` also tells the cases below whether to draw a title band, so words given
    // to a kind that carries none have no effect.
    auto text = PlaceText(p, words);
    if (text && !text->layout.fits)
        return fail("the text does not fit " + std::to_string(text->box.width) + "x" + std::to_string(text->box.height) +
                    " at " + std::to_string(text->style.minSize) + " px");
    Canvas c(p.width, p.height);
    double w = p.width, h = p.height;
    switch (p.kind) {
        case PictureKind::Text: break;
        case PictureKind::Button: DrawButton(c, p); break;
        case PictureKind::Tab: DrawTab(c, p); break;
        case PictureKind::Frame: DrawFrame(c, p, text.has_value()); break;
        case PictureKind::Box:
            c.Fill(RoundRect(0, 0, w, h, std::min(24.0, std::min(w, h) * 0.25)), ColourSetting(p, "colour", kWhite));
            break;
        case PictureKind::CheckBox: DrawCheck(c, p); break;
        case PictureKind::Input: DrawInput(c, p, text); break;
        case PictureKind::Background:
            DrawScene(c, p.Setting("scene", "sky"), DayTimeNamed(p.Setting("time")), StableHash64(p.name), p.Setting("season"));
            DrawWeather(c, p.Setting("weather"), StableHash64(p.name));
            break;
        case PictureKind::Figure:
        case PictureKind::Look:
            if (p.Setting("frame") == "figure") {
                DrawInFigureFrame(c, p);
                break;
            }
            // Outside the shared frame only a look reads its piece setting; a figure is drawn
            // whole.
            DrawPerson(c, PersonNamed(p.Setting("who", "girl")), OutfitOf(p), EmotionNamed(p.Setting("emotion")), w / 2,
                       h * 0.985, h * 0.95, p.kind == PictureKind::Look ? PartNamed(p.Setting("piece")) : Part::Whole);
            break;
        case PictureKind::Face: {
            if (p.Setting("frame") == "figure") {
                DrawInFigureFrame(c, p);
                break;
            }
            Person who = PersonNamed(p.Setting("who", "girl"));
            double r = std::min(w, h) * 0.34;
            DrawBust(c, who, OutfitOf(p), EmotionNamed(p.Setting("emotion")), w / 2, h * 0.46, r);
            break;
        }
        case PictureKind::Illustration:
        case PictureKind::Cut: {
            // A whole-screen illustration keeps its bottom rows to the floor: the end picture
            // lays its buttons there.
            const double floor = text ? h - BandHeight(p) : p.kind == PictureKind::Illustration && p.height >= kScreenHeight ? h - kScreenButtonRows : h;
            Compose(c, p, 0, 0, p.width, p.height, floor);
            if (p.kind == PictureKind::Cut) c.Fill(Outline(RoundRect(0, 0, w, h, 0), std::max(3.0, std::round(std::min(w, h) * 0.012))), Hex(0x263238));
            // Must follow Compose, which paints the whole picture, and the band has to be there
            // before the words go on.
            if (text) c.Fill(RoundRect(0, h - BandHeight(p), w, h, 0), p.kind == PictureKind::Cut ? Hex(0x263238, 220) : Hex(0xc2185b, 215));
            break;
        }
        case PictureKind::Album: {
            double m = Matte(p), band = text ? BandHeight(p) : 0;
            c.Fill(RoundRect(0, 0, w, h, m), kWhite);
            // The title has its own space under the scene, so the people may use the scene's full
            // height as floor. A titled 1000x800 album leaves 800 - 80 - 120 = 600 rows.
            int innerH = static_cast<int>(h - 2 * m - band);
            Compose(c, p, static_cast<int>(m), static_cast<int>(m), static_cast<int>(w - 2 * m), innerH, innerH);
            c.Fill(Outline(RoundRect(0, 0, w, h, m), 2), Hex(0xe0d0d6));
            break;
        }
        case PictureKind::Egg: DrawEgg(c, p); break;
        case PictureKind::Logo: DrawLogo(c, p); break;
        case PictureKind::Thing: DrawThing(c, p.Setting("thing"), p.Setting("design"), p.Setting("tile") == "yes"); break;
        case PictureKind::Icon:
            DrawIcon(c, p);
            // Cutting away everything above the band leaves the foot of the icon's rounded shape,
            // so the band keeps to the corners.
            if (text) c.Fill(Minus(RoundRect(0, 0, w, h, std::min(w, h) * 0.18), RoundRect(-1, -1, w + 1, h - BandHeight(p), 0)), Hex(0xc2185b, 225));
            break;
    }
    if (text) DrawText(c, text->layout, text->language, text->style);
    return c.Take();
}

Image DrawAdPicture(const std::string& pictureName, const std::string& gameName, int width, int height) {
    const char* scenes[] = {"park", "street", "school", "rooftop", "room", "season", "sky"};
    const char* things[] = {"gift", "letter", "phone"};
    // Scene, thing and time of day all come from this hash, so a name gives the same choice each
    // time.
    const uint64_t hash = StableHash64(pictureName);
    ListedPicture p;
    p.name = pictureName;
    p.width = width;
    p.height = height;
    p.kind = PictureKind::Illustration;
    // Dividing by 7, the number of scenes, keeps the thing from being tied to the scene. A hash of
    // 23 gives 23 % 7 = 2, "school", and 3 % 3 = 0, "gift"; 23 % 3 is 2, so it is not night.
    p.settings = {{"scene", scenes[hash % std::size(scenes)]}, {"thing", things[(hash / 7) % std::size(things)]}};
    if (hash % 3 == 0) p.settings["time"] = "night";
    // Nothing comes back when the name does not fit, and that is the cue to try something shorter;
    // the reason is not needed, so no error string is passed.
    if (auto named = DrawPicture(p, gameName, nullptr)) return std::move(*named);
    // Too small a picture for the whole name (an icon): its initials.
    std::string initials;
    std::istringstream words(gameName);
    // "Sunny Day Cafe" becomes "SDC".
    for (std::string word; words >> word;) initials += word.substr(0, 1);
    if (auto marked = DrawPicture(p, initials, nullptr)) return std::move(*marked);
    // Without words there is no layout that could fail to fit, so this last try yields the bare
    // scene.
    auto plain = DrawPicture(p, "", nullptr);
    return plain ? std::move(*plain) : Image(width, height);
}

}  // namespace hl::tools
