// The window's events as input: which key presses and releases reach the game, and that the
// keys typed while a message box was up never do.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/WindowEvents.h"
#include "tests/engine/platform/DummyDisplayFixture.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    return e;
}
SDL_Event KeyDown(SDL_Keycode key) { return KeyEvent(SDL_KEYDOWN, key); }
SDL_Event KeyUp(SDL_Keycode key) { return KeyEvent(SDL_KEYUP, key); }

const Question kBuy{"Purchase", "Buy?", {{"Buy", "Buy"}, {"Cancel", "Cancel"}}};

// What the game heard: one letter per event, B for a back key, S for submit, '.' for nothing.
std::string HeardKeys(WindowEvents& events, Engine& engine, const std::vector<SDL_Event>& fed) {
    std::string heard;
    for (const SDL_Event& e : fed) {
        events.Feed(e, engine, 720, 1280);
        Input& in = engine.input();
        heard += in.BackKeyReleased() ? 'B' : in.SubmitPressed() ? 'S' : '.';
        in.EndFrame();
    }
    return heard;
}

TEST(WindowEventsTest, AKeyActsOnlyWhenItsPressCameToTheWindow) {
    struct KeyCase {
        const char* what;
        std::vector<SDL_Event> events;
        std::string heard;
    };
    const std::vector<KeyCase> cases = {
        {"Escape pressed and released", {KeyDown(SDLK_ESCAPE), KeyUp(SDLK_ESCAPE)}, ".B"},
        {"the Android back key", {KeyDown(SDLK_AC_BACK), KeyUp(SDLK_AC_BACK)}, ".B"},
        {"held with repeats, one release", {KeyDown(SDLK_ESCAPE), KeyDown(SDLK_ESCAPE), KeyUp(SDLK_ESCAPE)}, "..B"},
        // The press answered a message box (or came before the start): its release is not ours.
        {"a release alone", {KeyUp(SDLK_ESCAPE)}, "."},
        {"a second release", {KeyDown(SDLK_ESCAPE), KeyUp(SDLK_ESCAPE), KeyUp(SDLK_ESCAPE)}, ".B."},
        {"another key's press", {KeyDown(SDLK_RETURN), KeyUp(SDLK_ESCAPE), KeyUp(SDLK_RETURN)}, "S.."},
        {"pressed again after a stray release", {KeyUp(SDLK_ESCAPE), KeyDown(SDLK_ESCAPE), KeyUp(SDLK_ESCAPE)}, "..B"},
    };
    for (const KeyCase& c : cases) {
        test::TestGame game;
        WindowEvents events;
        EXPECT_EQ(HeardKeys(events, game.engine(), c.events), c.heard) << c.what;
        EXPECT_FALSE(game.engine().QuitRequested()) << c.what;
    }
}

class WindowEventsBoxTest : public test::DummyDisplayFixture {
protected:
    static std::vector<SDL_Event> Queued() {
        std::vector<SDL_Event> queued;
        for (SDL_Event e; SDL_PollEvent(&e);) queued.push_back(e);
        return queued;
    }
};

TEST_F(WindowEventsBoxTest, KeysTypedWhileAMessageBoxWasUpNeverReachTheGame) {
    // Without a window manager the game's window keeps the keyboard while the box shows: the
    // player's Return or Escape for the box waits in the window's queue, press and release.
    for (SDL_Keycode answer : {SDLK_RETURN, SDLK_ESCAPE, SDLK_KP_ENTER}) {
        test::TestGame game(Windowed());
        WindowEvents events;
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, "\xe6\x98\xaf", sizeof typed.text.text);
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = 360;
        click.button.y = 640;
        AskPlayer box = [&](const Question&) -> std::optional<int> {
            for (SDL_Event e : {KeyDown(answer), typed, KeyUp(answer), click}) SDL_PushEvent(&e);
            return 0;
        };
        auto ask = DesktopAsk(game.engine(), "vendor.purchase.desktopAnswer", box);
        EXPECT_EQ(ask(kBuy), 0);
        const std::vector<SDL_Event> queued = Queued();
        // The mouse's events stay the game's; nothing of the keyboard's is left.
        ASSERT_EQ(queued.size(), 1u) << SDL_GetKeyName(answer);
        EXPECT_EQ(queued[0].type, SDL_MOUSEBUTTONDOWN);
        EXPECT_EQ(HeardKeys(events, game.engine(), queued), ".");
        EXPECT_FALSE(game.engine().QuitRequested());
    }
}

TEST_F(WindowEventsBoxTest, AWindowClosedWhileAMessageBoxWasUpStillQuits) {
    test::TestGame game(Windowed());
    WindowEvents events;
    AskPlayer box = [&](const Question&) -> std::optional<int> {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return 1;
    };
    EXPECT_EQ(DesktopAsk(game.engine(), "vendor.purchase.desktopAnswer", box)(kBuy), 1);
    HeardKeys(events, game.engine(), Queued());
    EXPECT_TRUE(game.engine().QuitRequested());
}

SDL_Event Click(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}
size_t Presses(const Input& in) {
    size_t n = 0;
    for (const PointerEvent& p : in.PointerEvents()) n += p.type == PointerEvent::Type::Down;
    return n;
}
size_t QueuedEvents() { return static_cast<size_t>(std::max(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT))); }

// A flood of clicks: each frame takes what came since the last and uses one click of it; the
// rest never even waits in SDL's queue, so frames keep coming whatever the flood.
TEST_F(WindowEventsBoxTest, AFloodOfClicksCostsNoMoreThanTheClickAFrameUses) {
    test::TestGame game(Windowed());
    WindowEvents events;
    events.Attach();
    for (int frame = 0; frame < 30; ++frame) {
        for (int i = 0; i < 2000; ++i)
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event e = Click(type, 360 + i % 7, 640);
                SDL_PushEvent(&e);
            }
        ASSERT_LE(QueuedEvents(), 2u) << "frame " << frame;
        events.Pump(game.engine(), 720, 1280);
        EXPECT_EQ(Presses(game.engine().input()), 1u) << "frame " << frame;
        EXPECT_EQ(game.engine().input().PointerEvents().size(), 2u) << "its release comes with it";
        EXPECT_EQ(QueuedEvents(), 0u);
        game.engine().input().EndFrame();
    }
    // A press held over the frame keeps its release in the next; a dropped press held over
    // it loses its release there too, and that frame's own first press counts.
    auto push = [](std::initializer_list<Uint32> types) {
        for (Uint32 type : types) {
            SDL_Event e = Click(type, 100, 100);
            SDL_PushEvent(&e);
        }
    };
    auto heard = [&] {
        events.Pump(game.engine(), 720, 1280);
        std::string out;
        for (const PointerEvent& p : game.engine().input().PointerEvents()) out += p.type == PointerEvent::Type::Down ? 'D' : 'U';
        game.engine().input().EndFrame();
        return out;
    };
    push({SDL_MOUSEBUTTONDOWN});
    EXPECT_EQ(heard(), "D");
    push({SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN});
    EXPECT_EQ(heard(), "UD");
    push({SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN});
    EXPECT_EQ(heard(), "UD");
    push({SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN});
    EXPECT_EQ(heard(), "UDU");
    push({SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP});
    EXPECT_EQ(heard(), "DU");
    EXPECT_FALSE(game.engine().QuitRequested());
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = 0.5f;
    return e;
}

// Two fingers down in one frame: the first one's press is taken and the second's dropped, so
// only the second one's moves and release go with it.
TEST_F(WindowEventsBoxTest, ADroppedFingerTakesOnlyItsOwnMovesAndRelease) {
    test::TestGame game(Windowed());
    WindowEvents events;
    events.Attach();
    auto heard = [&](std::initializer_list<SDL_Event> fed) {
        for (SDL_Event e : fed) SDL_PushEvent(&e);
        events.Pump(game.engine(), 720, 1280);
        std::string out;
        for (const PointerEvent& p : game.engine().input().PointerEvents()) {
            out += p.type == PointerEvent::Type::Down ? 'D' : p.type == PointerEvent::Type::Up ? 'U' : 'M';
            out += p.position.x < 0 ? '1' : '2';  // finger 1 on the left half, finger 2 on the right
        }
        game.engine().input().EndFrame();
        return out;
    };
    EXPECT_EQ(heard({Finger(SDL_FINGERDOWN, 1, 0.25f), Finger(SDL_FINGERDOWN, 2, 0.75f), Finger(SDL_FINGERMOTION, 1, 0.3f),
                     Finger(SDL_FINGERMOTION, 2, 0.7f)}),
              "D1M1");
    EXPECT_EQ(heard({Finger(SDL_FINGERUP, 2, 0.7f), Finger(SDL_FINGERMOTION, 1, 0.35f), Finger(SDL_FINGERUP, 1, 0.35f)}), "M1U1");
    // The mouse's dropped press, like a finger's, takes no finger's release with it.
    SDL_Event mouseDown = Click(SDL_MOUSEBUTTONDOWN, 600, 640), mouseUp = Click(SDL_MOUSEBUTTONUP, 600, 640);
    EXPECT_EQ(heard({Finger(SDL_FINGERDOWN, 3, 0.25f), mouseDown, Finger(SDL_FINGERUP, 3, 0.25f), mouseUp}), "D1U1");
    EXPECT_EQ(QueuedEvents(), 0u);
}

// A close, SDL's quit for SIGTERM among them, ends the game in the frame that follows, even
// when SDL's queue is full and cannot take it.
TEST_F(WindowEventsBoxTest, ACloseEndsTheGameWhateverWaitsInTheQueue) {
    const std::vector<std::pair<const char*, std::function<void()>>> closes = {
        {"the window's close", [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
        {"SIGTERM", [] {
             // SDL turns the signal into its quit at the next pump.
             struct sigaction now {};
             ASSERT_EQ(sigaction(SIGTERM, nullptr, &now), 0);
             ASSERT_NE(now.sa_handler, SIG_DFL) << "SDL has no handler of SIGTERM";
             raise(SIGTERM);
         }},
    };
    for (const auto& [what, close] : closes) {
        SCOPED_TRACE(what);
        test::TestGame game(Windowed());
        WindowEvents events;
        events.Attach();
        SDL_Event other{};
        other.type = SDL_USEREVENT;
        while (SDL_PushEvent(&other) == 1) {
        }
        ASSERT_NO_FATAL_FAILURE(close());
        events.Pump(game.engine(), 720, 1280);
        EXPECT_TRUE(game.engine().QuitRequested());
        events.Detach();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

}  // namespace
}  // namespace hl
