#pragma once
// Marks a spawner whose entities get four level-of-detail children, and builds them.
#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ecs/World.h"

// Render bounds of an entity's mesh, in its local space.
struct RenderBounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
};
// Culled one by one rather than by chunk.
struct PerInstanceCullingTag {};

class EntityLODHandler : public engine::Component {
public:
    struct LodParameters {
        uint32_t material = 0;  // SpawnMaterials id
        uint32_t mesh = 0;
    };
    struct LODSettings {
        LodParameters lod0, lod1, lod2, lod3;
        glm::vec4 lodDistances{10.0f, 20.0f, 30.0f, 100.0f};
        const LodParameters& Level(int i) const;
    };

    // An LOD group on entity with four children, one per level, destroyed with it. The size is the
    // entity's scale when it has one, else sizeScale.
    static void CreateLodGroupOnEntity(const LODSettings& settings, engine::World& manager,
                                       engine::Entity entity, float sizeScale);
    // The position and rotation arguments are not used: children sit at the parent's origin.
    static void CreateLodEntity(engine::World& manager, engine::Entity child, int levelIndex,
                                RenderBounds bounds, engine::Entity parent, glm::vec3 position, float size,
                                glm::vec3 rotation, const LodParameters& parameters);
    static uint32_t GetLODMask(int levelIndex);
    static RenderBounds GetBoxRenderBounds(glm::vec3 size) { return {glm::vec3(0.0f), size}; }

private:
    // A hidden template of one level's entity, made once per world (CleanAll takes it; it comes back).
    static engine::Entity ChildPrototype(engine::World& manager);
};
