#pragma once
// An object template: a named recipe that builds one copy of a scene object with its components and
// children. Pools and spawners key on the template object itself (its address), so hold templates
// through TemplateRef and share them. The builder sets the root's own local pose, which stands for
// the template's position and rotation.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"

class ObjectTemplate {
public:
    using Builder = std::function<void(engine::SceneObject& root)>;

    ObjectTemplate(std::string name, Builder build) : name(std::move(name)), build(std::move(build)) {}

    const std::string& Name() const { return name; }

    // A new copy named like the template, built inactive (its components are created when it is
    // first activated), as the last child of parent, or a root when parent is null.
    engine::SceneObject& Instantiate(engine::SceneObject* parent = nullptr) const {
        engine::SceneObject& copy = engine::SceneObject::Create(name);
        copy.SetActive(false);
        if (build) build(copy);
        if (parent) copy.SetParent(parent, false);
        return copy;
    }

private:
    std::string name;
    Builder build;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

inline TemplateRef MakeTemplate(std::string name, ObjectTemplate::Builder build) {
    return std::make_shared<const ObjectTemplate>(std::move(name), std::move(build));
}
