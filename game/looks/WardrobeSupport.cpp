// WardrobeSupport: the shared steps of the wardrobe.
#include "game/looks/WardrobeSupport.h"

#include <nlohmann/json.hpp>

#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/screens/RPopupManager.h"
#include "game/framework/screens/RSceneManager.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/looks/BoyObjectUnit.h"
#include "game/looks/WardrobeHub.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/TableText.h"

namespace hl::wardrobe {

namespace {
// The root is looked up on each call and may be null. The helpers below test both it and the
// manager they need, and do nothing when either is absent.
GameBase* Root() { return GameBase::FindInstance(); }
}  // namespace

// Null when there is no data manager, so callers check before use.
CharacterData* Looks() {
    DataManager* data = DataManager::Find();
    return data ? data->characterData.get() : nullptr;
}

void ShowCabinetAgain() {
    if (WardrobeHub* hub = FindWardrobeHub()) hub->ShowClothCabinet();
}

// CharacterData::EventSelectBoyLook is subscribed to this event, so raising it also saves the look
// while that component is switched on.
void Raise(CommonDefine::eCharacterType boy, CommonDefine::eBoyLookType kind, int index) {
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(boy, kind, index);
}

RPopupManager* Popups() {
    GameBase* root = Root();
    return root ? root->popupManager.get() : nullptr;
}

void PlaySound(const std::string& id) {
    if (GameBase* root = Root(); root && root->soundManager) root->soundManager->PlaySFX(id);
}

void PlayParticle(CommonParticleManager::eCommonParticle particle) {
    if (GameBase* root = Root(); root && root->commonParticleManager) root->commonParticleManager->PlaySystemParticle(particle);
}

// Sound and particle are independent: if one manager is absent, the other effect still plays.
void PlayChangeLook(CommonParticleManager::eCommonParticle particle) {
    PlaySound(kChangeLookSound);
    PlayParticle(particle);
}

// Only the title is localized here; the message is shown as passed, so the caller localizes and
// fills it first.
void Alert(const std::string& message) {
    if (RPopupManager* popups = Popups())
        popups->CreateCommonPopup(nullptr, "", "", LocalizeText("COMMON_ALERT"), message, "COMMON_OK", "");
}

// The callback is given by name as text, so renaming OnGoToGoGotyaPage in a target class gives no
// compile error but breaks the OK button.
void GotyaPrompt(GameObject* target) {
    if (RPopupManager* popups = Popups())
        popups->CreateCommonPopup(target, "OnGoToGoGotyaPage", "", LocalizeText("COMMON_ALERT"), LocalizeText("GO_TO_GOTYA"),
                                  "COMMON_OK", "COMMON_CANCEL");
}

void GoToGotya() {
    if (GameBase* root = Root(); root && root->sceneManager)
        root->sceneManager->OnChangeScene(CommonDefine::eScene::Scene_Gotya, true);
}

void SaveCloud() {
    if (DataManager* data = DataManager::Find()) data->SaveCloud();
}

// Without a goods manager the answer is false, so nothing can be bought. This only checks; PayGold
// takes the gold afterwards.
bool CanBuy(const std::string& price) {
    GameBase* root = Root();
    return root && root->goodsManager && root->goodsManager->IsCanBuyValue(price, true, nullptr);
}

// A minus sign is put before the price text, so "300" becomes "-300". The price must therefore be
// plain digits, without a sign or quotes. The balance is not checked here, so call CanBuy first.
void PayGold(const std::string& price) {
    if (GameBase* root = Root(); root && root->goodsManager)
        root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::Gold, "-" + price);
}

void AddGold(int amount) {
    if (GameBase* root = Root(); root && root->goodsManager)
        root->goodsManager->SetGoodsValue(CommonDefine::eGoodsType::Gold, std::to_string(amount));
}

// The atlas is set before the name that is looked up in it, and sizing comes last because it takes
// the chosen picture's size. With pixelPerfect false the sprite keeps its current size.
void SetPicture(Sprite* sprite, const std::string& name, bool pixelPerfect) {
    if (!sprite) return;
    sprite->SetAtlas(kAtlas);
    sprite->SetSpriteName(name);
    if (pixelPerfect) sprite->MakePixelPerfect();
}

// For n = 3 the pictures are shop_box2_3 and shop_pricetag2_3. Either sprite may be null, as
// SetPicture skips it.
void SetFrame(Sprite* frame, Sprite* tag, int n) {
    const std::string number = std::to_string(n);
    SetPicture(frame, SaveText::Format(kCellFrame, {number}));
    SetPicture(tag, SaveText::Format(kCellTag, {number}));
}

// The loop walks the live child list, so it depends on Destroy leaving that list unchanged until
// the loop has ended.
void DestroyChildren(GameObject* root) {
    if (!root) return;
    for (const auto& child : root->children()) Destroy(child.get());
}

std::string TextOf(const Ref<Label>& label) { return label ? label->text() : std::string(); }

void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.get()) l->SetText(text);
}

std::string Unquoted(const nlohmann::json& node) { return TableText::UnquotedText(node); }

// Strips whole runs of quotes at both ends but keeps inner ones: ""a"b"" becomes a"b, and a text
// of quotes alone becomes empty.
std::string TrimQuotes(std::string_view text) {
    while (!text.empty() && text.front() == '"') text.remove_prefix(1);
    while (!text.empty() && text.back() == '"') text.remove_suffix(1);
    // The view points into the caller's text, so the result is copied out.
    return std::string(text);
}

// The contains test must come first, because reading a missing key from a const JSON object is
// undefined. A node that is no object, or lacks the member, gives an empty text.
std::string Member(const nlohmann::json& node, const char* name) {
    return node.is_object() && node.contains(name) ? Unquoted(node[name]) : std::string();
}

// The kind fills the first two places of the path pattern, then come the boy and the language
// folder; the order must match LOOK_FILE_PATH.
nlohmann::json BoyLookFile(CommonDefine::eCharacterType boy, CommonDefine::eBoyLookType kind) {
    const std::string k(EnumName(kind));
    DataManager* data = DataManager::Find();
    if (!data) return nlohmann::json::array();
    nlohmann::json file =
        data->GetJsonData(SaveText::Format(BoyObjectUnit::LOOK_FILE_PATH, {k, k, EnumName(boy), GameLanguageFolder()}));
    // Whatever is not an array is replaced by an empty one, so callers can loop over the rows
    // without testing the type.
    return file.is_array() ? file : nlohmann::json::array();
}

}  // namespace hl::wardrobe
