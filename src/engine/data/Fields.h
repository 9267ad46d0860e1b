#pragma once
// The field visitor: a type lists its fields once, in declaration order, and every
// consumer (JSON saves, data assets, the developer overlay) walks that list.
//
//   struct WeaponSkinItem {
//       WeaponSkin skin = WeaponSkin::Default;
//       bool isUnlocked = false;
//       int level = 0;  // upgrade level; 0..9
//       template <class V> void Visit(V& v) {
//           v.Field("skin", skin);
//           v.Field("isUnlocked", isUnlocked);
//           v.Field("level", level, Range{0, 9});
//       }
//   };
//
// A visitor is any type with `template <class T> void Field(const char*, T&)` and
// `template <class T, class R> void Field(const char*, T&, const Range<R>&)`.
// Field types: bool, integers, float, double, std::string, enumerations, records
// (types with Visit), std::vector and std::optional of any of these. Each name once per
// record; records must not be local classes (member templates are not allowed there).
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Inclusive bounds for a numeric field; loaders reject values outside with a warning.
template <class T>
struct Range {
    T min;
    T max;
};
template <class T>
Range(T, T) -> Range<T>;

// An enumeration gets names by declaring, in its own namespace,
//   std::span<const engine::EnumName<Kind>> EnumNames(Kind);
// Saves still write integers; data assets may write and read the names. The table lists
// every value: a reader refuses an integer the table lacks.
template <class E>
struct EnumName {
    E value;
    const char* name;
};

namespace fields {

// A visitor that does nothing; used only to ask whether a type is a record.
struct Probe {
    template <class T>
    void Field(const char*, T&) {}
    template <class T, class R>
    void Field(const char*, T&, const Range<R>&) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace fields

template <class T>
concept Record = std::is_class_v<T> && requires(T& value, fields::Probe& probe) {
    value.Visit(probe);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <class E>
std::span<const EnumName<E>> EnumNameTable() {
    if constexpr (NamedEnum<E>) {
        return EnumNames(E{});
    } else {
        return {};
    }
}

// The name of value, or nullptr when it has none.
template <class E>
const char* EnumToName(E value) {
    for (const auto& entry : EnumNameTable<E>())
        if (entry.value == value) return entry.name;
    return nullptr;
}

// The name of value, else its number: the form messages name a value by.
template <class E>
std::string EnumText(E value) {
    if (const char* name = EnumToName(value)) return name;
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// Walks a record's fields with any visitor. Visit is not const, but visitors that
// only read (writers, listers) leave the object untouched, so const records are fine.
template <Record T, class V>
void VisitFields(const T& record, V& visitor) {
    const_cast<T&>(record).Visit(visitor);
}

}  // namespace engine
