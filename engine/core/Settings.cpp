/*
 * Flattens a JSON object into a map of strings, then turns the text back into the type a caller
 * asks for at each lookup. Files and Set write into the same map, so the last writer of a key
 * wins. The typed getters all read through Find and give the caller's fallback both when the key
 * is absent and when its text does not convert.
 */
#include "engine/core/Settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace hl {

bool Settings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Settings file not found: " + file.string());
        return false;
    }
    // With exceptions off, bad syntax comes back as a discarded value, tested below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Settings file is not a JSON object: " + file.string());
        return false;
    }
    // Keys merge over what is already held; a null leaves an earlier value in place.
    for (auto& [key, value] : j.items()) {
        if (value.is_string()) m_Values[key] = value.get<std::string>();
        else if (value.is_boolean()) m_Values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number_integer()) m_Values[key] = std::to_string(value.get<long long>());
        else if (value.is_number()) m_Values[key] = value.dump();
        else if (!value.is_null()) m_Values[key] = value.dump();
    }
    return true;
}

std::optional<std::string> Settings::Find(const std::string& key) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::nullopt;
    return it->second;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto v = Find(key);
    return v ? *v : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto v = Find(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        int n = std::stoi(*v, &used);
        // Trailing text is refused: "2.5" stops after 1 of 3 characters and gives the fallback.
        // Empty or out-of-range text throws and ends there too.
        return used == v->size() ? n : fallback;
    } catch (...) {
        return fallback;
    }
}

double Settings::GetDouble(const std::string& key, double fallback) const {
    auto v = Find(key);
    if (!v) return fallback;
    try {
        size_t used = 0;
        double d = std::stod(*v, &used);
        return used == v->size() ? d : fallback;
    } catch (...) {
        return fallback;
    }
}

bool Settings::GetBool(const std::string& key, bool fallback) const {
    auto v = Find(key);
    if (!v) return fallback;
    std::string s = *v;
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (s == "true" || s == "1" || s == "yes") return true;
    if (s == "false" || s == "0" || s == "no") return false;
    return fallback;
}

}  // namespace hl
