// Cast: the people of the sample game as simple standing silhouettes. Each person has a
// skin tone, a hair colour and a hairstyle of their own and a colour their clothes lean to,
// so the same person is recognisable in every picture; looks change the clothes' colour and
// shape, emotions the small face.
#pragma once
#include <optional>
#include <string>

#include "tools/bundlebuilder/Canvas.h"

namespace hl::tools {

enum class Hair { Long, Bob, SidePart, Spiky, Curly, Slick, Tail, Buzz, Bun };

struct Person {
    std::string id;  // "girl", "b1".."b6", "npc1"...
    bool female = false;
    Rgba skin, hair, theme;
    Hair style = Hair::SidePart;
    double height = 1.0;  // of the tallest
};

// A listed person; an unknown id gets a stable look of its own from its name.
Person PersonNamed(const std::string& id);

enum class Emotion { Calm, Smile, Sad, Angry, Surprised, Shy };
Emotion EmotionNamed(const std::string& name);

// The accessory an accessory piece shows: the heroine's ribbon with a necklace unless named.
enum class Accessory { RibbonAndNecklace, Necklace, Tie, Scarf, Cap, Glasses, Bracelet, Earring, HeartPin, StarPin, Ribbon, Flower };
Accessory AccessoryNamed(const std::string& name);

// What a person wears: look number (1, 2, 3...), whether in school uniform, and the accessory;
// a picture whose words name the clothes' colour and pattern gives them (a yukata blue with
// little white stars), else the clothes lean to the person's own colour.
struct Outfit {
    int look = 1;
    bool uniform = false;
    Accessory acc = Accessory::RibbonAndNecklace;
    std::optional<Rgba> colour;
    bool stars = false;
    bool set = false;  // her look is a set: one dress in the look's colour, whatever its number
};

// Which parts to draw: all of them, or one layer alone: a clothing piece, the bare figure the
// pieces go on (skin, legs and shoes), the head with its fringe, or the hair behind the head.
enum class Part { Whole, Hair, Top, Bottom, Set, Arm, Acc, Body, Head, HairBack };
Part PartNamed(const std::string& name);

// A standing person, feet centred on (cx, feetY), `tall` pixels high at height 1.0.
void DrawPerson(Canvas& c, const Person& p, const Outfit& o, Emotion e, double cx, double feetY, double tall,
                Part part = Part::Whole);
// Where DrawPerson puts the head.
struct Head {
    double cx, cy, r;
};
Head HeadOf(const Person& p, double cx, double feetY, double tall);
// The head without hair, to show a hair or accessory layer on.
void DrawBareHead(Canvas& c, const Person& p, const Head& head);
// A head and shoulders, the head's centre at (cx, cy), radius r.
void DrawBust(Canvas& c, const Person& p, const Outfit& o, Emotion e, double cx, double cy, double r);

}  // namespace hl::tools
