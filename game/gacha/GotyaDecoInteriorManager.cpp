// GotyaDecoInteriorManager: ids, pictures and names of the interior pieces.
#include "game/gacha/GotyaDecoInteriorManager.h"

#include "game/framework/vocabulary/LocalizeText.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/gacha/MyRoomDecoPieces.h"
#include "game/playerdata/UIData.h"

namespace hl {

using eDesignType = MyRoomDecoManager::eDesignType;
using eInteriorType = MyRoomDecoManager::eInteriorType;

// Supplies what the shared room pool asks of a concrete pool: the save key of its owned list, the
// full set of ids, and the description of a picked id. The base class picks an id out of AllIds,
// passes it to Describe and then returns the record Describe filled. Describe takes apart the ids
// AllIds built, so both ends must keep one format.
const SaveKey<std::string>& GotyaDecoInteriorManager::ListKey() const { return UIData::kInteriorHaveItemList; }

const std::vector<std::string>& GotyaDecoInteriorManager::AllIds() const {
    // Built on the first call and kept, so the returned reference stays valid between draws.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> all;
        for (int d = 0; d < MyRoomDecoPieces::DESIGN_COUNT; ++d)
            for (int s = 0; s < MyRoomDecoPieces::INTERIOR_COUNT; ++s)
                all.push_back(MyRoomDecoPieces::PieceId(static_cast<eDesignType>(d), static_cast<eInteriorType>(s)));
        return all;
    }();
    return ids;
}

void GotyaDecoInteriorManager::Describe(const std::string& _id) {
    // For "2_4" the cut is at 1, which gives design 2 and slot 4.
    const size_t cut = _id.find('_');
    m_RandomDesign = static_cast<eDesignType>(SaveText::ToInt(std::string_view(_id).substr(0, cut)));
    m_RandomInterior = static_cast<eInteriorType>(SaveText::ToInt(std::string_view(_id).substr(cut + 1)));
    m_RandomInteriorItem = _id;
    const std::string design = SaveText::Name(m_RandomDesign), slot = SaveText::Name(m_RandomInterior);
    m_GotyaItemInfo.iconSpriteName = SaveText::Format("Icon_{0}_{1}", {design, slot});
    m_GotyaItemInfo.itemName = LocalizeText("DESIGN_" + design) + " " + LocalizeText("INTERIOR_" + slot);
    m_GotyaItemInfo.typeName = LocalizeText("MYROOM_INTERIOR_TITLE");
}

}  // namespace hl
