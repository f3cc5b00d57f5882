// PlayerProgress: the player's progress as the start-up screens and the tester's panels read
// and change it: the name, the prologue, the story cursor and the currencies. The player data
// side implements it and registers it as an engine service.
//
// Rules: FindPlayerProgress answers nothing without a service or an open store.
#pragma once
#include <string>

#include "game/framework/vocabulary/CommonDefine.h"

namespace hl {

class PlayerProgress {
public:
    virtual ~PlayerProgress() = default;

    virtual bool IsOpen() const = 0;

    // The heroine's name as entered at the title; empty until then.
    virtual std::string FamilyName() const = 0;
    virtual std::string GivenName() const = 0;
    // Stores both names and uploads the save; false when either was not stored.
    virtual bool SaveName(const std::string& family, const std::string& given) = 0;
    // The record screen opens on no boy after the title.
    virtual void ForgetRecordBoy() = 0;

    virtual bool isCompletePrologue() const = 0;
    // Where the prologue returns to.
    virtual void StoryBackScene(CommonDefine::eScene scene) = 0;
    virtual std::string GetCurEpisodeNum() const = 0;
    virtual void SetCurEpisodeNum(int index) = 0;
    virtual void SetStoryIndex(int index, const std::string& storyType, const std::string& storyNum,
                               const std::string& storyKey) = 0;

    // Currencies: the stored counts, written through the goods manager's writer.
    virtual std::string GoodsValue(CommonDefine::eGoodsType type) const = 0;
    virtual void SetGoodsValue(CommonDefine::eGoodsType type, const std::string& value) = 0;
    // The gold count written straight, with no sound and no event (the tester's cheat).
    virtual void WriteGoldQuietly(const std::string& value) = 0;
    virtual void OpenChargeGoods(CommonDefine::eChargeType tab) = 0;
};

PlayerProgress* FindPlayerProgress();

}  // namespace hl
