// DataManager: the save store, its aggregate record, the cloud restore and the JSON tables.
#include "game/playerdata/DataManager.h"


#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/clock/RConditionManager.h"
#include "game/framework/services/SaveStore.h"
#include "game/playerdata/CharacterData.h"
#include "game/playerdata/CloudSaveManager.h"
#include "game/playerdata/PlayerDataHost.h"
#include "game/playerdata/UIData.h"

namespace hl {

namespace {
DataManager*& Live() {
    static DataManager* live = nullptr;
    return live;
}
constexpr const char* kAdFree = "Ad_Free";
}  // namespace

struct DataManager::OpenBatch {
    PreferenceStore::Batch batch;
    // What the batch wrote, for the reads made before it commits.
    std::map<std::string, std::optional<std::string>, std::less<>> values;
    SaveAggregate before;
    int depth = 0;
};

DataManager::DataManager() : keySeparator(SaveAggregate::kKeySeparator), valueSeparator(SaveAggregate::kValueSeparator) {}

DataManager::~DataManager() = default;

DataManager* DataManager::Find() {
    if (GameBase* root = GameBase::FindInstance())
        if (DataManager* d = root->dataManager.get()) return d;
    if (Live()) return Live();
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindObjectOfType<DataManager>(true) : nullptr;
}

UIData* DataManager::FindUIData() {
    DataManager* data = Find();
    return data ? data->UIdata.get() : nullptr;
}

DataManager& DataManager::Get() {
    DataManager* d = Find();
    if (!d) {
        Log::Error("No DataManager in the loaded scenes");
        std::abort();
    }
    return *d;
}

void DataManager::Awake() { Live() = this; }

void DataManager::Start() {
    ReadSaveDatas();
    // The store found its file damaged and started afresh: the player must not think the
    // save is simply gone, and can still bring it back from the cloud.
    if (!Prefs().keptAside().empty()) Tell("SAVE_STORE_DAMAGED");
}

void DataManager::Tell(const char* messageKey) {
    TellPlayer(gameObject(), messageKey);
}

void DataManager::OnDestroy() {
    if (Live() == this) Live() = nullptr;
}

PreferenceStore& DataManager::Prefs() const { return Engine::Current().preferences(); }

void DataManager::ReadSaveDatas() {
    m_IsRead = true;
    SaveDataArr = ReadAggregate(Prefs(), &saveStringSource);
}

// The stored "SAVE_DATA" is the text as a restore (or an earlier layout) left it; every key
// written since holds its entry, which replaces its value there or follows in its order.
SaveAggregate DataManager::ReadAggregate(const PreferenceStore& store, std::string* source) {
    // Read where the store keeps it: after a restore it is the whole save.
    const std::string* stored = store.FindString(SAVE_DATE);
    const std::string_view base = stored ? std::string_view(*stored) : std::string_view();
    SaveAggregate out = SaveAggregate::Parse(base, store.EntryCount());
    store.ForEachEntry([&](std::string_view key, std::string_view value) { out.Set(key, value); });
    if (source) *source = store.EntryCount() == 0 ? std::string(base) : out.text();
    return out;
}

// A write made before the component started would store an aggregate that lacks every entry
// not yet read, so the first write reads the aggregate itself.
void DataManager::EnsureRead() {
    if (!m_IsRead) ReadSaveDatas();
}

void DataManager::MakeSaveDataDic(const std::vector<std::string>& pieces) {
    if (pieces.size() < 2) return;
    SaveDataArr.Set(pieces[static_cast<size_t>(eDic::Key)], pieces[static_cast<size_t>(eDic::Val)]);
}

const std::optional<std::string>* DataManager::BatchValue(const std::string& key) const {
    if (!m_Batch) return nullptr;
    auto it = m_Batch->values.find(key);
    return it == m_Batch->values.end() ? nullptr : &it->second;
}

std::string DataManager::GetData(const std::string& key, const std::string& defaultValue) const {
    if (const auto* pending = BatchValue(key)) return pending->value_or(defaultValue);
    PreferenceStore& p = Prefs();
    if (key == SAVE_DATE && HasData(key)) return m_IsRead ? SaveDataArr.text() : ReadAggregate(p).text();
    return p.HasKey(key) ? p.GetString(key, defaultValue) : defaultValue;
}

bool DataManager::HasData(const std::string& key) const {
    if (const auto* pending = BatchValue(key)) return pending->has_value();
    const PreferenceStore& p = Prefs();
    return p.HasKey(key) || (key == SAVE_DATE && p.EntryCount() != 0);
}

std::string DataManager::GetStringByKey(const std::string& _default, std::initializer_list<std::string_view> _key) const {
    std::string key;
    for (auto part : _key) key += part;
    return GetData(key, _default);
}

bool DataManager::GetBooleanByKey(const std::string& _default, std::initializer_list<std::string_view> _key) const {
    return SaveText::ToBool(GetStringByKey(_default, _key));
}

bool DataManager::SaveCurData(const std::string& key, const std::string& value) {
    if (!SaveAggregate::IsStorable(key) || !SaveAggregate::IsStorable(value)) {
        Log::Error("SaveCurData refused the key \"" + key + "\": a key or value may not hold '#' or '@'");
        return false;
    }
    EnsureRead();
    const std::optional<std::string_view> old = SaveDataArr.Find(key);
    const bool existed = old.has_value();
    const std::string previous(existed ? *old : std::string_view());
    SaveDataArr.Set(key, value);
    if (m_Batch && key != SAVE_DATE) {
        m_Batch->batch.SetStringEntry(key, value);
        m_Batch->values[key] = value;
        return true;
    }
    // One row: the key with its entry. The key "SAVE_DATA" itself is the stored text, so its
    // entry goes into that text, written whole.
    const bool good = key == SAVE_DATE ? Prefs().SetString(SAVE_DATE, SaveDataArr.text())
                                       : Prefs().Commit(PreferenceStore::Batch().SetStringEntry(key, value));
    if (NoteWrite(good)) return true;
    // The store kept nothing, so the dictionary goes back to what the store holds.
    if (existed) SaveDataArr.Set(key, previous);
    else SaveDataArr.RemoveLast();
    return false;
}

std::string DataManager::SaveAllDatas() {
    EnsureRead();
    // After a failed write the whole text is stored once more: the store holds the dictionary
    // already, but it must show it can still write before the text goes anywhere.
    if (m_WriteFailed) m_WriteFailed = !Prefs().SetString(SAVE_DATE, SaveDataArr.text());
    return SaveDataArr.text();
}

bool DataManager::NoteWrite(bool good) {
    m_WriteFailed = !good;
    if (good || m_ToldWriteFailure) return good;
    // Told once a run: a store that keeps failing must not open a popup every frame.
    m_ToldWriteFailure = true;
    Log::Error("DataManager: the save store could not write; the player is told progress cannot be saved");
    Tell("SAVE_WRITE_FAILED");
    return false;
}

bool DataManager::SaveLocalData(const std::string& key, const std::string& value) {
    if (m_Batch) {
        m_Batch->batch.SetString(key, value);
        m_Batch->values[key] = value;
        return true;
    }
    return NoteWrite(Prefs().SetString(key, value));
}

bool DataManager::DeleteLocalData(const std::string& key) {
    if (m_Batch) {
        m_Batch->batch.DeleteKey(key);
        m_Batch->values[key] = std::nullopt;
        return true;
    }
    return !Prefs().HasKey(key) || NoteWrite(Prefs().DeleteKey(key));
}

void DataManager::BeginBatch() {
    EnsureRead();
    if (!m_Batch) {
        m_Batch = std::make_shared<OpenBatch>();
        m_Batch->before = SaveDataArr;
    }
    ++m_Batch->depth;
}

bool DataManager::CommitBatch() {
    if (!m_Batch) return false;
    if (--m_Batch->depth > 0) return true;
    std::shared_ptr<OpenBatch> open = std::move(m_Batch);
    if (open->batch.empty()) return true;
    if (NoteWrite(Prefs().Commit(open->batch))) return true;
    SaveDataArr = std::move(open->before);
    return false;
}

std::string DataManager::GetLocalData(const std::string& key, const std::string& defaultValue) const {
    return GetData(key, defaultValue);
}

CommonDefine::eLoginType DataManager::GetCurLoginType() const {
    return ReadLocal(LOGIN_TYPE);
}

int DataManager::GetLocalInt(const std::string& key, int defaultValue) const { return Prefs().GetInt(key, defaultValue); }

void DataManager::SaveLocalInt(const std::string& key, int value) { Prefs().SetInt(key, value); }

void DataManager::WriteSaveDatas() {
    // Without the root's server clock (some tests) the device's own time is kept.
    DateTime now = conditionData ? conditionData->Now() : Engine::Current().wallClock().Now();
    Write(RConditionManager::kFinalDate, FormatDateText(now));
    if (conditionData) conditionData->NoteDateWritten(RConditionManager::kFinalDate.name);
}

void DataManager::SaveCloud() {
    std::string text = SaveAllDatas();
    // What the store could not keep must not replace the cloud save.
    if (m_WriteFailed || !Prefs().ok()) {
        Log::Error("SaveCloud: the store cannot write; nothing is uploaded");
        return;
    }
    if (CloudSaveManager* cloud = CloudSaveManager::Instance()) cloud->Save(text);
}

DataManager::RestoreResult DataManager::SaveLocalDataByCloud(const std::string& text) {
    Log::Error("===============================SaveLocalDataByCloud");
    // The batch replays the restore's steps in their order, so the end state is the one the
    // step-by-step restore reaches, but it lands in one transaction or not at all. The raw
    // text is not stored first: the re-serialised one replaces it at the end anyway.
    PreferenceStore::Batch batch;
    batch.DeleteAll().SetInt(kPermissionSaveKey.name, 1);
    SaveAggregate restored;
    SaveAggregate::ForEachPart(text, [&](std::string_view part, bool isEntry, std::string_view key, std::string_view value) {
        // Purchase records "buy_{0}" turn the house ads off.
        if (part.find("buy_") != std::string_view::npos) batch.SetInt(kAdFree, 1);
        if (!isEntry) return;
        std::string k(key), v(value);
        restored.Set(k, v);
        batch.SetString(k, v);
    });
    if (restored.empty()) {
        Log::Error("SaveLocalDataByCloud: the cloud text holds no save entry; the device save stays");
        return RestoreResult::NotASave;
    }
    // The restored text whole is the stored "SAVE_DATA"; its keys hold no entry of their own.
    batch.SetString(SAVE_DATE, restored.text());
    batch.SetString(LOGIN_TYPE.name, SaveValue::ToText(CommonDefine::eLoginType::CloudLogin));
    if (!Prefs().Commit(batch)) {
        Log::Error("SaveLocalDataByCloud: the store could not write the restored save; the old save stays");
        return RestoreResult::NotWritten;
    }
    m_WriteFailed = false;
    SaveDataArr = std::move(restored);
    m_IsRead = true;
    ++m_RestoreCount;
    if (auto* c = characterData.get()) c->RefreshGirlNormalLookItem();
    return RestoreResult::Restored;
}

nlohmann::json DataManager::GetJsonData(const std::string& filePath) const {
    Log::Info(filePath);
    auto text = Engine::Current().resources().Load(filePath);
    if (!text) {
        Log::Error("GetJsonData: no such table " + filePath);
        return nullptr;
    }
    auto root = nlohmann::json::parse(*text, nullptr, false, true);
    if (root.is_discarded()) {
        Log::Error("GetJsonData: malformed table " + filePath);
        return nullptr;
    }
    return root;
}


}  // namespace hl
