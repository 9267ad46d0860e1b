#pragma once
// The tuning overlay's registry. C++ has no reflection, so a component that wants members in
// the overlay derives from Tessel::Target and lists them in TesselMembers, beside the code
// they tune:
//
//     void TesselMembers(Tessel::Members& m) override {
//         m.Field("size", size, Tessel::Command(0.0f, 20.0f));
//         m.Method("SetLevel", {}, {Tessel::Parameter::Of<int>("value")},
//                  [this](const Tessel::Arguments& a) { SetLevel(a.Int(0)); });
//     }
//
// Scan walks the given components and records, per component, its methods and then its
// fields; fields are then read and written by name through the record.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"

namespace CorvaneTools::Tessel {

// The attribute of a marked member: each constructor sets one thing; zero means "not set".
struct Command {
    std::string description;
    int stepInt = 0;
    glm::ivec2 rangeInt{0, 0};
    float stepFloat = 0.0f;
    glm::vec2 rangeFloat{0.0f, 0.0f};

    Command() = default;
    explicit Command(std::string text) : description(std::move(text)) {}
    explicit Command(const char* text) : description(text) {}
    explicit Command(int step) : stepInt(step) {}
    Command(int min, int max) : rangeInt(min, max) {}
    explicit Command(float step) : stepFloat(step) {}
    Command(float min, float max) : rangeFloat(min, max) {}
};

// A value of an enumeration with its type's names and values, so a drop-down can list them.
struct EnumValue {
    int value = 0;
    std::string typeName;
    std::vector<std::string> names;
    std::vector<int> values;
    bool operator==(const EnumValue& other) const { return value == other.value && typeName == other.typeName; }
};

// A member of a type the overlay has no editor for; it carries the type's name.
struct Unsupported {
    std::string typeName;
    bool operator==(const Unsupported&) const = default;
};

// monostate: empty (an unset text, a parameter without default).
using Value = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, EnumValue, Unsupported>;

std::string ValueText(const Value& value);
std::string TypeName(const Value& value);
std::string DemangledName(const std::type_info& type);

template <class E>
EnumValue MakeEnumValue(E e) {
    EnumValue result;
    result.value = static_cast<int>(e);
    result.typeName = DemangledName(typeid(E));
    for (const auto& entry : EnumNames(e)) {
        result.names.emplace_back(entry.name);
        result.values.push_back(static_cast<int>(entry.value));
    }
    return result;
}

struct FieldAccess {
    std::function<Value()> get;
    std::function<void(const Value&)> set;
};

struct FieldReference {
    std::string field;
    Command attribute;
    FieldAccess access;
};

struct Parameter {
    std::string name;
    Value defaultValue;  // monostate: the parameter has no default
    Value kind;          // a value of the parameter's type (its zero)

    template <class T>
    static Parameter Of(std::string name, std::optional<T> defaultValue = std::nullopt);
};

// The values a method is invoked with, in parameter order.
class Arguments {
public:
    explicit Arguments(const std::vector<Value>& values) : values(values) {}
    bool Bool(std::size_t i) const { return Get<bool>(i); }
    int Int(std::size_t i) const { return Get<int>(i); }
    float Float(std::size_t i) const { return Get<float>(i); }
    std::string String(std::size_t i) const { return Get<std::string>(i); }
    glm::vec2 Vector2(std::size_t i) const { return Get<glm::vec2>(i); }
    glm::vec3 Vector3(std::size_t i) const { return Get<glm::vec3>(i); }
    int Enum(std::size_t i) const { return Get<EnumValue>(i).value; }

private:
    template <class T>
    T Get(std::size_t i) const {
        if (i < values.size())
            if (const T* found = std::get_if<T>(&values[i])) return *found;
        return T{};
    }
    const std::vector<Value>& values;
};

struct MethodInfo {
    std::string name;
    std::vector<Parameter> parameters;
    std::function<void(const Arguments&)> invoke;
};

struct MethodReference {
    MethodInfo info;
    Command attribute;
};

class Members;

// Mixed into a component that exposes members to the overlay.
class Target {
public:
    virtual ~Target() = default;
    virtual void TesselMembers(Members& members) = 0;
};

// Collects one component's marked members, methods and fields each in declaration order.
class Members {
public:
    template <class T>
    void Field(const char* name, T& field, Command attribute = {});
    void Method(std::string name, Command attribute, std::vector<Parameter> parameters,
                std::function<void(const Arguments&)> invoke) {
        methods.push_back({{std::move(name), std::move(parameters), std::move(invoke)}, std::move(attribute)});
    }
    void Method(std::string name, std::function<void()> invoke) {
        Method(std::move(name), {}, {}, [invoke = std::move(invoke)](const Arguments&) { invoke(); });
    }

    std::vector<FieldReference> fields;
    std::vector<MethodReference> methods;
};

// The record of one registered component.
struct Minion {
    engine::Ref<engine::Component> component;
    std::string typeName;    // the component's full type name
    std::string objectName;  // its scene object's
    std::vector<FieldReference> fields;
    std::vector<MethodReference> methods;
};

class Registry {
public:
    static std::vector<Minion>& minions();
    // Empties the registry, then records every component that marks members.
    static void Scan(std::span<engine::Component* const> components);
    static Minion& GetMinion(engine::Component& component);
    static void Field(engine::Component& component, FieldReference reference);
    static void Method(engine::Component& component, MethodReference reference);
    // A recorded field of a component by name; none when it has no such field.
    static const FieldReference* FindField(const engine::Component& component, const std::string& name);
};

// Every active component of the loaded scenes, in creation order.
std::vector<engine::Component*> ActiveComponents();

template <class T>
Value ToValue(const T& field) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3>) {
        return field;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (field.empty()) return std::monostate{};
        return field;
    } else if constexpr (engine::NamedEnum<T>) {
        return MakeEnumValue(field);
    } else {
        return Unsupported{DemangledName(typeid(T))};
    }
}

template <class T>
bool FromValue(const Value& value, T& field) {
    if constexpr (engine::NamedEnum<T>) {
        if (const EnumValue* e = std::get_if<EnumValue>(&value)) {
            field = static_cast<T>(e->value);
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                         std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> ||
                         std::is_same_v<T, glm::vec3>) {
        if (const T* v = std::get_if<T>(&value)) {
            field = *v;
            return true;
        }
        return false;
    } else {
        return false;
    }
}

template <class T>
void Members::Field(const char* name, T& field, Command attribute) {
    T* address = &field;
    fields.push_back({name, std::move(attribute),
                      {[address] { return ToValue(*address); },
                       [address](const Value& value) { FromValue(value, *address); }}});
}

template <class T>
Parameter Parameter::Of(std::string name, std::optional<T> defaultValue) {
    Parameter parameter;
    parameter.name = std::move(name);
    if constexpr (std::is_same_v<T, std::string>) {
        parameter.kind = std::string();
        if (defaultValue) parameter.defaultValue = *defaultValue;
    } else {
        parameter.kind = ToValue(T{});
        if (defaultValue) parameter.defaultValue = ToValue(*defaultValue);
    }
    return parameter;
}

}  // namespace CorvaneTools::Tessel
