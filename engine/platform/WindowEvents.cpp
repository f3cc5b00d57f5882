// The desktop window's events as the engine's input.
#include "engine/platform/WindowEvents.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UISystem.h"

namespace hl {

namespace {

// How far one notch of the mouse wheel scrolls a view, in reference units.
constexpr float kWheelNotch = 80;

bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

}  // namespace

void DropKeysTypedDuringMessageBox() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
}

void WindowEvents::Feed(const SDL_Event& e, Engine& engine, int ww, int wh) {
    const Viewport vp = Viewport::Fit(ww, wh);
    Input& in = engine.input();
    switch (e.type) {
    case SDL_QUIT: engine.RequestQuit(); break;
    case SDL_KEYUP:
        // A release without its press here belongs to whatever had the press.
        if (m_Pressed.erase(e.key.keysym.sym) == 0) break;
        if (IsBackKey(e.key.keysym.sym)) in.PushBackKey();
        break;
    case SDL_KEYDOWN:
        m_Pressed.insert(e.key.keysym.sym);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) in.PushSubmit();
        if (e.key.keysym.sym == SDLK_BACKSPACE) in.PushBackspace();
        // Letter keys count only while no field takes the typing.
        if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z && !SDL_IsTextInputActive())
            in.PushKeyDown(static_cast<char>(e.key.keysym.sym));
        break;
    case SDL_TEXTINPUT: in.PushText(e.text.text); break;
    // Touches come as finger events; SDL's mouse copies of them are skipped.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            in.PushPointer({PointerEvent::Type::Down, vp.ToReference(e.button.x, e.button.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            in.PushPointer({PointerEvent::Type::Up, vp.ToReference(e.button.x, e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
            in.PushPointer({PointerEvent::Type::Move, vp.ToReference(e.motion.x, e.motion.y)});
        break;
    case SDL_MOUSEWHEEL: {
        // A notch away from the player brings what lies above into view.
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        if (UISystem* ui = UISystem::Current(); ui && notches != 0 && e.wheel.which != SDL_TOUCH_MOUSEID)
            ui->Wheel(vp.ToReference(x, y), -static_cast<float>(notches) * kWheelNotch);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                    : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                             : PointerEvent::Type::Move;
        in.PushPointer({type, vp.ToReference(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh))});
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetPaused(false);
        break;
    default: break;
    }
}

}  // namespace hl
