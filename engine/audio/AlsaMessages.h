// AlsaMessages: ALSA, which SDL opens for sound on Linux, writes its own complaints straight to
// standard error ("ALSA lib ... cannot find card '0'"). On a desktop or a server without a sound
// card they are what is normal, and they read like errors; routed here they become log lines
// of their own ("sound device: ...", at the info level), before SDL's audio start.
//
// Rules: does nothing where ALSA is not installed; safe to call more than once. Main thread.
#pragma once

namespace hl {

void RouteAlsaMessagesToLog();

}  // namespace hl
