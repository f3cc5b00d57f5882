// Scenery: each scene as a gradient and a handful of shapes, in proportions of the picture.
#include "tools/bundlebuilder/Scenery.h"

#include <cmath>

namespace hl::tools {

namespace {
// A small, stable number source: the scene's shapes never move between builds.
struct Dice {
    // The whole state: a scene passes one Dice by reference through its helpers, so an added or
    // removed draw shifts the shapes drawn after it.
    uint64_t s;
    double Next() {
        // A linear congruential step that relies on unsigned wrap-around at 64 bits. The top 53
        // bits, as many as a double holds exactly, become a number from 0 up to but not including
        // 1, so Next() * 9 cast to int stays within 0 to 8.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(s >> 11) / static_cast<double>(1ull << 53);
    }
};

// The sun and the moon stand well below the sky's top, where a screen lays its title band
// over a whole-screen picture.
constexpr double kSunHeight = 0.3;

// Paints rows 0 to `horizon`, a fraction of the picture's height, and leaves the rest to the
// caller. Heights inside it are fractions of the sky, not of the picture: in a picture 1280 high
// with horizon 0.64 the sky has 819 rows and the moon's centre is near row 246. The three times of
// day draw different counts of numbers, so shapes placed by the same Dice afterwards differ
// between them.
void Sky(Canvas& c, double horizon, DayTime t, Dice& d) {
    int h = static_cast<int>(c.height() * horizon);
    if (t == DayTime::Sunset) {
        // A low orange sun on the horizon under a pink and violet sky, its clouds lit from below.
        c.Gradient(0, h, Hex(0x8e6bbf), Hex(0xffb37a));
        // The wider, deeper disc goes first and shows as a glow around the smaller, paler one.
        c.Fill(Circle(c.width() * 0.3, h * 0.8, c.width() * 0.12), Hex(0xff8a50));
        c.Fill(Circle(c.width() * 0.3, h * 0.8, c.width() * 0.09), Hex(0xffc46b));
        for (int i = 0; i < 3; ++i) {
            double x = (0.2 + 0.3 * i + d.Next() * 0.1) * c.width(), y = (0.15 + d.Next() * 0.3) * h, w = c.width() * 0.12;
            c.Fill(Ellipse(x, y, w, w * 0.18), Hex(0xf8a5c2, 200));
        }
        return;
    }
    if (t == DayTime::Night) {
        c.Gradient(0, h, Hex(0x1a2250), Hex(0x5a4a8a));
        // Stars keep to the upper 80 percent of the sky. Their radius starts at one pixel, so they
        // do not vanish in a small picture.
        for (int i = 0; i < 30; ++i)
            c.Fill(Circle(d.Next() * c.width(), d.Next() * h * 0.8, 1 + d.Next() * c.width() / 400.0), Hex(0xfff8e1, 220));
        double r = c.width() * 0.07;
        c.Fill(Circle(c.width() * 0.78, h * kSunHeight, r), Hex(0xfff3c4));
        // A slightly smaller disc in a dark blue close to the sky's, shifted right and up, covers
        // part of the moon and leaves a crescent. It must follow the moon's disc.
        c.Fill(Circle(c.width() * 0.78 + r * 0.45, h * kSunHeight - r * 0.2, r * 0.9), Hex(0x1f2757));
    } else {
        c.Gradient(0, h, Hex(0x8ec9f0), Hex(0xe3f3fb));
        c.Fill(Circle(c.width() * 0.8, h * kSunHeight, c.width() * 0.06), Hex(0xfff6c8));
        for (int i = 0; i < 3; ++i) {
            double x = (0.15 + 0.3 * i + d.Next() * 0.1) * c.width(), y = (0.12 + d.Next() * 0.25) * h, w = c.width() * 0.09;
            // A cloud is three overlapping puffs; the comparison k == 1 counts as 1 or 0, so it
            // lifts the middle one, which is also the largest.
            for (int k = 0; k < 3; ++k) c.Fill(Circle(x + (k - 1) * w * 0.8, y - (k == 1) * w * 0.35, w * (k == 1 ? 0.75 : 0.55)), Hex(0xffffff, 230));
        }
    }
}

// Every scene's sky reaches down to where its ground starts, so no row is left clear.
void Ground(Canvas& c, double horizon, Rgba top, Rgba bottom) {
    // The start row is computed and cut to a whole number just as Sky does it, so with the same
    // horizon the two gradients meet without a gap or an overlap.
    c.Gradient(static_cast<int>(c.height() * horizon), c.height(), top, bottom);
}

// Splits the box from (l, t) to (r, b) into equal cells and sets one pane in each. A margin of 18
// percent on every side leaves the pane 64 percent of its cell.
void Windows(Canvas& c, double l, double t, double r, double b, int cols, int rows, bool night, Dice& d) {
    double w = (r - l) / cols, h = (b - t) / rows;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // The number is drawn only at night, as && stops early by day; daytime windows leave
            // the Dice untouched. At night about 55 percent of the panes are lit.
            bool lit = night && d.Next() < 0.55;
            Rgba glass = night ? (lit ? Hex(0xffe08a) : Hex(0x3a4470)) : Hex(0xbfe3f5);
            c.Fill(RoundRect(l + i * w + w * 0.18, t + j * h + h * 0.18, l + (i + 1) * w - w * 0.18, t + (j + 1) * h - h * 0.18,
                             w * 0.08),
                   glass);
        }
}

// (x, groundY) is the foot of the trunk. `size` is a unit and not the height: the crown's top is
// 1.5 sizes above the ground and its sides reach 0.62 sizes left and right. The trunk goes first
// so that the crown hides its upper end.
void Tree(Canvas& c, double x, double groundY, double size, Rgba crown) {
    c.Fill(RoundRect(x - size * 0.08, groundY - size * 0.9, x + size * 0.08, groundY, size * 0.04), Hex(0x8d6e63));
    c.Fill(Circle(x, groundY - size * 1.05, size * 0.45), crown);
    c.Fill(Circle(x - size * 0.3, groundY - size * 0.85, size * 0.32), Shade(crown, 0.92));
    c.Fill(Circle(x + size * 0.3, groundY - size * 0.85, size * 0.32), Shade(crown, 1.08));
}

// Painted from back to front. The wall and the door end at 0.64, the row where the ground starts,
// so the building stands on it; change these together.
void School(Canvas& c, DayTime t, Dice& d) {
    const bool night = t == DayTime::Night;
    double W = c.width(), H = c.height();
    Sky(c, 0.64, t, d);
    Rgba wall = night ? Hex(0x8c8aa8) : Hex(0xf3e6d8);
    c.Fill(RoundRect(W * 0.06, H * 0.3, W * 0.94, H * 0.64, W * 0.01), wall);
    c.Fill(RoundRect(W * 0.38, H * 0.22, W * 0.62, H * 0.32, W * 0.01), wall);
    c.Fill(Circle(W * 0.5, H * 0.27, W * 0.035), night ? Hex(0xd6d3e6) : Hex(0xffffff));
    c.Fill(Capsule({W * 0.5, H * 0.27}, {W * 0.5, H * 0.255}, W * 0.004), Hex(0x455a64));
    Windows(c, W * 0.1, H * 0.34, W * 0.9, H * 0.58, 6, 3, night, d);
    // Drawn after the windows because its top, at 0.56, reaches a little into their lowest row.
    c.Fill(RoundRect(W * 0.44, H * 0.56, W * 0.56, H * 0.64, W * 0.01), Hex(0x6d4c41));
    Ground(c, 0.64, night ? Hex(0x4a5a4a) : Hex(0xc8e6a0), night ? Hex(0x2f3b30) : Hex(0x9ccc65));
    // The trees come after the ground, with their feet below the horizon, so they stand in front
    // of the school.
    Tree(c, W * 0.12, H * 0.7, W * 0.16, night ? Hex(0x2e5a3a) : Hex(0x66bb6a));
    Tree(c, W * 0.88, H * 0.72, W * 0.18, night ? Hex(0x2e5a3a) : Hex(0x81c784));
}

// Takes neither a time of day nor a Dice, so this scene is the same for every time and seed.
void Classroom(Canvas& c) {
    double W = c.width(), H = c.height();
    c.Gradient(0, static_cast<int>(H * 0.7), Hex(0xfaf1e4), Hex(0xf0e0c8));
    Ground(c, 0.7, Hex(0xc8a27a), Hex(0xa97f57));
    c.Fill(RoundRect(W * 0.1, H * 0.14, W * 0.9, H * 0.42, W * 0.015), Hex(0x8d6e63));
    c.Fill(RoundRect(W * 0.12, H * 0.155, W * 0.88, H * 0.405, W * 0.01), Hex(0x2e5d4b));
    c.Fill(RoundRect(W * 0.6, H * 0.39, W * 0.75, H * 0.4, 2), Hex(0xffffff));
    for (int i = 0; i < 3; ++i) {
        // Desk centres at 0.2, 0.5 and 0.8 with tops 0.24 wide leave gaps of 0.06 between them.
        double x = W * (0.2 + i * 0.3);
        c.Fill(RoundRect(x - W * 0.12, H * 0.74, x + W * 0.12, H * 0.77, W * 0.01), Hex(0xd7b48a));
        c.Fill(RoundRect(x - W * 0.1, H * 0.77, x + W * 0.1, H * 0.86, W * 0.01), Hex(0xb08a62));
    }
}

void Park(Canvas& c, DayTime t, Dice& d) {
    const bool night = t == DayTime::Night;
    double W = c.width(), H = c.height();
    Sky(c, 0.66, t, d);
    // The hills are whole ellipses centred at or just below the horizon. The ground painted next
    // covers their lower halves, so this order must stay.
    c.Fill(Ellipse(W * 0.2, H * 0.66, W * 0.6, H * 0.12), night ? Hex(0x3b5a45) : Hex(0xaed581));
    c.Fill(Ellipse(W * 0.85, H * 0.68, W * 0.55, H * 0.1), night ? Hex(0x34503e) : Hex(0x9ccc65));
    Ground(c, 0.66, night ? Hex(0x3f5f48) : Hex(0xc5e1a5), night ? Hex(0x2b4032) : Hex(0x8bc34a));
    // The path widens from 16 percent of the width at the horizon to 60 percent at the bottom
    // edge, which gives it depth.
    c.Fill(Polygon({{W * 0.42, H * 0.66}, {W * 0.58, H * 0.66}, {W * 0.8, H}, {W * 0.2, H}}), night ? Hex(0x8a7f6a) : Hex(0xefe0c0));
    Tree(c, W * 0.15, H * 0.72, W * 0.22, night ? Hex(0x2e5a3a) : Hex(0x66bb6a));
    Tree(c, W * 0.84, H * 0.7, W * 0.2, night ? Hex(0x2e5a3a) : Hex(0x4caf50));
}

void Rooftop(Canvas& c, DayTime t, Dice& d) {
    const bool night = t == DayTime::Night;
    double W = c.width(), H = c.height();
    Sky(c, 0.72, t, d);
    for (int i = 0; i < 5; ++i) {
        // The remainder gives 0, 1, 2, 0, 1, so the roofs stand at 0.5, 0.56, 0.62, 0.5 and 0.56
        // of the height: an uneven skyline that uses no random numbers. Window rows follow the
        // building's height, 5 for a top at 0.5 and 2 for one at 0.62.
        double x = W * (0.05 + i * 0.2), top = H * (0.5 + 0.06 * ((i * 7) % 3));
        c.Fill(RoundRect(x, top, x + W * 0.16, H * 0.72, 3), night ? Hex(0x4a4f7a) : Hex(0xc5d3e0));
        // The city's lights below the roof at night.
        if (night) Windows(c, x + W * 0.01, top + H * 0.01, x + W * 0.15, H * 0.72, 2, static_cast<int>((H * 0.72 - top) / (H * 0.04)), true, d);
    }
    Ground(c, 0.72, night ? Hex(0x666a80) : Hex(0xd9d9d9), night ? Hex(0x4a4d5e) : Hex(0xb5b5b5));
    Rgba bar = night ? Hex(0x9aa0c0) : Hex(0x78909c);
    c.Fill(RoundRect(0, H * 0.6, W, H * 0.61, 2), bar);
    c.Fill(RoundRect(0, H * 0.7, W, H * 0.71, 2), bar);
    // Posts run from the upper rail down to 0.72, where the roof starts, and stand 7 percent of
    // the width apart. They are drawn last, in front of the city.
    for (double x = W * 0.03; x < W; x += W * 0.07) c.Fill(RoundRect(x, H * 0.6, x + W * 0.008, H * 0.72, 1), bar);
}

// Needs only night or not, as no open sky is drawn; DrawScene passes false for sunset, so the room
// then looks as it does by day.
void Room(Canvas& c, bool night) {
    double W = c.width(), H = c.height();
    c.Gradient(0, static_cast<int>(H * 0.72), night ? Hex(0x6a5a88) : Hex(0xfde7ef), night ? Hex(0x4f436b) : Hex(0xf8d3df));
    Ground(c, 0.72, night ? Hex(0x5d4a5a) : Hex(0xe8c7a8), night ? Hex(0x43353f) : Hex(0xd4a883));
    c.Fill(RoundRect(W * 0.25, H * 0.14, W * 0.75, H * 0.42, W * 0.02), Hex(0xffffff));
    // The pane is set inside the white panel before it, whose uncovered margin becomes the window
    // frame.
    c.Fill(RoundRect(W * 0.27, H * 0.155, W * 0.73, H * 0.405, W * 0.015), night ? Hex(0x2a3366) : Hex(0xbfe3f5));
    // The sign mirrors one curtain about the middle. For s = 1 it spans 0.7 to 0.8 at the top and
    // 0.76 to 0.83 at the bottom, so it overlaps the window's right edge at 0.75.
    for (int s : {-1, 1})
        c.Fill(Polygon({{W * (0.5 + s * 0.3), H * 0.12}, {W * (0.5 + s * 0.2), H * 0.12}, {W * (0.5 + s * 0.26), H * 0.44}, {W * (0.5 + s * 0.33), H * 0.44}}),
               Hex(0xf48fb1));
    c.Fill(RoundRect(W * 0.05, H * 0.62, W * 0.45, H * 0.8, W * 0.03), Hex(0xffffff));
    // Starts 0.04 lower than the white shape behind it, which leaves a white strip along the top.
    c.Fill(RoundRect(W * 0.05, H * 0.66, W * 0.45, H * 0.8, W * 0.03), Hex(0xf06292));
    c.Fill(RoundRect(W * 0.65, H * 0.5, W * 0.95, H * 0.78, W * 0.01), Hex(0xbc8f6a));
    // Each panel is 0.07 high and they are 0.085 apart, so the last ends at 0.77, just inside the
    // body's lower edge at 0.78.
    for (int i = 0; i < 3; ++i) c.Fill(RoundRect(W * 0.67, H * (0.53 + i * 0.085), W * 0.93, H * (0.6 + i * 0.085), 3), Hex(0xa47a56));
}

void Street(Canvas& c, DayTime t, Dice& d) {
    const bool night = t == DayTime::Night;
    double W = c.width(), H = c.height();
    Sky(c, 0.7, t, d);
    for (int i = 0; i < 4; ++i) {
        // The remainder is 0, 1, 2, 3 here, so the roofs step down from left to right: 0.3, 0.38,
        // 0.46, 0.54. Houses are 0.22 wide at steps of 0.25, which leaves narrow gaps of sky.
        double l = W * (0.02 + i * 0.25), top = H * (0.3 + 0.08 * ((i * 5) % 4));
        Rgba wall = night ? Hex(0x555a85) : (i % 2 ? Hex(0xf3d9c4) : Hex(0xd7e3ef));
        c.Fill(RoundRect(l, top, l + W * 0.22, H * 0.7, 3), wall);
        Windows(c, l + W * 0.02, top + W * 0.03, l + W * 0.2, H * 0.66, 2, 4, night, d);
    }
    Ground(c, 0.7, night ? Hex(0x50546a) : Hex(0xb0bec5), night ? Hex(0x383b4a) : Hex(0x90a4ae));
    for (double x = W * 0.05; x < W; x += W * 0.2) c.Fill(RoundRect(x, H * 0.84, x + W * 0.1, H * 0.85, 2), Hex(0xffffff, 200));
}

// The sea under the sky, a pale strand of sand in front with the waves' white edge on it.
void Beach(Canvas& c, DayTime t, Dice& d) {
    const bool night = t == DayTime::Night;
    double W = c.width(), H = c.height();
    Sky(c, 0.56, t, d);
    // Here Ground paints the sea; the sand is a separate shape laid over its lower part.
    Ground(c, 0.56, night ? Hex(0x23406e) : Hex(0x4fc3f7), night ? Hex(0x1a2f52) : Hex(0x0288d1));
    for (int i = 0; i < 6; ++i) {
        // Wave lines lie at heights 0.59 to 0.715. The lower ones can cross the slanted shore, and
        // the sand drawn next hides what falls on it.
        double y = H * (0.59 + i * 0.025), x = W * (0.1 + d.Next() * 0.7);
        c.Fill(Capsule({x, y}, {x + W * 0.12, y}, std::max(1.0, H * 0.002)), Hex(0xe1f5fe, 170));
    }
    c.Fill(Polygon({{0, H * 0.74}, {W * 0.5, H * 0.7}, {W, H * 0.72}, {W, H}, {0, H}}), night ? Hex(0x8d8270) : Hex(0xf7e3b5));
    // The foam follows the same three points as the sand's upper edge, so move both together. It
    // runs past each side by its own thickness to keep its rounded ends out of sight.
    const double foam = std::max(2.0, H * 0.004);
    c.Fill(Capsule({-foam, H * 0.74}, {W * 0.5, H * 0.7}, foam), Hex(0xffffff, 220));
    c.Fill(Capsule({W * 0.5, H * 0.7}, {W + foam, H * 0.72}, foam), Hex(0xffffff, 220));
    // A parasol on the sand, its stick planted right of the middle.
    c.Fill(Capsule({W * 0.8, H * 0.86}, {W * 0.8, H * 0.66}, W * 0.008), Hex(0xeeeeee));
    // Cutting away everything below the ellipse's middle leaves a dome with a flat lower edge,
    // which covers the top of the stick.
    c.Fill(Minus(Ellipse(W * 0.8, H * 0.66, W * 0.16, H * 0.05), RoundRect(0, H * 0.66, W, H, 0)), Hex(0xf06292));
}

// Tall shelves of books in many colours on a warm wall, a counter with a stack and a lamp.
void Bookshop(Canvas& c, Dice& d) {
    double W = c.width(), H = c.height();
    c.Gradient(0, static_cast<int>(H * 0.76), Hex(0xf6e7cf), Hex(0xecd5b3));
    Ground(c, 0.76, Hex(0xb98a5e), Hex(0x8d6240));
    // The pick below multiplies and takes the remainder by 9, the number of colours here; change
    // them together.
    const uint32_t spines[] = {0xc0392b, 0x2e86c1, 0x27ae60, 0xf1c40f, 0x8e44ad, 0xe67e22, 0x16a085, 0xd35400, 0x5d6d7e};
    for (int side = 0; side < 2; ++side) {
        // The two cases span 0.04 to 0.44 and 0.56 to 0.96 of the width, with bare wall between
        // them.
        double l = side ? W * 0.56 : W * 0.04, r = l + W * 0.4;
        c.Fill(RoundRect(l, H * 0.12, r, H * 0.76, 4), Hex(0x8d5a3b));
        for (int shelf = 0; shelf < 5; ++shelf) {
            double bottom = H * (0.24 + shelf * 0.12), top = bottom - H * 0.1;
            c.Fill(RoundRect(l + W * 0.015, top, r - W * 0.015, bottom, 2), Hex(0x5d3a24));
            // The step is inside the body because it depends on the book's random width. A book is
            // at most 0.034 of the picture's width and starts at least 0.04 before r, so it ends
            // inside the case. How many numbers are drawn depends on how many books fit.
            for (double x = l + W * 0.02; x < r - W * 0.04;) {
                double bw = W * (0.018 + d.Next() * 0.016), bh = (bottom - top) * (0.7 + d.Next() * 0.28);
                c.Fill(RoundRect(x, bottom - bh, x + bw, bottom, 1), Hex(spines[static_cast<int>(d.Next() * 9) % 9]));
                x += bw + W * 0.004;
            }
            // Drawn after the books so they stand on the board. Its thickness of 0.012 fits in the
            // 0.02 between one shelf's bottom and the next one's top.
            c.Fill(RoundRect(l, bottom, r, bottom + H * 0.012, 1), Hex(0xa9744f));
        }
    }
    c.Fill(RoundRect(W * 0.3, H * 0.8, W * 0.7, H * 0.9, 6), Hex(0x6d4c33));
    // The two books rest on each other and on the counter: 0.745 to 0.77, then 0.77 to 0.8, where
    // the counter's top is.
    c.Fill(RoundRect(W * 0.36, H * 0.77, W * 0.46, H * 0.8, 2), Hex(0x2e86c1));
    c.Fill(RoundRect(W * 0.37, H * 0.745, W * 0.45, H * 0.77, 2), Hex(0xc0392b));
    // The lamp stands on the counter: a picture's top is where titles go.
    c.Fill(RoundRect(W * 0.55, H * 0.79, W * 0.63, H * 0.8, 2), Hex(0x4e342e));
    c.Fill(Capsule({W * 0.59, H * 0.795}, {W * 0.59, H * 0.74}, W * 0.006), Hex(0x4e342e));
    c.Fill(Polygon({{W * 0.555, H * 0.745}, {W * 0.625, H * 0.745}, {W * 0.605, H * 0.715}, {W * 0.575, H * 0.715}}),
           Hex(0xffe082));
}

// The blossoming tree of spring; `season` repaints it for summer, fall and winter.
void Season(Canvas& c, Dice& d, const std::string& season) {
    double W = c.width(), H = c.height();
    struct Look {
        uint32_t skyTop, skyBottom, groundTop, groundBottom, crown, speck;
        int crowns, specks;
    };
    // Values are given in the order of the fields above. These first ones are spring, and they
    // also stand when the season is empty or unknown.
    Look look{0xfce4ec, 0xfff8f0, 0xdcedc8, 0xaed581, 0xf8bbd0, 0xf48fb1, 9, 40};
    if (season == "summer") look = {0x81d4fa, 0xe1f5fe, 0xc5e1a5, 0x7cb342, 0x66bb6a, 0xfff59d, 11, 24};
    if (season == "fall") look = {0xffe0b2, 0xfff3e0, 0xd7ccc8, 0xbcaaa4, 0xff8a65, 0xffb74d, 8, 36};
    if (season == "winter") look = {0xcfd8dc, 0xeceff1, 0xfafafa, 0xe0e0e0, 0xffffff, 0xffffff, 5, 60};
    c.Gradient(0, static_cast<int>(H * 0.7), Hex(look.skyTop), Hex(look.skyBottom));
    // The sky is 0.7 of the height here, so kSunHeight is scaled by it and the sun's centre lies
    // at 0.21 of the picture.
    if (season == "summer") c.Fill(Circle(W * 0.82, H * 0.7 * kSunHeight, W * 0.08), Hex(0xfff176));
    Ground(c, 0.7, Hex(look.groundTop), Hex(look.groundBottom));
    // The trunk and its side branch come before the crown's circles, which are scattered over
    // their upper parts.
    c.Fill(Capsule({W * 0.25, H * 0.72}, {W * 0.3, H * 0.35}, W * 0.035), Hex(0x795548));
    c.Fill(Capsule({W * 0.29, H * 0.42}, {W * 0.55, H * 0.28}, W * 0.018), Hex(0x795548));
    for (int i = 0; i < look.crowns; ++i)
        c.Fill(Circle(W * (0.1 + d.Next() * 0.6), H * (0.18 + d.Next() * 0.25), W * (0.08 + d.Next() * 0.06)),
               Hex(look.crown, 235));
    // Specks fall over the whole picture, ground included, and are drawn last so that they lie in
    // front of the tree.
    for (int i = 0; i < look.specks; ++i) c.Fill(Ellipse(d.Next() * W, d.Next() * H, W * 0.008, W * 0.005), Hex(look.speck));
}
}  // namespace

// Paints over what the canvas already holds, so call it after the scene. An unknown or empty
// weather draws nothing.
void DrawWeather(Canvas& c, const std::string& weather, uint64_t seed) {
    // The seed is altered so that the weather does not repeat the scene's own numbers when both
    // are given the same seed.
    Dice d{seed ^ 0x5eed};
    double W = c.width(), H = c.height();
    if (weather == "rain") {
        // A grey wash, then slanted streaks from top to bottom.
        c.Fill(RoundRect(0, 0, W, H, 0), Hex(0x607d8b, 90));
        for (int i = 0; i < 90; ++i) {
            // Streaks lean left as they fall, so starting points reach 20 percent beyond the right
            // edge to fill that side too. A streak drops 3 to 6 percent of the height, about 38 to
            // 77 pixels in a picture 1280 high.
            double x = d.Next() * W * 1.2, y = d.Next() * H, len = H * (0.03 + d.Next() * 0.03);
            c.Fill(Capsule({x, y}, {x - len * 0.3, y + len}, std::max(0.8, W / 500.0)), Hex(0xe3f2fd, 200));
        }
    } else if (weather == "fireworks") {
        // Bursts of sparks high in the sky, each a ring of rays around a bright heart.
        const uint32_t colours[] = {0xff5252, 0xffd740, 0x69f0ae, 0x40c4ff, 0xff80ab, 0xe040fb};
        // Bursts are measured by the shorter side, so their reach stays in proportion in wide and
        // tall pictures alike.
        const double size = std::min(W, H);
        for (int i = 0; i < 5; ++i) {
            // The five bursts have their own columns, starting at 0.12 and 0.19 apart, and shift
            // by up to 0.06 within them; their centres stay between 0.16 and 0.38 of the height.
            const double cx = W * (0.12 + 0.19 * i + d.Next() * 0.06), cy = H * (0.16 + d.Next() * 0.22);
            const double r = size * (0.1 + d.Next() * 0.06);
            const Rgba ink = Hex(colours[(i + static_cast<int>(d.Next() * 6)) % 6]);
            for (int k = 0; k < 14; ++k) {
                // Fourteen rays stand about 25.7 degrees apart. Each runs from 0.3 to 1 radius,
                // and its spark sits just beyond the tip at 1.1.
                const double a = 2 * M_PI * k / 14;
                c.Fill(Capsule({cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3}, {cx + std::cos(a) * r, cy + std::sin(a) * r},
                               std::max(1.0, size * 0.006)),
                       ink);
                c.Fill(Circle(cx + std::cos(a) * r * 1.1, cy + std::sin(a) * r * 1.1, std::max(1.2, size * 0.008)), Hex(0xfff8e1));
            }
            c.Fill(Circle(cx, cy, std::max(1.5, size * 0.015)), Hex(0xfff8e1));
        }
    } else if (weather == "snow") {
        // Flakes have a radius of 0.4 to 1.2 percent of the width, about 3 to 9 pixels at 720, and
        // at least 1.2 pixels in small pictures.
        for (int i = 0; i < 120; ++i)
            c.Fill(Circle(d.Next() * W, d.Next() * H, std::max(1.2, W * (0.004 + d.Next() * 0.008))), Hex(0xffffff, 235));
    }
}

// Any other name, the empty one included, means day, so a misspelt time is not reported.
DayTime DayTimeNamed(const std::string& name) {
    if (name == "night") return DayTime::Night;
    if (name == "sunset") return DayTime::Sunset;
    return DayTime::Day;
}

// Picks the scene by name and starts a new Dice from the seed, so nothing carries over from an
// earlier call. `season` matters only to the scene of that name, which in turn ignores the time of
// day, as the classroom and the bookshop do.
void DrawScene(Canvas& c, const std::string& scene, DayTime t, uint64_t seed, const std::string& season) {
    Dice d{seed};
    const bool night = t == DayTime::Night;
    if (scene == "school") return School(c, t, d);
    if (scene == "classroom") return Classroom(c);
    if (scene == "bookshop") return Bookshop(c, d);
    if (scene == "park") return Park(c, t, d);
    if (scene == "rooftop") return Rooftop(c, t, d);
    if (scene == "room") return Room(c, night);
    if (scene == "street") return Street(c, t, d);
    if (scene == "beach") return Beach(c, t, d);
    if (scene == "season") return Season(c, d, season);
    // Reached by "sky" and by any name not matched above: an open sky over a low strip of ground,
    // so an unknown scene still fills the picture.
    Sky(c, 0.8, t, d);
    Ground(c, 0.8, night ? Hex(0x3f5f48) : Hex(0xdcedc8), night ? Hex(0x2b4032) : Hex(0xaed581));
}

}  // namespace hl::tools
