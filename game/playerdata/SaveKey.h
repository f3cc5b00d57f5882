// SaveKey: a save-store key declared once, with the type of its value and the default an
// absent key reads as, so the reader and the writer can never spell it two ways.
// SaveKeyPattern declares a family of keys built from arguments ("LookType_{0}" for a boy).
//
// Values go to text as the models always wrote them: integers in decimal, floats in their
// shortest form ("0.5"), booleans "True"/"False" (read in any case), enumerations by member
// name (an unknown name reads as the default).
//
// Declare a model's keys in its own header beside it:
//   inline const SaveKey<float> kBgmVolume{"BgmVolume", 1.0f};
//   inline const SaveKeyPattern<int> kLookDataIndex{"LookDataIndex_{0}", 0};
//   data.Read(kBgmVolume); data.Write(kLookDataIndex.With({"boy_1"}), 3);
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/framework/vocabulary/EnumNames.h"
#include "game/framework/vocabulary/SaveText.h"

namespace hl {

template <class T>
struct SaveKey {
    std::string name;
    T fallback{};
};

template <class T>
struct SaveKeyPattern {
    std::string pattern;
    T fallback{};
    SaveKey<T> With(std::initializer_list<std::string_view> args) const {
        return SaveKey<T>{SaveText::Format(pattern, args), fallback};
    }
};

namespace SaveValue {

template <class T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return SaveText::BoolText(value);
    } else if constexpr (std::is_enum_v<T>) {
        return SaveText::Name(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return SaveText::FloatText(static_cast<float>(value));
    } else {
        static_assert(std::is_integral_v<T>, "a save value is text, a number, a boolean or an enumeration");
        return std::to_string(value);
    }
}

// The value of a stored text; `fallback` when an enumeration's name is unknown.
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

}  // namespace SaveValue
}  // namespace hl
