// The timing shared by every tween: direction, delay, wrap styles and the end notices.
#include "engine/anim/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hl {

namespace {
// Frame deltas are floats; a tween that is a hair short of its end after its nominal
// number of frames still ends in that frame.
constexpr double kEndSlack = 1e-6;
}  // namespace

// The names given here are the ones a call by method name can reach, so renaming a method must
// leave its string as it is.
Tweener::Tweener() {
    RegisterMethod<Tweener>("PlayForward", &Tweener::PlayForward);
    RegisterMethod<Tweener>("PlayReverse", &Tweener::PlayReverse);
    RegisterMethod<Tweener>("ResetToBeginning", &Tweener::ResetToBeginning);
}

// Update skips the frame recorded here. With no current engine nothing is recorded and an earlier
// mark stays.
void Tweener::MarkStarted() {
    if (auto* e = Engine::CurrentOrNull()) {
        m_StartFrame = e->frame().frameCount;
        m_HasStartFrame = true;
    }
}

// Leaves the factor alone: a tween turned round at 0.3 runs back from 0.3 and needs only 0.3 of
// its duration.
void Tweener::Play(bool forward) {
    m_Direction = forward ? 1 : -1;
    SetEnabled(true);
    // Marked here as well as in OnEnable, so a tween that was already on also waits for the next
    // frame.
    MarkStarted();
}

void Tweener::ResetToBeginning() {
    m_Factor = m_Direction > 0 ? 0 : 1;
    // The delay is read in the next Update, not here, so a `delay` set between the two still
    // counts.
    m_DelayPending = true;
    MarkStarted();
    Sample(false);
}

void Tweener::SetFactor(float factor) {
    m_Factor = std::clamp(static_cast<double>(factor), 0.0, 1.0);
    Sample(false);
}

void Tweener::CopyTimingFrom(const Tweener& other) {
    animationCurve = other.animationCurve;
    style = other.style;
    duration = other.duration;
    delay = other.delay;
    tweenGroup = other.tweenGroup;
}

void Tweener::OnEnable() { MarkStarted(); }

void Tweener::Sample(bool finished) {
    // The factor is kept as a double and narrowed only here, so small frame steps add up with
    // little rounding. Without an object nothing is written.
    if (gameObject()) OnSample(animationCurve.Evaluate(static_cast<float>(m_Factor)), finished);
}

void Tweener::Update() {
    const FrameClock& clock = Engine::Current().frame();
    if (m_HasStartFrame && clock.frameCount == m_StartFrame) return;
    double dt = clock.deltaTime;
    if (m_DelayPending) {
        m_DelayPending = false;
        m_DelayLeft = std::max(0.f, delay);
    }
    if (m_DelayLeft > 0) {
        // A frame that just uses up the delay moves nothing. A longer one passes on its rest: with
        // 0.02 s left, a 0.05 s frame moves the tween by 0.03 s.
        if (dt <= m_DelayLeft) {
            m_DelayLeft -= dt;
            return;
        }
        dt -= m_DelayLeft;
        m_DelayLeft = 0;
    }

    // Handled apart to keep the division below from dividing by zero. Loop and PingPong stay at
    // the end and write it each frame.
    if (duration <= 0) {
        m_Factor = m_Direction > 0 ? 1 : 0;
        if (style == TweenStyle::Once) return Finish();
        return Sample(false);
    }
    m_Factor += m_Direction * dt / duration;
    switch (style) {
    case TweenStyle::Once:
        if ((m_Direction > 0 && m_Factor >= 1 - kEndSlack) || (m_Direction < 0 && m_Factor <= kEndSlack)) {
            m_Factor = m_Direction > 0 ? 1 : 0;
            return Finish();
        }
        break;
    // Floor wraps both ways: 1.2 becomes 0.2, and in reverse -0.2 becomes 0.8.
    case TweenStyle::Loop: m_Factor -= std::floor(m_Factor); break;
    case TweenStyle::PingPong:
        // A long frame may cross more than one end.
        while (m_Factor > 1 || m_Factor < 0) {
            // Each pass folds the factor at one end: 2.3 becomes -0.3 going back, then 0.3 going
            // forward.
            if (m_Factor > 1) {
                m_Factor = 2 - m_Factor;
                m_Direction = -1;
            } else {
                m_Factor = -m_Factor;
                m_Direction = 1;
            }
        }
        break;
    }
    Sample(false);
}

void Tweener::Finish() {
    Sample(true);
    // Switched off before the notices, so a handler that plays the tween again leaves it on.
    SetEnabled(false);
    Tweener* before = s_Current;
    s_Current = this;
    onFinished.Invoke(*this);
    auto notices = onFinishedNotices;  // a receiver may change the list
    for (auto& n : notices) n.Send();
    // Puts back the earlier tween instead of null, so an end reached inside another's handler
    // doesn't lose the outer one.
    s_Current = before;
}

void Tweener::WarnNoTarget(const char* what) {
    if (m_WarnedNoTarget) return;
    m_WarnedNoTarget = true;
    Log::Warning(std::string("A tween finds nothing to ") + what + " on '" +
                 (gameObject() ? gameObject()->Path() : std::string("?")) + "'");
}

std::vector<Tweener*> Tweener::Find(GameObject& obj, int group, bool includeChildren) {
    std::vector<Tweener*> all;
    if (includeChildren) obj.GetComponentsInChildren<Tweener>(all, true);
    else all = obj.GetComponents<Tweener>();
    // kAnyGroup only turns the filter off.
    if (group != kAnyGroup) std::erase_if(all, [group](Tweener* t) { return t->tweenGroup != group; });
    return all;
}

void Tweener::PlayAll(GameObject& obj, bool forward, bool reset, int group, bool includeChildren) {
    for (Tweener* t : Find(obj, group, includeChildren)) {
        t->Play(forward);
        // Must follow Play, since the reset picks its end from the direction: 0 forward, 1
        // reverse.
        if (reset) t->ResetToBeginning();
    }
}

}  // namespace hl
