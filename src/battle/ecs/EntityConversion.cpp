/*
 * Builds the entity tree depth first from a scene object tree. ConvertToEntity makes the root
 * entity, then ConvertChildren recurses, handing the root down unchanged so that descendants at
 * every depth join one linked group. On each entity the pose, scale and Prefab mark are in place
 * before its authorings run.
 */
#include "battle/ecs/EntityConversion.h"

#include <cmath>

#include "engine/ecs/Components.h"

namespace {

void ConvertComponents(engine::SceneObject& object, engine::Entity entity, engine::World& world) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* authoring = dynamic_cast<IConvertToEntity*>(&object.ComponentAt(i)))
            authoring->Convert(entity, world);
}

void ConvertChildren(engine::SceneObject& object, engine::Entity entity, engine::Entity root,
                     engine::World& world, const EntityConversionSettings& settings) {
    for (engine::SceneObject* child : object.Children()) {
        engine::Entity e = world.CreateEntity(engine::Position{child->LocalPosition()},
                                              engine::Rotation{child->LocalRotation()},
                                              engine::LocalToWorld{}, engine::Parent{entity});
        // Scale holds one number, so only x is taken: (2, 2, 2) gives 2, and y and z are ignored.
        if (child->LocalScale() != glm::vec3(1.0f)) world.Add(e, engine::Scale{child->LocalScale().x});
        if (settings.asTemplate) world.Add(e, engine::Prefab{});
        // Joining before the recursion lists a parent ahead of its own children.
        AppendToLinkedGroup(world, root, e);
        ConvertComponents(*child, e, world);
        ConvertChildren(*child, e, root, world, settings);
    }
}

}  // namespace

void AppendToLinkedGroup(engine::World& world, engine::Entity owner, engine::Entity child) {
    engine::DynamicBuffer<engine::LinkedEntityGroup> group =
        world.GetBuffer<engine::LinkedEntityGroup>(owner);
    if (!group.IsValid()) {
        group = world.AddBuffer<engine::LinkedEntityGroup>(owner);
        // The owner is the group's first entry: a root with children a and b ends as root, a, b. A
        // root without children gets no group from the conversion.
        group.Add({owner});
    }
    group.Add({child});
}

engine::Entity ConvertToEntity(engine::SceneObject& root, engine::World& world,
                               EntityConversionSettings settings) {
    // No LocalToWorld on the root: crowds are drawn through their level-of-detail children, and 64
    // bytes per crowd member is too much to carry for nothing; the transform step derives it.
    engine::Entity e =
        world.CreateEntity(engine::Position{root.Position()}, engine::Rotation{root.Rotation()});
    // The root has no Parent link, so it needs the world scale, where children use their local
    // one.
    const glm::vec3 scale = root.LossyScale();
    if (scale != glm::vec3(1.0f)) world.Add(e, engine::Scale{scale.x});
    if (settings.asTemplate) world.Add(e, engine::Prefab{});
    ConvertComponents(root, e, world);
    ConvertChildren(root, e, e, world, settings);
    return e;
}
