// PictureList: parsing and checking the picture list.
#include "tools/bundlebuilder/PictureList.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/bundlebuilder/BundleNames.h"

namespace hl::tools {

namespace {
bool IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

bool ParseSize(const std::string& text, int& out) {
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
    out = std::stoi(text);
    return out >= 1 && out <= 4096;
}
}  // namespace

namespace {
// A content path: safe names joined by "/".
bool IsSafePath(const std::string& path) {
    std::istringstream parts(path);
    int count = 0;
    for (std::string part; std::getline(parts, part, '/'); ++count)
        if (!IsSafeName(part)) return false;
    return count > 0 && path.back() != '/';
}

// Both lists share their lines; a texture line has no bundle column.
std::optional<std::vector<PictureSpec>> ParseList(const std::string& text, std::string* error, bool withBundle) {
    auto fail = [error](int line, const std::string& why) -> std::optional<std::vector<PictureSpec>> {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    std::vector<PictureSpec> out;
    std::set<std::pair<std::string, std::string>> seen;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (!withBundle) w.insert(w.begin(), std::string());
        if (w.size() != 4)
            return fail(number, withBundle ? "expected: bundle picture width height" : "expected: path width height");
        PictureSpec p{w[0], w[1], 0, 0};
        if (withBundle && std::find(kBundleNames.begin(), kBundleNames.end(), p.bundle) == kBundleNames.end())
            return fail(number, "unknown bundle \"" + p.bundle + "\"");
        if (withBundle ? !IsSafeName(p.name) : !IsSafePath(p.name))
            return fail(number, "bad picture name \"" + p.name + "\"");
        if (!ParseSize(w[2], p.width) || !ParseSize(w[3], p.height))
            return fail(number, "bad size " + w[2] + " x " + w[3] + " (1 to 4096)");
        if (!seen.insert({p.bundle, p.name}).second)
            return fail(number, "\"" + p.name + "\" is listed twice" + (withBundle ? " in " + p.bundle : ""));
        out.push_back(std::move(p));
    }
    return out;
}
}  // namespace

std::optional<std::vector<PictureSpec>> ParsePictureList(const std::string& text, std::string* error) {
    return ParseList(text, error, true);
}

std::optional<std::vector<PictureSpec>> ParseTextureList(const std::string& text, std::string* error) {
    return ParseList(text, error, false);
}

std::optional<std::vector<PictureSpec>> ReadPictureList(const std::filesystem::path& file, std::string* error,
                                                        bool textures) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto list = ParseList(text.str(), error, !textures);
    if (!list && error) *error = file.string() + ": " + *error;
    return list;
}

}  // namespace hl::tools
