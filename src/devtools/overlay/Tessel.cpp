/*
 * Keeps the overlay's record of tunable components and turns their values into text. Scan rebuilds
 * the record by asking each Target for its members, and Method and Field file them under the
 * component's Minion, which GetMinion creates on first use. The record is one static list shared
 * by all callers, with no locking. ValueText and TypeName each visit a Value, so a new alternative
 * in the variant needs a case in both.
 */
#include "devtools/overlay/Tessel.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <cxxabi.h>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"

namespace CorvaneTools::Tessel {
namespace {

std::string FloatText(float f) {
    char buffer[32];
    // %g gives up to six significant digits and no trailing zeros: 20.0f becomes "20" and
    // 1234567.0f becomes "1.23457e+06".
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
    return buffer;
}

}  // namespace

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete. If
    // it fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ValueText(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FloatText(f); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const glm::vec2& v) const { return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ")"; }
        std::string operator()(const glm::vec3& v) const {
            return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ", " + FloatText(v.z) + ")";
        }
        std::string operator()(const EnumValue& e) const {
            // The first matching entry wins, so enumerators sharing a value show the earlier name;
            // a value with no entry is shown as its number.
            for (std::size_t i = 0; i < e.values.size() && i < e.names.size(); ++i)
                if (e.values[i] == e.value) return e.names[i];
            return std::to_string(e.value);
        }
        std::string operator()(const Unsupported& u) const { return u.typeName; }
    };
    return std::visit(Visitor{}, value);
}

std::string TypeName(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "bool"; }
        std::string operator()(int) const { return "int"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(const std::string&) const { return "string"; }
        std::string operator()(const glm::vec2&) const { return "Vector2"; }
        std::string operator()(const glm::vec3&) const { return "Vector3"; }
        std::string operator()(const EnumValue& e) const { return e.typeName; }
        std::string operator()(const Unsupported& u) const { return u.typeName; }
    };
    return std::visit(Visitor{}, value);
}

std::vector<Minion>& Registry::minions() {
    // Built on first call, so it can be used from other static initialisers.
    static std::vector<Minion> all;
    return all;
}

// Clearing the list invalidates all Minion references and FieldReference pointers handed out
// earlier. Components that are null, are not Targets or list no members leave no record.
void Registry::Scan(std::span<engine::Component* const> components) {
    minions().clear();
    for (engine::Component* component : components) {
        Target* target = dynamic_cast<Target*>(component);
        if (!component || !target) continue;
        Members members;
        target->TesselMembers(members);
        if (members.fields.empty() && members.methods.empty()) continue;
        for (MethodReference& method : members.methods) Method(*component, std::move(method));
        for (FieldReference& field : members.fields) Field(*component, std::move(field));
    }
}

// The reference holds only until another component is added, because push_back may move the whole
// list.
Minion& Registry::GetMinion(engine::Component& component) {
    for (Minion& minion : minions())
        if (minion.component.Get() == &component) return minion;
    Minion minion;
    minion.component = &component;
    // typeid on a reference to a polymorphic object gives its dynamic type, so the record names
    // the derived class, not Component.
    const std::type_info& type = typeid(component);
    minion.typeName = DemangledName(type);
    minion.objectName = component.Name();
    minions().push_back(std::move(minion));
    return minions().back();
}

void Registry::Field(engine::Component& component, FieldReference reference) {
    GetMinion(component).fields.push_back(std::move(reference));
}

void Registry::Method(engine::Component& component, MethodReference reference) {
    GetMinion(component).methods.push_back(std::move(reference));
}

// The pointer leads into the registry's own list, so look it up again after a Scan rather than
// storing it.
const FieldReference* Registry::FindField(const engine::Component& component, const std::string& name) {
    for (const Minion& minion : minions()) {
        if (minion.component.Get() != &component) continue;
        for (const FieldReference& field : minion.fields)
            if (field.field == name) return &field;
    }
    return nullptr;
}

std::vector<engine::Component*> ActiveComponents() { return engine::FindAll<engine::Component>(); }

}  // namespace CorvaneTools::Tessel
