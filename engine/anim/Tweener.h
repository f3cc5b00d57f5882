// Tweener: the base of every tween. Moves a factor from 0 to 1 (forward) or 1 to 0 (reverse)
// over `duration` seconds of the frame clock and hands the curve's value of it to the kind of
// tween (position, scale, alpha, colour), which writes it to its object.
//
// Rules:
// - A tween is running while it is switched on (enabled); it advances only in the Updates of
//   a live object, so a tween on a switched-off object holds still and resumes when switched
//   on again. It does not advance in the frame it was started, switched on or reset; from the
//   next frame on it moves by each frame's delta.
// - Once: at the end the value is written one last time, the tween switches itself off, and
//   then the end notices run (the handlers, then the method-by-name notices), once per end.
//   A handler may reset and play the tween again. Loop wraps to the start; PingPong turns
//   round at each end. Neither ends by itself, so neither sends end notices.
// - `delay` holds the start back by that many seconds after a reset (or the first start).
// - Clones copy every setting, the by-name notices included, but none of the run-time
//   handlers (see RuntimeCallbacks).
// - `tweenGroup` lets a screen address several tweens on one object together.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/anim/TweenCurve.h"
#include "engine/anim/TweenNotice.h"

namespace hl {

enum class TweenStyle { Once, Loop, PingPong };

class Tweener : public Component {
public:
    static constexpr int kAnyGroup = -1;

    Tweener();

    // --- settings (scene data)
    TweenCurve animationCurve = TweenCurve::Linear();
    TweenStyle style = TweenStyle::Once;
    float duration = 1;  // seconds; 0 jumps to the end on the first step
    float delay = 0;     // seconds
    int tweenGroup = 0;
    std::vector<TweenNotice> onFinishedNotices;

    // Run-time end handlers; they receive the tween that ended.
    RuntimeCallbacks<Tweener&> onFinished;

    // --- control
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Switches the tween on and sets its direction, keeping its place.
    void Play(bool forward);
    // Back to the start of the current direction (0 forward, 1 reverse), written at once.
    void ResetToBeginning();
    // Jumps to a factor (0..1) and writes it; the tween keeps running or not as it was.
    void SetFactor(float factor);
    // Copies the timing settings (curve, style, duration, delay, group) of another tween.
    void CopyTimingFrom(const Tweener& other);

    bool IsRunning() const { return enabled(); }
    bool IsForward() const { return m_Direction > 0; }
    float tweenFactor() const { return static_cast<float>(m_Factor); }

    // The tween whose end notices are being sent (for a receiver called by method name).
    static Tweener* Current() { return s_Current; }

    // The tweens of an object (and its children when asked, switched off or not) in a group,
    // or in every group.
    static std::vector<Tweener*> Find(GameObject& obj, int group = kAnyGroup, bool includeChildren = false);
    // Switches every such tween on, optionally resets it, and plays it in the direction.
    static void PlayAll(GameObject& obj, bool forward, bool reset = true, int group = kAnyGroup,
                        bool includeChildren = false);

protected:
    // Writes the value for this curve output (the share from "from" to "to").
    virtual void OnSample(float curveValue, bool finished) = 0;

    void OnEnable() override;
    void Update() override;

    // The first component of the object that implements I (a widget's colour or alpha).
    // Warns once per tween when there is none, so a misplaced tween shows in the log.
    template <class I>
    I* FindTarget(const char* what) {
        if (GameObject* go = gameObject())
            for (auto& c : go->components())
                if (auto* t = dynamic_cast<I*>(c.get())) return t;
        WarnNoTarget(what);
        return nullptr;
    }

private:
    void WarnNoTarget(const char* what);
    void Sample(bool finished);
    void MarkStarted();
    void Finish();

    double m_Factor = 0;
    int m_Direction = 1;
    double m_DelayLeft = 0;
    bool m_DelayPending = true;
    uint64_t m_StartFrame = 0;
    bool m_HasStartFrame = false;
    bool m_WarnedNoTarget = false;

    static inline Tweener* s_Current = nullptr;
};

// The base of the tween kinds: ComponentT for the copy, Tweener for the timing.
template <class Derived>
using TweenerT = ComponentT<Derived, Tweener>;

}  // namespace hl
