// The desktop window's events as the engine's input.
#include "engine/platform/WindowEvents.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UISystem.h"

namespace hl {

namespace {

// How far one notch of the mouse wheel scrolls a view, in reference units.
constexpr float kWheelNotch = 80;

}  // namespace

// SDL reports the Android back button as SDLK_AC_BACK.
bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

bool IsSubmitKey(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

// The type is tested first because e.window is meaningful only for window events.
bool LosesPixels(const SDL_Event& e) {
    return e.type == SDL_WINDOWEVENT &&
           (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN);
}

// Left mouse button and fingers give the same pointer events in reference coordinates. Everything
// else gives nullopt, which Feed takes as a sign to look at the event's other meanings.
std::optional<PointerEvent> PointerOf(const SDL_Event& e, int ww, int wh) {
    using Type = PointerEvent::Type;
    const Viewport vp = Viewport::Fit(ww, wh);
    auto mouse = [&](Type type, int x, int y) {
        return PointerEvent{type, vp.ToReference(static_cast<float>(x), static_cast<float>(y))};
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events; taking both would count a tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return mouse(e.type == SDL_MOUSEBUTTONDOWN ? Type::Down : Type::Up, e.button.x, e.button.y);
    case SDL_MOUSEMOTION:
        // Moving without the left button held is hovering, not a drag.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return std::nullopt;
        return mouse(Type::Move, e.motion.x, e.motion.y);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const Type type = e.type == SDL_FINGERDOWN ? Type::Down : e.type == SDL_FINGERUP ? Type::Up : Type::Move;
        // SDL gives finger positions as fractions of the window: 0.5 in a width of 1280 is 640.
        return PointerEvent{type, vp.ToReference(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh))};
    }
    default: return std::nullopt;
    }
}

void DropKeysTypedDuringMessageBox() {
    // Pumping first brings waiting system events into the queue, where the flush can reach them.
    // The flushed range also covers key releases and text editing, but no mouse or touch events.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
}

WindowEvents::~WindowEvents() { Detach(); }

void WindowEvents::Attach() {
    if (m_Attached) return;
    // SDL keeps this raw pointer, so the object must stay in place until Detach, which the
    // destructor calls.
    SDL_SetEventFilter(&WindowEvents::Admit, this);
    m_Attached = true;
}

void WindowEvents::Detach() {
    if (!m_Attached) return;
    m_Attached = false;
    SDL_EventFilter filter = nullptr;
    void* owner = nullptr;
    // The filter is removed only while it is still this object's, so one installed later by
    // another owner survives.
    if (SDL_WasInit(SDL_INIT_EVENTS) && SDL_GetEventFilter(&filter, &owner) && owner == this)
        SDL_SetEventFilter(nullptr, nullptr);
}

void WindowEvents::AdmitNextPress() {
    SDL_EventFilter filter = nullptr;
    void* owner = nullptr;
    // The function is compared before the cast, because owner is a WindowEvents only when Admit is
    // the filter.
    if (SDL_WasInit(SDL_INIT_EVENTS) && SDL_GetEventFilter(&filter, &owner) && filter == &WindowEvents::Admit && owner)
        static_cast<WindowEvents*>(owner)->m_PressesLeft = kPressesPerFrame;
}

// SDL keeps the event on 1 and drops it on 0.
int WindowEvents::Admit(void* self, SDL_Event* e) { return static_cast<WindowEvents*>(self)->Admits(*e) ? 1 : 0; }

// Limits the presses let into the queue between refills. When a press is dropped, its pointer is
// remembered so that its moves and release are dropped too, and the game sees no release without a
// press. With one press left, fetch_sub returns 1 and admits it; the next gets 0 and is dropped.
bool WindowEvents::Admits(const SDL_Event& e) {
    // The mouse is one pointer; a finger is told apart by its touch device and finger id.
    PointerId pointer{true, 0, 0};
    switch (e.type) {
    // Noted outside the queue, so Pump can act on a close before the input queued ahead of it.
    case SDL_QUIT: m_CloseSeen = true; return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        // SDL's mouse copies of touches: the game takes the touches themselves.
        if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return false;
        if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) return true;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: pointer = {false, e.tfinger.touchId, e.tfinger.fingerId}; break;
    default: return true;
    }
    const std::lock_guard lock(m_DroppedLock);
    if (e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION) return m_Dropped.count(pointer) == 0;
    // erase returns 1 for a dropped press: its release is swallowed and the pointer forgotten.
    if (e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP) return m_Dropped.erase(pointer) == 0;
    // A second finger's press dropped while the first is held leaves the first one's moves and
    // release to the game.
    const bool taken = m_PressesLeft.fetch_sub(1) > 0;
    // Clears a mark left by an earlier dropped press whose release never came.
    if (taken) m_Dropped.erase(pointer);
    else m_Dropped.insert(pointer);
    return taken;
}

void WindowEvents::Pump(Engine& engine, int ww, int wh, const std::function<void(const SDL_Event&)>& seen) {
    // One pump: what came while the frame ran, and no more, however fast more comes.
    SDL_PumpEvents();
    SDL_Event batch[64];
    while (!engine.QuitRequested()) {
        // Checked before each batch, so a close is not kept waiting by a long queue.
        if (m_CloseSeen) {
            engine.RequestQuit();
            break;
        }
        // SDL_PeepEvents takes what is queued without pumping, so the loop does not fetch new
        // system events itself.
        const int n = SDL_PeepEvents(batch, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (n <= 0) break;
        for (int i = 0; i < n; ++i) {
            if (seen) seen(batch[i]);
            Feed(batch[i], engine, ww, wh);
        }
    }
    // Refilled after the queue is drained, so presses arriving from here on count against the next
    // allowance.
    m_PressesLeft = kPressesPerFrame;
}

void WindowEvents::Feed(const SDL_Event& e, Engine& engine, int ww, int wh) {
    const Viewport vp = Viewport::Fit(ww, wh);
    Input& in = engine.input();
    // A tap that waited in the queue happened that much before this frame.
    if (std::optional<PointerEvent> p = PointerOf(e, ww, wh)) {
        // A timestamp of 0 carries no time, so the event's own default stays.
        if (e.common.timestamp != 0) {
            const double waited = static_cast<double>(SDL_GetTicks() - e.common.timestamp) / 1000;
            // Ticks are milliseconds: 250 waited at frame time 10 gives 9.75. The floor keeps
            // early events from going below 0.
            p->time = std::max(0.0, engine.frame().time - waited);
        }
        in.PushPointer(*p);
        return;
    }
    switch (e.type) {
    case SDL_QUIT: engine.RequestQuit(); break;
    case SDL_KEYUP:
        // A release without its press here belongs to whatever had the press.
        if (m_Pressed.erase(e.key.keysym.sym) == 0) break;
        // Back acts on release, so holding the key does not repeat it.
        if (IsBackKey(e.key.keysym.sym)) in.PushBackKey();
        break;
    case SDL_KEYDOWN:
        // Key repeats leave the set unchanged, but submit and backspace below act on each repeat.
        m_Pressed.insert(e.key.keysym.sym);
        if (IsSubmitKey(e.key.keysym.sym)) in.PushSubmit();
        if (e.key.keysym.sym == SDLK_BACKSPACE) in.PushBackspace();
        // Letter keys count only while no field takes the typing.
        if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z && !SDL_IsTextInputActive())
            in.PushKeyDown(static_cast<char>(e.key.keysym.sym));
        break;
    case SDL_TEXTINPUT: in.PushText(e.text.text); break;
    case SDL_MOUSEWHEEL: {
        // A notch away from the player brings what lies above into view.
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // Without a current UI the wheel does nothing. One notch up passes -80 to Wheel, two down
        // pass 160.
        if (UISystem* ui = UISystem::Current(); ui && notches != 0 && e.wheel.which != SDL_TOUCH_MOUSEID)
            ui->Wheel(vp.ToReference(x, y), -static_cast<float>(notches) * kWheelNotch);
        break;
    }
    case SDL_WINDOWEVENT:
        // Losing focus pauses the engine, and regaining it resumes.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetPaused(false);
        break;
    default: break;
    }
}

}  // namespace hl
