// WindowQuestion: a stand-in's question drawn in the game's own window, over the game's last
// frame and in the game's fonts, so it shows wherever the game does (a system message box
// needs fonts of the display's own, which a bare X server may not have, and then shows nothing).
//
// Rules: the card is the game's frame dimmed, a white card with the title, the message and one
// button per answer, the first in the game's pink. It is answered by a click or a tap released
// on the button it was pressed on, Return (the first button) or Escape (the last). While it is
// up the game's frames wait, as they would for a system box, and the events it reads are its
// own, so no key or click meant for it reaches the game; closing the window answers the last
// button and leaves the quit to the game. Main thread only.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/platform/StandInSupport.h"
#include "engine/render/DrawList.h"

union SDL_Event;

namespace hl {

class Engine;

class QuestionCard {
public:
    explicit QuestionCard(const Question& question);

    // The frame under the card with the card drawn over it.
    DrawList Over(const DrawList& under) const;
    // The button at a point in reference units, or nothing.
    std::optional<int> ButtonAt(Vec2 at) const;
    // A button's rectangle in reference units (lower-left corner).
    const Rect& ButtonRect(size_t index) const { return m_Buttons.at(index); }
    size_t buttonCount() const { return m_Buttons.size(); }
    // One event of the window, whose size (in the coordinates mouse events give) is given: the
    // answer it gives, or nothing. A press is remembered until its release.
    std::optional<int> Feed(const SDL_Event& e, int windowW, int windowH);

private:
    std::unique_ptr<GameObject> m_Root;  // the texts, never attached to a scene
    Rect m_Card;
    std::vector<Rect> m_Buttons;
    std::optional<int> m_Pressed;
};

// Shows the question in the engine's window until it is answered; nothing when the engine
// draws nowhere (no interface). An Escape that answers it closed a box: the game's next back
// key right after it is held (UISystem::NoteBackKeyClosedBox).
std::optional<int> AskInWindow(Engine& engine, const Question& question);

}  // namespace hl
