// A stand-in's question in the game's window.
#include "engine/platform/WindowQuestion.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/WindowEvents.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"

namespace hl {

namespace {

// Asks a question on a card drawn over the game's last frame and holds the caller in an event loop
// of its own until there is an answer. The constructor measures the texts and fixes the card's and
// buttons' rectangles once; drawing and hit testing both read those, so they agree. Feed turns
// window events into a button index, remembering a press between calls. AskInWindow joins the
// parts: it presents the card once, again only when pixels are lost, and returns the first index
// Feed gives.
constexpr float kQuestionCardWidth = 600, kQuestionPad = 50, kQuestionGap = 20, kQuestionButtonHeight = 84, kQuestionTextWidth = 520;
constexpr uint32_t kQuestionInk = 0x3e3e3e, kQuestionPink = 0xf06292, kQuestionTitleInk = 0xc2185b, kQuestionGrey = 0x9e9e9e;

// The width limit is set before the label is returned, so the height the constructor reads from it
// already counts wrapped lines. The label's object hangs under root and goes with it.
Label* QuestionText(GameObject* root, const std::string& name, const std::string& text, int size, uint32_t rgb, float maxWidth,
            float maxHeight = 0) {
    GameObject* o = root->AddChild(GameObject::Create(name));
    auto* label = o->AddComponent<Label>(text, size);
    label->color = Color::FromRgb24(rgb);
    label->SetMaxWidth(maxWidth);
    // Zero means no limit: the title and message may grow, and the card grows with them, while
    // captions must fit their button.
    if (maxHeight > 0) label->SetMaxHeight(maxHeight);
    return label;
}

DrawCommand QuestionFill(const Rect& r, Color c) {
    DrawCommand cmd;
    cmd.dest = r;
    cmd.color = c;
    return cmd;
}

}  // namespace

QuestionCard::QuestionCard(const Question& question) : m_Root(GameObject::Create("Question")) {
    Label* title = QuestionText(m_Root.get(), "Title", question.title, 34, kQuestionTitleInk, kQuestionTextWidth);
    Label* message = QuestionText(m_Root.get(), "Message", question.message, 28, kQuestionInk, kQuestionTextWidth);
    // The fixed parts are 50 + 20 + 50 + 84 + 50 = 254 units, to which the two text heights are
    // added.
    const float height = kQuestionPad + title->height() + kQuestionGap + message->height() + kQuestionPad + kQuestionButtonHeight + kQuestionPad;
    m_Card = {-kQuestionCardWidth / 2, -height / 2, kQuestionCardWidth, height};
    // With y up, the layout starts at the card's top edge and goes down; y is a label's centre,
    // hence the half heights.
    float y = height / 2 - kQuestionPad - title->height() / 2;
    title->gameObject()->localPosition = {0, y};
    y -= title->height() / 2 + kQuestionGap + message->height() / 2;
    message->gameObject()->localPosition = {0, y};

    // At least 1, so a question without buttons does not divide by zero below.
    const size_t n = std::max<size_t>(1, question.buttons.size());
    // Two buttons could be (520 - 20) / 2 = 250 wide and are capped at 240, so the row is 500 and
    // they start at -250 and 10. Three get (520 - 40) / 3 = 160 and fill the 520.
    const float width = std::min(240.f, (kQuestionTextWidth - kQuestionGap * static_cast<float>(n - 1)) / static_cast<float>(n));
    const float row = width * static_cast<float>(n) + kQuestionGap * static_cast<float>(n - 1);
    const float bottom = -height / 2 + kQuestionPad;
    for (size_t i = 0; i < question.buttons.size(); ++i) {
        const float left = -row / 2 + static_cast<float>(i) * (width + kQuestionGap);
        m_Buttons.push_back({left, bottom, width, kQuestionButtonHeight});
        Label* caption = QuestionText(m_Root.get(), "Button" + std::to_string(i), question.buttons[i].caption, 28, 0xffffff,
                              width - 30, kQuestionButtonHeight - 8);
        caption->gameObject()->localPosition = {left + width / 2, bottom + kQuestionButtonHeight / 2};
    }
}

DrawList QuestionCard::Over(const DrawList& under) const {
    DrawList out = under;
    // The order of the pushes is the order of drawing: the dimming, the card, the buttons, then
    // the texts.
    out.commands.push_back(QuestionFill({-kReferenceWidth / 2, -kReferenceHeight / 2, kReferenceWidth, kReferenceHeight},
                                Color::FromRgb24(0x000000, 0.55f)));
    out.commands.push_back(QuestionFill(m_Card, Color::FromRgb24(0xffffff)));
    for (size_t i = 0; i < m_Buttons.size(); ++i) out.commands.push_back(QuestionFill(m_Buttons[i], Color::FromRgb24(i == 0 ? kQuestionPink : kQuestionGrey)));
    DrawContext ctx;
    // The labels append to the same list, so they land over the fills pushed before them.
    ctx.out = &out.commands;
    for (size_t i = 0; i < m_Root->childCount(); ++i)
        if (const Label* label = m_Root->GetChild(i)->GetComponent<Label>()) label->AppendDraw(ctx);
    return out;
}

std::optional<int> QuestionCard::ButtonAt(Vec2 at) const {
    for (size_t i = 0; i < m_Buttons.size(); ++i)
        if (m_Buttons[i].Contains(at)) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> QuestionCard::Feed(const SDL_Event& e, int windowW, int windowH) {
    // Without buttons, last would be -1, which is no answer.
    if (m_Buttons.empty()) return std::nullopt;
    const int last = static_cast<int>(m_Buttons.size()) - 1;
    switch (e.type) {
    case SDL_QUIT: return last;
    case SDL_KEYDOWN:
        if (IsSubmitKey(e.key.keysym.sym)) return 0;
        if (IsBackKey(e.key.keysym.sym)) return last;
        return std::nullopt;
    default: break;
    }
    const std::optional<PointerEvent> p = PointerOf(e, windowW, windowH);
    if (!p) return std::nullopt;
    // A press beside the buttons stores nothing, so sliding onto one and releasing there answers
    // nothing. Moves leave the stored press alone: sliding off a button and back still counts.
    if (p->type == PointerEvent::Type::Down) m_Pressed = ButtonAt(p->position);
    if (p->type != PointerEvent::Type::Up) return std::nullopt;
    const std::optional<int> pressed = m_Pressed;
    // Cleared whether or not the release answers, so an old press cannot pair with a later
    // release.
    m_Pressed.reset();
    return pressed && ButtonAt(p->position) == pressed ? pressed : std::nullopt;
}

std::optional<int> AskInWindow(Engine& engine, const Question& question) {
    UISystem* ui = engine.GetService<UISystem>();
    if (!ui || question.buttons.empty()) return std::nullopt;
    QuestionCard card(question);
    const DrawList frame = card.Over(ui->lastFrame());
    RenderBackend& backend = ui->backend();
    backend.Present(frame);
    // The card's reads are its frames: the window takes a press for each, as it does for a
    // frame, so a stray click or the second of a double click leaves the buttons working.
    for (;;) {
        WindowEvents::AdmitNextPress();
        SDL_Event e;
        if (SDL_WaitEvent(&e) != 1) break;
        // The window's pixels may be lost or of another size: the card is drawn again whole.
        if (LosesPixels(e)) {
            backend.Invalidate();
            backend.Present(frame);
            continue;
        }
        // A click is scaled by the size of the window it names, other events by that of the window
        // under the mouse. With no window found, the reference size stays and coordinates map one
        // to one.
        int w = static_cast<int>(kReferenceWidth), h = static_cast<int>(kReferenceHeight);
        const Uint32 id = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ? e.button.windowID : 0;
        if (SDL_Window* window = id ? SDL_GetWindowFromID(id) : SDL_GetMouseFocus()) SDL_GetWindowSize(window, &w, &h);
        if (const std::optional<int> answer = card.Feed(e, w, h)) {
            // The window was closed: the game quits once the stand-in has its answer.
            if (e.type == SDL_QUIT) SDL_PushEvent(&e);
            // Escape closed the card: a second one at once was pressed for the card too.
            if (e.type == SDL_KEYDOWN && IsBackKey(e.key.keysym.sym)) ui->NoteBackKeyClosedBox();
            return answer;
        }
    }
    // Reached only when waiting for an event fails: the last button is given, as for Escape,
    // rather than looping on the error.
    return static_cast<int>(question.buttons.size()) - 1;
}

}  // namespace hl
