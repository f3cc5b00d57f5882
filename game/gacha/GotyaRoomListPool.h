// GotyaRoomListPool: what the two room pools (interior pieces, room items) share: an owned
// list under a save key, the batch list of ids won in this batch, the full test, the uniform
// pick among the ids neither owned nor won, the save, the forget and the take-back.
//
// Rules: the owned list is read again from the save at every full test and every pick, so a
// pool never works from a stale list. Empty pieces of a saved list are skipped, repeated ones
// and ids the pool does not know count once or not at all, so a damaged list never makes a
// pool full while a prize is left. Main thread only.
#pragma once
#include <string>
#include <vector>

#include "game/gacha/GotyaItemController.h"
#include "game/framework/vocabulary/SaveKey.h"

namespace hl {

class GotyaRoomListPool : public GotyaItemController {
public:
    GotyaItemInfo m_GotyaItemInfo;

    bool CheckHaveAllItem() override;
    void EventSaveGotyaItem() override;
    void EventResetSaveGotyaItem() override;
    void EventRemoveResultItem() override;

    // Picks a prize, fills m_GotyaItemInfo and adds it to the batch; false when full.
    bool SaveAndSetGotya();
    // The description after a successful pick, else none.
    const GotyaItemInfo* DoGotya() { return SaveAndSetGotya() ? &m_GotyaItemInfo : nullptr; }
    void SaveDecoList(const SaveKey<std::string>& _key, const std::string& _text);

    const std::vector<std::string>& haveList() const { return m_HaveList; }
    const std::vector<std::string>& compList() const { return m_CompList; }

    // A saved list's ids, empty pieces skipped.
    static std::vector<std::string> ReadList(const std::string& text);

protected:
    virtual const SaveKey<std::string>& ListKey() const = 0;
    // Every id the pool can hand out, in number order.
    virtual const std::vector<std::string>& AllIds() const = 0;
    virtual void Describe(const std::string& _id) = 0;

    std::vector<std::string> m_HaveList;  // as last read from the save
    std::vector<std::string> m_CompList;  // won in this batch, in draw order

private:
    std::vector<std::string> FreeIds();
};

}  // namespace hl
