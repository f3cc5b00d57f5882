// A game with the built bundles loaded, the save store and the character model on a root,
// and the figure templates registered: figures draw as they do in the game.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/looks/BoyObjectUnit.h"
#include "game/looks/FigureTestPage.h"
#include "game/looks/GirlObjectUnit.h"
#include "game/looks/LookTemplates.h"
#include "game/looks/NPCObjectUnit.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "tests/game/framework/BundleTestSupport.h"

namespace hl::test {

// The picture on the slot at a path below a figure; "<no slot>" when there is none.
inline std::string Picture(const GameObject* figure, const std::string& path) {
    GameObject* o = figure ? figure->Find(path) : nullptr;
    Sprite* s = o ? o->GetComponent<Sprite>() : nullptr;
    return s ? s->spriteName() : "<no slot>";
}

class FigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables the figures read, beside the bundle list the world serves.
        for (const char* dir : {"Datas", "JsonDatas"})
            fs::copy(SourceContentDir() / dir, w.content.path() / dir, fs::copy_options::recursive);
        w.Boot();
        Engine& engine = w.game->engine();
        GameObject* root = engine.CreateObject("GameBase");
        data = root->AddComponent<DataManager>();
        looks = root->AddComponent<CharacterData>();
        data->characterData = looks;
        RegisterLookTemplates(engine);
        ASSERT_TRUE(BundlesLoaded(*w.RunSequence()));
        stage = engine.CreateObject("Stage");
    }

    template <class Unit>
    Unit* Make(CommonDefine::eCharacterType who) {
        GameObject* o = MakeFigure(who, stage);
        return o ? o->GetComponent<Unit>() : nullptr;
    }
    std::string Stored(const std::string& key) { return data->GetData(key, "absent"); }
    static bool Shown(const GameObject* figure, const std::string& path) {
        GameObject* o = figure->Find(path);
        return o && o->activeInHierarchy();
    }
    LogCapture& log() { return w.game->log(); }

    BundleWorld w;
    DataManager* data = nullptr;
    CharacterData* looks = nullptr;
    GameObject* stage = nullptr;
};

}  // namespace hl::test
