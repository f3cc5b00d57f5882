// WaitRoomAddOns: how higher parts of the game add their pieces to the wait room (marks on the
// hub's buttons, checkers, the room's contents) without the hub knowing them: an install
// registers a function; the wait room's scene builder calls each, in the order added, with
// the scene's parts once the hub's own objects exist, before anything is switched on.
//
// Rules: the list is per engine (a service). An add-on only builds under the parts it is
// given; the named buttons are the hub's button objects.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hl {

class Engine;
class GameCatalog;
class GameObject;
class OutSideContents;
class Scene;
class WaitPlaceManager;
class WaitRoomSceneManager;

struct WaitRoomSceneParts {
    Scene& scene;
    GameObject* root = nullptr;  // the scene's marker, with the controller
    WaitRoomSceneManager* controller = nullptr;
    WaitPlaceManager* placeManager = nullptr;
    OutSideContents* outSide = nullptr;
    GameObject* myRoom = nullptr;  // the heroine's-room place
    // "EpisodeBtn", "DateBtn", "HisRoomBtn", "InviteBtn", "RewardBtn", "AttractionBtn",
    // "HintBtn", "PackageBtn", "OneWeekBtn", "DailyMissionBtn", "MyRoomTab", "OutSideTab".
    std::map<std::string, GameObject*> buttons;

    // The named button, or nullptr.
    GameObject* Button(const std::string& name) const;
};

class WaitRoomAddOns {
public:
    using AddOn = std::function<void(WaitRoomSceneParts&)>;

    // Adds a function from an install.
    static void Add(GameCatalog& catalog, AddOn addOn);
    // The engine's list, made on first use.
    static WaitRoomAddOns& Of(Engine& engine);

    void Add(AddOn addOn) { m_AddOns.push_back(std::move(addOn)); }
    void Run(WaitRoomSceneParts& parts) const;

private:
    std::vector<AddOn> m_AddOns;
};

}  // namespace hl
