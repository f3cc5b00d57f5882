// SaveStore: the save store as framework code reads and writes it (the clock's dates and
// counts, the permission answer, the last run's time). The player data side implements it and
// registers it as an engine service.
//
// Rules: FindSaveStore answers nothing when no service is registered or no store is open (a
// partial root in some tests); callers then keep their defaults and save nothing.
#pragma once
#include <string>

#include "game/framework/vocabulary/SaveKey.h"

namespace hl {

// The device-only answer of the permission screen (1: accepted); read by the ads' start-up,
// kept through a cloud restore.
inline const SaveKey<int> kPermissionSaveKey{"Permission", 0};

class SaveStore {
public:
    virtual ~SaveStore() = default;

    virtual bool IsOpen() const = 0;
    // A declared key: its value, or its default when absent.
    template <class T>
    T Read(const SaveKey<T>& key) const {
        return SaveValue::FromText(GetData(key.name, SaveValue::ToText(key.fallback)), key.fallback);
    }
    template <class T>
    void Write(const SaveKey<T>& key, const T& value) {
        SaveCurData(key.name, SaveValue::TextFor(key, value));
    }
    // Device-only values (never in the save text or the cloud).
    void WriteLocal(const SaveKey<int>& key, int value) { SaveLocalInt(key.name, value); }
    std::string ReadLocal(const SaveKey<std::string>& key) const { return GetLocalText(key.name, key.fallback); }
    void WriteLocal(const SaveKey<std::string>& key, const std::string& value) { SaveLocalText(key.name, value); }
    // Writes what is kept for the next start; called as the app closes.
    virtual void WriteSaveDatas() = 0;

protected:
    // Keys come in only through their declarations (Read, Write, ReadLocal, WriteLocal).
    virtual std::string GetData(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SaveCurData(const std::string& key, const std::string& value) = 0;
    virtual void SaveLocalInt(const std::string& key, int value) = 0;
    virtual std::string GetLocalText(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SaveLocalText(const std::string& key, const std::string& value) = 0;
};

SaveStore* FindSaveStore();

}  // namespace hl
