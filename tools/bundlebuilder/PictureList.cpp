// PictureList: parsing and checking the picture lists.
#include "tools/bundlebuilder/PictureList.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/bundlebuilder/BundleNames.h"

namespace hl::tools {

namespace {
// Turns a picture list's text into checked ListedPicture records, or into one message naming the
// first bad line. ParsePictureList, ParseTextureList and ReadPictureList all go through ParseList,
// which cuts a line into words, reads the five leading columns by position and then takes the rest
// as settings or as the picture's text. The first fault ends the parse, so a caller gets a whole
// list or nothing. The name checks keep a bundle picture to one plain name and a texture to a
// relative path, with "." and ".." refused as parts.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

// The length and digit checks come before stoi, so it can neither throw nor overflow. "0" and
// "4097" pass them and are refused by the range; `out` is already overwritten by then.
bool ParseSize(const std::string& text, int& out) {
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
    out = std::stoi(text);
    return out >= 1 && out <= 4096;
}

// A content path: safe names joined by "/".
bool IsSafePath(const std::string& path) {
    // getline yields an empty part for "/a" and "a//b", which IsSafeName refuses, but none after a
    // final "/", so "a/" needs the check on the last character. An empty path leaves the count at
    // 0, and that is tested before back() is called.
    std::istringstream parts(path);
    int count = 0;
    for (std::string part; std::getline(parts, part, '/'); ++count)
        if (!IsSafeName(part)) return false;
    return count > 0 && path.back() != '/';
}

// The quoted flag outlives the quotes themselves: it lets ParseList take "a=b" in quotes as words
// and not as a setting, and tell an empty quoted text from no text.
struct Word {
    std::string text;
    bool quoted = false;
};

// The line's words; a quoted word keeps its spaces and "#", and its "\n" becomes a line break.
// False on an unclosed quote.
bool SplitWords(const std::string& line, std::vector<Word>& out) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Word w;
        if (c == '"') {
            w.quoted = true;
            size_t end = ++i;
            for (; end < line.size() && line[end] != '"'; ++end) {
                // "\n" is the one escape: any other backslash is kept as it stands, so a quote
                // after a backslash still closes the word.
                if (line[end] == '\\' && end + 1 < line.size() && line[end + 1] == 'n') {
                    w.text += '\n';
                    ++end;
                } else {
                    w.text += line[end];
                }
            }
            if (end >= line.size()) return false;
            i = end + 1;
        } else {
            // A "#" ends a bare word even without a space before it: ab#c gives "ab" and the rest
            // is a comment. A quote inside a bare word is an ordinary character, so a setting's
            // value cannot hold spaces.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                w.text += line[i++];
        }
        out.push_back(std::move(w));
    }
    return true;
}

// The index in kKindNames is cast straight to PictureKind, so the two must keep the same order and
// length.
std::optional<PictureKind> KindNamed(const std::string& name) {
    for (size_t i = 0; i < std::size(kKindNames); ++i)
        if (kKindNames[i] == name) return static_cast<PictureKind>(i);
    return std::nullopt;
}

// Both lists share their lines; a texture line has no bundle column.
std::optional<std::vector<ListedPicture>> ParseList(const std::string& text, std::string* error, bool withBundle) {
    auto fail = [error](int line, const std::string& why) -> std::optional<std::vector<ListedPicture>> {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    std::vector<ListedPicture> out;
    std::set<std::pair<std::string, std::string>> seen;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<Word> w;
        if (!SplitWords(line, w)) return fail(number, "unclosed quote");
        if (w.empty()) continue;
        // An empty word stands in for the missing bundle column, so the indexes below serve both
        // lists.
        if (!withBundle) w.insert(w.begin(), Word{});
        if (w.size() < 5 || w[1].quoted)
            return fail(number, withBundle ? "expected: bundle picture width height kind"
                                           : "expected: path width height kind");
        ListedPicture p;
        p.bundle = w[0].text;
        p.name = w[1].text;
        p.line = number;
        if (withBundle && std::find(kBundleNames.begin(), kBundleNames.end(), p.bundle) == kBundleNames.end())
            return fail(number, "unknown bundle \"" + p.bundle + "\"");
        if (withBundle ? !IsSafeName(p.name) : !IsSafePath(p.name))
            return fail(number, "bad picture name \"" + p.name + "\"");
        if (!ParseSize(w[2].text, p.width) || !ParseSize(w[3].text, p.height))
            return fail(number, "bad size " + w[2].text + " x " + w[3].text + " (1 to 4096)");
        auto kind = KindNamed(w[4].text);
        if (!kind) return fail(number, "unknown kind \"" + w[4].text + "\"");
        p.kind = *kind;
        for (size_t i = 5; i < w.size(); ++i) {
            // A word is the picture's text if it was quoted or starts with "@"; anything else must
            // be a setting.
            bool words = w[i].quoted || w[i].text.starts_with('@');
            if (words && !(p.text.empty() && p.textKey.empty())) return fail(number, "two texts for one picture");
            if (w[i].quoted) {
                if (w[i].text.empty()) return fail(number, "empty text");
                p.text = w[i].text;
                continue;
            }
            if (words) {
                p.textKey = w[i].text.substr(1);
                if (p.textKey.empty()) return fail(number, "empty localization key");
                continue;
            }
            // The first "=" splits the word, so a=b=c sets "a" to "b=c". An empty key or value is
            // refused, while a repeated key keeps its last value.
            auto eq = w[i].text.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == w[i].text.size())
                return fail(number, "expected key=value, \"text\" or @KEY, not \"" + w[i].text + "\"");
            p.settings[w[i].text.substr(0, eq)] = w[i].text.substr(eq + 1);
        }
        // Texture lines all have an empty bundle, so there the path alone must be unique. The
        // picture is moved into the list after this, as the message still needs its name.
        if (!seen.insert({p.bundle, p.name}).second)
            return fail(number, "\"" + p.name + "\" is listed twice" + (withBundle ? " in " + p.bundle : ""));
        out.push_back(std::move(p));
    }
    return out;
}
}  // namespace

std::optional<std::vector<ListedPicture>> ParsePictureList(const std::string& text, std::string* error) {
    return ParseList(text, error, true);
}

std::optional<std::vector<ListedPicture>> ParseTextureList(const std::string& text, std::string* error) {
    return ParseList(text, error, false);
}

std::optional<std::vector<ListedPicture>> ReadPictureList(const std::filesystem::path& file, std::string* error,
                                                          bool textures) {
    // Read as bytes, so a line may end in "\r"; SplitWords skips it as white space.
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
