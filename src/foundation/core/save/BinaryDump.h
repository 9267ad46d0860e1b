/*
 * Turns a record into one self-checking byte string and back. Dump and Read are the entry points.
 * Fingerprint, Writer and Reader are three visitors that walk a record's Visit in the same way,
 * one over its types, one over its values and one filling values from bytes. The payload carries
 * no field names, so the order of the Visit calls is all that ties bytes to fields, and the
 * fingerprint in the header guards that order. A field type added to one visitor needs a matching
 * branch in the other two.
 */
#pragma once
// A typed binary dump of a record's fields, for SaveToBinary and LoadFromBinary. It reads only
// the field types the record declares, never a general object from file bytes:
//   "HLSB", u16 format version, u32 layout fingerprint (field names and types), u32 payload size,
//   then the fields in declaration order: bool 1 byte, numbers and enumerations at their own
//   width little-endian, strings and lists as u32 count + items, optionals as a flag + value.
// A dump from another layout, a short or overlong payload, an unknown enumeration value or a
// count larger than the bytes left is refused as a whole; the target is then untouched.
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/Fields.h"

namespace CorvaneTools::Core::Save::binary {

inline constexpr char kMagic[4] = {'H', 'L', 'S', 'B'};
inline constexpr std::uint16_t kFormatVersion = 1;
inline constexpr std::uint32_t kMaxListCount = 1u << 20;  // also for lists of empty records

static_assert(std::endian::native == std::endian::little,
              "the dump is written little-endian as the machine is");

// [SECTION] layout fingerprint
class Fingerprint {
public:
    std::uint32_t hash = 2166136261u;  // FNV-1a
    void Mix(std::string_view text) {
        for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
        // Ends each piece of text with a marker byte. Without it the names "ab" and "c" would hash
        // like "a" and "bc", since only the run of characters would count.
        hash = (hash ^ 0xFFu) * 16777619u;
    }
    template <class T>
    void Field(const char* name, T&) {
        Mix(name);
        Type<T>();
    }
    template <class T, class R>
    void Field(const char* name, T& value, const engine::Range<R>&) {
        // The range stays out of the hash, so changing a field's limits leaves existing dumps
        // readable, while renaming or reordering fields does not.
        Field(name, value);
    }
    template <class T>
    void Type() {
        if constexpr (std::is_same_v<T, bool>) {
            Mix("b");
        } else if constexpr (std::is_arithmetic_v<T>) {
            // Kind and width together: a 4-byte float mixes "f4", a 32-bit signed integer "i4", an
            // 8-bit unsigned one "u1". Changing a field from int to float therefore changes the
            // layout even though both take four bytes.
            Mix(std::string(std::is_floating_point_v<T> ? "f"
                            : std::is_signed_v<T>       ? "i"
                                                        : "u") +
                std::to_string(sizeof(T)));
        } else if constexpr (std::is_enum_v<T>) {
            // Only the width counts, not the enumerators, so adding a value keeps old dumps
            // readable. Reader checks the values themselves.
            Mix("e" + std::to_string(sizeof(T)));
        } else if constexpr (std::is_same_v<T, std::string>) {
            Mix("s");
        } else if constexpr (engine::fields::IsVector<T>::value) {
            Mix("[");
            Type<typename T::value_type>();
        } else if constexpr (engine::fields::IsOptional<T>::value) {
            Mix("?");
            Type<typename T::value_type>();
        } else if constexpr (engine::Record<T>) {
            Mix("{");
            // Visit is a member function, so a default-made object is needed just to reach the
            // field types; its values are not hashed. The braces around it keep a nested record
            // distinct from the same fields listed directly in its parent.
            T probe{};
            probe.Visit(*this);
            Mix("}");
        } else {
            // The condition depends on T, so it fails only when a type really reaches this branch,
            // and then at compile time.
            static_assert(sizeof(T) == 0, "this field type has no binary form");
        }
    }
};

template <engine::Record T>
std::uint32_t LayoutFingerprint() {
    Fingerprint fingerprint;
    fingerprint.Type<T>();
    return fingerprint.hash;
}

// [SECTION] writing
class Writer {
public:
    std::string bytes;
    template <class T>
    void Field(const char*, T& value) {
        Value(value);
    }
    template <class T, class R>
    void Field(const char*, T& value, const engine::Range<R>&) {
        Value(value);
    }
    template <class T>
    void Raw(const T& value) {
        char buffer[sizeof(T)];
        // Copies the value as it lies in memory, which is little-endian by the assertion above: a
        // 32-bit 5 becomes 05 00 00 00.
        std::memcpy(buffer, &value, sizeof(T));
        bytes.append(buffer, sizeof(T));
    }
    template <class T>
    void Value(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            bytes.push_back(value ? 1 : 0);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            Raw(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            // The length goes first, so text may contain zero bytes: "abc" takes 4 + 3 = 7 bytes.
            Raw(static_cast<std::uint32_t>(value.size()));
            bytes += value;
        } else if constexpr (engine::fields::IsVector<T>::value) {
            Raw(static_cast<std::uint32_t>(value.size()));
            for (const auto& element : value) Value(element);
        } else if constexpr (engine::fields::IsOptional<T>::value) {
            // An empty optional is this single 0 byte; the reader must see the flag to know
            // whether a value follows.
            bytes.push_back(value ? 1 : 0);
            if (value) Value(*value);
        } else {
            engine::VisitFields(value, *this);
        }
    }
};

template <engine::Record T>
std::string Dump(const T& record) {
    // The payload is built apart because its size stands in the header, ahead of it. A record of
    // one bool and one 32-bit integer gives 5 payload bytes after a 14-byte header, 19 in all.
    Writer payload;
    payload.Value(record);
    Writer out;
    out.bytes.append(kMagic, sizeof kMagic);
    out.Raw(kFormatVersion);
    out.Raw(LayoutFingerprint<T>());
    out.Raw(static_cast<std::uint32_t>(payload.bytes.size()));
    out.bytes += payload.bytes;
    return out.bytes;
}

// [SECTION] reading
class Reader {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes(bytes) {}
    bool ok = true;
    std::string error;

    // Cannot wrap below zero: offset moves only after a check that enough bytes are left.
    std::size_t Left() const { return bytes.size() - offset; }
    void Fail(std::string why) {
        // Keeps the first reason only; once ok is false, later failures are just consequences of
        // it.
        if (ok) error = std::move(why);
        ok = false;
    }
    template <class T>
    bool Raw(T& value) {
        // Checked before the copy, so a failed read changes neither value nor offset. A reader
        // that has failed stays failed, which lets callers make several reads and test ok once.
        if (!ok || Left() < sizeof(T)) {
            Fail("the dump ends early");
            return false;
        }
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
        offset += sizeof(T);
        return true;
    }
    template <class T>
    void Field(const char*, T& value) {
        Value(value);
    }
    template <class T, class R>
    void Field(const char*, T& value, const engine::Range<R>&) {
        Value(value);
    }
    // Bounded by the format's limit and, for items that take at least one byte, by the bytes left.
    bool Count(std::uint32_t& count, bool itemsMayBeEmpty) {
        if (!Raw(count)) return false;
        // A list of strings claiming 1000 items with 10 bytes left is refused before any item is
        // read. A record without fields takes no bytes, so for lists of records only kMaxListCount
        // applies here.
        if (count > kMaxListCount || (!itemsMayBeEmpty && count > Left())) {
            Fail("a count of " + std::to_string(count) + " is more than the dump holds");
            return false;
        }
        return true;
    }
    template <class T>
    void Value(T& value) {
        if (!ok) return;
        if constexpr (std::is_same_v<T, bool>) {
            // Read as a number first, because a bool given a byte other than 0 or 1 by memcpy
            // would not hold a valid value.
            std::uint8_t flag = 0;
            if (!Raw(flag)) return;
            if (flag > 1) return Fail("a boolean holds " + std::to_string(flag));
            value = flag == 1;
        } else if constexpr (std::is_floating_point_v<T>) {
            Raw(value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            Raw(value);
        } else if constexpr (std::is_enum_v<T>) {
            T read{};
            if (!Raw(read)) return;
            auto table = engine::EnumNameTable<T>();
            // An enumeration with an empty name table accepts any number, as there is nothing to
            // check it against.
            bool known = table.empty();
            for (const auto& entry : table) known = known || entry.value == read;
            if (!known)
                return Fail(
                    "unknown enumeration value " +
                    std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(read))));
            value = read;
        } else if constexpr (std::is_same_v<T, std::string>) {
            std::uint32_t size = 0;
            if (!Raw(size)) return;
            // Compared with what is left rather than by adding size to offset, so a huge size
            // cannot overflow the sum.
            if (size > Left())
                return Fail("a text of " + std::to_string(size) + " bytes is more than the dump holds");
            value.assign(bytes.data() + offset, size);
            offset += size;
        } else if constexpr (engine::fields::IsVector<T>::value) {
            std::uint32_t count = 0;
            if (!Count(count, engine::Record<typename T::value_type>)) return;
            T list;
            // Grown as items are read, so memory follows the bytes that are really there.
            for (std::uint32_t i = 0; i < count && ok; ++i) {
                typename T::value_type element{};
                Value(element);
                list.push_back(std::move(element));
            }
            // Items gather in a local list, so a failure halfway leaves the field as it was.
            if (ok) value = std::move(list);
        } else if constexpr (engine::fields::IsOptional<T>::value) {
            bool present = false;
            // Goes through the bool branch, so a flag other than 0 or 1 is refused here too.
            Value(present);
            if (!ok) return;
            if (!present) {
                value.reset();
                return;
            }
            typename T::value_type inner{};
            Value(inner);
            if (ok) value = std::move(inner);
        } else {
            engine::VisitFields(value, *this);
        }
    }

private:
    std::string_view bytes;
    std::size_t offset = 0;
};

// Reads a dump into target (all or nothing); answers the reason on failure, empty on success.
template <engine::Record T>
std::string Read(std::string_view bytes, T& target) {
    Reader header(bytes);
    char magic[4] = {};
    std::uint16_t version = 0;
    std::uint32_t fingerprint = 0, size = 0;
    // These reads need no check of their own: the first one that runs short clears header.ok,
    // tested once below. Empty input therefore answers "not a binary save".
    for (char& c : magic) header.Raw(c);
    header.Raw(version);
    header.Raw(fingerprint);
    header.Raw(size);
    if (!header.ok || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return "not a binary save";
    if (version != kFormatVersion) return "binary save format " + std::to_string(version) + " is not known";
    // Must come before any payload is read, since bytes from another layout could still fit the
    // fields and fill them with wrong values.
    if (fingerprint != LayoutFingerprint<T>()) return "binary save written for another layout of the record";
    // All header fields are consumed by now, so Left is exactly the payload's length; a cut-off
    // file and one with extra bytes both stop here.
    if (size != header.Left()) return "binary save payload size does not match the file";
    constexpr std::size_t kHeader = sizeof kMagic + sizeof version + sizeof fingerprint + sizeof size;
    Reader payload(bytes.substr(kHeader));
    // Starts from target rather than from a fresh T, so members that Visit does not list keep
    // their current values after the load.
    T copy = target;
    payload.Value(copy);
    if (!payload.ok) return payload.error;
    // The size matched the header, yet the fields may still use fewer bytes than it declares; that
    // is refused as well.
    if (payload.Left() != 0) return "binary save has bytes past its fields";
    target = std::move(copy);
    return {};
}

}  // namespace CorvaneTools::Core::Save::binary
