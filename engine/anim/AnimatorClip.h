// AnimatorClip: one animation as the stand-in knows it: a name, a length, a speed, whether
// it loops, and timed events that call a method by name. AnimatorPlayhead plays one clip:
// it moves through it by the frame's delta and fires the events it passes.
//
// Rules:
// - An event fires once each time the playhead passes its time: a frame covers the span
//   [previous time, new time), and the clip's end closes its last span, so an event at the
//   very end fires too. Playing from the middle skips the events before it.
// - Speeds scale time; a speed of 0 (or below) holds the playhead still.
// - A clip of no length ends (or, looping, counts as ended) as soon as it is advanced.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hl {

struct AnimationEventKey {
    float time = 0;  // seconds into the clip
    std::string functionName;
    MethodArg arg;
};

struct AnimatorClip {
    std::string name;
    float length = 1;  // seconds at speed 1
    float speed = 1;
    bool loop = false;
    std::vector<AnimationEventKey> events;  // kept in time order by the players
};

class AnimatorPlayhead {
public:
    struct Result {
        double leftoverSeconds = 0;  // real seconds of the step left after a non-looping end
        bool ended = false;          // a non-looping clip reached its end in this step
        bool stopped = false;        // an event's receiver ended this playback
    };
    // Returns false when the playback must stop (the receiver played something else).
    using FireFn = std::function<bool(const AnimationEventKey&)>;

    void Reset(double timeSeconds = 0) {
        time = timeSeconds;
        passes = 0;
        ended = false;
    }
    Result Advance(const AnimatorClip& clip, double dtSeconds, double speed, const FireFn& fire);
    // Passes counted in clip lengths: 2.5 is halfway through the third pass.
    double NormalizedTime(const AnimatorClip& clip) const;

    double time = 0;  // seconds into the clip
    int passes = 0;   // loops completed
    bool ended = false;
};

// Sorts a clip's events by time, keeping the order of events at the same time.
void SortEvents(AnimatorClip& clip);

}  // namespace hl
