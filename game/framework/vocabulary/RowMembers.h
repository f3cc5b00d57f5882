// RowMembers: the member table through which the table reader fills a record type by name.
//
// A record type publishes its table with a static function:
//
//   struct StoryInfo {
//       std::string StoryType;
//       int StoryNum = 0;
//       static const RowMembers<StoryInfo>& RecordMembers() {
//           static const auto type = RowMembers<StoryInfo>("StoryInfo")
//               .Field("StoryType", &StoryInfo::StoryType)
//               .Field("StoryNum", &StoryInfo::StoryNum);
//           return type;
//       }
//   };
//
// Rules:
// - The type name is the record's own short name; rows are elements of exactly that name.
// - Fields are data members; Property registers a setter instead (text unchanged, no vector).
// - Value kinds: std::string, the 8/16/32/64-bit signed and unsigned integers, bool, float,
//   double, char, char32_t, DateTime (a date) and Vector3. A member of any other type may be
//   registered; the reader reports it as not supported and leaves it alone.
// - The table is built once and read only afterwards; it holds no record.
#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/framework/vocabulary/ValueText.h"

namespace hl {

class RowMembersBase {
public:
    struct Member {
        std::string name;
        std::string typeName;  // the member type's full name, for the "not supported" error
        bool property = false;
        bool supported = true;
        // Converts the text and sets it on the record; false (with why) on a bad value.
        std::function<bool(void* record, std::string_view text, std::string& why)> set;
    };
    // What a name found: an accessor, a data member, both or neither.
    struct Match {
        const Member* property = nullptr;
        const Member* field = nullptr;
        bool Found() const { return property || field; }
    };

    const std::string& typeName() const { return m_TypeName; }
    const std::vector<Member>& members() const { return m_Members; }

    // Finds the members of that name, ignoring letter case unless caseSensitive. `hint` is
    // where the search starts and is moved past the hit: rows usually list their members in
    // the same order, so the next lookup hits at once.
    Match Find(std::string_view name, bool caseSensitive, size_t& hint) const;

protected:
    explicit RowMembersBase(std::string typeName) : m_TypeName(std::move(typeName)) {}
    void Add(Member m) {
        m_HasProperties = m_HasProperties || m.property;
        m_Members.push_back(std::move(m));
    }

    template <class V>
    static std::string TypeNameOf() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(V).name(), nullptr, nullptr, &status),
                                                         std::free);
        return status == 0 && demangled ? demangled.get() : typeid(V).name();
    }

private:
    std::string m_TypeName;
    std::vector<Member> m_Members;
    bool m_HasProperties = false;
};

namespace detail {
template <class V>
concept TableValue = requires(std::string_view t, V& v, std::string& w) {
    { ParseValue(t, v, w) } -> std::same_as<bool>;
};
}  // namespace detail

template <class T>
class RowMembers : public RowMembersBase {
public:
    explicit RowMembers(std::string typeName) : RowMembersBase(std::move(typeName)) {}

    template <class V>
    RowMembers& Field(std::string name, V T::*field) {
        Member m{std::move(name), TypeNameOf<V>(), false, true, {}};
        if constexpr (std::is_same_v<V, std::string>) {
            m.set = [field](void* r, std::string_view text, std::string&) {
                auto& target = static_cast<T*>(r)->*field;
                if (text.find("\\n") == std::string_view::npos) target.assign(text);
                else target = ReplaceEscapedNewlines(text);
                return true;
            };
        } else if constexpr (detail::TableValue<V>) {
            m.set = [field](void* r, std::string_view text, std::string& why) {
                return ParseValue(text, static_cast<T*>(r)->*field, why);
            };
        } else {
            m.supported = false;
        }
        Add(std::move(m));
        return *this;
    }

    template <class A>
    RowMembers& Property(std::string name, void (T::*setter)(A)) {
        using V = std::remove_cvref_t<A>;
        Member m{std::move(name), TypeNameOf<V>(), true, true, {}};
        if constexpr (std::is_same_v<V, std::string>) {
            m.set = [setter](void* r, std::string_view text, std::string&) {
                (static_cast<T*>(r)->*setter)(std::string(text));
                return true;
            };
        } else if constexpr (detail::TableValue<V> && !std::is_same_v<V, Vector3>) {
            m.set = [setter](void* r, std::string_view text, std::string& why) {
                V v{};
                if (!ParseValue(text, v, why)) return false;
                (static_cast<T*>(r)->*setter)(v);
                return true;
            };
        } else {
            m.supported = false;
        }
        Add(std::move(m));
        return *this;
    }
};

}  // namespace hl
