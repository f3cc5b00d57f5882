// MyRoomDecoItem: showing the saved room items and the cat's tap.
#include "game/gacha/MyRoomDecoItem.h"

#include "engine/core/Engine.h"
#include "game/framework/furniture/SoundManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/MyRoomDecoEffect.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/UIData.h"

namespace hl {

// Shared with the interior view, which calls it for its slot sounds. Without a game root or sound
// manager it stays silent.
void PlayDecoSound(const std::string& id) {
    GameBase* root = GameBase::FindInstance();
    if (root && root->soundManager && !id.empty()) root->soundManager->PlaySFX(id);
}

// The cat's button finds the handler by this text, so a rename must be made in the scene's
// BindMethod call as well.
MyRoomDecoItem::MyRoomDecoItem() { RegisterMethod("OnTouchCat", &MyRoomDecoItem::OnTouchCat); }

void MyRoomDecoItem::OnEnable() {
    EventManager::EVENT_SELECT_ITEM.Subscribe(this, &MyRoomDecoItem::ActionSelectItem);
    // Has to run before SetSelectItem: Flip toggles, so an item still shown from the last
    // switch-on would be hidden instead.
    InitActive();
    SetSelectItem();
}

void MyRoomDecoItem::OnDisable() { EventManager::EVENT_SELECT_ITEM.Unsubscribe(this, &MyRoomDecoItem::ActionSelectItem); }

void MyRoomDecoItem::InitActive() {
    for (auto& item : itemArr)
        if (item) item->SetActive(false);
}

void MyRoomDecoItem::SetSelectItem() {
    DataManager* data = DataManager::Find();
    if (!data) return;
    for (const std::string& entry : SaveText::SplitList(data->Read(UIData::kMyRoomSelectItem))) {
        const std::optional<int> number = SaveText::TryInt(entry);
        if (number) Flip(*number);
    }
}

void MyRoomDecoItem::Flip(int item) {
    // Saved numbers arrive here unchecked, so this guard keeps an out-of-range one from indexing
    // itemArr.
    if (item < 0 || item >= ITEM_COUNT) return;
    if (GameObject* obj = itemArr[static_cast<size_t>(item)].get()) obj->SetActive(!obj->activeSelf());
}

// Changes the view only; the saved list is not written here.
void MyRoomDecoItem::ActionSelectItem(eItemType item) {
    const int at = EnumValue(item);
    if (at < 0 || at >= ITEM_COUNT) return;
    PlayDecoFlower(effectFlowerObj.get(), effectFlowerAni.get());
    PlayDecoSparkle(effectGroupObj.get(), activeEffect.get(), effectPosArr[static_cast<size_t>(at)]);
    PlayDecoSound(effectSFX);
    Flip(at);
}

void MyRoomDecoItem::OnTouchCat() {
    if (Animator* cat = catAni.get()) cat->Play(CAT_WAKE_UP_STATE);
    const double now = Engine::Current().frame().time;
    // Each tap restarts the wake-up, but the sound waits. With 1.5 seconds, a tap at 10.0 sets the
    // end to 11.5; one at 11.0 is silent and one at 11.5 plays again. The initial -1 lets the
    // first tap sound.
    if (now < m_CatSoundEnd) return;
    m_CatSoundEnd = now + catSoundSeconds;
    PlayDecoSound(CAT_SOUND);
}

}  // namespace hl
