// The stand-ins' questions: never answered yes unseen, drawn in the game's window and answered
// only there (a click released on its button, Return, Escape, closing the window), and spoken in
// the game's language while the answer settings keep their English names.
#include "engine/platform/WindowQuestion.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/WindowEvents.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/text/Localization.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/platform/DummyDisplayFixture.h"
#include "tests/support/TestGame.h"

namespace hl {
namespace {

const Question kPurchaseQuestion{"Purchase", "Buy Limited Gold Pack? Nothing is charged: this is a local stand-in.",
                    {{"Buy", "Buy"}, {"Cancel", "Cancel"}}};

// The stand-ins' rows of the shipped table, in English and Traditional Chinese.
constexpr const char* kStandInTexts =
    "KEY,ENG,TW\n"
    "STANDIN_PURCHASE_TITLE,Purchase,購買\n"
    "STANDIN_PURCHASE_MESSAGE,Buy {0}? Nothing is charged: this is a local stand-in.,要購買{0}嗎？這是本機的替代服務，不會收取任何費用。\n"
    "STANDIN_PURCHASE_BUY,Buy,購買\n"
    "STANDIN_PURCHASE_CANCEL,Cancel,取消\n"
    "STANDIN_VIDEO_TITLE,Rewarded video,獎勵影片\n"
    "STANDIN_VIDEO_MESSAGE,A video ad would play here.,這裡會播放一段影片廣告。\n"
    "STANDIN_VIDEO_WATCH,Watch,觀看\n"
    "STANDIN_VIDEO_CLOSE,Close,關閉\n";

SDL_Event MouseAt(Uint32 type, Vec2 at) {
    // Reference units as pixels of a 720x1280 window.
    const Viewport vp = Viewport::Fit(720, 1280);
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(vp.PixelX(at.x));
    e.button.y = static_cast<Sint32>(vp.PixelY(at.y));
    return e;
}
SDL_Event KeyPress(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}
Vec2 MiddleOf(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

using WindowQuestionTest = test::DummyDisplayFixture;

// On a display where the box cannot be drawn the settings once said "buy" for the player.
TEST_F(WindowQuestionTest, AQuestionNobodyCouldSeeIsNeverAnsweredYes) {
    test::TestGame game(Windowed({{"vendor.purchase.desktopAnswer", "buy"}, {"vendor.video.desktopAnswer", "watch"}}));
    AskPlayer unseen = [](const Question&) -> std::optional<int> { return std::nullopt; };
    EXPECT_EQ(DesktopAsk(game.engine(), "vendor.purchase.desktopAnswer", unseen)(kPurchaseQuestion), 1);
    EXPECT_TRUE(game.log().Contains("could not be shown: answered Cancel"));

    auto queue = ServiceResultQueue::For(game.engine());
    StandInPurchases store(queue, {}, DesktopAsk(game.engine(), "vendor.purchase.desktopAnswer", unseen));
    std::vector<PurchaseResult::Status> got;
    store.Purchase("gold_100", [&](const PurchaseResult& r) { got.push_back(r.status); });
    StandInRewardedVideo video(queue, DesktopAsk(game.engine(), "vendor.video.desktopAnswer", unseen));
    bool rewarded = false;
    video.AddListener({.rewarded = [&] { rewarded = true; }});
    video.Load("unit");
    game.RunFrames(1);
    video.Show();
    game.RunFrames(1);
    EXPECT_EQ(got, std::vector<PurchaseResult::Status>{PurchaseResult::Status::Cancelled});
    EXPECT_FALSE(rewarded);

    // Without a window nobody is there to ask: the settings answer, by the buttons' English names.
    test::TestGame headless({.settings = {{"app.headless", "true"}, {"vendor.purchase.desktopAnswer", "buy"}}});
    EXPECT_EQ(DesktopAsk(headless.engine(), "vendor.purchase.desktopAnswer", unseen)(
                  {"購買", "?", {{"Buy", "購買"}, {"Cancel", "取消"}}}),
              0);
}

TEST_F(WindowQuestionTest, TheCardAnswersAClickReleasedOnItsButtonReturnEscapeAndClosing) {
    test::TestGame game;
    QuestionCard card(kPurchaseQuestion);
    ASSERT_EQ(card.buttonCount(), 2u);
    const Vec2 buy = MiddleOf(card.ButtonRect(0)), cancel = MiddleOf(card.ButtonRect(1)), outside{0, 600};
    EXPECT_LT(card.ButtonRect(0).x, card.ButtonRect(1).x);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::optional<int> answer;
    };
    const Case cases[] = {
        {"a click on Buy", {MouseAt(SDL_MOUSEBUTTONDOWN, buy), MouseAt(SDL_MOUSEBUTTONUP, buy)}, 0},
        {"a click on Cancel", {MouseAt(SDL_MOUSEBUTTONDOWN, cancel), MouseAt(SDL_MOUSEBUTTONUP, cancel)}, 1},
        {"pressed on Buy, released away", {MouseAt(SDL_MOUSEBUTTONDOWN, buy), MouseAt(SDL_MOUSEBUTTONUP, outside)}, std::nullopt},
        {"pressed away, released on Buy", {MouseAt(SDL_MOUSEBUTTONDOWN, outside), MouseAt(SDL_MOUSEBUTTONUP, buy)}, std::nullopt},
        {"pressed on Cancel, released on Buy", {MouseAt(SDL_MOUSEBUTTONDOWN, cancel), MouseAt(SDL_MOUSEBUTTONUP, buy)}, std::nullopt},
        {"a release alone", {MouseAt(SDL_MOUSEBUTTONUP, buy)}, std::nullopt},
        {"Return", {KeyPress(SDLK_RETURN)}, 0},
        {"Escape", {KeyPress(SDLK_ESCAPE)}, 1},
        {"the Android back key", {KeyPress(SDLK_AC_BACK)}, 1},
        {"another key", {KeyPress(SDLK_a)}, std::nullopt},
        {"the window closed", {quit}, 1},
    };
    for (const Case& c : cases) {
        QuestionCard fresh(kPurchaseQuestion);
        std::optional<int> answer;
        for (const SDL_Event& e : c.events)
            if (!answer) answer = fresh.Feed(e, 720, 1280);
        EXPECT_EQ(answer, c.answer) << c.what;
    }
    // A letterboxed window of another size maps its pixels to the same buttons.
    QuestionCard wide(kPurchaseQuestion);
    const Viewport vp = Viewport::Fit(1440, 1400);
    SDL_Event down = MouseAt(SDL_MOUSEBUTTONDOWN, cancel), up = MouseAt(SDL_MOUSEBUTTONUP, cancel);
    for (SDL_Event* e : {&down, &up}) {
        e->button.x = static_cast<Sint32>(vp.PixelX(cancel.x));
        e->button.y = static_cast<Sint32>(vp.PixelY(cancel.y));
    }
    EXPECT_EQ(wide.Feed(down, 1440, 1400), std::nullopt);
    EXPECT_EQ(wide.Feed(up, 1440, 1400), 1);
}

// The desktop's ask draws the card over the game's last frame and reads the window's events
// itself: the click that answers it never reaches the game, and closing the window still quits.
TEST_F(WindowQuestionTest, TheDesktopAskShowsTheCardInTheWindowAndKeepsItsEventsFromTheGame) {
    test::TestGame game(Windowed({{"vendor.purchase.desktopAnswer", "buy"}}));
    auto& backend = static_cast<NullRenderBackend&>(UISystem::Current()->backend());
    const size_t under = UISystem::Current()->lastFrame().commands.size();
    QuestionCard card(kPurchaseQuestion);
    for (SDL_Event e : {MouseAt(SDL_MOUSEBUTTONDOWN, MiddleOf(card.ButtonRect(1))), MouseAt(SDL_MOUSEBUTTONUP, MiddleOf(card.ButtonRect(1)))})
        SDL_PushEvent(&e);
    const int frames = backend.frames;
    EXPECT_EQ(DesktopAsk(game.engine(), "vendor.purchase.desktopAnswer")(kPurchaseQuestion), 1);
    EXPECT_EQ(backend.frames, frames + 1);
    // The dim, the card, two buttons and the texts over the game's frame.
    EXPECT_GT(backend.last.commands.size(), under + 4);
    SDL_PumpEvents();
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(AskInWindow(game.engine(), kPurchaseQuestion), 1);
    SDL_Event left{};
    ASSERT_EQ(SDL_PollEvent(&left), 1);
    EXPECT_EQ(left.type, static_cast<Uint32>(SDL_QUIT));
}

// Escape that answered the card was pressed for the card: a second one at once is held from
// the game, as after a box of the game's own; a click's answer holds nothing.
TEST_F(WindowQuestionTest, AnEscapeThatClosedTheCardHoldsTheNextBackKey) {
    test::TestGame game(Windowed());
    UISystem& ui = *UISystem::Current();
    QuestionCard card(kPurchaseQuestion);
    const Vec2 cancel = MiddleOf(card.ButtonRect(1));
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool holds;
    };
    const Case cases[] = {
        {"Escape", {KeyPress(SDLK_ESCAPE)}, true},
        {"a click on Cancel", {MouseAt(SDL_MOUSEBUTTONDOWN, cancel), MouseAt(SDL_MOUSEBUTTONUP, cancel)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.Advance(1);
        for (SDL_Event e : c.events) SDL_PushEvent(&e);
        EXPECT_EQ(AskInWindow(game.engine(), kPurchaseQuestion), 1);
        game.RunFrames(9);  // 0.15 s
        EXPECT_EQ(ui.TakesBackKey(), !c.holds);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

// The player's clicks as the window brings them while the card is up: each time the card is
// drawn, the next batch arrives (a batch ending in a redraw of the window brings the next).
class ClickingBackend : public RenderBackend {
public:
    explicit ClickingBackend(std::vector<std::vector<SDL_Event>> batches) : m_Batches(std::move(batches)) {}
    void Present(const DrawList&) override {
        if (m_Next >= m_Batches.size()) return;
        for (SDL_Event e : m_Batches[m_Next++]) SDL_PushEvent(&e);
    }

private:
    std::vector<std::vector<SDL_Event>> m_Batches;
    size_t m_Next = 0;
};

// The window takes one press between two frames; while the card is up the frames wait, so
// once the card had its first press (a click beside its buttons, or the second click of a
// double click on what opened it) no click reached Buy or Cancel any more: only Return and
// Escape answered.
TEST_F(WindowQuestionTest, TheCardTakesEveryClickOfThePlayerNotOnlyItsFirst) {
    test::TestGame game(Windowed());
    WindowEvents events;
    events.Attach();
    QuestionCard card(kPurchaseQuestion);
    const Vec2 buy = MiddleOf(card.ButtonRect(0)), cancel = MiddleOf(card.ButtonRect(1)), beside{0, 0};
    SDL_Event redraw{};
    redraw.type = SDL_WINDOWEVENT;
    redraw.window.event = SDL_WINDOWEVENT_EXPOSED;
    // Each case ends in the key that gives the other answer, should the click be lost.
    const SDL_Event escape = KeyPress(SDLK_ESCAPE), enter = KeyPress(SDLK_RETURN);
    auto click = [&](Vec2 at) { return std::vector<SDL_Event>{MouseAt(SDL_MOUSEBUTTONDOWN, at), MouseAt(SDL_MOUSEBUTTONUP, at)}; };
    auto then = [&](std::vector<SDL_Event> a, const SDL_Event& e) {
        a.push_back(e);
        return a;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<SDL_Event>> batches;
        int answer;
    };
    const Case cases[] = {
        {"a click beside the buttons, then Buy", {then(click(beside), redraw), then(click(buy), escape)}, 0},
        {"a click on the text, then Cancel", {then(click({0, 100}), redraw), then(click(cancel), enter)}, 1},
        {"three stray clicks, then Buy", {then(click(beside), redraw), then(click(beside), redraw), then(click(beside), redraw),
                                          then(click(buy), escape)}, 0},
        {"Escape alone still says no", {{escape}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UISystem::Install(game.engine(), std::make_unique<ClickingBackend>(c.batches));
        EXPECT_EQ(AskInWindow(game.engine(), kPurchaseQuestion), c.answer);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    events.Detach();
}

// The questions speak the game's language; the screenshots show the card in both.
TEST_F(WindowQuestionTest, TheStandInsAskInTheGamesLanguage) {
    for (const char* language : {"ENG", "TW"}) {
        SCOPED_TRACE(language);
        test::TestGame game;
        Localization& texts = Localization::Of(game.engine());
        ASSERT_TRUE(texts.LoadCsv(kStandInTexts));
        texts.SetLanguage(language);
        std::vector<Question> asked;
        AskPlayer ask = [&](const Question& q) {
            asked.push_back(q);
            return std::optional<int>(0);
        };
        auto queue = ServiceResultQueue::For(game.engine());
        StandInPurchases store(queue, {}, ask);
        store.Purchase("Tamsel2_pk_glo_everygold", {}, language == std::string("TW") ? "每日金幣通行證" : "Daily Gold Pass");
        StandInRewardedVideo video(queue, ask);
        video.Load("unit");
        game.RunFrames(1);
        video.Show();
        game.RunFrames(1);
        ASSERT_EQ(asked.size(), 2u);
        if (language == std::string("TW")) {
            EXPECT_EQ(asked[0].title, "購買");
            EXPECT_EQ(asked[0].message, "要購買每日金幣通行證嗎？這是本機的替代服務，不會收取任何費用。");
            EXPECT_EQ(asked[0].buttons[0].caption, "購買");
            EXPECT_EQ(asked[1].message, "這裡會播放一段影片廣告。");
            EXPECT_EQ(asked[1].buttons[1].caption, "關閉");
        } else {
            EXPECT_EQ(asked[0].message, "Buy Daily Gold Pass? Nothing is charged: this is a local stand-in.");
            EXPECT_EQ(asked[1].buttons[0].caption, "Watch");
        }
        // The settings name the buttons in English in every language.
        EXPECT_EQ(asked[0].buttons[0].name, "Buy");
        EXPECT_EQ(asked[0].buttons[1].name, "Cancel");
        EXPECT_EQ(asked[1].buttons[0].name, "Watch");

        auto target = OffscreenTarget::Open();
        ASSERT_NE(target, nullptr);
        target->Present(QuestionCard(asked[0]).Over({}));
        const auto shots = std::filesystem::path(HL_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(WritePng(target->ReadImage(), shots / (std::string("standin_purchase_") + language + ".png"), false));
    }
}

}  // namespace
}  // namespace hl
