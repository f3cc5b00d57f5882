// WardrobeSupport: the small steps the wardrobe's cells and popups share: the root's managers,
// the change effect, the alerts and the gacha prompt, gold, pictures of the cabinet atlas and
// copies of templates.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/framework/furniture/CommonParticleManager.h"
#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class CharacterData;
class RPopupController;
class RPopupManager;

namespace wardrobe {

// The cabinet's pictures (content/Texture/Cabinet, textures.txt).
constexpr const char* kAtlas = "Cabinet";
constexpr const char* kChangeLookSound = "effect_changelook1";
constexpr const char* kCellFrame = "shop_box2_{0}";
constexpr const char* kCellTag = "shop_pricetag2_{0}";

CharacterData* Looks();
RPopupManager* Popups();
// The change sound and a shared particle.
void PlayChangeLook(CommonParticleManager::eCommonParticle particle = CommonParticleManager::eCommonParticle::changeLook);
void PlaySound(const std::string& id);
void PlayParticle(CommonParticleManager::eCommonParticle particle);
// The common popup with COMMON_ALERT, a localized (and filled) message and one OK.
void Alert(const std::string& message);
// "GO_TO_GOTYA" with OK calling OnGoToGoGotyaPage on the target.
void GotyaPrompt(GameObject* target);
void GoToGotya();
void SaveCloud();
// The cabinet back in after a popup of its cells closed.
void ShowCabinetAgain();
// EVENT_SELECT_BOY_LOOK with the boy's look.
void Raise(CommonDefine::eCharacterType boy, CommonDefine::eBoyLookType kind, int index);
// The gold check that offers the gold shop when short.
bool CanBuy(const std::string& price);
void PayGold(const std::string& price);
void AddGold(int amount);
// A picture of the cabinet atlas, sized to it when asked.
void SetPicture(Sprite* sprite, const std::string& name, bool pixelPerfect = true);
// A cell frame and its tag of frame number n.
void SetFrame(Sprite* frame, Sprite* tag, int n);
void DestroyChildren(GameObject* root);
// A label's text, and setting it; an empty reference reads "" and takes nothing.
std::string TextOf(const Ref<Label>& label);
void SetText(const Ref<Label>& label, const std::string& text);
// A table node as text without its double quotes.
std::string Unquoted(const nlohmann::json& node);
// The text without the double quotes at its ends.
std::string TrimQuotes(std::string_view text);
std::string Member(const nlohmann::json& node, const char* name);
// The boy-look file of a kind for a boy; an empty array when there is none.
nlohmann::json BoyLookFile(CommonDefine::eCharacterType boy, CommonDefine::eBoyLookType kind);

// Opens a popup template at once, in front of everything.
void OpenNow(RPopupController* pop);
void Queue(RPopupController* pop);

}  // namespace wardrobe
}  // namespace hl
