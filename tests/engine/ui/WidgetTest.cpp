// The interactive widgets: grid layout, scroll view (dragged and wheeled), progress bar and
// slider, toggle, and typing into an input field.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace hl::test {
namespace {

class WidgetTest : public UiTest {
protected:
    // A vertical scroll view at the centre, 300 x 400, taking drags on its whole area.
    ScrollView* AddScrollView() {
        GameObject* view = root->CreateChild("View");
        view->AddComponent<Panel>()->SetClipRange(0, 0, 300, 400);
        view->AddComponent<Collider>()->size = {300, 400};
        return view->AddComponent<ScrollView>();
    }
};

TEST_F(WidgetTest, GridCentresItsVisibleChildren) {
    struct Case {
        int children;
        int hidden;  // index hidden, -1 none
        int maxPerLine;
        std::vector<Vec2> positions;  // of the visible children
    };
    const Case cases[] = {
        {1, -1, 0, {{0, 0}}},
        {2, -1, 0, {{-100, 0}, {100, 0}}},
        {2, 0, 0, {{0, 0}}},  // one button left visible sits in the middle
        {3, -1, 2, {{-100, 100}, {100, 100}, {-100, -100}}},
    };
    for (const auto& c : cases) {
        GameObject* g = root->CreateChild("Grid");
        auto* grid = g->AddComponent<Grid>();
        for (int i = 0; i < c.children; ++i) g->CreateChild("Cell" + std::to_string(i));
        if (c.hidden >= 0) g->GetChild(c.hidden)->SetActive(false);
        grid->maxPerLine = c.maxPerLine;
        grid->Reposition();
        std::vector<Vec2> got;
        for (auto& ch : g->children())
            if (ch->activeSelf()) got.push_back(ch->localPosition);
        EXPECT_EQ(got, c.positions) << c.children << " children, hidden " << c.hidden;
        Destroy(g);
        game.RunFrames(1);
    }
}

TEST_F(WidgetTest, ScrollViewPositionsDragsAndCentres) {
    auto* sv = AddScrollView();
    GameObject* view = sv->gameObject();
    GameObject* content = view->CreateChild("Content");
    for (int i = 0; i < 10; ++i)  // 10 rows of 100 from y = 150 down: content 1000 high
        AddSprite(content, "Row" + std::to_string(i), {0, 150.f - i * 100}, {280, 100});
    AddTapArea(content->GetChild(3), "Tap", {0, 0}, {280, 100});
    sv->ResetPosition();
    EXPECT_FLOAT_EQ(content->localPosition.y, 0);  // top row's top at the view's top
    EXPECT_FLOAT_EQ(sv->scrollPosition(), 0);
    sv->SetScrollPosition(1);
    EXPECT_FLOAT_EQ(content->localPosition.y, 600);
    sv->SetScrollPosition(2);  // clamped
    EXPECT_FLOAT_EQ(sv->scrollPosition(), 1);
    sv->SetScrollPosition(0.5f);
    EXPECT_FLOAT_EQ(content->localPosition.y, 300);
    sv->CenterOn(content->GetChild(9));
    EXPECT_FLOAT_EQ(sv->scrollPosition(), 1) << "the last row cannot reach the centre";
    sv->CenterOn(content->GetChild(5));
    EXPECT_FLOAT_EQ(content->localPosition.y, 350);
    sv->ResetPosition();
    game.RunFrames(1);

    // A drag that starts on a row's tap area scrolls the view; the row gets no click.
    auto& in = game.engine().input();
    in.PushPointer({PointerEvent::Type::Down, {0, 0}});
    game.RunFrames(1);
    in.PushPointer({PointerEvent::Type::Move, {0, 5}});
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(content->localPosition.y, 0) << "no scroll below the drag threshold";
    in.PushPointer({PointerEvent::Type::Move, {0, 120}});
    in.PushPointer({PointerEvent::Type::Up, {0, 120}});
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(content->localPosition.y, 120);
    in.PushPointer({PointerEvent::Type::Down, {0, 0}});
    in.PushPointer({PointerEvent::Type::Move, {0, -500}});
    in.PushPointer({PointerEvent::Type::Up, {0, -500}});
    game.RunFrames(1);
    EXPECT_FLOAT_EQ(content->localPosition.y, 0) << "dragging past the start stops there";

    // Content shorter than the view stays at its start.
    for (int i = 4; i < 10; ++i) content->GetChild(i)->SetActive(false);
    sv->SetScrollPosition(1);
    EXPECT_FLOAT_EQ(content->localPosition.y, 0);
}

TEST_F(WidgetTest, TheWheelScrollsTheViewUnderThePointerAndClicksNothing) {
    auto* sv = AddScrollView();
    GameObject* content = sv->gameObject()->CreateChild("Content");
    for (int i = 0; i < 10; ++i)  // content 1000 high in a view 400 high
        AddSprite(content, "Row" + std::to_string(i), {0, 150.f - i * 100}, {280, 100});
    GameObject* tap = AddTapArea(content->GetChild(1), "Tap", {0, 0}, {280, 100});
    int clicks = 0;
    tap->AddComponent<Button>()->onClick = [&] { ++clicks; };
    AddTapArea(root, "Outside", {0, 450}, {300, 100});  // a tap area beside the view
    sv->ResetPosition();
    struct Case {
        Vec2 at;
        float distance;
        float contentY;
    };
    const Case cases[] = {
        {{0, 50}, 120, 120},      // over the row's button: the view moves, the button is not clicked
        {{100, -150}, 80, 200},   // over the view between its rows
        {{0, 450}, 200, 200},     // over a tap area outside any view
        {{0, 700}, 200, 200},     // over nothing
        {{0, 0}, 1000, 600},      // no further than the last row
        {{0, 0}, -2000, 0},       // nor back past the first
    };
    for (const Case& c : cases) {
        ui().Wheel(c.at, c.distance);
        EXPECT_FLOAT_EQ(content->localPosition.y, c.contentY) << c.at.x << "," << c.at.y << " by " << c.distance;
    }
    game.RunFrames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTest, ProgressBarClampsAndSliderReportsEveryChange) {
    GameObject* barObj = root->CreateChild("Bar");
    auto* fill = AddSprite(barObj, "Fill", {0, 0}, {200, 20});
    auto* bar = barObj->AddComponent<ProgressBar>();
    bar->foreground = fill;
    for (auto [in, out] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {-1, 0}, {3, 1}, {0.25f, 0.25f}}) {
        bar->SetValue(in);
        EXPECT_FLOAT_EQ(bar->value(), out);
        EXPECT_FLOAT_EQ(fill->width(), 200 * out);
        EXPECT_FLOAT_EQ(fill->gameObject()->localPosition.x, -100 + 100 * out) << "the left edge stays";
    }

    GameObject* sObj = AddTapArea(root, "Slider", {0, -300}, {200, 40});
    auto* slider = sObj->AddComponent<Slider>();
    std::vector<float> changes;
    slider->onChange = [&](float v) { changes.push_back(v); };
    game.RunFrames(1);
    auto& in = game.engine().input();
    in.PushPointer({PointerEvent::Type::Down, {-50, -300}});  // a quarter along
    in.PushPointer({PointerEvent::Type::Move, {150, -300}});  // past the end
    in.PushPointer({PointerEvent::Type::Up, {150, -300}});
    game.RunFrames(1);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.f}));
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsMark) {
    GameObject* t = AddTapArea(root, "Toggle", {0, 0}, {60, 60});
    GameObject* mark = t->CreateChild("Mark");
    auto* toggle = t->AddComponent<Toggle>();
    toggle->mark = mark;
    std::vector<bool> seen;
    toggle->onChange = [&](bool v) { seen.push_back(v); };
    game.RunFrames(1);
    EXPECT_FALSE(mark->activeSelf());
    game.Tap("Toggle");
    EXPECT_TRUE(toggle->value());
    EXPECT_TRUE(mark->activeSelf());
    game.Tap("Toggle");
    EXPECT_FALSE(mark->activeSelf());
    toggle->SetValue(true, false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

struct NameSink : ComponentT<NameSink> {
    NameSink() { RegisterMethod("OnSubmitName", &NameSink::OnSubmitName); }
    void OnSubmitName(const std::string& s) { got = s; }
    std::string got;
};

TEST_F(WidgetTest, InputFieldTypesChineseEscapesMarkupAndSubmits) {
    GameObject* f = AddTapArea(root, "Name", {0, 0}, {300, 60});
    auto* field = f->AddComponent<InputField>();
    field->label = f->AddComponent<Label>();
    field->defaultText = "Name";
    field->characterLimit = 6;
    auto* sink = root->CreateChild("Sink")->AddComponent<NameSink>();
    field->submitTarget = sink->gameObject();
    field->submitMethod = "OnSubmitName";
    auto& backend = static_cast<NullRenderBackend&>(ui().backend());
    game.RunFrames(1);
    EXPECT_EQ(field->label->text(), "Name");

    game.TypeText("ignored");  // nothing has the focus yet
    EXPECT_EQ(field->value(), "");
    game.Tap("Name");
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(backend.textInput);
    game.TypeText("王小");
    game.TypeText("[ff");
    EXPECT_EQ(field->value(), "王小[ff");
    EXPECT_EQ(field->label->text(), "王小[[]ff|");
    game.TypeText("0000]x");  // the limit of six characters stops it
    EXPECT_EQ(field->value(), "王小[ff0");
    game.engine().input().PushBackspace();
    game.RunFrames(1);
    game.engine().input().PushBackspace();
    game.RunFrames(1);
    game.engine().input().PushBackspace();
    game.RunFrames(1);
    game.engine().input().PushBackspace();
    game.RunFrames(1);
    EXPECT_EQ(field->value(), "王小");
    game.engine().input().PushBackspace();
    game.RunFrames(1);
    EXPECT_EQ(field->value(), "王") << "backspace takes a whole character";
    game.TypeText("明", true);
    EXPECT_EQ(sink->got, "王明");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(backend.textInput);
    EXPECT_EQ(field->label->text(), "王明");
}

// The last letter comes in the frame of the tap on OK: it was typed into the field before the
// tap took the focus away, so OK reads the whole name.
TEST_F(WidgetTest, ALetterTypedInTheFrameOfATapElsewhereStaysInTheField) {
    GameObject* f = AddTapArea(root, "Name", {0, 0}, {300, 60});
    auto* field = f->AddComponent<InputField>();
    field->label = f->AddComponent<Label>();
    GameObject* ok = AddTapArea(root, "Ok", {0, 200}, {200, 60});
    std::string read;
    ok->AddComponent<Button>()->onClick = [&] { read = field->value(); };
    game.RunFrames(1);
    ASSERT_TRUE(game.Tap("Name"));
    game.TypeText("Ki");
    const Vec2 at = UISystem::TapPoint(*ok);
    game.engine().input().PushText("m");
    game.Click(at);
    EXPECT_EQ(field->value(), "Kim");
    EXPECT_EQ(read, "Kim");
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace hl::test
