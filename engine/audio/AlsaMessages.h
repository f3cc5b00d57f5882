// AlsaMessages: ALSA, which SDL opens for sound on Linux, writes its own complaints straight to
// standard error ("ALSA lib ... cannot find card '0'"). On a desktop or a server without a sound
// card they are what is normal, and they read like errors; routed here they become log lines
// of their own ("sound device: ...", at the info level), before SDL's audio start.
// Opening the device without a card makes dozens of them; while an `AlsaMessageSummary` lives
// they are counted instead, and its end logs one line with their number and the first of them.
//
// Rules: does nothing where ALSA is not installed; safe to call more than once. Main thread
// (ALSA may call the handler from SDL's audio thread; the count is guarded).
#pragma once

namespace hl {

void RouteAlsaMessagesToLog();

class AlsaMessageSummary {
public:
    AlsaMessageSummary();
    ~AlsaMessageSummary();
    AlsaMessageSummary(const AlsaMessageSummary&) = delete;
    AlsaMessageSummary& operator=(const AlsaMessageSummary&) = delete;
};

}  // namespace hl
