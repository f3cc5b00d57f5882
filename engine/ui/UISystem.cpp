// The interface system: walking the live tree into panel groups, drawing, hit-testing taps,
// focus and typing.
//
// Index: tree walk (Walk) - draw list - hit test and wheel - input - offscreen pictures.
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/render/FontLibrary.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace hl {

// Named rather than file-private: the system's kept buffers hold them.
namespace uiwalk {

struct Group {
    int depth = 0;
    int order = 0;
};

struct WalkState {
    int group = 0;
    float alpha = 1;
    bool clipped = false;
    Rect clip;
};

}  // namespace uiwalk

struct UISystem::Scratch {
    std::vector<Scene*> scenes;
    std::vector<uiwalk::Group> groups, order;
    std::vector<std::vector<DrawCommand>> perGroup;
    std::vector<uiwalk::WalkState> handedDown;
};

namespace {

using uiwalk::Group;
using uiwalk::WalkState;

// A live panel opens a group of its own, fades and clips what lies under it.
void OpenPanelGroup(const Panel& panel, std::vector<Group>& groups, WalkState& st) {
    groups.push_back({panel.depth, static_cast<int>(groups.size())});
    st.group = static_cast<int>(groups.size()) - 1;
    st.alpha *= panel.alpha;
    if (panel.clipping) {
        Rect c = panel.WorldClip();
        st.clip = st.clipped ? Intersect(st.clip, c) : c;
        st.clipped = true;
    }
}

// Visits every live object in drawing order, with its panel group, alpha and clip.
class Walker {
public:
    std::vector<Group> groups{Group{0, 0}};

    template <class Fn>
    void Run(Engine& engine, Fn&& fn) {
        int seq = 0;
        auto visit = [&](auto& self, GameObject& obj, WalkState st) -> void {
            if (!obj.IsLive() || obj.IsPendingDestroy()) return;
            if (auto* panel = obj.GetComponent<Panel>(); panel && panel->IsLive()) OpenPanelGroup(*panel, groups, st);
            fn(obj, st, seq++);
            if (auto* w = obj.GetComponent<Widget>(); w && w->IsLive()) st.alpha *= w->color.a;
            for (auto& ch : obj.children()) self(self, *ch, st);
        };
        std::vector<Scene*> scenes = engine.LoadedScenes();
        scenes.push_back(&engine.keepAliveScene());
        for (Scene* s : scenes)
            for (auto& root : s->roots()) visit(visit, *root, WalkState{});
    }
};

std::vector<ITapHandler*> HandlersOf(GameObject* obj) {
    std::vector<ITapHandler*> out;
    if (!obj) return out;
    for (auto& c : obj->components())
        if (c->IsLive())
            if (auto* h = dynamic_cast<ITapHandler*>(c.get())) out.push_back(h);
    return out;
}

std::vector<std::filesystem::path> SplitChain(const std::string& s) {
    std::vector<std::filesystem::path> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ';'))
        if (!part.empty()) out.emplace_back(part);
    return out;
}

}  // namespace

std::shared_ptr<UISystem> UISystem::Install(Engine& engine, std::unique_ptr<RenderBackend> backend) {
    auto sys = std::make_shared<UISystem>(engine, std::move(backend));
    engine.SetService<UISystem>(sys);
    if (!engine.GetService<AtlasRegistry>()) engine.SetService<AtlasRegistry>(std::make_shared<AtlasRegistry>());
    if (auto fonts = engine.settings().Find("ui.fonts"); fonts && !SplitChain(*fonts).empty())
        FontLibrary::Shared().SetChain(SplitChain(*fonts));
    else
        FontLibrary::Shared().SetChain(FontLibrary::DefaultChain());
    // The hooks hold the system weakly: the engine drops its services after its hooks.
    std::weak_ptr<UISystem> weak = sys;
    engine.AddFrameHook(Engine::Phase::Input, [weak] {
        if (auto s = weak.lock()) s->OnInput();
    });
    engine.AddFrameHook(Engine::Phase::Draw, [weak] {
        if (auto s = weak.lock()) s->OnDraw();
    });
    return sys;
}

UISystem* UISystem::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetService<UISystem>() : nullptr;
}

UISystem::UISystem(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : m_Engine(engine),
      m_Scratch(std::make_unique<Scratch>()),
      m_Backend(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()) {}

UISystem::~UISystem() = default;

// --- draw list

void UISystem::MakePlan(const std::vector<Scene*>& scenes) const {
    m_Plan.clear();
    auto visit = [&](auto& self, GameObject& obj, int parent) -> void {
        if (!obj.IsLive() || obj.IsPendingDestroy()) return;
        PlannedVisit v;
        v.object = &obj;
        v.parent = parent;
        if (auto* panel = obj.GetComponent<Panel>(); panel && panel->IsLive()) v.panel = panel;
        if (auto* w = obj.GetComponent<Widget>(); w && w->IsLive()) v.fade = w;
        for (auto& c : obj.components())
            if (c->IsLive())
                if (auto* w = dynamic_cast<Widget*>(c.get())) v.widgets.push_back(w);
        m_Plan.push_back(std::move(v));
        const int index = static_cast<int>(m_Plan.size()) - 1;
        for (auto& ch : obj.children()) self(self, *ch, index);
    };
    for (Scene* s : scenes)
        for (auto& root : s->roots()) visit(visit, *root, -1);
    m_PlanScenes = scenes;
    m_PlanVersion = Engine::TreeVersion();
    m_HasPlan = true;
    ++m_PlansMade;
}

void UISystem::BuildDrawList(DrawList& out) const {
    // The frame's working lists are members, so a still screen allocates nothing to draw.
    Scratch& k = *m_Scratch;
    m_Engine.LoadedScenes(k.scenes);
    k.scenes.push_back(&m_Engine.keepAliveScene());
    if (!m_HasPlan || m_PlanVersion != Engine::TreeVersion() || m_PlanScenes != k.scenes) MakePlan(k.scenes);
    // The same walk as the hit test's, on the plan: panels open groups, alphas and clips pass
    // down to the children.
    k.groups.assign(1, Group{0, 0});
    for (auto& g : k.perGroup) g.clear();
    if (k.perGroup.empty()) k.perGroup.resize(1);
    k.handedDown.resize(m_Plan.size());
    for (size_t i = 0; i < m_Plan.size(); ++i) {
        const PlannedVisit& v = m_Plan[i];
        WalkState st = v.parent < 0 ? WalkState{} : k.handedDown[static_cast<size_t>(v.parent)];
        if (v.panel) {
            OpenPanelGroup(*v.panel, k.groups, st);
            if (k.perGroup.size() < k.groups.size()) k.perGroup.resize(k.groups.size());
        }
        DrawContext ctx{&k.perGroup[static_cast<size_t>(st.group)], st.alpha, st.clipped, st.clip};
        for (Widget* w : v.widgets) w->AppendDraw(ctx);
        if (v.fade) st.alpha *= v.fade->color.a;
        k.handedDown[i] = st;
    }
    k.order = k.groups;
    std::stable_sort(k.order.begin(), k.order.end(), [](const Group& a, const Group& b) { return a.depth < b.depth; });
    out.Clear();
    for (const Group& g : k.order)
        for (auto& c : k.perGroup[static_cast<size_t>(g.order)]) out.commands.push_back(std::move(c));
}

void UISystem::OnDraw() {
    SeeBackKeyClose();
    BuildDrawList(m_Next);
    const bool same = m_Next.commands == m_Last.commands;
    m_DrewNew = !same;
    std::swap(m_Last, m_Next);
    m_Next.Clear();  // lets go of the previous frame's pictures now
    m_StillFrames = same && !m_InputThisFrame ? m_StillFrames + 1 : 0;
    m_Backend->Present(m_Last);
}

// --- hit test

namespace {
// Calls fn(key, object) for every live tap area at a point; the higher key is on top.
template <class Fn>
void EachTapAreaAt(Engine& engine, Vec2 at, Fn&& fn) {
    Walker walker;
    walker.Run(engine, [&](GameObject& obj, const WalkState& st, int seq) {
        auto* col = obj.GetComponent<Collider>();
        if (!col || !col->IsLive()) return;
        if (st.clipped && !st.clip.Contains(at)) return;
        if (!col->WorldRect().Contains(at)) return;
        const Group& g = walker.groups[st.group];
        fn(std::tuple<int, int, int>{g.depth, g.order, seq}, obj);
    });
}
}  // namespace

GameObject* UISystem::HitTest(Vec2 at) const {
    GameObject* best = nullptr;
    std::tuple<int, int, int> bestKey{};
    EachTapAreaAt(m_Engine, at, [&](const std::tuple<int, int, int>& key, GameObject& obj) {
        if (!best || key > bestKey) {
            best = &obj;
            bestKey = key;
        }
    });
    return best;
}

void UISystem::TapAreasAt(Vec2 at, std::vector<Ref<GameObject>>& out) const {
    std::vector<std::pair<std::tuple<int, int, int>, GameObject*>> found;
    EachTapAreaAt(m_Engine, at, [&](const std::tuple<int, int, int>& key, GameObject& obj) { found.push_back({key, &obj}); });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    out.clear();
    for (auto& [key, obj] : found) out.emplace_back(obj);
}

void UISystem::Wheel(Vec2 at, float distance) {
    for (GameObject* o = HitTest(at); o; o = o->parent())
        if (auto* view = o->GetComponent<ScrollView>(); view && view->IsLive()) {
            const bool vertical = view->movement == ScrollView::Movement::Vertical;
            view->MoveBy(vertical ? Vec2{0, distance} : Vec2{-distance, 0});
            return;
        }
}

Vec2 UISystem::TapPoint(GameObject& obj) {
    Rect r;
    if (auto* c = obj.GetComponent<Collider>()) r = c->WorldRect();
    else if (auto* w = obj.GetComponent<Widget>()) r = w->WorldRect();
    else return obj.WorldPosition();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// --- input

InputField* UISystem::focused() const { return m_Focused.get(); }

InputField* UISystem::LiveFocused() {
    InputField* f = m_Focused.get();
    if (f && !f->IsLive()) {
        Focus(nullptr);
        f = nullptr;
    }
    return f;
}

void UISystem::Focus(InputField* field) {
    InputField* old = m_Focused.get();
    if (old == field) return;
    if (old) old->SetFocused(false);
    m_Focused = field;
    if (field) field->SetFocused(true);
    m_Backend->SetTextInputActive(field != nullptr);
}

void UISystem::OnInput() {
    m_Backend->PumpEvents(m_Engine);
    WatchPoint(m_Engine.frame().time);
    HoldBackKey(m_Engine.frame().time);
    Input& in = m_Engine.input();
    m_InputThisFrame = in.Any();
    // What was typed in this frame went into the field that had the focus before the frame's
    // taps: a tap on OK right after the last letter must find that letter in the field.
    if (InputField* typed = LiveFocused()) {
        if (!in.TextTyped().empty()) typed->Type(in.TextTyped());
        if (in.BackspacePressed()) typed->Backspace();
    }
    auto events = in.PointerEvents();
    for (auto& e : events) HandlePointer(e);
    InputField* f = LiveFocused();
    if (!f) return;
    if (in.SubmitPressed()) {
        f->Submit();
        Focus(nullptr);
    }
}

double UISystem::TimeOf(const PointerEvent& e) const { return e.time >= 0 ? e.time : m_Engine.frame().time; }

void UISystem::WatchPoint(double now) {
    if (!m_Burst.any || now - m_Burst.lastAt > kWatchSeconds) return;
    // What stands at a point changes with the tree (an object, a component or a liveness), or
    // with what moved there, which drew anew.
    if (m_Burst.watchedVersion == Engine::TreeVersion() && !m_DrewNew) return;
    m_Burst.watchedVersion = Engine::TreeVersion();
    GameObject* hit = HitTest(m_Burst.point);
    if (hit == m_Burst.there.get()) return;
    m_Burst.there = hit;
    m_Burst.thereSince = now;
}

namespace {
// The box an object stands in (itself or its nearest ancestor with a live ITapBox), or none.
const GameObject* BoxOf(const GameObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (c->IsLive() && dynamic_cast<const ITapBox*>(c.get())) return o;
    return nullptr;
}
bool Within(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

UISystem::Hold UISystem::HoldOf(Vec2 at, double now, GameObject* hit) const {
    if (!m_Burst.any || m_Burst.scrolled) return Hold::None;
    const Vec2 d = at - m_Burst.point;
    if (std::hypot(d.x, d.y) > kBurstReach) return Hold::None;
    const double since = now - m_Burst.lastAt;
    const bool burst = since <= kBurstGap;
    if (m_Burst.held && burst) return Hold::Burst;
    if (since > kWatchSeconds || !hit || hit == m_Burst.target.get()) return Hold::None;
    // Something else stands there since the last press: seen yet or not. What stands at a
    // point a few units off the watched one came with what came there.
    const bool fresh = now - m_Burst.thereSince < kSettle;
    // A box that came up there: it stood nowhere under the last press.
    const GameObject* box = BoxOf(hit);
    const bool newBox = box && box != BoxOf(m_Burst.target.get()) &&
                        std::none_of(m_Burst.beneath.begin(), m_Burst.beneath.end(),
                                     [&](const Ref<GameObject>& o) { return Within(o.get(), box); });
    if (newBox && (burst || fresh)) return Hold::Burst;
    return fresh ? Hold::Press : Hold::None;
}

namespace {
bool IsStandingBox(const GameObject* o) {
    if (!o || !o->IsLive() || o->IsPendingDestroy()) return false;
    for (auto& c : o->components())
        if (c->IsLive() && dynamic_cast<const ITapBox*>(c.get())) return true;
    return false;
}
}  // namespace

void UISystem::StandingBoxes(std::vector<Ref<GameObject>>& out) const {
    out.clear();
    Walker walker;
    walker.Run(m_Engine, [&](GameObject& obj, const WalkState&, int) {
        if (IsStandingBox(&obj)) out.emplace_back(&obj);
    });
}

bool UISystem::TakesBackKey() const {
    return m_Back.closedBoxAt < 0 || m_Engine.frame().time - m_Back.closedBoxAt >= kSettle;
}

void UISystem::NoteBackKeyClosedBox() { m_Back.closedBoxAt = m_Engine.frame().time; }

void UISystem::HoldBackKey(double now) {
    Input& in = m_Engine.input();
    if (!in.BackKeyReleased()) return;
    if (!TakesBackKey()) {
        // Pressed for the box the last one closed: what stands behind it was not seen yet.
        in.DropBackKey();
        return;
    }
    m_Back.watching = true;
    m_Back.at = now;
    StandingBoxes(m_Back.boxes);
}

void UISystem::SeeBackKeyClose() {
    if (!std::exchange(m_Back.watching, false)) return;
    if (std::any_of(m_Back.boxes.begin(), m_Back.boxes.end(), [](const Ref<GameObject>& o) { return !IsStandingBox(o.get()); }))
        m_Back.closedBoxAt = m_Back.at;
    m_Back.boxes.clear();
}

bool UISystem::TakesPressAt(Vec2 at) {
    const double now = m_Engine.frame().time;
    WatchPoint(now);
    return HoldOf(at, now, HitTest(at)) == Hold::None;
}

void UISystem::HandlePointer(const PointerEvent& e) {
    switch (e.type) {
    case PointerEvent::Type::Down: {
        std::vector<Ref<GameObject>> areas;
        TapAreasAt(e.position, areas);
        GameObject* hit = areas.empty() ? nullptr : areas.front().get();
        const double at = TimeOf(e);
        WatchPoint(at);
        const Hold hold = HoldOf(e.position, at, hit);
        m_Burst.any = true;
        m_Burst.point = e.position;
        m_Burst.lastAt = at;
        m_Burst.scrolled = false;
        m_Burst.held = hold == Hold::Burst;
        // The watch moves to this point; what stands here is not new for being pressed.
        m_Burst.there = hit;
        m_Burst.watchedVersion = Engine::TreeVersion();
        if (hold != Hold::None) {
            // Pressed on what the player could not have seen coming: neither it nor its
            // release reach anything.
            m_Pressed = nullptr;
            m_DragReceiver = nullptr;
            m_Scrolling = false;
            break;
        }
        m_Burst.beneath = std::move(areas);
        m_Burst.target = hit;
        m_Pressed = hit;
        m_PressAt = m_LastAt = e.position;
        m_Scrolling = false;
        m_DragReceiver = nullptr;
        m_DragIsScroll = false;
        if (hit) {
            for (auto& c : hit->components())
                if (auto* h = dynamic_cast<ITapHandler*>(c.get()); h && c->IsLive() && h->WantsDrag()) {
                    m_DragReceiver = c.get();
                    m_DragIsScroll = dynamic_cast<ScrollView*>(c.get()) != nullptr;
                    break;
                }
            if (!m_DragReceiver)
                for (GameObject* p = hit->parent(); p; p = p->parent())
                    if (auto* sv = p->GetComponent<ScrollView>(); sv && sv->IsLive()) {
                        m_DragReceiver = sv;
                        m_DragIsScroll = true;
                        break;
                    }
        }
        InputField* field = hit ? hit->GetComponent<InputField>() : nullptr;
        Focus(field && field->IsLive() ? field : nullptr);
        for (auto* h : HandlersOf(hit)) h->OnTapPress(e.position);
        break;
    }
    case PointerEvent::Type::Move: {
        Component* recv = m_DragReceiver.get();
        if (!m_Pressed || !recv || !recv->IsLive()) break;
        Vec2 delta = e.position - m_LastAt;
        m_LastAt = e.position;
        if (m_DragIsScroll && !m_Scrolling) {
            Vec2 moved = e.position - m_PressAt;
            if (std::hypot(moved.x, moved.y) < dragThreshold) break;
            m_Scrolling = true;
            delta = moved;  // the view catches up with the pointer
        }
        if (auto* h = dynamic_cast<ITapHandler*>(recv)) h->OnTapDrag(delta, e.position);
        break;
    }
    case PointerEvent::Type::Up: {
        m_Burst.lastAt = TimeOf(e);
        m_Burst.scrolled = m_Scrolling;
        GameObject* pressed = m_Pressed.get();
        m_Pressed = nullptr;
        m_DragReceiver = nullptr;
        if (!pressed) break;
        for (auto* h : HandlersOf(pressed)) h->OnTapRelease(e.position);
        if (!m_Scrolling && pressed->IsLive() && HitTest(e.position) == pressed)
            for (auto* h : HandlersOf(pressed)) h->OnTapClick();
        m_Scrolling = false;
        break;
    }
    }
}

// --- offscreen pictures

std::optional<Image> UISystem::RenderScreen(int pixelWidth, int pixelHeight) {
    if (m_Offscreen && (m_Offscreen->width() != pixelWidth || m_Offscreen->height() != pixelHeight)) m_Offscreen.reset();
    if (!m_Offscreen) m_Offscreen = OffscreenTarget::Open(pixelWidth, pixelHeight);
    if (!m_Offscreen) return std::nullopt;
    DrawList list;
    BuildDrawList(list);
    m_Offscreen->Present(list);
    return m_Offscreen->ReadImage();
}

std::optional<Image> UISystem::CaptureRect(const Rect& screenRect) {
    if (!RenderScreen()) return std::nullopt;
    return m_Offscreen->ReadRect(screenRect);
}

}  // namespace hl
