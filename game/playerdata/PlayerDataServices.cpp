// PlayerDataServices: the framework's interfaces on the root's save store and models.
#include "game/playerdata/PlayerDataServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/services/PlayerProgress.h"
#include "game/framework/services/SaveStore.h"
#include "game/framework/services/SoundSettings.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/LoginScreens.h"
#include "game/playerdata/RGoodsManager.h"
#include "game/playerdata/StoryData.h"
#include "game/playerdata/UIData.h"

namespace hl {

namespace {

using CommonDefine::eGoodsType;

// Answers three framework interfaces from the live save store, its models and the goods manager.
// Each call finds its target afresh through the small lookup helpers at the end of the class, then
// forwards or falls back to a default when the target is absent. The sound and story models are
// reached through the save store, while the goods manager hangs directly on the root. Registration
// publishes one shared object under all three interfaces and adds the login screens as a separate
// service.
class RootPlayerData final : public SaveStore, public SoundSettings, public PlayerProgress {
public:
    bool IsOpen() const override { return Store() != nullptr; }

    void WriteSaveDatas() override {
        if (DataManager* d = Store()) d->WriteSaveDatas();
    }

    // Full volume is the answer while there is no UI model, so sound is not muted before the save
    // data is there.
    float BgmVolume() const override { return Ui() ? Ui()->BgmVolume() : 1.f; }
    void BgmVolume(float volume) override {
        if (UIData* ui = Ui()) ui->BgmVolume(volume);
    }
    float SfxVolume() const override { return Ui() ? Ui()->SfxVolume() : 1.f; }
    void SfxVolume(float volume) override {
        if (UIData* ui = Ui()) ui->SfxVolume(volume);
    }
    // Vibration counts as on until a UI model can say otherwise.
    bool vibrateState() const override { return Ui() ? Ui()->vibrateState() : true; }
    void vibrateState(bool on) override {
        if (UIData* ui = Ui()) ui->vibrateState(on);
    }

    std::string FamilyName() const override { return Read(CharacterKeys::kGirlFamName); }
    // The given name is kept under kGirlLastName; SaveName writes the same pairing, so the two
    // have to change together.
    std::string GivenName() const override { return Read(CharacterKeys::kGirlLastName); }
    bool SaveName(const std::string& family, const std::string& given) override {
        DataManager* d = Store();
        if (!d) return false;
        // Both results are taken before they are combined, so the given name is still written when
        // the family name fails; joining the calls with && would skip it.
        const bool famStored = d->Write(CharacterKeys::kGirlFamName, family);
        const bool givenStored = d->Write(CharacterKeys::kGirlLastName, given);
        // Comes after both writes so that the snapshot is requested with the new names in place.
        // The returned value covers the two writes alone, not the cloud save.
        d->SaveCloud();
        return famStored && givenStored;
    }
    void ForgetRecordBoy() override {
        if (UIData* ui = Ui()) ui->selectRecordTapBoy = CommonDefine::eCharacterType::Undefine;
    }

    // With no story model the prologue counts as not completed.
    bool isCompletePrologue() const override { return Story() && Story()->isCompletePrologue(); }
    void StoryBackScene(CommonDefine::eScene scene) override {
        if (StoryData* story = Story()) story->backScene(scene);
    }
    std::string GetCurEpisodeNum() const override { return Story() ? Story()->GetCurEpisodeNum() : "0"; }
    void SetCurEpisodeNum(int index) override {
        if (StoryData* story = Story()) story->SetCurEpisodeNum(index);
    }
    void SetStoryIndex(int index, const std::string& storyType, const std::string& storyNum,
                       const std::string& storyKey) override {
        if (StoryData* story = Story()) story->SetStoryIndex(index, storyType, storyNum, storyKey);
    }

    std::string GoodsValue(eGoodsType type) const override {
        RGoodsManager* goods = Goods();
        if (!goods) return "0";
        // GotyaTicket picks the ticket count; the other types take the gold branch.
        return type == eGoodsType::GotyaTicket ? goods->canGotyaValue() : goods->canBuyValue();
    }
    // For gold the value is a change, not a new balance: with 500 stored, "-120" leaves 380.
    // WriteGoldQuietly is the call that takes a balance.
    void SetGoodsValue(eGoodsType type, const std::string& value) override {
        if (RGoodsManager* goods = Goods()) goods->SetGoodsValue(type, value);
    }
    void WriteGoldQuietly(const std::string& value) override {
        // Goes straight to the setter, which stores the balance with the clamp at zero but plays
        // no sound, updates no display and raises no event.
        if (RGoodsManager* goods = Goods()) goods->canBuyValue(value);
    }
    void OpenChargeGoods(CommonDefine::eChargeType tab) override {
        if (RGoodsManager* goods = Goods()) goods->OpenChargeGoods(tab);
    }

private:
    // The private overrides are reached through the base interface. The caller's own default comes
    // back when no store is open, just as it is handed to the store when one is.
    std::string GetData(const std::string& key, const std::string& defaultValue) const override {
        DataManager* d = Store();
        return d ? d->GetData(key, defaultValue) : defaultValue;
    }
    void SaveCurData(const std::string& key, const std::string& value) override {
        if (DataManager* d = Store()) d->SaveCurData(key, value);
    }
    void SaveLocalInt(const std::string& key, int value) override {
        if (DataManager* d = Store()) d->SaveLocalInt(key, value);
    }
    std::string GetLocalText(const std::string& key, const std::string& defaultValue) const override {
        DataManager* d = Store();
        return d ? d->GetLocalData(key, defaultValue) : defaultValue;
    }
    void SaveLocalText(const std::string& key, const std::string& value) override {
        if (DataManager* d = Store()) d->SaveLocalData(key, value);
    }

    static DataManager* Store() { return DataManager::Find(); }
    // Two things can be absent, the store and the model hanging under it; both come out as null,
    // so callers test once.
    static UIData* Ui() {
        DataManager* d = Store();
        return d ? d->UIdata.get() : nullptr;
    }
    static StoryData* Story() {
        DataManager* d = Store();
        return d ? d->storyData.get() : nullptr;
    }
    static RGoodsManager* Goods() {
        GameBase* root = GameBase::FindInstance();
        return root ? root->goodsManager.get() : nullptr;
    }
};

}  // namespace

void RegisterPlayerDataServices(Engine& engine) {
    // The three interfaces share ownership of one object, which lives as long as any of the
    // registrations holds it.
    auto data = std::make_shared<RootPlayerData>();
    engine.SetService<SaveStore>(data);
    engine.SetService<SoundSettings>(data);
    engine.SetService<PlayerProgress>(data);
    engine.SetService<LoginScreens>(std::make_shared<PlayerLoginScreens>());
}

}  // namespace hl
