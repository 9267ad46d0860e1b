#pragma once
// Converting a scene object (a template copy, usually) into entities: one entity per object of the
// hierarchy, inactive objects included. The root takes the object's world pose and a uniform Scale
// when its scale is not 1; every child takes its local pose, a LocalToWorld, a Parent link to its
// parent's entity and a place in the root's LinkedEntityGroup, so destroying the root takes them all.
// Components implementing IConvertToEntity then add their own components, parents before children.
#include "engine/core/SceneObject.h"
#include "engine/ecs/World.h"

class IConvertToEntity {
public:
    virtual ~IConvertToEntity() = default;
    virtual void Convert(engine::Entity entity, engine::World& world) = 0;
};

struct EntityConversionSettings {
    bool asTemplate = true;  // mark every converted entity Prefab: hidden from ordinary queries
};

engine::Entity ConvertToEntity(engine::SceneObject& root, engine::World& world,
                               EntityConversionSettings settings = {});

// Appends child to owner's LinkedEntityGroup, creating the group with the owner first when missing.
void AppendToLinkedGroup(engine::World& world, engine::Entity owner, engine::Entity child);
