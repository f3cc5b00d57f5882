// CharacterLooks: the look state of CharacterData: owned and worn looks of the heroine and the
// boys, her attraction, and the wearing rules the look events run.
#include "game/playerdata/CharacterData.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "game/framework/vocabulary/EventManager.h"
#include "game/framework/vocabulary/SaveText.h"
#include "game/framework/vocabulary/XmlParser.h"
#include "game/playerdata/DataManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/playerdata/TableText.h"

namespace hl {

namespace {
using namespace CharacterKeys;
using eGirlNormalLookType = CommonDefine::eGirlNormalLookType;
using eNormalLookParts = CommonDefine::eNormalLookParts;
using eGirlLookType = CommonDefine::eGirlLookType;
using eBoyLookType = CommonDefine::eBoyLookType;


// Builds the text that stands for one item in the owned list, such as "Premium_Top" for series
// Premium and part Top. InitAttractionValue splits it again at the first underscore to find the
// item's row, so the two must keep the same form.
std::string ItemName(eGirlNormalLookType series, eNormalLookParts part) {
    return SaveText::Format("{0}_{1}", {EnumName(series), EnumName(part)});
}
// The worn list holds one entry per part, and Set has an entry of its own there. kPartSlots names
// just the four real parts, so code that compares or counts what is worn does not mistake the Set
// entry for a garment.
constexpr int kSlots = EnumValue(eNormalLookParts::MAXCOUNT);
constexpr eNormalLookParts kPartSlots[] = {eNormalLookParts::Acc, eNormalLookParts::Hair, eNormalLookParts::Top,
                                           eNormalLookParts::Bottom};
int Slot(eNormalLookParts part) { return EnumValue(part); }
std::string Number(eGirlNormalLookType series) { return std::to_string(EnumValue(series)); }
// A strict decimal text; -1 for anything else.
int Decimal(std::string_view text) {
    // Nine digits at most keep the result at 999999999 or below, which fits an int. A sign or a
    // blank fails the digit test, while leading zeros pass: "07" gives 7.
    if (text.empty() || text.size() > 9) return -1;
    int v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return -1;
        v = v * 10 + (ch - '0');
    }
    return v;
}
template <class Row>
std::vector<Row> LookTable(const char* name) {
    // Each look table is read from the folder of the host's current language, so the tables have
    // to be loaded again after a language change.
    return XmlParser::Read<Row>(SaveText::Format(CharacterData::LOOK_TABLE_PATH, {name, Host().LanguageFolder()}));
}
template <class Row>
Row RowOf(const std::vector<Row>& rows, int index) {
    // An index outside the table gives a default-built row, so callers get a usable value even
    // when the table is empty or the index is an Undefine value.
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)] : Row{};
}
}  // namespace

// Adds up four kinds of looks for each boy from boy_1 to boy_6: special looks, couple looks, the
// spin-off accessory and the spin-off look. Of the spin-off looks, index 1 alone is counted.
int CharacterData::GetBoyHaveLookCount() const {
    int count = 0;
    for (int b = EnumValue(eCharacterType::boy_1); b <= EnumValue(eCharacterType::boy_6); ++b) {
        const auto boy = static_cast<eCharacterType>(b);
        for (int i = 0; i < BOY_SPECIAL_LOOK_COUNT; ++i) count += IsHaveBoySpecialLook(boy, i) ? 1 : 0;
        for (int i = 0; i < BOY_COUPLE_LOOK_COUNT; ++i) count += IsHaveBoyItem(boy, eBoyLookType::CoupleLook, i) ? 1 : 0;
        count += IsHaveSpinOffAcc(boy) ? 1 : 0;
        count += IsHaveBoyItem(boy, eBoyLookType::SpinOffLook, 1) ? 1 : 0;
    }
    return count;
}

// Counts single parts from the Premium series upward, so series below Premium and the Set items
// add nothing. The couple looks come from the boys' flags, the same ones GetBoyHaveLookCount
// reads; adding the two totals together would count a couple look twice.
int CharacterData::GetGirlHaveLookCount() const {
    int count = 0;
    for (int s = EnumValue(eGirlNormalLookType::Premium); s < EnumValue(eGirlNormalLookType::MAXCOUNT); ++s)
        for (auto part : kPartSlots) count += IsHaveGirlLookItem(static_cast<eGirlNormalLookType>(s), part) ? 1 : 0;
    for (int i = 0; i < GetGirlSpecialLookCount(); ++i) count += IsHaveGirlSpecialLook(i) ? 1 : 0;
    for (int b = EnumValue(eCharacterType::boy_1); b <= EnumValue(eCharacterType::boy_6); ++b)
        for (int i = 0; i < BOY_COUPLE_LOOK_COUNT; ++i)
            count += IsHaveBoyItem(static_cast<eCharacterType>(b), eBoyLookType::CoupleLook, i) ? 1 : 0;
    return count;
}

// ======== heroine normal items

std::vector<std::string> CharacterData::GetGirlNormalLookWearDataArr() const {
    // Reads the stored list and repairs it on the way out, without writing the repair back.
    // Callers may index any slot below kSlots, because a short list is filled with "0" and a long
    // one is cut.
    std::vector<std::string> slots = SaveText::SplitList(DataManager::Get().Read(kGirlWearLookIndexList));
    slots.resize(kSlots, "0");
    // While the look table is not loaded, the number of known series serves as the limit;
    // otherwise every worn entry would be out of range and read as "0".
    const int rows = m_GirlNormalLookList.empty() ? EnumValue(eGirlNormalLookType::MAXCOUNT)
                                                   : static_cast<int>(m_GirlNormalLookList.size());
    for (auto& slot : slots) {
        const int n = Decimal(slot);
        if (n < 0 || n >= rows) {
            if (slot != "0") Log::Warning("GirlWearLookIndexList: no look row " + slot + ", worn as 0");
            slot = "0";
        } else {
            // Writing the number out afresh drops leading zeros, so "03" becomes "3".
            // IsWearAllSameType and SaveGirlNormalLookWearData compare these entries as text with
            // Number() and would miss the match otherwise.
            slot = std::to_string(n);
        }
    }
    return slots;
}

// Stores the text as it is given. Checking is left to GetGirlNormalLookWearDataArr, which repairs
// bad entries at each read.
void CharacterData::SetGirlNormalLookWearDataReset(const std::string& _setString) {
    DataManager::Get().Write(kGirlWearLookIndexList, _setString);
}

void CharacterData::InitGirlNormalLook() { StoreWornList(std::vector<std::string>(kSlots, "0")); }

void CharacterData::StoreWornList(const std::vector<std::string>& slots) {
    SetGirlNormalLookWearDataReset(MakeAppendCommaData(slots));
}

std::string CharacterData::MakeAppendCommaData(const std::vector<std::string>& data) { return SaveText::JoinList(data); }

// Searches the list in memory, not the saved text, so InitGirlHaveLookList must have run before
// the answer means anything.
bool CharacterData::IsHaveGirlLookItem(eGirlNormalLookType _lookType, eNormalLookParts _lookPart) const {
    const std::string item = ItemName(_lookType, _lookPart);
    return std::find(m_GirlHaveLookList.begin(), m_GirlHaveLookList.end(), item) != m_GirlHaveLookList.end();
}

bool CharacterData::IsHaveAllPartItems(eGirlNormalLookType _lookType) const {
    return std::all_of(std::begin(kPartSlots), std::end(kPartSlots),
                       [&](eNormalLookParts p) { return IsHaveGirlLookItem(_lookType, p); });
}

bool CharacterData::IsWearAllSameType(eGirlNormalLookType _lookType) const {
    // Compares the four real parts and leaves the Set entry out. Four parts put on one by one
    // therefore count as a full set as well.
    const auto worn = GetGirlNormalLookWearDataArr();
    return std::all_of(std::begin(kPartSlots), std::end(kPartSlots),
                       [&](eNormalLookParts p) { return worn[Slot(p)] == Number(_lookType); });
}

bool CharacterData::IsGirlWearLook(eGirlNormalLookType _lookType, eNormalLookParts _lookPart) const {
    // Set is answered from the four parts, not from its own entry in the worn list. The range test
    // after it guards the index, since values such as MAXCOUNT have no slot.
    if (_lookPart == eNormalLookParts::Set) return IsWearAllSameType(_lookType);
    if (Slot(_lookPart) < 0 || Slot(_lookPart) >= kSlots) return false;
    return GetGirlNormalLookWearDataArr()[Slot(_lookPart)] == Number(_lookType);
}

std::string CharacterData::GetFirstGirlLookHaveData() { return kGirlLookHaveData.fallback; }

// Fills the owned list from the save and keeps the first of any repeated entries, in stored order.
// A repeated item would otherwise add its attraction value twice in InitAttractionValue.
void CharacterData::InitGirlHaveLookList() {
    m_GirlHaveLookList.clear();
    for (auto& item : SaveText::SplitList(DataManager::Get().Read(kGirlLookHaveData)))
        if (std::find(m_GirlHaveLookList.begin(), m_GirlHaveLookList.end(), item) == m_GirlHaveLookList.end())
            m_GirlHaveLookList.push_back(item);
}

// Changes the list in memory and the save together, and does nothing for an item already owned.
// The whole list replaces the stored text, so InitGirlHaveLookList has to fill it first or the
// older entries would be lost from the save.
void CharacterData::AddOwnedItem(const std::string& item) {
    if (std::find(m_GirlHaveLookList.begin(), m_GirlHaveLookList.end(), item) != m_GirlHaveLookList.end()) return;
    m_GirlHaveLookList.push_back(item);
    DataManager::Get().Write(kGirlLookHaveData, MakeAppendCommaData(m_GirlHaveLookList));
}

// Puts on or takes off one part or a whole set, then stores the worn list, with the item entered
// as owned along the way. Choosing what is already worn takes it off, but only while the normal
// look is the saved kind; coming from another kind, the same choice puts it on. The new kind is
// not saved here: the raised event carries NormalLook to its listeners.
void CharacterData::SaveGirlNormalLookWearData(eGirlNormalLookType _lookType, eNormalLookParts _partsType,
                                               bool _IsUseEventCall) {
    if (EnumValue(_lookType) < 0 || EnumValue(_lookType) >= EnumValue(eGirlNormalLookType::MAXCOUNT) ||
        EnumValue(_partsType) < 0 || EnumValue(_partsType) >= kSlots) {
        Log::Warning("SaveGirlNormalLookWearData: no such item");
        return;
    }
    // Taken before anything is changed, because both the take-off rule and the return of the
    // earlier outfit depend on the kind worn until now.
    const bool normal = GetSavedGirlLookType() == eGirlLookType::NormalLook;
    std::vector<std::string> worn = GetGirlNormalLookWearDataArr();
    eGirlNormalLookType series = _lookType;
    if (_partsType == eNormalLookParts::Set) {
        // Choosing the set that is already worn turns the request into one for the Basic set, and
        // the code below then works with Basic, down to the items it marks as owned.
        if (worn[Slot(eNormalLookParts::Set)] == Number(series) && normal) series = eGirlNormalLookType::Basic;
        // The outfit this may bring back is replaced by StoreWornList at the end. What remains of
        // the call is that the kept outfit is used up and cannot return later over the new set.
        SetGirlPrevLook();
        bool changed = false;
        for (int slot = 0; slot < kSlots; ++slot) {
            if (worn[slot] != Number(series)) {
                worn[slot] = Number(series);
                changed = true;
            }
            // The loop runs over every slot, so the Set item is entered as owned next to its
            // parts. InitAttractionValue skips it again when it adds up the values.
            AddOwnedItem(ItemName(series, static_cast<eNormalLookParts>(slot)));
        }
        // Nothing differed, so the same outfit was chosen while already worn, and all slots go
        // back to "0".
        if (!changed && normal) worn.assign(kSlots, "0");
    } else {
        if (IsGirlWearLook(series, _partsType) && normal) {
            worn[Slot(_partsType)] = "0";
        } else {
            if (!normal) {
                // Another kind of look had put the normal outfit aside. It is brought back first
                // and the list read again, so the new part joins the earlier outfit and not the
                // zeros SaveGirlPrevLookData left behind.
                SetGirlPrevLook();
                worn = GetGirlNormalLookWearDataArr();
            }
            auto wears = [&](eGirlNormalLookType s, eNormalLookParts p) { return worn[Slot(p)] == Number(s); };
            // A Premium top does not stay together with an accessory of another series, and the
            // part chosen last wins. Putting on the Premium top resets such an accessory to "0"; a
            // Premium accessory stays.
            if (series == eGirlNormalLookType::Premium && _partsType == eNormalLookParts::Top &&
                !wears(eGirlNormalLookType::Premium, eNormalLookParts::Acc))
                worn[Slot(eNormalLookParts::Acc)] = "0";
            // The same rule from the other side: an accessory of another series resets a worn
            // Premium top to "0". Both tests must come before the new part is written, since they
            // look at what was worn until now.
            if (series != eGirlNormalLookType::Premium && _partsType == eNormalLookParts::Acc &&
                wears(eGirlNormalLookType::Premium, eNormalLookParts::Top))
                worn[Slot(eNormalLookParts::Top)] = "0";
            worn[Slot(_partsType)] = Number(series);
        }
        // Runs for a part that was just taken off too, which changes nothing when the item is
        // already in the list.
        AddOwnedItem(ItemName(_lookType, _partsType));
    }
    // One part that differs from the chosen series is enough to clear the Set entry. With series 2
    // in all slots, changing the hair to series 3 leaves the top at 2, which is not 3, so Set
    // becomes "0".
    for (auto part : kPartSlots) {
        if (SaveText::ToInt(worn[Slot(part)]) != EnumValue(series)) {
            worn[Slot(eNormalLookParts::Set)] = "0";
            break;
        }
    }
    StoreWornList(worn);
    if (_IsUseEventCall)
        EventManager::EVENT_CHANGE_GIRL_POSE.Raise(eGirlLookType::NormalLook, CommonDefine::eCouplePoseType::NowPose);
}

// Puts the normal outfit aside before another kind of look is worn. It must run before
// SaveGirlLookType stores the new kind, since it acts only while the normal look is the saved one.
// That same test keeps a second call from replacing the kept outfit with the zeros written by the
// first.
void CharacterData::SaveGirlPrevLookData() {
    if (GetSavedGirlLookType() != eGirlLookType::NormalLook) return;
    DataManager::Get().Write(kGirlPrevWearLookIndexList, DataManager::Get().Read(kGirlWearLookIndexList));
    InitGirlNormalLook();
}

// Brings back the outfit SaveGirlPrevLookData put aside and clears the copy, so it returns once.
// With nothing put aside the worn list stays untouched, which lets callers use this without asking
// first.
void CharacterData::SetGirlPrevLook() {
    const std::string prev = DataManager::Get().Read(kGirlPrevWearLookIndexList);
    if (prev.empty()) return;
    SetGirlNormalLookWearDataReset(prev);
    DataManager::Get().Write(kGirlPrevWearLookIndexList, std::string());
}

void CharacterData::LoadGirlLookItemInfoList() {
    m_GirlNormalLookList = LookTable<GirlNormalLookInfo>("GirlNormalLookData");
    m_GirlSpecialLookList = LookTable<GirlSetLookInfo>("GirlSpecialLookData");
    m_GirlCoupleLookList = LookTable<GirlSetLookInfo>("GirlCoupleLookData");
}

// The order matters at the end: InitAttractionValue walks the owned list, so that list must be
// filled before it. The tables come first and give the worn list its row limit.
void CharacterData::RefreshGirlNormalLookItem() {
    ++refreshCount;
    LoadGirlLookItemInfoList();
    InitGirlHaveLookList();
    InitAttractionValue();
}

GirlNormalLookInfo CharacterData::GetGirlNormalLookData(int _index) const { return RowOf(m_GirlNormalLookList, _index); }
GirlSetLookInfo CharacterData::GetGirlSpecialLookData(eGirlSpecialLookType _lookType) const {
    return RowOf(m_GirlSpecialLookList, EnumValue(_lookType));
}
GirlSetLookInfo CharacterData::GetGirlCoupleLookData(eGirlCoupleLookType _setItemType) const {
    return RowOf(m_GirlCoupleLookList, EnumValue(_setItemType));
}

// ======== heroine look kind, couple look, special looks

CharacterData::eGirlLookType CharacterData::GetSavedGirlLookType() const {
    const eGirlLookType kind = DataManager::Get().Read(kGirlLookType);
    // NowLook is an argument only; it and Undefine are never a worn kind.
    if (kind == eGirlLookType::NowLook || kind == eGirlLookType::Undefine) return kGirlLookType.fallback;
    return kind;
}
void CharacterData::SaveGirlLookType(eGirlLookType _girlLookType) { DataManager::Get().Write(kGirlLookType, _girlLookType); }

CharacterData::eGirlCoupleLookType CharacterData::GetSavedGirlCoupleLookType() const {
    const int n = DataManager::Get().Read(kGirlCoupleLookIndex);
    // Undefine is accepted next to the numbers from 0 up to MAXCOUNT - 1, so it survives a save
    // and load. Any other number turns into the key's fallback.
    const bool valid = (n >= 0 && n < EnumValue(eGirlCoupleLookType::MAXCOUNT)) || n == EnumValue(eGirlCoupleLookType::Undefine);
    return static_cast<eGirlCoupleLookType>(valid ? n : kGirlCoupleLookIndex.fallback);
}
void CharacterData::SaveGirlCoupleLook(eGirlCoupleLookType _lookType) {
    DataManager::Get().Write(kGirlCoupleLookIndex, EnumValue(_lookType));
}

CharacterData::eCharacterType CharacterData::GetCoupleLookBoy() const {
    const eCharacterType boy = DataManager::Get().Read(kCoupleLookBoyType);
    // A saved character who is not one of the boys, Undefine included, gives the key's fallback.
    return IsBoy(boy) ? boy : kCoupleLookBoyType.fallback;
}
void CharacterData::SaveCoupleLookBoy(eCharacterType _boyType) { DataManager::Get().Write(kCoupleLookBoyType, _boyType); }

// Accepts the look as a name or as a plain number. The name is tried first; a text like "3" then
// goes through Decimal and is taken as value 3. Text that fits neither, or a value from MAXCOUNT
// up, gives SPECIAL_LOOK_0.
CharacterData::eGirlSpecialLookType CharacterData::GetSavedSpecialLookType() const {
    const std::string text = DataManager::Get().Read(kGirlSpecialLookIndex);
    std::optional<eGirlSpecialLookType> look = ParseEnum<eGirlSpecialLookType>(text);
    if (!look) look = EnumFromValue<eGirlSpecialLookType>(Decimal(text));
    if (!look || EnumValue(*look) >= EnumValue(eGirlSpecialLookType::MAXCOUNT)) return eGirlSpecialLookType::SPECIAL_LOOK_0;
    return *look;
}
void CharacterData::SaveGirlSpecialLook(eGirlSpecialLookType _lookType) {
    DataManager::Get().Write(kGirlSpecialLookIndex, SaveText::Name(_lookType));
}

int CharacterData::GetHaveGirlSpecialLookCount() const {
    return static_cast<int>(GetGirlSpecialLookIndexList().size());
}
bool CharacterData::IsHaveGirlSpecialLook(int _specialLookIndex) const {
    const auto list = GetGirlSpecialLookIndexList();
    // Entries are compared as text, so an index matches just the form std::to_string writes,
    // without leading zeros.
    return std::find(list.begin(), list.end(), std::to_string(_specialLookIndex)) != list.end();
}
std::vector<std::string> CharacterData::GetGirlSpecialLookIndexList() const {
    return SaveText::SplitList(DataManager::Get().Read(kGirlHaveSpecialLookIndexList));
}
void CharacterData::SetAddHaveGirlSpecialLookIndex(int _index) {
    DataManager::Get().Write(kGirlHaveSpecialLookIndexList,
                 SaveText::AppendToList(DataManager::Get().Read(kGirlHaveSpecialLookIndexList), std::to_string(_index)));
}
// Takes out the first matching entry and builds the stored list again. The text has to be emptied
// before the loop, because SetAddHaveGirlSpecialLookIndex appends to whatever is stored. An index
// that is not in the list leaves the other entries in their order.
void CharacterData::SetRemoveGirlSpecialLookIndex(int _index) {
    auto list = GetGirlSpecialLookIndexList();
    if (auto it = std::find(list.begin(), list.end(), std::to_string(_index)); it != list.end()) list.erase(it);
    DataManager::Get().Write(kGirlHaveSpecialLookIndexList, std::string());
    for (auto& item : list) SetAddHaveGirlSpecialLookIndex(SaveText::ToInt(item));
}

void CharacterData::SaveWearSpecialLook(const std::string& _lookKey) {
    DataManager::Get().Write(kWearSpecial, SaveText::AppendToList(DataManager::Get().Read(kWearSpecial), _lookKey));
}
bool CharacterData::IsWearSpecialLook(const std::string& _lookKey) const {
    const auto list = GetWearSpecialLookList();
    return std::find(list.begin(), list.end(), _lookKey) != list.end();
}
std::vector<std::string> CharacterData::GetWearSpecialLookList() const {
    return SaveText::SplitList(DataManager::Get().Read(kWearSpecial));
}

// ======== boys

CharacterData::eBoyLookType CharacterData::GetSavedBoyLookType(eCharacterType _characterType) const {
    const eBoyLookType kind = DataManager::Get().Read(kLookType.With({EnumName(_characterType)}));
    // A kind from MAXCOUNT upward is replaced by the fallback, so callers do not receive a number
    // past the known kinds.
    return EnumValue(kind) < EnumValue(eBoyLookType::MAXCOUNT) ? kind : kLookType.fallback;
}
int CharacterData::GetSavedBoyLookIndex(eCharacterType _characterType) const {
    const int n = DataManager::Get().Read(kLookDataIndex.With({EnumName(_characterType)}));
    return n < 0 ? kLookDataIndex.fallback : n;
}

// Stores a boy's look under keys made from his name, and keeps a second copy as his previous look
// unless it is a couple look. After SpinOffLook 1 and then CoupleLook 0, the current look is
// CoupleLook 0 while the previous one is still SpinOffLook 1, which is what SetBoyPrevLook goes
// back to.
void CharacterData::SaveBoyLook(eCharacterType _characterType, eBoyLookType _boyLookType, int _dataIndex) {
    if (!IsBoy(_characterType)) {
        Log::Warning("SaveBoyLook: " + SaveText::Name(_characterType) + " is no boy");
        return;
    }
    const std::string_view boy = EnumName(_characterType);
    DataManager::Get().Write(kLookType.With({boy}), _boyLookType);
    DataManager::Get().Write(kLookDataIndex.With({boy}), _dataIndex);
    if (_boyLookType == eBoyLookType::CoupleLook) return;
    DataManager::Get().Write(kPrevLookType.With({boy}), _boyLookType);
    DataManager::Get().Write(kPrevLookDataIndex.With({boy}), _dataIndex);
}

void CharacterData::EventSelectBoyLook(eCharacterType _characterType, eBoyLookType _boyLookType, int _dataIndex) {
    if (!IsBoy(_characterType)) return;
    // When the boy of the couple look changes to something else, the couple is dissolved by
    // raising Undefine as the couple boy. This is raised before SaveBoyLook, so his new look is
    // not stored yet at that moment.
    if (GetCoupleLookBoy() == _characterType && _boyLookType != eBoyLookType::CoupleLook)
        EventManager::EVENT_SELECT_COUPLE_BOY.Raise(eCharacterType::Undefine);
    SaveBoyLook(_characterType, _boyLookType, _dataIndex);
}

// Stores nothing itself: the previous look goes out through EVENT_SELECT_BOY_LOOK, and with
// _isUseEvent false the call has no effect. A kind or index out of range is replaced by its
// fallback before the event is raised.
void CharacterData::SetBoyPrevLook(eCharacterType _boyType, bool _isUseEvent) {
    if (!_isUseEvent) return;
    const std::string_view boy = EnumName(_boyType);
    eBoyLookType kind = DataManager::Get().Read(kPrevLookType.With({boy}));
    if (EnumValue(kind) >= EnumValue(eBoyLookType::MAXCOUNT)) kind = kPrevLookType.fallback;
    int index = DataManager::Get().Read(kPrevLookDataIndex.With({boy}));
    if (index < 0) index = kPrevLookDataIndex.fallback;
    EventManager::EVENT_SELECT_BOY_LOOK.Raise(_boyType, kind, index);
}

bool CharacterData::IsHaveBoyItem(eCharacterType _characterType, eBoyLookType _lookType, int _dataIndex) const {
    // Ownership is one flag per boy, look kind and index, so the three parts of the key must be
    // given in the same order here and in SetBoyHaveItem.
    return DataManager::Get().Read(kHaveBoyLook.With({EnumName(_characterType), EnumName(_lookType), std::to_string(_dataIndex)}));
}
void CharacterData::SetBoyHaveItem(eCharacterType _characterType, eBoyLookType _lookType, int _dataIndex) {
    DataManager::Get().Write(kHaveBoyLook.With({EnumName(_characterType), EnumName(_lookType), std::to_string(_dataIndex)}), true);
}

namespace {
std::string BoySpecialEntry(CommonDefine::eCharacterType boy, std::string_view index) {
    // Gives entries such as "boy_1-0". SetRemoveBoySpecialLookIndex cuts them at the first dash,
    // so the name in front must not hold one.
    return SaveText::Format("{0}-{1}", {EnumName(boy), index});
}
}  // namespace

// Counts list elements, the empty one at the front included: an empty save gives 1, not 0.
int CharacterData::GetHaveBoySpecialLookCount() const { return static_cast<int>(GetBoySpecialLookIndexList().size()); }
std::vector<std::string> CharacterData::GetBoySpecialLookIndexList() const {
    // The empty text is one empty element, as the list always begins with one.
    auto list = SaveText::SplitList(DataManager::Get().Read(kBoyHaveSpecialLookIndexList));
    if (list.empty()) list.emplace_back();
    return list;
}
bool CharacterData::IsHaveBoySpecialLook(eCharacterType _boyType, int _specialLookIndex) const {
    const auto list = GetBoySpecialLookIndexList();
    return std::find(list.begin(), list.end(), BoySpecialEntry(_boyType, std::to_string(_specialLookIndex))) != list.end();
}
void CharacterData::SetAddHaveBoysSpecialLookIndex(eCharacterType _boyType, int _lookIndex) {
    // The comma is written even when nothing is stored yet, so the first entry gives ",boy_1-0"
    // with the empty element in front. Repeated entries are not filtered out.
    DataManager::Get().Write(kBoyHaveSpecialLookIndexList, DataManager::Get().Read(kBoyHaveSpecialLookIndexList) + "," +
                                                   BoySpecialEntry(_boyType, std::to_string(_lookIndex)));
}
// Takes out the first matching entry and writes the rest again through
// SetAddHaveBoysSpecialLookIndex, which puts the leading comma back. Removing "0" for boy_1 from
// ",boy_1-0,boy_2-3" leaves ",boy_2-3".
void CharacterData::SetRemoveBoySpecialLookIndex(eCharacterType _boyType, const std::string& _index) {
    auto list = GetBoySpecialLookIndexList();
    if (auto it = std::find(list.begin(), list.end(), BoySpecialEntry(_boyType, _index)); it != list.end()) list.erase(it);
    DataManager::Get().Write(kBoyHaveSpecialLookIndexList, std::string());
    for (auto& entry : list) {
        const size_t dash = entry.find('-');
        // The empty element at the front must not be written back as a look. Entries without a
        // dash, or with a name that is no known character, are dropped from the save here too.
        if (entry.empty() || dash == std::string::npos) continue;
        const auto boy = ParseEnum<eCharacterType>(std::string_view(entry).substr(0, dash));
        if (!boy) continue;
        SetAddHaveBoysSpecialLookIndex(*boy, SaveText::ToInt(std::string_view(entry).substr(dash + 1)));
    }
}

bool CharacterData::IsHaveSpinOffAcc(eCharacterType _boyType) const {
    return DataManager::Get().Read(kHaveSpinOffAcc.With({EnumName(_boyType)}));
}
bool CharacterData::IsWearSpinOffAcc(eCharacterType _characterType) const {
    return DataManager::Get().Read(kWearSpinOffAcc.With({EnumName(_characterType)}));
}
void CharacterData::SaveSpinOffHaveAccStateData(eCharacterType _characterType, bool _isHave) {
    DataManager::Get().Write(kHaveSpinOffAcc.With({EnumName(_characterType)}), _isHave);
}
void CharacterData::SaveSpinOffWearStateData(eCharacterType _characterType, bool _isWear) {
    DataManager::Get().Write(kWearSpinOffAcc.With({EnumName(_characterType)}), _isWear);
}
// Buying sets the owned flag alone; whether the accessory is worn is a separate flag that
// EventSelectSpinOffAcc changes.
void CharacterData::EventBuySpinOffAcc(eCharacterType _characterType) { SaveSpinOffHaveAccStateData(_characterType, true); }
void CharacterData::EventSelectSpinOffAcc(eCharacterType _characterType, bool _isWear) {
    SaveSpinOffWearStateData(_characterType, _isWear);
}

// ======== attraction

void CharacterData::InitAttractionValue() {
    const auto table = DataManager::Get().GetJsonData(SaveText::Format(MY_LOOK_ITEM_PATH, {Host().LanguageFolder()}));
    float value = 0;
    m_AttractionValue = "0";
    for (const auto& item : m_GirlHaveLookList) {
        if (item == "NULL") continue;
        const size_t cut = item.find('_');
        if (cut == std::string::npos) continue;
        const std::string series = item.substr(0, cut), part = item.substr(cut + 1);
        // Buying a set enters its four parts as well, and those carry the values, so the Set entry
        // itself is left out.
        if (part == "Set") continue;
        if (!table.is_object() || !table.contains(series) || !table[series].is_object() ||
            !table[series].contains(part) || !table[series][part].contains("AttractionValue")) {
            Log::Warning("MyLookItemData has no value for " + item);
            continue;
        }
        // The running sum passes through its text form at each step, so the number carried on is
        // the one m_AttractionValue shows, without hidden float digits piling up.
        value = SaveText::ToFloat(SaveText::FloatText(value + SaveText::ToFloat(TableText::UnquotedText(table[series][part]["AttractionValue"]))));
        m_AttractionValue = SaveText::FloatText(value);
    }
}

float CharacterData::MaxAttractiveValue() const {
    const auto table = DataManager::Get().GetJsonData(SaveText::Format(ATTRACTION_CAP_PATH, {Host().LanguageFolder()}));
    // A table without the cap gives 0, which GetCurGirlAttractionRate treats as having no gauge.
    if (!table.is_object() || !table.contains("GirlMaxAttractiveValue")) return 0;
    return SaveText::ToFloat(TableText::UnquotedText(table["GirlMaxAttractiveValue"]));
}

float CharacterData::GetGirlAttractionValue() {
    // Computed again at each call, so the answer follows the owned list. The cap applies to the
    // returned value; m_AttractionValue itself holds the uncapped sum afterwards.
    InitAttractionValue();
    return std::min(SaveText::ToFloat(m_AttractionValue), MaxAttractiveValue());
}

float CharacterData::GetCurGirlAttractionRate() {
    const float max = MaxAttractiveValue();
    if (max <= 0) return 0;  // no cap in the table: no gauge rather than a division by zero
    return GetGirlAttractionValue() / max;
}

int CharacterData::GetCurGrilAttractionPercent() {
    // The default rounding mode sends halves to the even neighbour.
    const float percent = std::nearbyint(GetCurGirlAttractionRate() * 100.0f);
    return ClampPercentRange(std::to_string(static_cast<int>(percent)));
}

int CharacterData::ClampPercentRange(const std::string& _value) { return std::clamp(SaveText::ToInt(_value), 0, 100); }

// The given gain is not added to anything; it is only passed on to the listeners. The total comes
// from the owned list, so AddOwnedItem must have run before this call.
void CharacterData::SetGirlAttractionValue(float _attractionUnitValue, bool _isActionEvent) {
    // The item is owned already, so the recomputed value holds its gain.
    const float total = GetGirlAttractionValue();
    // Replaces the uncapped sum with the capped total, so listeners are told the same number the
    // gauge uses.
    m_AttractionValue = SaveText::FloatText(total);
    if (_isActionEvent && EventManager::EVENT_CHANGE_ATTRACTION_VALUE.Count() > 0)
        EventManager::EVENT_CHANGE_ATTRACTION_VALUE.Raise(SaveText::FloatText(_attractionUnitValue), m_AttractionValue);
}

}  // namespace hl
