// DataManager: the game's one save store. Every value of progress is text under a key of the
// device preference store, mirrored in the aggregate record "SAVE_DATA" (the cloud save).
//
// Rules:
// - SaveCurData writes the key as one row that also holds its entry of the aggregate (an
//   entry of the preference store), so after a crash the device key and its aggregate entry
//   always agree. The stored "SAVE_DATA" is the text a restore (or an earlier layout) left;
//   the aggregate is that text with the entries written since (ReadAggregate). A key or
//   value holding '#' or '@' is refused (error line, nothing written): it would break the
//   aggregate apart.
// - The restore from a cloud text parses the whole text first and swaps it in with one
//   batch: after a crash either the old save or the restored one is there, never a mix. A
//   text that holds no entry never replaces the device save.
// - Reads (GetData) go to the device store, never to the dictionary; only "SAVE_DATA" reads
//   as the aggregate's text, which the dictionary holds once read.
// - A store that found its file damaged at opening (kept aside, made afresh) is told to the
//   player at start. SaveCloud uploads nothing while the store cannot write (after a failed
//   write, until a write succeeds). The first failed write of a run is told to the player
//   ("SAVE_WRITE_FAILED"), once: what they do next may be lost.
// - Between BeginBatch and CommitBatch the writes land in one transaction (a grant and the
//   record it settles): a kill keeps all of them or none. Reads see them at once.
// - The models (characterData, storyData, UIdata) and the clock are fields set by the scene
//   data; the store works without them. Main thread only.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/vocabulary/CommonDefine.h"
#include "game/framework/vocabulary/SaveKey.h"
#include "game/playerdata/SaveAggregate.h"

namespace hl {

class CharacterData;
class GoodsData;
class StoryData;
class UIData;
class RConditionManager;
class PreferenceStore;

class DataManager : public ComponentT<DataManager> {
public:
    // Device-only: how the player signed in last.
    static inline const SaveKey<CommonDefine::eLoginType> LOGIN_TYPE{"LoginType", CommonDefine::eLoginType::Undefine};
    static constexpr const char* SAVE_DATE = "SAVE_DATA";
    enum class eDic { Key = 0, Val = 1 };

    DataManager();
    ~DataManager() override;

    // The live save store of the current engine (the one that woke last), or nullptr.
    static DataManager* Find();
    // The same for the models that store through it; a missing store is a broken scene, so
    // it ends the program with an error line.
    static DataManager& Get();
    // The interface selections of the live store, or nullptr.
    static UIData* FindUIData();

    Ref<CharacterData> characterData;
    Ref<StoryData> storyData;
    Ref<UIData> UIdata;
    Ref<RConditionManager> conditionData;
    // The reward granter of the rewards, set by their install; the store never calls it.
    Ref<GoodsData> goodsData;
    char keySeparator;
    char valueSeparator;
    std::string saveStringSource;
    SaveAggregate SaveDataArr;

    void ReadSaveDatas();
    // The start-up rebuild on its own: the aggregate of the store's "SAVE_DATA" and entries
    // (its text also into source when given).
    static SaveAggregate ReadAggregate(const PreferenceStore& store, std::string* source = nullptr);
    void MakeSaveDataDic(const std::vector<std::string>& pieces);

    std::string GetData(const std::string& key, const std::string& defaultValue) const;
    // A declared key: its value, or its default when absent.
    template <class T>
    T Read(const SaveKey<T>& key) const {
        return HasData(key.name) ? SaveValue::FromText(GetData(key.name, ""), key.fallback) : key.fallback;
    }
    template <class T>
    bool Write(const SaveKey<T>& key, const T& value) {
        return SaveCurData(key.name, SaveValue::TextFor(key, value));
    }
    bool HasData(const std::string& key) const;
    std::string GetStringByKey(const std::string& _default, std::initializer_list<std::string_view> _key) const;
    bool GetBooleanByKey(const std::string& _default, std::initializer_list<std::string_view> _key) const;

    // The main write; false when refused or when the store could not write (nothing changed).
    bool SaveCurData(const std::string& key, const std::string& value);
    std::string SaveAllDatas();

    // Device-only keys: the dictionary and "SAVE_DATA" stay untouched.
    bool SaveLocalData(const std::string& key, const std::string& value);
    bool DeleteLocalData(const std::string& key);

    // Writes from here to CommitBatch go in one transaction; nested pairs join the outer one.
    void BeginBatch();
    // False when the store could not write: nothing of the batch was kept and the dictionary
    // is back as it was.
    bool CommitBatch();
    std::string GetLocalData(const std::string& key, const std::string& defaultValue) const;
    template <class T>
    T ReadLocal(const SaveKey<T>& key) const {
        return SaveValue::FromText(GetLocalData(key.name, SaveValue::ToText(key.fallback)), key.fallback);
    }
    template <class T>
    void WriteLocal(const SaveKey<T>& key, const T& value) {
        SaveLocalData(key.name, SaveValue::TextFor(key, value));
    }
    // The device-only "LoginType" as a member; Undefine when absent or unknown.
    CommonDefine::eLoginType GetCurLoginType() const;
    // Device-only integer keys ("Permission", "Ad_Free").
    int GetLocalInt(const std::string& key, int defaultValue) const;
    void SaveLocalInt(const std::string& key, int value);

    // Stores "FinalDate" with the server-corrected time; called when the root switches off.
    void WriteSaveDatas();
    // Stores the aggregate and hands it to the cloud snapshot.
    void SaveCloud();
    enum class RestoreResult { Restored, NotASave, NotWritten };
    // Replaces the whole save with a cloud text. A text without a single entry is no save
    // (junk, another program's snapshot) and is refused; on a refusal or a failed write
    // nothing changed.
    RestoreResult SaveLocalDataByCloud(const std::string& text);
    // Counts the restores made since start, so models that remember a value read it again.
    int restoreCount() const { return m_RestoreCount; }

    // A shipped JSON table by resource path; null when it is missing or malformed.
    nlohmann::json GetJsonData(const std::string& filePath) const;

    // The common alert with a localized message (the store's and the cloud's failures).
    void Tell(const char* messageKey);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    PreferenceStore& Prefs() const;
    void EnsureRead();
    // Keeps the outcome of a write; the first failure of the run is told to the player.
    bool NoteWrite(bool good);
    struct OpenBatch;
    // The batch's value of a key: none when the batch did not touch it; an empty inner
    // optional when it deleted it.
    const std::optional<std::string>* BatchValue(const std::string& key) const;

    bool m_IsRead = false;
    // The last write of the save failed: the store may not be able to write.
    bool m_WriteFailed = false;
    bool m_ToldWriteFailure = false;
    int m_RestoreCount = 0;
    // Shared, not owned alone: components are copyable (template clones); none is cloned mid-batch.
    std::shared_ptr<OpenBatch> m_Batch;
};

}  // namespace hl
