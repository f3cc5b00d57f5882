// Things: each thing in its own proportions, in a box fitted into the picture.
#include "tools/bundlebuilder/Things.h"

#include <algorithm>
#include <cmath>

namespace hl::tools {

namespace {

// Where a thing is drawn: u and v run from 0 to 1 across its box.
struct Box {
    // Left, top, width and height of the box on the canvas, in pixels. v grows downwards, so v 0
    // is the top edge and a smaller v is higher in the picture.
    double l, t, w, h;
    double X(double u) const { return l + u * w; }
    double Y(double v) const { return t + v * h; }
    Pt P(double u, double v) const { return {X(u), Y(v)}; }
    // Sizes follow the shorter side, so a circle stays round and a stroke keeps one thickness in a
    // long box. In a box of 400 by 100, S(0.1) is 10.
    double S(double k) const { return k * std::min(w, h); }
    // k is the corner radius as a share of the shorter side, not of this rectangle; 0 asks for
    // square corners.
    Shape R(double u0, double v0, double u1, double v1, double k = 0.04) const {
        return RoundRect(X(u0), Y(v0), X(u1), Y(v1), S(k));
    }
    // ru and rv scale with the width and the height separately, so unlike C this shape stretches
    // with the box: equal values give a true circle only in a square box.
    Shape E(double u, double v, double ru, double rv) const { return Ellipse(X(u), Y(v), ru * w, rv * h); }
    Shape C(double u, double v, double k) const { return Circle(X(u), Y(v), S(k)); }
    // The ends are placed by u and v, but the thickness k goes through S, so a slanted stroke is
    // equally thick along its length whatever the box's proportions.
    Shape L(double u0, double v0, double u1, double v1, double k) const { return Capsule(P(u0, v0), P(u1, v1), S(k)); }
};

// The four roles the furniture is coloured by: main for large surfaces, dark for frames and
// outlines, light for pale details and patterns, accent for small contrasts.
struct Palette {
    Rgba main, dark, light, accent;
};

// Names match exactly. Any name not tested here, "vintage" and the empty string among them, gets
// the brown set at the end, so a caller has usable colours for every input.
Palette DesignPalette(const std::string& design) {
    if (design == "romantic") return {Hex(0xf8bbd0), Hex(0xc2185b), Hex(0xfff0f5), Hex(0xec407a)};
    if (design == "nature") return {Hex(0xa5d6a7), Hex(0x4e7d4f), Hex(0xe8f5e9), Hex(0x8d6e63)};
    if (design == "space") return {Hex(0x2a3d78), Hex(0x141d3d), Hex(0x5c6bc0), Hex(0xffee58)};
    if (design == "vivid") return {Hex(0xffb74d), Hex(0xe65100), Hex(0xfff3e0), Hex(0x29b6f6)};
    return {Hex(0xa1887f), Hex(0x5d4037), Hex(0xefebe9), Hex(0xc9a227)};
}

// What a thing is drawn in: the design of a piece of furniture and its colours.
struct Style {
    // Kept beside the palette because Wallpaper and Floor choose their pattern by name; the other
    // furniture needs only the colours.
    std::string design;
    Palette palette;
};

const Rgba kWood = Hex(0xb08a62), kDarkWood = Hex(0x7a5a3e), kWhite = Hex(0xffffff), kInk = Hex(0x4e342e);

// The outline is 2.5% of the shorter side but at least 1.5, so it stays visible on small pictures:
// a side of 40 would give 1.0 and gets 1.5, a side of 200 gives 5. Shapes are painted in call
// order, so an edge is drawn after its own fill, and whatever is filled later covers it.
void Edge(Canvas& c, const Shape& s, const Box& b, Rgba ink) { c.Fill(Outline(s, std::max(1.5, b.S(0.025))), ink); }

// ---- the room's items

void Slippers(Canvas& c, const Box& b, const Style&) {
    // One pass for each slipper. The widest part reaches 0.19 to either side of u, so the pair
    // spans 0.11 to 0.49 and 0.51 to 0.89 and does not overlap.
    for (double u : {0.3, 0.7}) {
        Shape sole = b.E(u, 0.55, 0.17, 0.38);
        c.Fill(sole, Hex(0xf48fb1));
        Edge(c, sole, b, Hex(0xc2185b));
        c.Fill(b.E(u, 0.6, 0.12, 0.3), Hex(0xfce4ec));
        c.Fill(b.R(u - 0.19, 0.2, u + 0.19, 0.45, 0.12), Hex(0xec407a));
        c.Fill(b.C(u, 0.3, 0.06), kWhite);
    }
}

void DryFlower(Canvas& c, const Box& b, const Style&) {
    // The stems fan out from one point inside the vase. The squared term lowers the outer tips: u
    // 0.3 ends at v 0.22, while u 0.45 ends near 0.18.
    for (double u : {0.3, 0.45, 0.6, 0.72}) c.Fill(b.L(0.5, 0.62, u, 0.18 + (u - 0.5) * (u - 0.5), 0.012), Hex(0x8d7b4a));
    const Rgba heads[] = {Hex(0xd7a5b5), Hex(0xe6c07b), Hex(0xb38fb8), Hex(0xd98c6e)};
    int i = 0;
    // Repeats the stems' list and curve, 0.01 higher, so each head sits over its stem's tip;
    // change both loops together. The index walks heads in step with the list, so another flower
    // needs another colour or the read runs past the array.
    for (double u : {0.3, 0.45, 0.6, 0.72}) c.Fill(b.C(u, 0.17 + (u - 0.5) * (u - 0.5), 0.08), heads[i++]);
    // Drawn after the stems: its rim at v 0.6 hides the point at 0.62 where they meet.
    Shape vase = Polygon({b.P(0.33, 0.6), b.P(0.67, 0.6), b.P(0.74, 0.98), b.P(0.26, 0.98)});
    c.Fill(vase, Hex(0x90caf9));
    Edge(c, vase, b, Hex(0x5c8fbf));
    c.Fill(b.R(0.3, 0.7, 0.7, 0.76, 0.01), Hex(0xe3f2fd));
}

void Lotion(Canvas& c, const Box& b, const Style&) {
    c.Fill(b.R(0.42, 0.02, 0.58, 0.12, 0.02), Hex(0x9e9e9e));
    c.Fill(b.R(0.5, 0.04, 0.8, 0.09, 0.02), Hex(0x9e9e9e));
    c.Fill(b.R(0.36, 0.1, 0.64, 0.24, 0.04), Hex(0xbdbdbd));
    Shape bottle = b.R(0.14, 0.22, 0.86, 0.98, 0.25);
    c.Fill(bottle, Hex(0xfff8e1));
    Edge(c, bottle, b, Hex(0xd7b98e));
    c.Fill(b.R(0.22, 0.45, 0.78, 0.78, 0.08), Hex(0xf8bbd0));
    c.Fill(b.C(0.5, 0.61, 0.12), Hex(0xec407a));
}

void Mirror(Canvas& c, const Box& b, const Style&) {
    c.Fill(b.R(0.3, 0.86, 0.7, 0.98, 0.05), Hex(0xc9a227));
    // The rod runs up to v 0.7, behind the frame whose lowest point is 0.78, so no gap shows
    // between stand and mirror.
    c.Fill(b.L(0.5, 0.7, 0.5, 0.9, 0.04), Hex(0xc9a227));
    Shape frame = b.E(0.5, 0.4, 0.42, 0.38);
    c.Fill(frame, Hex(0xe0b84a));
    c.Fill(b.E(0.5, 0.4, 0.34, 0.31), Hex(0xcfe8f5));
    c.Fill(Polygon({b.P(0.3, 0.3), b.P(0.42, 0.18), b.P(0.5, 0.24), b.P(0.36, 0.4)}), Hex(0xffffff, 200));
    Edge(c, frame, b, Hex(0x9c7a1e));
}

void Window(Canvas& c, const Box& b, const Style&) {
    Shape frame = b.R(0.1, 0.06, 0.9, 0.9, 0.03);
    c.Fill(frame, kWhite);
    c.Fill(b.R(0.15, 0.11, 0.85, 0.85, 0.02), Hex(0x8ec9f0));
    c.Fill(b.C(0.68, 0.3, 0.08), Hex(0xfff6c8));
    c.Fill(b.E(0.35, 0.36, 0.12, 0.05), Hex(0xffffff, 230));
    // The glazing bars come after the sky, sun and cloud so that they cross in front of them.
    c.Fill(b.R(0.48, 0.11, 0.52, 0.85, 0.0), kWhite);
    c.Fill(b.R(0.15, 0.46, 0.85, 0.5, 0.0), kWhite);
    Edge(c, frame, b, Hex(0xb0bec5));
    for (int s : {-1, 1}) {
        double u = 0.5 + s * 0.42;
        c.Fill(Polygon({b.P(u - 0.08, 0.02), b.P(u + 0.08, 0.02), b.P(u + s * 0.02, 0.94), b.P(u - s * 0.1, 0.94)}), Hex(0xf48fb1));
    }
    // The rod is painted over the curtains and hides their top edge at v 0.02.
    c.Fill(b.R(0.02, 0.0, 0.98, 0.05, 0.02), Hex(0xbcaaa4));
    c.Fill(b.R(0.06, 0.9, 0.94, 0.98, 0.02), Hex(0xeeeeee));
}

void Cushion(Canvas& c, const Box& b, const Style&) {
    Shape pad = b.R(0.06, 0.1, 0.94, 0.92, 0.3);
    c.Fill(pad, Hex(0xffcc80));
    Edge(c, pad, b, Hex(0xe69a3c));
    for (double u : {0.3, 0.5, 0.7}) c.Fill(b.L(u, 0.2, u, 0.82, 0.012), Hex(0xf5b35c));
    c.Fill(b.C(0.5, 0.51, 0.07), Hex(0xe65100));
}

void Rabbit(Canvas& c, const Box& b, const Style&) {
    const Rgba fur = Hex(0xfafafa), rim = Hex(0xbdbdbd), inner = Hex(0xf8bbd0);
    // Ears go first so that the head, drawn later, covers their lower ends; the head likewise
    // covers the top of the body.
    for (double u : {0.38, 0.62}) {
        Shape ear = b.E(u, 0.2, 0.08, 0.2);
        c.Fill(ear, fur);
        Edge(c, ear, b, rim);
        c.Fill(b.E(u, 0.22, 0.04, 0.14), inner);
    }
    Shape body = b.E(0.5, 0.78, 0.3, 0.22);
    c.Fill(body, fur);
    Edge(c, body, b, rim);
    Shape head = b.C(0.5, 0.5, 0.25);
    c.Fill(head, fur);
    Edge(c, head, b, rim);
    for (double u : {0.41, 0.59}) c.Fill(b.C(u, 0.48, 0.035), kInk);
    c.Fill(b.C(0.5, 0.56, 0.03), Hex(0xec407a));
    c.Fill(b.R(0.38, 0.33, 0.62, 0.36, 0.01), Hex(0xec407a));
}

void Turtle(Canvas& c, const Box& b, const Style&) {
    const Rgba skin = Hex(0xaed581), rim = Hex(0x558b2f);
    for (double u : {0.25, 0.75}) c.Fill(b.E(u, 0.85, 0.1, 0.1), skin);
    Shape head = b.C(0.86, 0.55, 0.16);
    c.Fill(head, skin);
    Edge(c, head, b, rim);
    c.Fill(b.C(0.9, 0.5, 0.035), kInk);
    // The ellipse would reach down to v 1.1. The subtracted rectangle cuts it flat at 0.82 and is
    // wider than the box, so nothing of the lower part is left at the sides.
    Shape shell = Minus(b.E(0.45, 0.65, 0.38, 0.45), b.R(-0.1, 0.82, 1.1, 1.2, 0));
    c.Fill(shell, Hex(0x7cb342));
    for (double u : {0.3, 0.45, 0.6}) c.Fill(b.C(u, 0.55, 0.09), Hex(0x9ccc65));
    Edge(c, shell, b, rim);
    // Painted last to cover the shell's flat cut at 0.82, together with the outline along it.
    c.Fill(b.R(0.05, 0.78, 0.85, 0.86, 0.04), Hex(0xc5e1a5));
}

void Garland(Canvas& c, const Box& b, const Style&) {
    const Rgba flags[] = {Hex(0xf06292), Hex(0xffd54f), Hex(0x4fc3f7), Hex(0xaed581)};
    // Height of the string at u: a parabola that is 0.12 at both ends and, since 4 * u * (1 - u)
    // is 1 at the middle, 0.47 at u 0.5.
    auto sag = [](double u) { return 0.12 + 0.35 * 4 * u * (1 - u); };
    // The curve is made of twenty short straight pieces. Each starts where the last one ended, and
    // their round ends fill the joints.
    for (int i = 0; i < 20; ++i) {
        double u0 = i / 20.0, u1 = (i + 1) / 20.0;
        c.Fill(b.L(u0, sag(u0), u1, sag(u1), 0.03), Hex(0x8d6e63));
    }
    for (int i = 0; i < 7; ++i) {
        // The flags take their height from the same curve, so they hang on the string. The middle
        // one, i 3, is at u 0.5 and v 0.47, and its tip at 0.92 is still in the box.
        double u = 0.08 + i * 0.14, v = sag(u);
        c.Fill(Polygon({b.P(u - 0.05, v), b.P(u + 0.05, v), b.P(u, v + 0.45)}), flags[i % 4]);
    }
}

void MiniPot(Canvas& c, const Box& b, const Style&) {
    c.Fill(b.L(0.5, 0.55, 0.5, 0.25, 0.03), Hex(0x558b2f));
    c.Fill(b.E(0.34, 0.32, 0.16, 0.1), Hex(0x7cb342));
    c.Fill(b.E(0.66, 0.24, 0.16, 0.1), Hex(0x8bc34a));
    c.Fill(b.E(0.5, 0.14, 0.12, 0.1), Hex(0x9ccc65));
    Shape pot = Polygon({b.P(0.2, 0.52), b.P(0.8, 0.52), b.P(0.7, 0.98), b.P(0.3, 0.98)});
    c.Fill(pot, Hex(0xe57350));
    Edge(c, pot, b, Hex(0xa84a2e));
    c.Fill(b.R(0.16, 0.5, 0.84, 0.62, 0.02), Hex(0xf08a66));
}

// Books standing (novels) or lying in a pile (text books).
void Books(Canvas& c, const Box& b, bool standing) {
    const Rgba covers[] = {Hex(0xe57373), Hex(0x64b5f6), Hex(0xffd54f), Hex(0x81c784), Hex(0xba68c8)};
    if (standing) {
        // u is the left edge of the next book and moves on by that book's width plus a gap of
        // 0.02. With widths of 0.13 and 0.16 in turn, the fifth book ends at 0.87; more or wider
        // books need this sum checked against 1.
        double u = 0.08;
        for (int i = 0; i < 5; ++i) {
            double w = 0.13 + 0.03 * (i % 2), top = 0.08 + 0.08 * (i % 3);
            Shape book = b.R(u, top, u + w, 0.98, 0.02);
            c.Fill(book, covers[i]);
            Edge(c, book, b, Shade(covers[i], 0.7));
            c.Fill(b.R(u + 0.02, top + 0.15, u + w - 0.02, top + 0.2, 0), Shade(covers[i], 1.4));
            u += w + 0.02;
        }
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // The pile is built from the bottom up: tops at 0.74, 0.52, 0.30 and 0.08, each book 0.22
        // high, so they touch. The shift moves them right and left in turn to make the pile
        // uneven.
        double top = 0.74 - i * 0.22, shift = (i % 2 ? 0.05 : -0.04);
        Shape book = b.R(0.1 + shift, top, 0.9 + shift, top + 0.22, 0.03);
        // Starts at the second cover, so i may go no higher than 3 with five colours.
        c.Fill(book, covers[i + 1]);
        Edge(c, book, b, Shade(covers[i + 1], 0.7));
        c.Fill(b.R(0.72 + shift, top + 0.05, 0.86 + shift, top + 0.17, 0.01), Hex(0xfafafa));
    }
}

void Novels(Canvas& c, const Box& b, const Style&) { Books(c, b, true); }
void Textbooks(Canvas& c, const Box& b, const Style&) { Books(c, b, false); }

void Clock(Canvas& c, const Box& b, const Style&) {
    Shape rim = b.C(0.5, 0.5, 0.46);
    c.Fill(rim, Hex(0xff8a65));
    c.Fill(b.C(0.5, 0.5, 0.38), kWhite);
    for (int i = 0; i < 12; ++i) {
        double a = i * 3.14159265 / 6;
        // Sine for u and minus cosine for v start at twelve and run clockwise: i 0 is at v 0.19, i
        // 3 at u 0.81. Marks 0, 3, 6 and 9 are twice as large. The ring is round because the
        // clock's box is square.
        c.Fill(b.C(0.5 + 0.31 * std::sin(a), 0.5 - 0.31 * std::cos(a), i % 3 ? 0.015 : 0.03), kInk);
    }
    c.Fill(b.L(0.5, 0.5, 0.5, 0.24, 0.025), kInk);
    c.Fill(b.L(0.5, 0.5, 0.68, 0.56, 0.025), kInk);
    // The hub goes over both hands to hide where they meet.
    c.Fill(b.C(0.5, 0.5, 0.04), Hex(0xe64a19));
    Edge(c, rim, b, Hex(0xd84315));
}

void PhotoFrame(Canvas& c, const Box& b, const Style&) {
    Shape frame = b.R(0.06, 0.06, 0.94, 0.94, 0.04);
    c.Fill(frame, Hex(0xd7b48a));
    Edge(c, frame, b, kDarkWood);
    c.Fill(b.R(0.16, 0.16, 0.84, 0.84, 0.01), Hex(0xbfe3f5));
    c.Fill(Polygon({b.P(0.16, 0.84), b.P(0.4, 0.5), b.P(0.58, 0.7), b.P(0.7, 0.58), b.P(0.84, 0.76), b.P(0.84, 0.84)}), Hex(0x9ccc65));
    // Two people in the photo: two heads and shoulders.
    for (double u : {0.4, 0.6}) {
        c.Fill(b.E(u, 0.78, 0.09, 0.1), u < 0.5 ? Hex(0xf06292) : Hex(0x42a5f5));
        c.Fill(b.C(u, 0.52, 0.08), Hex(0xf6d5b8));
    }
    c.Fill(b.C(0.5, 0.3, 0.06), Hex(0xec407a));
}

void StandLight(Canvas& c, const Box& b, const Style&) {
    c.Fill(b.E(0.5, 0.95, 0.32, 0.04), Hex(0x795548));
    c.Fill(b.L(0.5, 0.3, 0.5, 0.94, 0.04), Hex(0x8d6e63));
    // The glow is translucent and lies over the pole but under the shade, so only the part below
    // the shade's rim at v 0.32 is seen.
    c.Fill(b.E(0.5, 0.38, 0.45, 0.08), Hex(0xfff59d, 120));
    Shape shade = Polygon({b.P(0.3, 0.04), b.P(0.7, 0.04), b.P(0.92, 0.32), b.P(0.08, 0.32)});
    c.Fill(shade, Hex(0xfff3c4));
    Edge(c, shade, b, Hex(0xd4b86a));
}

void Radio(Canvas& c, const Box& b, const Style&) {
    // The aerial starts at v 0.24, just inside the body whose top is 0.22; the body painted next
    // hides its foot.
    c.Fill(b.L(0.72, 0.24, 0.9, 0.02, 0.02), Hex(0x9e9e9e));
    Shape body = b.R(0.06, 0.22, 0.94, 0.96, 0.1);
    c.Fill(body, Hex(0x26a69a));
    Edge(c, body, b, Hex(0x00695c));
    c.Fill(b.C(0.32, 0.6, 0.24), Hex(0xe0f2f1));
    // Rings of radius 0.06, 0.12 and 0.18, all within the speaker disc of 0.24.
    for (int i = 0; i < 3; ++i) c.Fill(Outline(b.C(0.32, 0.6, 0.06 + i * 0.06), b.S(0.015)), Hex(0x4db6ac));
    c.Fill(b.R(0.6, 0.36, 0.88, 0.5, 0.02), Hex(0xfff8e1));
    c.Fill(b.R(0.7, 0.37, 0.72, 0.49, 0), Hex(0xe53935));
    for (double u : {0.66, 0.82}) c.Fill(b.C(u, 0.72, 0.07), Hex(0x004d40));
}

void Laptop(Canvas& c, const Box& b, const Style&) {
    Shape lid = b.R(0.14, 0.04, 0.86, 0.74, 0.04);
    c.Fill(lid, Hex(0x90a4ae));
    c.Fill(b.R(0.19, 0.1, 0.81, 0.68, 0.02), Hex(0x263238));
    c.Fill(b.R(0.24, 0.16, 0.6, 0.24, 0.01), Hex(0x4fc3f7));
    c.Fill(b.R(0.24, 0.3, 0.72, 0.36, 0.01), Hex(0x80cbc4));
    c.Fill(b.R(0.24, 0.42, 0.52, 0.48, 0.01), Hex(0xf48fb1));
    Shape base = Polygon({b.P(0.08, 0.76), b.P(0.92, 0.76), b.P(1.0, 0.96), b.P(0.0, 0.96)});
    c.Fill(base, Hex(0xb0bec5));
    c.Fill(b.R(0.4, 0.82, 0.6, 0.88, 0.01), Hex(0x90a4ae));
    Edge(c, lid, b, Hex(0x607d8b));
}

void Rug(Canvas& c, const Box& b, const Style&) {
    Shape rug = b.E(0.5, 0.5, 0.48, 0.46);
    c.Fill(rug, Hex(0xce93d8));
    c.Fill(Outline(b.E(0.5, 0.5, 0.4, 0.36), b.S(0.06)), Hex(0xf3e5f5));
    c.Fill(b.E(0.5, 0.5, 0.22, 0.18), Hex(0xab47bc));
    Edge(c, rug, b, Hex(0x8e24aa));
}

void MoonLamp(Canvas& c, const Box& b, const Style&) {
    c.Fill(b.C(0.5, 0.46, 0.46), Hex(0xfff59d, 70));
    // A crescent: the second disc is off-centre and reaches past the first one's rim, so it takes
    // a bite out of the side, not a hole. The edge below is given the cut shape, so it follows the
    // inner curve too.
    Shape moon = Minus(b.C(0.5, 0.46, 0.36), b.C(0.68, 0.36, 0.3));
    c.Fill(moon, Hex(0xffe082));
    Edge(c, moon, b, Hex(0xd4a017));
    c.Fill(b.C(0.74, 0.62, 0.04), Hex(0xfff8e1));
    c.Fill(b.C(0.62, 0.2, 0.03), Hex(0xfff8e1));
    c.Fill(b.R(0.3, 0.88, 0.7, 0.97, 0.04), Hex(0x8d6e63));
    c.Fill(b.L(0.5, 0.8, 0.5, 0.9, 0.02), Hex(0x8d6e63));
}

// A cat asleep: curled body, head with ears, tail round the front.
void Cat(Canvas& c, const Box& b, const Style&) {
    const Rgba fur = Hex(0xffb74d), rim = Hex(0xe08a1e), stripe = Hex(0xf09a30);
    Shape body = b.E(0.55, 0.66, 0.4, 0.3);
    c.Fill(body, fur);
    for (double u : {0.5, 0.62, 0.74}) c.Fill(b.L(u, 0.4, u + 0.03, 0.56, 0.02), stripe);
    Edge(c, body, b, rim);
    for (double u : {0.14, 0.34})
        c.Fill(Polygon({b.P(u - 0.06, 0.42), b.P(u + 0.06, 0.4), b.P(u + 0.01, 0.2)}), fur);
    // Comes after the ears so that it covers their bases, and after the body so that it lies in
    // front.
    Shape head = b.E(0.24, 0.56, 0.19, 0.22);
    c.Fill(head, fur);
    Edge(c, head, b, rim);
    for (double u : {0.17, 0.31}) c.Fill(b.L(u - 0.03, 0.57, u + 0.03, 0.57, 0.012), kInk);
    c.Fill(b.C(0.24, 0.64, 0.02), Hex(0xec407a));
    c.Fill(b.L(0.3, 0.92, 0.9, 0.9, 0.05), rim);
}

// ---- the currencies

void Coin(Canvas& c, const Box& b, const Style&) {
    Shape coin = b.C(0.5, 0.5, 0.46);
    c.Fill(coin, Hex(0xffc107));
    c.Fill(b.C(0.5, 0.5, 0.34), Hex(0xffd54f));
    Edge(c, coin, b, Hex(0xc68a00));
    // A heart struck in the middle.
    c.Fill(b.C(0.42, 0.45, 0.09), Hex(0xf9a825));
    c.Fill(b.C(0.58, 0.45, 0.09), Hex(0xf9a825));
    // The point of the heart is as wide as the two discs together: 0.42 - 0.09 is 0.33 and 0.58 +
    // 0.09 is 0.67. Move one and the others must follow.
    c.Fill(Polygon({b.P(0.33, 0.49), b.P(0.67, 0.49), b.P(0.5, 0.7)}), Hex(0xf9a825));
    c.Fill(b.E(0.36, 0.3, 0.07, 0.04), Hex(0xfff8e1, 200));
}

// The prize-draw ticket: purple, notched at both ends, a white star on it and a perforated stub.
void Ticket(Canvas& c, const Box& b, const Style&) {
    // The discs are centred on the short edges, so each takes away a half circle. Subtracting
    // them, not painting over, lets the background show in the notches and the outline run round
    // them.
    Shape ticket = Minus(Minus(b.R(0.04, 0.2, 0.96, 0.8, 0.06), b.C(0.04, 0.5, 0.09)), b.C(0.96, 0.5, 0.09));
    c.Fill(ticket, Hex(0xab47bc));
    Edge(c, ticket, b, Hex(0x6a1b9a));
    // Five holes, at v 0.30 to 0.70 in steps of 0.1; the loop ends when v reaches 0.77.
    for (double v = 0.27; v < 0.75; v += 0.1) c.Fill(b.C(0.68, v + 0.03, 0.022), Hex(0xf3e5f5));
    std::vector<Pt> star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart from the top, outer at 0.21 and inner at 0.09 in turn. Both
        // offsets use S, because P would stretch the star in this wide box.
        const double a = -M_PI / 2 + i * M_PI / 5, k = i % 2 ? 0.09 : 0.21;
        star.push_back({b.X(0.38) + std::cos(a) * b.S(k), b.Y(0.52) + std::sin(a) * b.S(k)});
    }
    c.Fill(Polygon(star), Hex(0xffffff));
}

// An album key: a golden key whose bow is a heart, on the diagonal.
void Key(Canvas& c, const Box& b, const Style&) {
    const Rgba gold = Hex(0xffc107), rim = Hex(0xc68a00);
    Shape shaft = b.L(0.4, 0.4, 0.88, 0.88, 0.055);
    c.Fill(shaft, gold);
    Edge(c, shaft, b, rim);
    for (double at : {0.66, 0.8}) {
        // Each tooth goes left and down by equal amounts, at a right angle to the diagonal shaft:
        // from (0.8, 0.8) to (0.7, 0.9).
        Shape tooth = b.L(at, at, at - 0.1, at + 0.1, 0.045);
        c.Fill(tooth, gold);
        Edge(c, tooth, b, rim);
    }
    std::vector<Pt> heart;
    for (int i = 0; i < 48; ++i) {
        const double t = 2 * M_PI * i / 48, x = 16 * std::pow(std::sin(t), 3),
                     y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y points up and v points down, hence the minus. Scaled by 0.017, the dip at
        // t 0 has y 5 and lands at v 0.215; the tip has y -17 and lands at 0.589. The finished bow
        // covers the upper end of the shaft.
        heart.push_back(b.P(0.32 + x * 0.017, 0.3 - y * 0.017));
    }
    Shape bow = Polygon(heart);
    c.Fill(bow, gold);
    Edge(c, bow, b, rim);
    // The hole is a pale disc painted on, not cut out, so the background does not show through it.
    c.Fill(b.C(0.32, 0.3, 0.07), Hex(0xfff8e1));
    c.Fill(b.E(0.22, 0.2, 0.05, 0.03), Hex(0xfff8e1, 200));
}

// ---- the furniture, in a design's colours

void Wallpaper(Canvas& c, const Box& b, const Style& st) {
    const std::string& design = st.design;
    const Palette& p = st.palette;
    c.Fill(b.R(0, 0, 1, 1, 0), p.main);
    // About one motif for every 60 pixels, and at least three each way so that a small swatch
    // still shows a pattern: a width of 400 gives 6 columns, a width of 100 gives 3.
    const int cols = std::max(3, static_cast<int>(b.w / 60)), rows = std::max(3, static_cast<int>(b.h / 60));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // Odd rows sit half a cell to the right of even ones, at 0.75 of the cell instead of
            // 0.25, which staggers the motifs while keeping their centres inside the box.
            double u = (i + (j % 2 ? 0.75 : 0.25)) / cols, v = (j + 0.5) / rows;
            if (design == "vintage") {
                // A stripe runs the full height, so only the first row draws it. Drawing it for
                // each row would lay the translucent colour over itself and make it denser on
                // taller boxes.
                if (j == 0) c.Fill(b.R((i + 0.35) / cols, 0, (i + 0.65) / cols, 1, 0), WithAlpha(p.light, 60));
            } else if (design == "romantic") {
                // Two discs and a triangle make a small heart. Offsets are in S units around the
                // pixel centre, so its shape does not depend on the wall's proportions.
                c.Fill(Circle(b.X(u) - b.S(0.012), b.Y(v), b.S(0.014)), WithAlpha(p.light, 200));
                c.Fill(Circle(b.X(u) + b.S(0.012), b.Y(v), b.S(0.014)), WithAlpha(p.light, 200));
                c.Fill(Polygon({{b.X(u) - b.S(0.026), b.Y(v) + b.S(0.004)}, {b.X(u) + b.S(0.026), b.Y(v) + b.S(0.004)},
                                {b.X(u), b.Y(v) + b.S(0.034)}}),
                       WithAlpha(p.light, 200));
            } else if (design == "nature") {
                c.Fill(Ellipse(b.X(u), b.Y(v), b.S(0.03), b.S(0.014)), WithAlpha(p.dark, 90));
            } else if (design == "space") {
                // Every third diagonal, where i + j divides by 3, gets dots of double size.
                c.Fill(Circle(b.X(u), b.Y(v), b.S((i + j) % 3 ? 0.006 : 0.012)), p.accent);
            } else {
                // Used for "vivid" and for any unknown design. An unknown one therefore shares the
                // vintage colours but gets squares, not stripes.
                c.Fill(RoundRect(b.X(u) - b.S(0.02), b.Y(v) - b.S(0.02), b.X(u) + b.S(0.02), b.Y(v) + b.S(0.02), b.S(0.006)),
                       WithAlpha(j % 2 ? p.accent : p.light, 170));
            }
        }
    // The skirting goes on last, over any stripes or motifs that reach the bottom.
    c.Fill(b.R(0, 0.93, 1, 1, 0), Shade(p.main, 0.75));
}

void Floor(Canvas& c, const Box& b, const Style& st) {
    const std::string& design = st.design;
    const Palette& p = st.palette;
    Rgba base = design == "space" ? p.dark : Shade(p.main, 0.85);
    c.Fill(b.R(0, 0, 1, 1, 0), base);
    if (design == "space" || design == "vivid") {
        // Tiles.
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 6; ++i)
                if ((i + j) % 2) c.Fill(b.R(i / 6.0, j / 4.0, (i + 1) / 6.0, (j + 1) / 4.0, 0), Shade(base, design == "space" ? 1.25 : 1.12));
        return;
    }
    // Boards.
    for (int j = 0; j < 6; ++j) {
        double v = j / 6.0;
        c.Fill(b.R(0, v, 1, v + 0.006, 0), Shade(base, 0.8));
        // Joints are at 0.2 and 0.7 in odd rows, 0.45 and 0.95 in even ones, so they never line up
        // between neighbouring boards.
        for (double u = (j % 2 ? 0.2 : 0.45); u < 1; u += 0.5) c.Fill(b.R(u, v, u + 0.004, v + 1 / 6.0, 0), Shade(base, 0.8));
    }
}

void Bookshelf(Canvas& c, const Box& b, const Style& st) {
    const Palette& p = st.palette;
    Shape frame = b.R(0.04, 0.02, 0.96, 0.98, 0.03);
    c.Fill(frame, p.dark);
    c.Fill(b.R(0.1, 0.05, 0.9, 0.95, 0.01), Shade(p.dark, 1.25));
    const Rgba covers[] = {p.main, p.accent, p.light, Hex(0x90caf9), Hex(0xe57373)};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Shelves repeat every 0.225: 0.2 of space and a board of 0.025. The fourth board ends at
        // 0.95, exactly where the back panel ends.
        double top = 0.05 + shelf * 0.225, bottom = top + 0.2;
        c.Fill(b.R(0.06, bottom, 0.94, bottom + 0.025, 0), p.dark);
        double u = 0.13;
        // Stops after six books or once u reaches 0.8, whichever comes first; the second shelf
        // gets five, as u is then 0.835.
        for (int i = 0; u < 0.8 && i < 6; ++i) {
            // Sizes cycle with the book and shelf numbers, so shelves differ yet each drawing is
            // the same. The tallest book is 0.19, just under the 0.2 of space.
            double w = 0.09 + 0.03 * ((i + shelf) % 3), h = 0.13 + 0.03 * ((i * 2 + shelf) % 3);
            c.Fill(b.R(u, bottom - h, u + w, bottom, 0.01), covers[(i + shelf) % 5]);
            u += w + 0.015;
        }
    }
}

void Desk(Canvas& c, const Box& b, const Style& st) {
    const Palette& p = st.palette;
    for (double u : {0.1, 0.84}) c.Fill(b.R(u, 0.25, u + 0.06, 0.98, 0.01), p.dark);
    Shape top = b.R(0.02, 0.16, 0.98, 0.3, 0.03);
    c.Fill(top, p.main);
    Edge(c, top, b, p.dark);
    Shape drawer = b.R(0.5, 0.3, 0.86, 0.58, 0.02);
    c.Fill(drawer, Shade(p.main, 0.9));
    Edge(c, drawer, b, p.dark);
    c.Fill(b.C(0.68, 0.44, 0.035), p.accent);
    // A lamp and a book on it.
    c.Fill(b.R(0.12, 0.02, 0.3, 0.1, 0.02), p.accent);
    // The lamp's stem and the book both end at v 0.16, the upper edge of the desk top, so they
    // stand on it.
    c.Fill(b.L(0.21, 0.1, 0.21, 0.16, 0.015), p.dark);
    c.Fill(b.R(0.38, 0.1, 0.62, 0.16, 0.01), p.light);
}

void Bed(Canvas& c, const Box& b, const Style& st) {
    const Palette& p = st.palette;
    Shape head = b.R(0.02, 0.02, 0.16, 0.98, 0.05);
    c.Fill(head, p.dark);
    c.Fill(b.R(0.86, 0.4, 0.98, 0.98, 0.04), p.dark);
    c.Fill(b.R(0.08, 0.42, 0.94, 0.86, 0.04), kWhite);
    c.Fill(b.R(0.14, 0.3, 0.36, 0.5, 0.1), Hex(0xfafafa));
    Edge(c, b.R(0.14, 0.3, 0.36, 0.5, 0.1), b, Hex(0xd0d0d0));
    Shape blanket = b.R(0.34, 0.38, 0.95, 0.88, 0.05);
    c.Fill(blanket, p.main);
    // The turned-down band is filled before the outline, so that one edge runs round blanket and
    // band together.
    c.Fill(b.R(0.34, 0.38, 0.44, 0.88, 0.03), p.light);
    Edge(c, blanket, b, Shade(p.main, 0.75));
}

// The throw across the bed of the designs that have one.
void Quilt(Canvas& c, const Box& b, const Style& st) {
    const Palette& p = st.palette;
    Shape q = b.R(0.02, 0.06, 0.98, 0.94, 0.12);
    c.Fill(q, p.accent);
    for (int i = 0; i < 7; ++i) c.Fill(b.C((i + 0.5) / 7, 0.5, 0.18), WithAlpha(p.light, 150));
    Edge(c, q, b, Shade(p.accent, 0.7));
}

// Each thing with its own proportions (width over height; 0: it fills its box) and drawing.
struct Kind {
    // The key that DrawThing and KnownThing look up, compared exactly, with case.
    const char* name;
    double aspect;
    // One signature for all drawings so that the table can hold them; those that do not depend on
    // the design leave the style unnamed.
    void (*draw)(Canvas&, const Box&, const Style&);
};
constexpr Kind kKinds[] = {
    {"slippers", 4 / 3.0, Slippers},      {"dryflower", 8 / 11.0, DryFlower},    {"lotion", 5 / 8.0, Lotion},
    {"mirror", 3 / 4.0, Mirror},          {"window", 1.0, Window},               {"cushion", 10 / 7.0, Cushion},
    {"rabbit", 8 / 9.0, Rabbit},          {"turtle", 8 / 7.0, Turtle},           {"garland", 4.0, Garland},
    {"minipot", 7 / 8.0, MiniPot},        {"novels", 12 / 7.0, Novels},          {"clock", 1.0, Clock},
    {"photoframe", 1.25, PhotoFrame},     {"standlight", 7 / 16.0, StandLight},  {"textbooks", 12 / 7.0, Textbooks},
    {"radio", 9 / 7.0, Radio},            {"laptop", 10 / 7.0, Laptop},          {"rug", 13 / 4.0, Rug},
    {"moonlamp", 1.0, MoonLamp},          {"cat", 9 / 7.0, Cat},                 {"coin", 1.0, Coin},
    {"ticket", 1.6, Ticket},              {"key", 1.0, Key},                     {"wallpaper", 0, Wallpaper},
    {"floor", 0, Floor},
    {"bookshelf", 10 / 19.0, Bookshelf},  {"desk", 1.25, Desk},                  {"bed", 36 / 23.0, Bed},
    {"quilt", 30 / 11.0, Quilt},
};

// The result points into the constant table, so it stays valid and is not to be freed. An unknown
// name gives null.
const Kind* FindKind(const std::string& name) {
    for (const Kind& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

}  // namespace

// Uses the same lookup as DrawThing, so it is true for exactly the names that would be drawn.
bool KnownThing(const std::string& thing) { return FindKind(thing) != nullptr; }

void DrawThing(Canvas& c, const std::string& thing, const std::string& design, bool tile) {
    const Kind* kind = FindKind(thing);
    // Returns before the tile is painted, so an unknown thing leaves the canvas untouched.
    if (!kind) return;
    // Takes the design as given. An empty one draws furniture in the brown fallback, even on a
    // tile, whose own background then uses the romantic colours.
    const Style style{design, DesignPalette(design)};
    const double W = c.width(), H = c.height();
    double l = 0, t = 0, w = W, h = H;
    if (tile) {
        // The cabinet's tile: a pale rounded square in the design's light colour.
        const Palette p = DesignPalette(design.empty() ? "romantic" : design);
        c.Fill(RoundRect(0, 0, W, H, std::min(W, H) * 0.18), Mix(p.light, Hex(0xffffff), 0.3));
        c.Fill(Outline(RoundRect(0, 0, W, H, std::min(W, H) * 0.18), std::max(1.5, std::min(W, H) * 0.03)), Shade(p.main, 0.95));
        // A margin of 12% of the shorter side: on a tile of 200 by 200 it is 24, leaving a box of
        // 152 by 152.
        const double m = std::min(W, H) * 0.12;
        l = t = m, w = W - 2 * m, h = H - 2 * m;
    }
    // A swatch thing (wallpaper, floor) fills its box; any other keeps its proportions.
    if (kind->aspect > 0) {
        // The box is wider than the thing, so the height stays and the width shrinks. For a
        // bookshelf (10/19) in that box of 152, the width becomes 80 and l moves from 24 to 60.
        if (w / h > kind->aspect) {
            double fitted = h * kind->aspect;
            // The shift needs the old w, so l must be changed before w is.
            l += (w - fitted) / 2, w = fitted;
        } else {
            double fitted = w / kind->aspect;
            // The other case keeps the width: slippers (4/3) in the same box become 114 high and t
            // moves from 24 to 43. Here too t is changed before h.
            t += (h - fitted) / 2, h = fitted;
        }
    }
    if (tile && kind->aspect <= 0) {
        // A swatch on a tile keeps the tile's round corners.
        Canvas swatch(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
        // The box starts at 0, 0 because the swatch is drawn on a canvas of its own and moved to
        // its place on the tile below.
        kind->draw(swatch, {0, 0, w, h}, style);
        Shape clip = RoundRect(0, 0, w, h, std::min(w, h) * 0.12);
        for (int y = 0; y < swatch.height(); ++y)
            for (int x = 0; x < swatch.width(); ++x) {
                const uint8_t* q = swatch.image().At(x, y);
                // Measured at the pixel's centre, this fades the rim over one pixel: a distance of
                // -0.5 or less gives full cover, 0 gives half, and 0.5 or more gives none.
                double cover = std::clamp(0.5 - clip.distance(x + 0.5, y + 0.5), 0.0, 1.0);
                // Pixels need whole positions, so the margin is cut down to an integer. On a tile
                // of 180 the margin 21.6 becomes 21 and the width 136.8 is rounded to 137.
                c.Blend(static_cast<int>(l) + x, static_cast<int>(t) + y, {q[0], q[1], q[2], q[3]}, cover);
            }
        // Without this return the call below would paint the swatch again, with square corners.
        return;
    }
    kind->draw(c, {l, t, w, h}, style);
}

}  // namespace hl::tools
