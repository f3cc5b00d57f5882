// Cast: the people's table and the shapes of a standing person.
#include "tools/bundlebuilder/Cast.h"

#include <cmath>

#include "engine/bundles/Checksum.h"

namespace hl::tools {

namespace {
// The order matters: PersonNamed builds people who are not listed from the skins of the first
// three rows and the hair and theme colours of the first seven. Moving rows changes how those
// people look.
const Person kCast[] = {
    {"girl", true, Hex(0xfbe0cc), Hex(0x7b4a2a), Hex(0xf06292), Hair::Long, 0.93},
    {"b1", false, Hex(0xf6d6bd), Hex(0x2a2a33), Hex(0x42a5f5), Hair::SidePart, 1.0},
    {"b2", false, Hex(0xf3cfb0), Hex(0xe3b341), Hex(0xffa726), Hair::Spiky, 0.98},
    {"b3", false, Hex(0xe8bb98), Hex(0x6b4430), Hex(0x66bb6a), Hair::Curly, 0.97},
    {"b4", false, Hex(0xf8dcc8), Hex(0xb7c3cc), Hex(0x7e57c2), Hair::Slick, 1.0},
    {"b5", false, Hex(0xd9a47f), Hex(0x9c3b22), Hex(0x26a69a), Hair::Tail, 0.99},
    {"b6", false, Hex(0xf1cdb2), Hex(0x1f3a5a), Hex(0x5c6bc0), Hair::Buzz, 1.0},
    {"npc1", true, Hex(0xf0d0b8), Hex(0x9e9e9e), Hex(0x8d6e63), Hair::Bun, 0.9},
    {"npc2", true, Hex(0xf7dac6), Hex(0x3e2723), Hex(0xab47bc), Hair::Bob, 0.9},
    {"npc3", false, Hex(0xe3b08c), Hex(0x4e342e), Hex(0x78909c), Hair::Buzz, 0.95},
};

// A colour of the person's clothes for a look: the theme, its neighbours, a dark and a light.
Rgba LookColour(const Person& p, int look, int slot) {
    const Rgba light = Hex(0xf5f5f5), dark = Hex(0x37474f), cream = Hex(0xf3e5c8);
    Rgba theme = p.theme;
    // Slot 0 is the main colour and slot 1 the second, one step further in a cycle of four. Look 1
    // gives the theme with its light shade, look 2 the light shade with dark, and look 5 repeats
    // look 1.
    switch ((look - 1 + slot) % 4) {
        case 0: return theme;
        case 1: return Shade(theme, 1.55);
        case 2: return slot ? dark : Shade(theme, 0.7);
        default: return slot ? cream : light;
    }
}

// Maps figure coordinates to canvas pixels: dx from the middle line, dy down from the crown, with
// the feet near 1000. With cx 200, top 100 and u 0.5, P(40, 520) is (220, 360). Sizes passed
// beside such points must be multiplied by u as well.
struct Body {
    double cx, top, u;  // u: a thousandth of the person's height
    double X(double dx) const { return cx + dx * u; }
    double Y(double dy) const { return top + dy * u; }
    Pt P(double dx, double dy) const { return {X(dx), Y(dy)}; }
};

// Draws only the features, with every offset a share of the head radius r, so the same face works
// for a full figure and a bust. The skin must already be painted, and the front hair comes after
// it.
void DrawFace(Canvas& c, const Person& p, Emotion e, double cx, double cy, double r) {
    Rgba ink = Hex(0x3b2a24), blush = Hex(0xf48fb1, 150), lip = Hex(0xc2185b);
    double ey = cy + 0.12 * r, ex = 0.36 * r, er = 0.085 * r;
    (void)p;
    for (int side : {-1, 1}) {
        double x = cx + side * ex;
        switch (e) {
            case Emotion::Smile:  // closed, happy eyes
                // Taking away the same circle a little lower leaves the upper crescent, an arch
                // that reads as a closed eye.
                c.Fill(Minus(Circle(x, ey + 0.03 * r, er * 1.5), Circle(x, ey + 0.1 * r, er * 1.5)), ink);
                break;
            case Emotion::Surprised: c.Fill(Ellipse(x, ey, er * 1.25, er * 1.6), ink); break;
            default: c.Fill(Ellipse(x, ey, er, er * 1.3), ink); break;
        }
        if (e == Emotion::Sad || e == Emotion::Angry) {
            // The brow's inner end is the one nearer the nose, and y grows downwards. Angry lowers
            // it by 0.12 r and raises the outer end as much; sad does the reverse by 0.08 r.
            double inner = e == Emotion::Angry ? 0.12 : -0.08, outer = -inner;
            c.Fill(Capsule({x - side * 0.15 * r, ey - 0.22 * r + inner * r}, {x + side * 0.15 * r, ey - 0.22 * r + outer * r},
                           0.025 * r),
                   ink);
        }
        if (e == Emotion::Shy || p.female) c.Fill(Ellipse(x + side * 0.1 * r, ey + 0.22 * r, 0.14 * r, 0.07 * r), blush);
    }
    double my = cy + 0.48 * r, mw = 0.2 * r;
    switch (e) {
        case Emotion::Smile:
            // Here the circle taken away is the higher one, so the lower crescent stays and the
            // mouth curves up. Sad removes a lower circle and gets the opposite curve.
            c.Fill(Minus(Circle(cx, my - 0.12 * r, mw), Circle(cx, my - 0.2 * r, mw)), lip);
            break;
        case Emotion::Sad: c.Fill(Minus(Circle(cx, my + 0.12 * r, 0.14 * r), Circle(cx, my + 0.18 * r, 0.14 * r)), ink); break;
        case Emotion::Angry: c.Fill(Capsule({cx - 0.12 * r, my}, {cx + 0.12 * r, my}, 0.025 * r), ink); break;
        case Emotion::Surprised: c.Fill(Outline(Ellipse(cx, my, 0.08 * r, 0.1 * r), 0.035 * r), ink); break;
        // Calm and Shy share this smaller smile; Shy differs by its blush.
        default: c.Fill(Minus(Circle(cx, my - 0.1 * r, 0.12 * r), Circle(cx, my - 0.15 * r, 0.12 * r)), lip); break;
    }
}

// Hair behind the head (long hair, tails, buns); as a layer of its own it leaves the head clear.
void DrawHairBack(Canvas& c, const Person& p, double cx, double cy, double r, bool layer = false) {
    auto fill = [&](Shape s) { c.Fill(layer ? Minus(std::move(s), Circle(cx, cy, r)) : std::move(s), p.hair); };
    switch (p.style) {
        case Hair::Long: fill(RoundRect(cx - 1.1 * r, cy - 0.7 * r, cx + 1.1 * r, cy + 2.0 * r, 0.9 * r)); break;
        case Hair::Bob: fill(RoundRect(cx - 1.15 * r, cy - 0.9 * r, cx + 1.15 * r, cy + 0.95 * r, 0.8 * r)); break;
        case Hair::Tail: fill(Capsule({cx + 0.6 * r, cy - 0.2 * r}, {cx + 1.05 * r, cy + 1.0 * r}, 0.2 * r)); break;
        case Hair::Bun: fill(Circle(cx, cy - 1.05 * r, 0.42 * r)); break;
        default: break;
    }
}

// The hair over the head: a cap open where the face is, shaped by the style.
void DrawHairFront(Canvas& c, const Person& p, double cx, double cy, double r) {
    // The opening cut from the cap. `fringe` is how far above the head's centre it starts, so a
    // smaller value brings the hair lower on the forehead. It runs to 2 r below, past the cap's
    // end, so no hair closes under the chin.
    auto face = [&](double fringe, double width) {
        return RoundRect(cx - width * r, cy - fringe * r, cx + width * r, cy + 2 * r, 0.45 * r);
    };
    Rgba hair = p.hair;
    switch (p.style) {
        case Hair::Long:
        case Hair::Bob: c.Fill(Minus(Circle(cx, cy - 0.08 * r, 1.1 * r), face(0.22, 0.84)), hair); break;
        case Hair::SidePart:
            c.Fill(Minus(Circle(cx, cy - 0.1 * r, 1.08 * r), face(0.3, 0.9)), hair);
            c.Fill(Ellipse(cx - 0.35 * r, cy - 0.42 * r, 0.62 * r, 0.3 * r), hair);
            break;
        case Hair::Spiky: {
            c.Fill(Minus(Circle(cx, cy - 0.1 * r, 1.06 * r), face(0.32, 0.9)), hair);
            std::vector<Pt> spikes;
            // Nine points run over the upper half circle from left to right. Odd ones reach out to
            // 1.42 r and even ones fall back to 0.9 r, which makes four spikes. The closing edge
            // lies level at 0.15 r above the centre and forms the fringe.
            for (int i = 0; i <= 8; ++i) {
                double a = M_PI * (1.0 + i / 8.0), rr = (i % 2 ? 1.42 : 0.9) * r;
                spikes.push_back({cx + std::cos(a) * rr, cy - 0.15 * r + std::sin(a) * rr});
            }
            c.Fill(Polygon(spikes), hair);
            break;
        }
        case Hair::Curly:
            c.Fill(Minus(Circle(cx, cy - 0.1 * r, 1.08 * r), face(0.3, 0.88)), hair);
            // Seven curls from 1.05 to 1.95 pi, evenly spaced along the top of the head from side
            // to side.
            for (int i = 0; i < 7; ++i) {
                double a = M_PI * (1.05 + i * 0.15);
                c.Fill(Circle(cx + std::cos(a) * r, cy - 0.1 * r + std::sin(a) * r, 0.3 * r), hair);
            }
            break;
        case Hair::Slick:
            c.Fill(Minus(Circle(cx, cy - 0.12 * r, 1.06 * r), face(0.45, 0.92)), hair);
            c.Fill(Ellipse(cx + 0.2 * r, cy - 0.78 * r, 0.8 * r, 0.32 * r), hair);
            break;
        case Hair::Tail:
            c.Fill(Minus(Circle(cx, cy - 0.1 * r, 1.07 * r), face(0.3, 0.9)), hair);
            c.Fill(Ellipse(cx + 0.25 * r, cy - 0.5 * r, 0.6 * r, 0.25 * r), hair);
            break;
        case Hair::Buzz: c.Fill(Minus(Circle(cx, cy - 0.06 * r, 1.04 * r), face(0.5, 0.95)), hair); break;
        case Hair::Bun: c.Fill(Minus(Circle(cx, cy - 0.08 * r, 1.06 * r), face(0.4, 0.9)), hair); break;
    }
}

// The head over the body; the hair behind it is drawn first, before the body.
void DrawHead(Canvas& c, const Person& p, Emotion e, double cx, double cy, double r) {
    // The order is skin, ears, face, then hair, so the fringe lies over the brows and the cap over
    // the tops of the ears.
    c.Fill(Circle(cx, cy, r), p.skin);
    for (int side : {-1, 1}) c.Fill(Ellipse(cx + side * 0.98 * r, cy + 0.1 * r, 0.14 * r, 0.2 * r), p.skin);
    DrawFace(c, p, e, cx, cy, r);
    DrawHairFront(c, p, cx, cy, r);
}

// The heroine's ribbon, tied in her hair on the picture's right.
void DrawHairRibbon(Canvas& c, const Person& p, const Outfit& o, const Body& b) {
    // One look further than the top's colour, so the bow does not vanish against the clothes. The
    // two triangles meet at the knot (30, 15), which is drawn last to cover their tips.
    Rgba acc = LookColour(p, o.look + 1, 0);
    c.Fill(Polygon({b.P(30, 15), b.P(95, -20), b.P(95, 50)}), acc);
    c.Fill(Polygon({b.P(30, 15), b.P(-35, -20), b.P(-35, 50)}), acc);
    c.Fill(Circle(b.X(30), b.Y(15), 14 * b.u), Shade(acc, 0.75));
}

// One accessory where it is worn on the body: at the neck, on the chest, on the head, over the
// eyes, at the wrist or the ear. `sh` is half the shoulders.
void DrawAccessory(Canvas& c, const Person& p, const Outfit& o, const Body& b, double sh) {
    // Bright colours with a dark rim, so an accessory shows on clothes of any colour.
    const Rgba palette[] = {Hex(0xe53935), Hex(0xfdd835), Hex(0x1e88e5), Hex(0xff7043), Hex(0xec407a), Hex(0x26c6da), Hex(0x8bc34a)};
    // The first colour from the look's place on that stands apart from the clothes' theme.
    Rgba colour = palette[static_cast<size_t>(o.look) % 7];
    // Compares squared RGB distances, so the gap must be over 120. For look 2 and the theme
    // 0x42a5f5, the blue 0x1e88e5 is too near (2393 against 14400) and the orange 0xff7043 after
    // it is taken. If none passes, the look's own place stands.
    for (size_t i = 0; i < 7; ++i) {
        const Rgba c2 = palette[(static_cast<size_t>(o.look) + i) % 7];
        const int dr = c2.r - p.theme.r, dg = c2.g - p.theme.g, db = c2.b - p.theme.b;
        if (dr * dr + dg * dg + db * db > 120 * 120) {
            colour = c2;
            break;
        }
    }
    const Rgba gold = Hex(0xffc107), dark = Hex(0x263238);
    // Fills the piece, then darkens a rim just inside its edge, so the rim adds nothing to its
    // size.
    auto wear = [&](Shape s, Rgba fill) {
        c.Fill(s, fill);
        c.Fill(Outline(std::move(s), 1.5 * b.u), Shade(fill, 0.45));
    };
    // The same head radius and centre as in DrawPerson and HeadOf. Change them together, or caps,
    // glasses and earrings leave the head.
    const double hr = (p.female ? 80 : 76), headY = 92;  // in thousandths, like the body
    switch (o.acc) {
        case Accessory::Necklace:
            // The box hides the ring above 200, so the chain seems to pass behind the neck.
            c.Fill(Minus(Outline(Ellipse(b.X(0), b.Y(210), 46 * b.u, 52 * b.u), 4 * b.u),
                         RoundRect(b.X(-60), b.Y(140), b.X(60), b.Y(200), 0)),
                   gold);
            wear(Polygon({b.P(0, 250), b.P(14, 268), b.P(0, 290), b.P(-14, 268)}), colour);
            break;
        case Accessory::Tie:
            wear(Polygon({b.P(-16, 205), b.P(16, 205), b.P(10, 228), b.P(-10, 228)}), Shade(colour, 0.7));
            wear(Polygon({b.P(-10, 226), b.P(10, 226), b.P(24, 380), b.P(0, 405), b.P(-24, 380)}), colour);
            break;
        case Accessory::Scarf:
            wear(RoundRect(b.X(-62), b.Y(178), b.X(62), b.Y(232), 24 * b.u), colour);
            wear(RoundRect(b.X(18), b.Y(205), b.X(56), b.Y(330), 12 * b.u), Shade(colour, 0.8));
            for (int i = 0; i < 3; ++i)
                c.Fill(RoundRect(b.X(18), b.Y(250 + i * 25), b.X(56), b.Y(258 + i * 25), 3 * b.u), Shade(colour, 1.3));
            break;
        case Accessory::Cap: {
            const double top = headY - 1.12 * hr;
            // The dome is an ellipse cut level at 0.4 hr above the head's centre. The box taken
            // away is far larger than the ellipse's lower part, so none of it is left over the
            // face.
            wear(Minus(Ellipse(b.X(0), b.Y(headY - 0.35 * hr), 1.12 * hr * b.u, 0.85 * hr * b.u),
                       RoundRect(b.X(-200), b.Y(headY - 0.4 * hr), b.X(200), b.Y(headY + 200), 0)),
                 colour);
            wear(Ellipse(b.X(-0.55 * hr), b.Y(headY - 0.42 * hr), 0.95 * hr * b.u, 0.14 * hr * b.u), Shade(colour, 0.7));
            wear(Circle(b.X(0), b.Y(top + 0.2 * hr), 0.1 * hr * b.u), Shade(colour, 0.7));
            break;
        }
        case Accessory::Glasses: {
            // 0.12 and 0.36 are the eye offsets in DrawFace, so the lenses sit around the eyes.
            // The bridge fills the gap of 0.1 hr on each side of the middle, and the side bars end
            // at the ears.
            const double y = headY + 0.12 * hr, x = 0.36 * hr, r = 0.26 * hr;
            for (int s : {-1, 1}) c.Fill(Outline(Circle(b.X(s * x), b.Y(y), r * b.u), 4 * b.u), dark);
            c.Fill(Capsule(b.P(-x + r, y - 0.05 * hr), b.P(x - r, y - 0.05 * hr), 2.5 * b.u), dark);
            for (int s : {-1, 1}) c.Fill(Capsule(b.P(s * (x + r), y - 0.05 * hr), b.P(s * 0.98 * hr, y - 0.1 * hr), 2.5 * b.u), dark);
            break;
        }
        case Accessory::Bracelet: {
            // DrawPerson ends the arm at sh + 28, so this follows the wider shoulders of a boy.
            const double x = -(sh + 27);  // on the wrist of the arm on the picture's left
            wear(RoundRect(b.X(x) - 30 * b.u, b.Y(470), b.X(x) + 30 * b.u, b.Y(492), 9 * b.u), colour);
            for (int i = -1; i <= 1; ++i) wear(Circle(b.X(x + i * 16), b.Y(481), 5 * b.u), gold);
            break;
        }
        case Accessory::Earring:
            for (int s : {-1, 1}) {
                // The hook starts at 0.3 hr, the lower end of the ears DrawHead paints.
                wear(Capsule(b.P(s * 0.98 * hr, headY + 0.3 * hr), b.P(s * 0.98 * hr, headY + 0.45 * hr), 2 * b.u), gold);
                wear(Circle(b.X(s * 0.98 * hr), b.Y(headY + 0.55 * hr), 10 * b.u), colour);
            }
            break;
        case Accessory::HeartPin: {
            std::vector<Pt> heart;
            for (int i = 0; i < 48; ++i) {
                // Points of a closed heart curve whose y grows upwards, hence the minus when it is
                // placed. 1.5 scales it to the chest, centred at the same spot as the star pin.
                const double t = 2 * M_PI * i / 48, x = 16 * std::pow(std::sin(t), 3),
                             y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                heart.push_back(b.P(-42 + 1.5 * x, 290 - 1.5 * y));
            }
            wear(Polygon(heart), Hex(0xe53950));
            break;
        }
        case Accessory::StarPin: {
            std::vector<Pt> star;
            for (int i = 0; i < 10; ++i) {
                // Ten corners alternate between radius 26 and 11; starting at -pi/2 puts a tip at
                // the top.
                const double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2 ? 11 : 26);
                star.push_back(b.P(-42 + std::cos(a) * rr, 290 + std::sin(a) * rr));
            }
            wear(Polygon(star), gold);
            break;
        }
        case Accessory::Ribbon: DrawHairRibbon(c, p, o, b); break;
        case Accessory::Flower: {
            // Tucked in over the ear on the picture's left.
            const Pt at = b.P(-0.78 * hr, headY - 0.45 * hr);
            for (int i = 0; i < 5; ++i) {
                const double a = -M_PI / 2 + i * 2 * M_PI / 5;
                wear(Circle(at.x + std::cos(a) * 15 * b.u, at.y + std::sin(a) * 15 * b.u, 11 * b.u), colour);
            }
            wear(Circle(at.x, at.y, 8 * b.u), Hex(0xfff8e1));
            break;
        }
        // DrawPerson draws this pair itself and does not call here for it.
        case Accessory::RibbonAndNecklace: break;
    }
}

// Little white stars over the inside of a piece of clothing, in rows, clear of its edges.
void SprinkleStars(Canvas& c, const Shape& cloth, const Body& b) {
    // Spacing and size follow the figure's scale. Odd rows start half a step from the left and
    // even rows a full step, so the stars are staggered.
    const double step = 64 * b.u, r = 13 * b.u;
    int row = 0;
    for (double y = cloth.top + step * 0.6; y < cloth.bottom; y += step, ++row)
        for (double x = cloth.left + step * (row % 2 ? 0.5 : 1.0); x < cloth.right; x += step) {
            // A star reaches r from its centre, so a depth of 1.5 r leaves at least half of r
            // between its tips and the edge.
            if (cloth.distance(x, y) > -1.5 * r) continue;
            std::vector<Pt> star;
            for (int i = 0; i < 10; ++i) {
                const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
                star.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
            }
            c.Fill(Polygon(star), Hex(0xffffff));
        }
}

// A person's hairstyle for a hair look: the girl's own for look 1, others after.
Person WithHairLook(Person p, int look) {
    if (look <= 1) return p;
    const Hair styles[] = {Hair::Bob, Hair::Tail, Hair::Bun, Hair::Long};
    // Look 2 is Bob, 3 Tail, 4 Bun, 5 Long, and 6 starts again at Bob.
    p.style = styles[(look - 2) % 4];
    return p;
}
}  // namespace

// A listed id gives its table row. Any other id is turned into a person from its hash, so the same
// id gives the same person on every call and no name fails.
Person PersonNamed(const std::string& id) {
    for (const Person& p : kCast)
        if (p.id == id) return p;
    uint64_t h = StableHash64(id);
    // Different bits of the hash choose each trait, so they vary apart from one another. The 9 is
    // the number of styles DrawHairFront handles; a style added there is not picked here until
    // this number grows.
    Person p{id, (h & 1) != 0, kCast[h % 3].skin, kCast[(h >> 4) % 7].hair, kCast[(h >> 8) % 7].theme,
             static_cast<Hair>((h >> 12) % 9), 0.95};
    return p;
}

Emotion EmotionNamed(const std::string& name) {
    if (name == "smile" || name == "happy") return Emotion::Smile;
    if (name == "sad") return Emotion::Sad;
    if (name == "angry") return Emotion::Angry;
    if (name == "surprised") return Emotion::Surprised;
    if (name == "shy") return Emotion::Shy;
    // Any other name, the empty one included, gives the calm face. Names are matched exactly, with
    // case.
    return Emotion::Calm;
}

Accessory AccessoryNamed(const std::string& name) {
    const std::pair<const char*, Accessory> names[] = {
        {"necklace", Accessory::Necklace}, {"tie", Accessory::Tie},           {"scarf", Accessory::Scarf},
        {"cap", Accessory::Cap},           {"glasses", Accessory::Glasses},   {"bracelet", Accessory::Bracelet},
        {"earring", Accessory::Earring},   {"heartpin", Accessory::HeartPin}, {"starpin", Accessory::StarPin},
        {"ribbon", Accessory::Ribbon},     {"flower", Accessory::Flower}};
    for (auto [n, acc] : names)
        if (name == n) return acc;
    // An unknown name gives the pair, which DrawPerson draws without DrawAccessory.
    return Accessory::RibbonAndNecklace;
}

Part PartNamed(const std::string& name) {
    if (name == "hair") return Part::Hair;
    if (name == "top") return Part::Top;
    if (name == "bottom") return Part::Bottom;
    if (name == "set") return Part::Set;
    if (name == "arm") return Part::Arm;
    if (name == "acc") return Part::Acc;
    if (name == "body") return Part::Body;
    // An unknown name means the full figure. Head and HairBack have no name here and can only be
    // asked for in code.
    return Part::Whole;
}

// Paints from back to front: shadow, back hair, legs, skirt or trousers, dress, neck, top, arms,
// head, accessories. Each step tests `part`, so a piece drawn alone lands where the full figure
// has it. Pieces line up when they share the person, cx, feetY and tall.
void DrawPerson(Canvas& c, const Person& who, const Outfit& o, Emotion e, double cx, double feetY, double tall,
                Part part) {
    Person p = part == Part::Hair ? WithHairLook(who, o.look) : who;
    // Must come before any LookColour call, since clothes, tie and the accessory's contrast test
    // all read p.theme.
    if (o.colour) p.theme = *o.colour;
    // The feet stay at feetY and the height varies: with tall 1000 the girl is 930 pixels high, so
    // u is 0.93 and her crown lies 930 above feetY.
    double h = tall * p.height;
    Body b{cx, feetY - h, h / 1000};
    double hr = (p.female ? 80 : 76) * b.u;
    bool whole = part == Part::Whole;
    Rgba top = o.uniform ? Hex(0x2c3e66) : LookColour(p, o.look, 0);
    Rgba bottom = o.uniform ? (p.female ? Hex(0x3f4f7a) : Hex(0x2f3542)) : LookColour(p, o.look, 1);
    // Girls out of uniform wear a dress in odd looks or when a set is asked for; even looks are a
    // top with a skirt.
    bool dress = p.female && !o.uniform && (o.set || o.look % 2 == 1);
    double sh = p.female ? 78 : 98;  // half the shoulders

    const bool body = whole || part == Part::Body;
    if (body) c.Fill(Ellipse(cx, feetY - 4 * b.u, 150 * b.u, 16 * b.u), Hex(0x000000, 40));
    // Drawn before the body so that it falls behind the shoulders. In the full figure DrawHead
    // later covers its middle; as a piece, the head's circle is cut out instead.
    if (whole || part == Part::Hair || part == Part::HairBack) DrawHairBack(c, p, cx, b.Y(92), hr, !whole);
    // Legs and shoes.
    if (body) {
        for (int s : {-1, 1}) {
            c.Fill(Capsule(b.P(s * 40, 520), b.P(s * 44, 950), 27 * b.u), p.skin);
            c.Fill(Ellipse(b.X(s * 50), b.Y(975), 46 * b.u, 22 * b.u), Shade(bottom, 0.45));
        }
    }
    // Trousers or skirt; a skirt worn alone goes with any top, so it is drawn for every look.
    if (whole || part == Part::Bottom) {
        // Only the full figure in a dress leaves the skirt out.
        if (p.female && (!dress || !whole)) {
            c.Fill(Polygon({b.P(-70, 455), b.P(70, 455), b.P(150, 690), b.P(-150, 690)}), bottom);
            if (o.uniform)
                for (int i = -2; i <= 2; ++i) c.Fill(Capsule(b.P(i * 30, 480), b.P(i * 55, 685), 2.5 * b.u), Shade(bottom, 0.7));
        } else if (!p.female) {
            // A boy has no bare figure piece: his trousers come with his shoes.
            if (!body)
                for (int s : {-1, 1}) c.Fill(Ellipse(b.X(s * 50), b.Y(975), 46 * b.u, 22 * b.u), Shade(bottom, 0.45));
            // The legs come after the shoes so the hems lie over them, and the block below joins
            // both legs at the hips.
            for (int s : {-1, 1}) c.Fill(Capsule(b.P(s * 40, 470), b.P(s * 46, 945), 34 * b.u), bottom);
            c.Fill(RoundRect(b.X(-80), b.Y(440), b.X(80), b.Y(560), 20 * b.u), bottom);
        }
    }
    // The dress of a set look.
    if ((whole && dress) || part == Part::Set) {
        // A set piece takes the look's colour even for an outfit in uniform, where `top` would be
        // the uniform's.
        Rgba set = part == Part::Set ? LookColour(p, o.look, 0) : top;
        const Shape gown = Polygon({b.P(-sh, 215), b.P(sh, 215), b.P(175, 720), b.P(-175, 720)});
        c.Fill(gown, set);
        if (o.stars) SprinkleStars(c, gown, b);
        c.Fill(RoundRect(b.X(-75), b.Y(430), b.X(75), b.Y(455), 8 * b.u), Shade(set, 0.75));
    }
    // Neck, torso and arms.
    if (body) c.Fill(Capsule(b.P(0, 150), b.P(0, 220), 24 * b.u), Shade(p.skin, 0.94));
    // Bare arms belong to the bare figure alone; the full figure gets its arms further down, after
    // the torso.
    if (part == Part::Body)
        for (int s : {-1, 1}) c.Fill(Capsule(b.P(s * (sh - 8), 235), b.P(s * (sh + 28), 500), 25 * b.u), p.skin);
    if ((whole && !dress) || part == Part::Top) {
        const Shape torso = RoundRect(b.X(-sh), b.Y(205), b.X(sh), b.Y(p.female ? 470 : 500), 46 * b.u);
        c.Fill(torso, top);
        if (o.stars) SprinkleStars(c, torso, b);
        // The collar tells a look apart: an open V, a round neck or a shirt collar.
        Rgba inner = o.uniform ? Hex(0xffffff) : Shade(top, 1.4);
        // Uniforms take the V and add a tie in the person's theme colour. Otherwise looks 1, 4, 7
        // have the V, looks 2, 5, 8 the round neck with a stripe, and looks 3, 6, 9 the collar
        // with buttons.
        if (o.uniform || o.look % 3 == 1) {
            c.Fill(Polygon({b.P(-42, 205), b.P(42, 205), b.P(0, 300)}), inner);
            if (o.uniform) c.Fill(Polygon({b.P(-12, 225), b.P(12, 225), b.P(16, 330), b.P(0, 350), b.P(-16, 330)}), p.theme);
        } else if (o.look % 3 == 2) {
            c.Fill(Ellipse(b.X(0), b.Y(210), 45 * b.u, 28 * b.u), Shade(p.skin, 0.94));
            c.Fill(RoundRect(b.X(-sh), b.Y(330), b.X(sh), b.Y(350), 6 * b.u), Shade(top, 0.8));
        } else {
            for (int s : {-1, 1}) c.Fill(Polygon({b.P(s * 8, 205), b.P(s * 60, 205), b.P(s * 30, 265)}), inner);
            for (int i = 0; i < 4; ++i) c.Fill(Circle(b.X(0), b.Y(260 + i * 55), 6 * b.u), Shade(top, 0.6));
        }
    }
    if (whole || part == Part::Arm || part == Part::Top) {
        // The Arm piece uses this for its cuffs, in the look's second colour. With a dress the
        // arms are bare, and as `dress` does not depend on `part`, a girl's top piece in an odd
        // look has skin-coloured arms too.
        Rgba sleeve = part == Part::Arm ? LookColour(p, o.look, 1) : (dress ? p.skin : top);
        for (int s : {-1, 1}) {
            if (whole || part == Part::Top) c.Fill(Capsule(b.P(s * (sh - 8), 235), b.P(s * (sh + 28), 500), 25 * b.u), sleeve);
            if (part == Part::Arm) c.Fill(RoundRect(b.X(s * (sh + 28)) - 30 * b.u, b.Y(470), b.X(s * (sh + 28)) + 30 * b.u, b.Y(505), 10 * b.u), sleeve);
            // Last in the loop, so the hand lies over the end of the sleeve or cuff.
            if (whole || part == Part::Arm) c.Fill(Circle(b.X(s * (sh + 30)), b.Y(520), 25 * b.u), p.skin);
        }
    }
    // Head and hair.
    if (whole || part == Part::Head) DrawHead(c, p, e, cx, b.Y(92), hr);
    // The hair piece has no head below it: the cap's opening stays clear, and the back hair was
    // drawn above.
    if (part == Part::Hair) DrawHairFront(c, p, cx, b.Y(92), hr);
    // Accessories: a ribbon in the hair and a necklace, or the one named.
    if (part == Part::Acc && o.acc != Accessory::RibbonAndNecklace) {
        // A named accessory appears only as its own piece. The full figure ignores o.acc, and a
        // girl there wears just the ribbon, from look 2 on.
        DrawAccessory(c, p, o, b, sh);
    } else if (part == Part::Acc || (whole && p.female && o.look >= 2)) {
        DrawHairRibbon(c, p, o, b);
        if (part == Part::Acc) c.Fill(Outline(Ellipse(b.X(0), b.Y(235), 55 * b.u, 40 * b.u), 5 * b.u), Hex(0xffd54f));
    }
}

// Repeats DrawPerson's placing of the head, so both must change together. For the girl with feetY
// 1000 and tall 1000, h is 930, the centre lies at 70 + 85.56 = 155.56 and the radius is 74.4.
Head HeadOf(const Person& p, double cx, double feetY, double tall) {
    double h = tall * p.height;
    return {cx, feetY - h + 92 * h / 1000, (p.female ? 80 : 76) * h / 1000};
}

// Skin and a calm face only, without ears or hair, for a Head such as HeadOf returns.
void DrawBareHead(Canvas& c, const Person& p, const Head& head) {
    c.Fill(Circle(head.cx, head.cy, head.r), p.skin);
    DrawFace(c, p, Emotion::Calm, head.cx, head.cy, head.r);
}

// Here (cx, cy) is the head's centre and r its radius, and all other sizes are shares of r. Of the
// outfit only the uniform flag and the look are read. Back hair goes first and the head last, so
// the head covers the top of the neck.
void DrawBust(Canvas& c, const Person& p, const Outfit& o, Emotion e, double cx, double cy, double r) {
    Rgba top = o.uniform ? Hex(0x2c3e66) : LookColour(p, o.look, 0);
    DrawHairBack(c, p, cx, cy, r);
    c.Fill(RoundRect(cx - 1.9 * r, cy + 1.15 * r, cx + 1.9 * r, cy + 3.2 * r, 0.8 * r), top);
    c.Fill(Capsule({cx, cy + 0.8 * r}, {cx, cy + 1.2 * r}, 0.32 * r), Shade(p.skin, 0.94));
    if (o.uniform) c.Fill(Polygon({{cx - 0.45 * r, cy + 1.15 * r}, {cx + 0.45 * r, cy + 1.15 * r}, {cx, cy + 1.9 * r}}), Hex(0xffffff));
    DrawHead(c, p, e, cx, cy, r);
}

}  // namespace hl::tools
