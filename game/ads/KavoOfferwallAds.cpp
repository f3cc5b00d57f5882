// KavoOfferwallAds: the user id, the handler, the points and the offerwall notices.
#include "game/ads/KavoOfferwallAds.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PreferenceStore.h"
#include "game/ads/TapjoyHandler.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

namespace {
// A random (version 4) GUID in its 36-character lower-case form.
std::string NewGuid(Random& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // 32 hex digits with a hyphen before digits 8, 12, 16 and 20 make groups of 8-4-4-4-12, 36
    // characters in all.
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        int digit = random.Range(0, 16);
        // Digit 12 is the version, fixed at 4. The random draw above still happens, so each id
        // takes 32 draws from the engine's generator.
        if (i == 12) digit = 4;
        // The variant digit must be 8, 9, a or b: a draw of 14 gives 8 + 14 % 4 = 10, written "a".
        if (i == 16) digit = 8 + digit % 4;
        id += kHex[digit];
    }
    return id;
}
}  // namespace

bool KavoOfferwallAds::GivePointForUser(int point) {
    // Tested first so that the caller learns from false that the points reached nobody; they are
    // not kept for a later listener.
    if (Event_OfferwallSuccess.Count() == 0) return false;
    Event_OfferwallSuccess.Raise(point);
    return true;
}

GameObject* KavoOfferwallAds::AddChildObject(const std::string& componentName) {
    return gameObject()->CreateChild(componentName);
}

std::string KavoOfferwallAds::getUserId() {
    Engine& engine = Engine::Current();
    // Without a store no id is made, since it could not be kept and would differ at the next call;
    // callers get an empty string.
    if (!engine.hasPreferences()) return {};
    PreferenceStore& prefs = engine.preferences();
    std::string id = prefs.GetString(kUserIdKey, "");
    if (id.empty()) {
        id = NewGuid(engine.random());
        prefs.SetString(kUserIdKey, id);
    }
    return id;
}

void KavoOfferwallAds::ShowOfferwall2() {
    // Counts requests, not walls shown: it also rises while the handler does not exist yet.
    ++tapjoyRequests;
    // Before the handler is made a tap does nothing.
    if (TapjoyHandler* handler = _tapjoyHandler.get()) handler->ShowOfferwall();
}

void OfferwallNotice(const char* messageKey, const std::string& wallName) {
    GameBase* root = GameBase::FindInstance();
    // Without the popup manager the notice is dropped, not queued.
    if (!root || !root->popupManager) return;
    root->popupManager->CreateCommonPopup(nullptr, "", "", "COMMON_ALERT",
                                          SaveText::Format(LocalizeText(messageKey), {wallName}), "COMMON_OK", "");
}

Step KavoOfferwallAds::MakeHandler() {
    co_await WaitSeconds{kHandlerDelay};
    // Read after the wait, so on a first run the id is made and stored here unless something asked
    // for it earlier.
    std::string userId = getUserId();
    _tapjoyHandler = AddChildObject("TapjoyHandler")->AddComponent<TapjoyHandler>();
    _tapjoyHandler->InitOfferwall(userId);
}

}  // namespace hl
