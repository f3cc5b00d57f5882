// SaveKey: a save-store key declared once, with the type of its value and the default an
// absent key reads as, so the reader and the writer can never spell it two ways.
// SaveKeyPattern declares a family of keys built from arguments ("LookType_{0}" for a boy).
//
// Values go to text as the models always wrote them: integers in decimal, floats in their
// shortest form ("0.5"), booleans "True"/"False" or, for a key declared with
// BoolSpelling::Lower, "true"/"false" (either is read in any case), enumerations by member
// name (an unknown name reads as the default).
//
// Declare a key once, in the header of the model or room that owns it:
//   inline const SaveKey<float> kBgmVolume{"BgmVolume", 1.0f};
//   inline const SaveKeyPattern<int> kLookDataIndex{"LookDataIndex_{0}", 0};
//   inline const SaveKeyPattern<bool> kShareSave{"ShareSave_{0}_{1}", false, BoolSpelling::Lower};
//   data.Read(kBgmVolume); data.Write(kLookDataIndex.With({"boy_1"}), 3);
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

// How a boolean key is written; older saves may hold either, so reading ignores the case.
enum class BoolSpelling { Capital, Lower };

template <class T>
struct SaveKey {
    std::string name;
    T fallback{};
    // Booleans only.
    BoolSpelling spelling = BoolSpelling::Capital;
};

template <class T>
struct SaveKeyPattern {
    std::string pattern;
    T fallback{};
    BoolSpelling spelling = BoolSpelling::Capital;
    SaveKey<T> With(std::initializer_list<std::string_view> args) const {
        return SaveKey<T>{SaveText::Format(pattern, args), fallback, spelling};
    }
};

namespace SaveValue {

template <class T>
std::string ToText(const T& value, [[maybe_unused]] BoolSpelling spelling = BoolSpelling::Capital) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return spelling == BoolSpelling::Lower ? (value ? "true" : "false") : SaveText::BoolText(value);
    } else if constexpr (std::is_enum_v<T>) {
        return SaveText::Name(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return SaveText::FloatText(static_cast<float>(value));
    } else {
        static_assert(std::is_integral_v<T>, "a save value is text, a number, a boolean or an enumeration");
        return std::to_string(value);
    }
}

// The value of a stored text; `fallback` when an enumeration's name is unknown. Every stored
// boolean is read here ("true" in any case, blanks around ignored).
template <class T>
T FromText(const std::string& text, const T& fallback) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        return SaveText::ToBool(text);
    } else if constexpr (std::is_enum_v<T>) {
        return ParseEnumOr<T>(text, fallback);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(SaveText::ToFloat(text));
    } else {
        return static_cast<T>(SaveText::ToInt(text));
    }
}

// A key's value as the store writes it.
template <class T>
std::string TextFor(const SaveKey<T>& key, const T& value) {
    return ToText(value, key.spelling);
}

}  // namespace SaveValue
}  // namespace hl
