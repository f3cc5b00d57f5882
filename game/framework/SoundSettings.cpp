// SoundSettings: the keys "BgmVolume", "SfxVolume" and "VibrateState" as text in the device
// preference store, until the player's screen settings keep them in the save store.
#include "game/framework/SoundSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/PreferenceStore.h"

namespace hl::SoundSettings {

namespace {
PreferenceStore* Store() {
    Engine* e = Engine::CurrentOrNull();
    return e && e->hasPreferences() ? &e->preferences() : nullptr;
}

std::string Read(const char* key, const char* fallback) {
    PreferenceStore* s = Store();
    return s ? s->GetString(key, fallback) : fallback;
}

void Write(const char* key, const std::string& value) {
    if (PreferenceStore* s = Store()) s->SetString(key, value);
}

// Number text without the C locale, the same on write and read.
float ReadVolume(const char* key) {
    std::string text = Read(key, "1");
    float v = 1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() ? v : 1.f;
}

void WriteVolume(const char* key, float v) {
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    Write(key, ec == std::errc() ? std::string(buf, ptr) : std::string("1"));
}
}  // namespace

float BgmVolume() { return ReadVolume("BgmVolume"); }
void SetBgmVolume(float volume) { WriteVolume("BgmVolume", volume); }
float SfxVolume() { return ReadVolume("SfxVolume"); }
void SetSfxVolume(float volume) { WriteVolume("SfxVolume", volume); }

bool VibrateState() {
    std::string text = Read("VibrateState", "true");
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

void SetVibrateState(bool on) { Write("VibrateState", on ? "True" : "False"); }

}  // namespace hl::SoundSettings
