// Settings: service addresses, identifiers, switches. Read from a JSON object of strings,
// numbers and bools in content/ (settings.json), then overridden from the command line.
// Nothing that names a service or an account is compiled into the game.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace hl {

class Settings {
public:
    // Reads a settings file; returns false (with an error line) when it is missing or malformed.
    bool LoadFile(const std::filesystem::path& file);
    void Set(const std::string& key, std::string value) { m_Values[key] = std::move(value); }
    bool Has(const std::string& key) const { return m_Values.count(key) != 0; }
    std::optional<std::string> Find(const std::string& key) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    int GetInt(const std::string& key, int fallback = 0) const;
    double GetDouble(const std::string& key, double fallback = 0) const;
    // "true"/"1"/"yes" (any case) are true.
    bool GetBool(const std::string& key, bool fallback = false) const;
    const std::map<std::string, std::string>& All() const { return m_Values; }

private:
    std::map<std::string, std::string> m_Values;
};

}  // namespace hl
