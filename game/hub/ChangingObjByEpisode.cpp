// ChangingObjByEpisode: the outside scenery by the current episode's season.
#include "game/hub/ChangingObjByEpisode.h"

#include "engine/core/Log.h"
#include "game/framework/bundles/RBundleResourceLoadManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/GameLanguage.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/hub/WaitRoomSceneManager.h"
#include "game/story/ScriptData.h"

namespace hl {

// Picks the season anew each time the object is switched on. Without a valid season the scenery
// stays as it was.
void ChangingObjByEpisode::OnEnable() {
    if (const std::optional<eEpisodeConcept> season = CurrentSeason()) ShowSeason(*season);
}

// Two failures end differently: an episode number outside the table gives the default season,
// while a row with an unusable concept is logged and gives none.
std::optional<ChangingObjByEpisode::eEpisodeConcept> ChangingObjByEpisode::CurrentSeason() const {
    const auto rows = XmlParser::Read<StoryInfo>(SaveText::Format(StoryPaths::EPISODE_LIST, {GameLanguageFolder()}));
    const int n = WaitRoomSceneManager::CurEpisodeNum();
    Log::Info("episodeNum : " + std::to_string(n));
    // The number is used as a zero-based row index. With 3 rows, 0 to 2 are looked up, and 3 or -1
    // gives the default.
    if (n < 0 || static_cast<size_t>(n) >= rows.size()) return defaultParticleType;
    const std::string& storyConcept = rows[static_cast<size_t>(n)].StoryConcept;
    const std::optional<eEpisodeConcept> season = ParseEnum<eEpisodeConcept>(storyConcept);
    // A name can be a valid member and still lie beyond the seasons that have scenery, so the
    // value is checked as well as the parse.
    if (!season || static_cast<size_t>(EnumValue(*season)) >= kSeasons) {
        Log::Error("EpisodeStoryInfo row " + std::to_string(n) + ": StoryConcept \"" + storyConcept + "\" is no season");
        return std::nullopt;
    }
    return season;
}

void ChangingObjByEpisode::ShowSeason(eEpisodeConcept season) {
    const auto at = static_cast<size_t>(EnumValue(season));
    // Guards both arrays below, which hold one entry per season.
    if (at >= kSeasons) return;
    GameBase* root = GameBase::FindInstance();
    // The background needs the bundle manager, but the particles do not, so they still change when
    // it is missing.
    if (root && root->bundleManager && bg)
        root->bundleManager->SetSpriteAsset(bg.get(), bgNameArr[at], BundleTypes::BundleName::bg, false);
    // Goes through all seasons so that the previous one's particles are switched off as the new
    // ones come on.
    for (size_t i = 0; i < kSeasons; ++i)
        if (GameObject* particle = particleArr[i].get()) particle->SetActive(i == at);
}

}  // namespace hl
