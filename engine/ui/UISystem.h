// UISystem: the interface toolkit's engine service. Each frame, in the input phase, it lets
// the backend pump the window's events, then hit-tests the frame's taps against the live tap
// areas and sends typed text to the focused input field; in the draw phase it walks the live
// object tree into a draw list (panels by depth) and hands it to the backend.
//
// Taps meet only what the player could have seen, and a tap on what the player plainly saw
// goes through. A press near the last one, while that one is recent, that finds something else
// at the point than the last press reached (a box closed and uncovered what lay below, a page's
// object came or went, a box came up, or moved there) reaches nothing until that has stood
// there kSettle. When it is a new box (ITapBox: a popup, a layer, a choice list or an end panel
// came up under the pointer), it takes no press of the burst either, however long it has
// stood: a burst is presses each within kBurstGap of the last release, faster than anyone
// reads, and a burst held so stays held until the pointer rests that long. So a box that has
// stood kSettle takes the first tap after a rest of kBurstGap (a reader's pace), and a tapper
// turning pages never picks from a box that came up under the taps. A tap elsewhere goes through.
// The point is looked at again whenever the tree changes or the screen drew anything new, so a
// box that slides or is carried there counts from when it arrived.
//
// The back key: one released within kSettle of a back key that closed a box (a box of the
// tree that went away in that key's frame, or one the platform reported, NoteBackKeyClosedBox)
// reaches nothing, so a second Escape never acts on what the first one uncovered.
//
// Rules: Install once per engine, before the first frame; the engine owns the system (as a
// service) and the system owns its backend. Main thread only.
#pragma once
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/image/Image.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/InputField.h"

namespace hl {

class Panel;
class Widget;

class UISystem {
public:
    // Makes the system (and an atlas registry when the engine has none), registers its
    // frame hooks and reads the font chain from the setting "ui.fonts".
    static std::shared_ptr<UISystem> Install(Engine& engine, std::unique_ptr<RenderBackend> backend);
    static UISystem* Current();

    UISystem(Engine& engine, std::unique_ptr<RenderBackend> backend);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    RenderBackend& backend() { return *m_Backend; }
    // The list given to the backend in the last draw phase.
    const DrawList& lastFrame() const { return m_Last; }
    // The draw list of the live tree as it stands now.
    void BuildDrawList(DrawList& out) const;
    // How often the walk's plan of the tree was made again (the tree changed).
    size_t plansMade() const { return m_PlansMade; }
    // How many frames in a row, up to the last one, drew the same list as the frame before
    // with no input from the player: the screen stands still.
    size_t stillFrames() const { return m_StillFrames; }

    // The object of the top live tap area at a point, or nullptr.
    GameObject* HitTest(Vec2 at) const;
    // A turn of the mouse wheel at a point: the nearest live scroll view at or above the tap
    // area there moves its content by the distance along its axis (positive brings what lies
    // below, or to the right, into view). Nothing is pressed or clicked.
    void Wheel(Vec2 at, float distance);
    // Where a tap on an object lands: the centre of its tap area (else of its widget, else
    // its position).
    static Vec2 TapPoint(GameObject& obj);

    InputField* focused() const;
    void Focus(InputField* field);

    // The screen as it stands now, drawn offscreen at the given pixel size.
    std::optional<Image> RenderScreen(int pixelWidth = 720, int pixelHeight = 1280);
    // A rectangle of the screen (reference units, lower-left corner) at reference size, for
    // sharing; alpha is 255 everywhere, so it encodes as RGB.
    std::optional<Image> CaptureRect(const Rect& screenRect);

    // How far a press must move before a drag scrolls a view (and the click is off).
    float dragThreshold = 10;

    // What came under the pointer takes taps once it has stood there this long (seconds).
    static constexpr double kSettle = 0.5;
    // A burst goes on while presses come this soon after the last release (seconds): a tapper
    // turning pages taps every 0.3 s, a reader who looked at a box 0.7 s and more.
    static constexpr double kBurstGap = 0.5;
    // A press this near the last one (reference units), within kWatchSeconds of its release,
    // is at the same place: the point is watched that long for what comes to stand there.
    static constexpr float kBurstReach = 48;
    static constexpr double kWatchSeconds = 3;
    // Whether a press at this point in this frame would reach what lies there.
    bool TakesPressAt(Vec2 at);
    // Whether a back key released in this frame would act.
    bool TakesBackKey() const;
    // The back key just closed a box that is no object of the tree (a platform's question).
    void NoteBackKeyClosedBox();

private:
    void OnInput();
    void OnDraw();
    void HandlePointer(const PointerEvent& e);
    // The focused field while it is live; a field gone from the screen loses the focus.
    InputField* LiveFocused();

    // The live objects in drawing order with their live panel and widgets, kept while the tree
    // holds still (no object, component or liveness flag changed, the same scenes), so a still
    // screen looks none of its components up again.
    struct PlannedVisit {
        GameObject* object = nullptr;
        Panel* panel = nullptr;
        Widget* fade = nullptr;  // the widget whose alpha fades the children
        std::vector<Widget*> widgets;
        int parent = -1;  // the visit of the parent object
    };
    void MakePlan(const std::vector<Scene*>& scenes) const;

    Engine& m_Engine;
    mutable std::vector<PlannedVisit> m_Plan;
    mutable std::vector<Scene*> m_PlanScenes;
    mutable uint64_t m_PlanVersion = 0;
    mutable bool m_HasPlan = false;
    mutable size_t m_PlansMade = 0;
    struct Scratch;
    std::unique_ptr<Scratch> m_Scratch;
    std::unique_ptr<RenderBackend> m_Backend;
    std::unique_ptr<OffscreenTarget> m_Offscreen;
    DrawList m_Last;
    DrawList m_Next;  // the frame being built, compared with the last
    size_t m_StillFrames = 0;
    bool m_InputThisFrame = false;
    bool m_DrewNew = true;  // the last frame drew another list than the one before
    Ref<GameObject> m_Pressed;
    Ref<Component> m_DragReceiver;
    bool m_DragIsScroll = false;
    bool m_Scrolling = false;
    Vec2 m_PressAt, m_LastAt;
    Ref<InputField> m_Focused;

    // The last press and what stood at its point since.
    struct Burst {
        bool any = false;       // a press was seen
        Vec2 point;             // where it was
        double lastAt = 0;      // its time, then its release's
        bool scrolled = false;  // it dragged a view: a flick, no tap
        bool held = false;      // the burst reaches nothing until the pointer rests
        Ref<GameObject> target;                // what the last press that went through reached
        std::vector<Ref<GameObject>> beneath;  // the tap areas at its point, it first
        Ref<GameObject> there;                 // what stands at the point now
        double thereSince = 0;                 // when something last came to stand there
        uint64_t watchedVersion = 0;
    } m_Burst;
    enum class Hold { None, Press, Burst };
    double TimeOf(const PointerEvent& e) const;
    // Notes what stands at the last press's point while it is watched.
    void WatchPoint(double now);
    // What a press there now meets, given what stands there.
    Hold HoldOf(Vec2 at, double now, GameObject* hit) const;
    // Every live tap area at a point, top first.
    void TapAreasAt(Vec2 at, std::vector<Ref<GameObject>>& out) const;

    // The back key of this frame, and whether one closed a box lately.
    struct BackKey {
        bool watching = false;                // a key went up in this frame
        double at = 0;                        // its time
        std::vector<Ref<GameObject>> boxes;   // the boxes standing as it went up
        double closedBoxAt = -1;              // when the last key that closed a box went up
    } m_Back;
    // Drops the frame's back key while one that closed a box has just acted; else notes the boxes.
    void HoldBackKey(double now);
    // After the frame's updates: whether the frame's back key closed a box.
    void SeeBackKeyClose();
    // Every standing box of the tree (an object with a live ITapBox).
    void StandingBoxes(std::vector<Ref<GameObject>>& out) const;
};

}  // namespace hl
