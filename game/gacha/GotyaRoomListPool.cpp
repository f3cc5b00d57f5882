// GotyaRoomListPool: the room pools' lists.
#include "game/gacha/GotyaRoomListPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/playerdata/DataManager.h"

namespace hl {

namespace {

// Keeps two lists for a room pool: the ids owned according to the save, and the ids won in the
// current batch. A pick comes from the ids in neither list and joins the batch; the save event
// appends the batch to the saved text. The batch list stays after that, until it is forgotten or
// taken back out. Picking, saving and taking back all read the saved text anew.
bool Holds(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

std::vector<std::string> GotyaRoomListPool::ReadList(const std::string& text) {
    std::vector<std::string> ids = SaveText::SplitList(text);
    ids.erase(std::remove(ids.begin(), ids.end(), std::string()), ids.end());
    return ids;
}

std::vector<std::string> GotyaRoomListPool::FreeIds() {
    DataManager* data = DataManager::Find();
    // Without a data manager nothing counts as owned, and only the batch limits the pick.
    m_HaveList = data ? ReadList(data->Read(ListKey())) : std::vector<std::string>{};
    std::vector<std::string> free;
    for (const std::string& id : AllIds())
        if (!Holds(m_HaveList, id) && !Holds(m_CompList, id)) free.push_back(id);
    return free;
}

bool GotyaRoomListPool::CheckHaveAllItem() { return FreeIds().empty(); }

bool GotyaRoomListPool::SaveAndSetGotya() {
    const std::vector<std::string> free = FreeIds();
    if (free.empty()) return false;
    // Refers into the local list of free ids, so it stays valid while the id is copied into the
    // batch.
    const std::string& id = free[static_cast<size_t>(Engine::Current().random().Range(0, static_cast<int>(free.size())))];
    Describe(id);
    m_CompList.push_back(id);
    return true;
}

void GotyaRoomListPool::EventSaveGotyaItem() {
    DataManager* data = DataManager::Find();
    if (!data || m_CompList.empty()) return;
    // Ids are appended to the text as it was read, so entries this pool does not know are kept.
    std::string text = data->Read(ListKey());
    m_HaveList = ReadList(text);
    for (const std::string& id : m_CompList)
        if (!Holds(m_HaveList, id)) text = SaveText::AppendToList(text, id);
    data->Write(ListKey(), text);
}

void GotyaRoomListPool::EventResetSaveGotyaItem() { m_CompList.clear(); }

void GotyaRoomListPool::EventRemoveResultItem() {
    GotyaItemController::EventRemoveResultItem();
    if (m_CompList.empty()) return;
    DataManager* data = DataManager::Find();
    // Leaves before the batch is cleared, so it is not lost when nothing could be written.
    if (!data) return;
    std::vector<std::string> saved = ReadList(data->Read(ListKey()));
    // Removes one occurrence for each id won.
    for (const std::string& id : m_CompList)
        if (auto it = std::find(saved.begin(), saved.end(), id); it != saved.end()) saved.erase(it);
    m_CompList.clear();
    data->Write(ListKey(), SaveText::JoinList(saved));
}

void GotyaRoomListPool::SaveDecoList(const SaveKey<std::string>& _key, const std::string& _text) {
    if (DataManager* data = DataManager::Find()) data->Write(_key, _text);
}

}  // namespace hl
