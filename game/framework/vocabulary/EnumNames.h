// EnumNames: member name <-> value lookups for the game's enumerations, which are stored and
// read back by member name in saves, tables and scene names.
//
// Rules: names match exactly and case-sensitively; a text or value that is no member gives
// an empty result (never a guess), so a reader of outside text decides what to do with it.
// An enumeration joins by being declared with HL_DEFINE_ENUM, which writes the enum and its
// name table from one list, so the two can never drift apart.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace hl {

// Specialised by HL_DEFINE_ENUM: a static array `members` of {name, value}.
template <class E>
struct EnumInfo;

// The member's name; empty when the value is no member.
template <class E>
constexpr std::string_view EnumName(E value) {
    for (const auto& m : EnumInfo<E>::members)
        if (m.second == value) return m.first;
    return {};
}

// The member of exactly that name.
template <class E>
constexpr std::optional<E> ParseEnum(std::string_view name) {
    for (const auto& m : EnumInfo<E>::members)
        if (m.first == name) return m.second;
    return std::nullopt;
}

// The member of exactly that name, else the fallback.
template <class E>
constexpr E ParseEnumOr(std::string_view name, E fallback) {
    auto v = ParseEnum<E>(name);
    return v ? *v : fallback;
}

// The member with that number; empty when no member has it.
template <class E>
constexpr std::optional<E> EnumFromValue(int32_t value) {
    for (const auto& m : EnumInfo<E>::members)
        if (static_cast<int32_t>(m.second) == value) return m.second;
    return std::nullopt;
}

template <class E>
constexpr int32_t EnumValue(E value) {
    return static_cast<int32_t>(value);
}

template <class E>
constexpr size_t EnumMemberCount() {
    return EnumInfo<E>::members.size();
}

}  // namespace hl

#define HL_ENUM_MEMBER_(name, value) name = value,
#define HL_ENUM_ENTRY_(name, value) std::pair<std::string_view, Enum>{#name, Enum::name},
#define HL_ENUM_COUNT_(name, value) +1

// Declares `enum class NAME : int32_t` with the members of LIST, a macro of the form
// #define LIST(X) X(Member, value) X(Other, value) ...; use at namespace scope, then
// HL_ENUM_INFO(qualified NAME, LIST) in namespace hl.
#define HL_DEFINE_ENUM(NAME, LIST) enum class NAME : int32_t { LIST(HL_ENUM_MEMBER_) };

#define HL_ENUM_INFO(QNAME, LIST)                                                                \
    template <>                                                                                  \
    struct EnumInfo<QNAME> {                                                                     \
        using Enum = QNAME;                                                                      \
        static constexpr std::array<std::pair<std::string_view, Enum>, 0 LIST(HL_ENUM_COUNT_)> \
            members{{LIST(HL_ENUM_ENTRY_)}};                                                     \
    };
