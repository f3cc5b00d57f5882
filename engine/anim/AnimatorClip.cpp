// The playhead shared by the animator and the clip player.
#include "engine/anim/AnimatorClip.h"

#include <algorithm>

namespace hl {

namespace {
// Fires the events with from <= time < to (or <= to when closed); false when stopped.
bool FireSpan(const AnimatorClip& clip, double from, double to, bool closed, const AnimatorPlayhead::FireFn& fire) {
    for (const auto& e : clip.events) {
        bool in = e.time >= from && (closed ? e.time <= to : e.time < to);
        if (in && !fire(e)) return false;
    }
    return true;
}
}  // namespace

void SortEvents(AnimatorClip& clip) {
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
}

AnimatorPlayhead::Result AnimatorPlayhead::Advance(const AnimatorClip& clip, double dt, double speed,
                                                   const FireFn& fire) {
    Result r;
    if (ended || dt <= 0 || speed <= 0) return r;
    double len = clip.length;
    if (len <= 0) {
        ended = true;
        if (!FireSpan(clip, 0, 0, true, fire)) return {0, false, true};
        return {dt, true, false};
    }
    double advance = dt * speed;
    // A looping clip passes its end at most this often in one step; more is a stall.
    for (int guard = 0; advance > 0 && guard < 1000; ++guard) {
        double room = len - time;
        if (advance < room) {
            if (!FireSpan(clip, time, time + advance, false, fire)) return {0, false, true};
            time += advance;
            return r;
        }
        if (!FireSpan(clip, time, len, true, fire)) return {0, false, true};
        advance -= room;
        if (!clip.loop) {
            time = len;
            ended = true;
            return {advance / speed, true, false};
        }
        time = 0;
        ++passes;
    }
    return r;
}

double AnimatorPlayhead::NormalizedTime(const AnimatorClip& clip) const {
    if (clip.length <= 0) return ended ? 1 : 0;
    return passes + time / clip.length;
}

}  // namespace hl
