// Fuzzes reading the ad list's reply. The library only notes the picture addresses it would
// fetch; no request is made, since no HTTP client is installed here.
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/KavoADLib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (hl::Log::SetEcho(false), true);
    (void)quiet;
    static hl::Engine engine{hl::EngineConfig{}};
    // Detached, so the library never wakes and starts its own requests.
    auto holder = hl::GameObject::Create("KavoADRoot");
    auto* lib = holder->AddComponent<hl::KavoADLib>();
    lib->ReadReply(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
