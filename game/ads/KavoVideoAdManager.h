// KavoVideoAdManager: reports every video watched to its reward, for the mission count. For
// now only its event; listening to the video service comes with the rewarded-video work.
#pragma once
#include "game/framework/vocabulary/Event.h"
#include "game/framework/root/Singleton.h"

namespace hl {

class KavoVideoAdManager : public Singleton<KavoVideoAdManager> {
public:
    // Raised 1 s after a video closed after its reward.
    static inline Event<> KavoVideoAdFinished;
};

}  // namespace hl
