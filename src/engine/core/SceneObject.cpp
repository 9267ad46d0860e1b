/*
 * Builds scene objects, keeps the parent tree and the root lists in step, and works out world
 * transforms. An object sits in one sibling list at a time: its parent's children, or the root
 * list picked by its kept flag. Only local poses are stored; world values are composed up the
 * parent chain at each call, so moving a parent shows in its whole subtree at the next read.
 * Changes of parent or active flag end in RuntimeAccess::HierarchyChanged.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/internal/RuntimeAccess.h"
#include "engine/core/internal/RuntimeState.h"

namespace engine {

using detail::RuntimeAccess;
using detail::State;

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}
SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name) {
    auto& state = State();
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject& object = *owned;
    auto handle = state.objects.Insert(std::move(owned));
    object.slot = handle.slot;
    object.generation = handle.generation;
    // Taken before the push, so it equals the object's own position in objectOrder.
    object.orderIndex = static_cast<std::uint32_t>(state.objectOrder.size());
    state.objectOrder.push_back(&object);
    // A new object has kept false, so the scene root list is where SetParent will look for it.
    state.sceneRoots.push_back(&object);
    return object;
}

SceneObject& SceneObject::Create(std::string name, SceneObject& parent) {
    SceneObject& object = Create(std::move(name));
    // With false the identity local pose stays, so a child of a parent at (5,0,0) appears at
    // (5,0,0), not at the world origin.
    object.SetParent(&parent, false);
    return object;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    RuntimeAccess::Attach(*this, std::move(component));
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value > 31) {
        Log::Warning("SetLayer: layer " + std::to_string(value) + " of \"" + name +
                     "\" is outside 0..31, kept " + std::to_string(layer));
        return;
    }
    layer = value;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    // Only the object's own flag is written here; activeInHierarchy is a separate field.
    activeSelf = value;
    if (!tearingDown) RuntimeAccess::HierarchyChanged(*this);
}

bool SceneObject::IsDestroying() const {
    // The flags of ancestors count too, as a subtree goes together with its top.
    for (const SceneObject* at = this; at != nullptr; at = at->parent)
        if (at->destroyRequested || at->tearingDown) return true;
    return false;
}

// [SECTION] Hierarchy

SceneObject& SceneObject::Root() {
    SceneObject* at = this;
    while (at->parent != nullptr) at = at->parent;
    return *at;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    // Setting the same parent again leaves the sibling order as it is.
    if (newParent == parent) return;
    // IsChildOf is true for the object itself, so this refuses self-parenting as well. A cycle
    // would make each walk up the parents endless.
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: \"" + newParent->name + "\" is inside \"" + name +
                   "\"; the parent was not changed");
        return;
    }
    if (tearingDown || (newParent != nullptr && newParent->tearingDown)) return;
    // The world pose must be read before the parent changes, because it is composed through the
    // old parent.
    glm::vec3 worldPosition = Position();
    glm::quat worldRotation = Rotation();
    glm::vec3 worldScale = LossyScale();

    if (parent != nullptr) {
        std::erase(parent->children, this);
    } else {
        // Uses the old kept flag, which names the list the object is in now.
        std::erase(detail::RootsOf(kept), this);
    }
    parent = newParent;
    // A child takes over its new parent's kept flag; an object that becomes a root keeps its own.
    bool nowKept = parent != nullptr ? parent->kept : kept;
    if (parent != nullptr) {
        parent->children.push_back(this);
    } else {
        detail::RootsOf(kept).push_back(this);
    }
    if (nowKept != kept) RuntimeAccess::SetKept(*this, nowKept);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Local scale is the world scale divided per axis: world 6 under a parent scale of 2 gives
        // 3. An axis where the parent's scale is 0 keeps its old local value, avoiding a division
        // by zero.
        glm::vec3 parentScale = parent != nullptr ? parent->LossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0.0f) localScale[i] = worldScale[i] / parentScale[i];
    }
    RuntimeAccess::HierarchyChanged(*this);
}

SceneObject& SceneObject::Child(std::size_t index) const {
    ENGINE_ASSERT(index < children.size(), "Child: index out of range");
    return *children.at(index);
}

int SceneObject::SiblingIndex() const {
    const std::vector<SceneObject*>& siblings = parent != nullptr ? parent->children : detail::RootsOf(kept);
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // An object absent from its list answers 0, the same as the first sibling.
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>& siblings = parent != nullptr ? parent->children : detail::RootsOf(kept);
    std::erase(siblings, this);
    // Clamped after the removal, so the index is the final position: in A, B, C, moving A to 2
    // gives B, C, A, and 9 ends there too.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* at = this; at != nullptr; at = at->parent)
        if (at == &ancestor) return true;
    return false;
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    // With duplicate names the first in sibling order wins.
    for (SceneObject* child : children)
        if (child->name == childName) return child;
    return nullptr;
}

// [SECTION] Transform

glm::mat4 SceneObject::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved: with scale 2 and position (1,0,0), point
    // (1,0,0) lands at (3,0,0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 SceneObject::LocalToWorldMatrix() const {
    return parent != nullptr ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::mat4 SceneObject::WorldToLocalMatrix() const {
    // An inverse exists only while no scale in the chain is 0.
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 SceneObject::Position() const {
    // The object's own rotation and scale do not affect where it stands, so only the parent's
    // matrix is needed.
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void SceneObject::SetPosition(const glm::vec3& world) {
    localPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

glm::quat SceneObject::Rotation() const {
    return parent != nullptr ? parent->Rotation() * localRotation : localRotation;
}

void SceneObject::SetRotation(const glm::quat& world) {
    glm::quat q = glm::normalize(world);
    // Undoes the product in Rotation(): under a parent turned 90 degrees about Y, a world turn of
    // 120 about Y is stored as 30.
    localRotation = parent != nullptr ? glm::normalize(glm::inverse(parent->Rotation()) * q) : q;
}

void SceneObject::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 SceneObject::LossyScale() const {
    return parent != nullptr ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 SceneObject::TransformPoint(const glm::vec3& local) const {
    // w = 1 lets the matrix's translation apply; TransformVector passes 0 to leave it out.
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 SceneObject::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}
glm::vec3 SceneObject::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}
glm::vec3 SceneObject::TransformVector(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 0.0f));
}
glm::vec3 SceneObject::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 SceneObject::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 SceneObject::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}
void SceneObject::Translate(const glm::vec3& worldDelta) {
    SetPosition(Position() + worldDelta);
}

void SceneObject::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - Position();
    // The squared length is compared, so targets nearer than 1e-6 units are ignored; normalising a
    // zero vector would give NaN.
    if (glm::dot(direction, direction) < 1e-12f) return;
    direction = glm::normalize(direction);
    glm::vec3 up = glm::normalize(worldUp);
    // 0.9999 is the cosine of about 0.8 degrees. With up almost parallel to the direction their
    // cross product nears zero and defines no sideways axis.
    if (std::abs(glm::dot(direction, up)) > 0.9999f) up = glm::vec3(0, 0, 1);  // looking straight up or down
    // The left-handed variant maps +Z onto the direction, matching Forward().
    SetRotation(glm::quatLookAtLH(direction, up));
}

}  // namespace engine
