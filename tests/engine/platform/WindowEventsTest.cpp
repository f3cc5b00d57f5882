// The window's events as input: which key presses and releases reach the game, and that the
// keys typed while a message box was up never do.
#include <SDL.h>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace hl
