#include "battle/spawn/EntityLODHandler.h"

#include "battle/ecs/EntityConversion.h"
#include "engine/ecs/Components.h"

const EntityLODHandler::LodParameters& EntityLODHandler::LODSettings::Level(int i) const {
    switch (i) {
        case 0:
            return lod0;
        case 1:
            return lod1;
        case 2:
            return lod2;
        default:
            return lod3;
    }
}

engine::Entity EntityLODHandler::ChildPrototype(engine::World& manager) {
    static engine::World* world = nullptr;
    static engine::Entity prototype;
    // A recreated world may reuse the address and the entity number: check it is still ours.
    const bool ours = world == &manager && manager.Has<engine::Prefab>(prototype) &&
                      manager.Has<PerInstanceCullingTag>(prototype) &&
                      !manager.Has<engine::LinkedEntityGroup>(prototype);
    if (!ours) {
        world = &manager;
        prototype =
            manager.CreateEntity(engine::RenderMesh{}, engine::LocalToWorld{}, engine::Position{},
                                 engine::Rotation{}, engine::Scale{}, RenderBounds{}, engine::LodMember{},
                                 PerInstanceCullingTag{}, engine::Parent{}, engine::Prefab{});
    }
    return prototype;
}

uint32_t EntityLODHandler::GetLODMask(int levelIndex) {
    switch (levelIndex) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 4;
        default:
            return 8;
    }
}

void EntityLODHandler::CreateLodGroupOnEntity(const LODSettings& settings, engine::World& manager,
                                              engine::Entity entity, float sizeScale) {
    const engine::Scale* scale = manager.TryGet<engine::Scale>(entity);
    const float size = scale ? scale->value : sizeScale;
    manager.Add(entity, engine::LodGroup{settings.lodDistances});
    // The four children are copied from one hidden prototype in a single batch: creating them one
    // by one would build a component list per child, an allocation per entity.
    engine::Entity children[4];
    manager.Instantiate(ChildPrototype(manager), children);
    const RenderBounds bounds{glm::vec3(0.0f), glm::vec3(1.0f)};
    for (int i = 0; i < 4; ++i)
        CreateLodEntity(manager, children[i], i, bounds, entity, glm::vec3(0.0f), size, glm::vec3(0.0f),
                        settings.Level(i));
}

void EntityLODHandler::CreateLodEntity(engine::World& manager, engine::Entity child, int levelIndex,
                                       RenderBounds bounds, engine::Entity parent, glm::vec3 /*position*/,
                                       float size, glm::vec3 /*rotation*/, const LodParameters& parameters) {
    manager.Set(child, engine::Position{glm::vec3(0.0f)});
    manager.Set(child, engine::Rotation{});
    manager.Set(child, engine::Scale{size});
    // No shadows cast or received, sub-mesh 0, layer 0: the renderer's defaults for crowd meshes.
    manager.Set(child, engine::RenderMesh{parameters.mesh, parameters.material, glm::vec4(1.0f)});
    manager.Set(child, bounds);
    manager.Set(child, engine::LodMember{parent, GetLODMask(levelIndex)});
    manager.Add(child, engine::Parent{parent});  // a set: created with the link in place
    AppendToLinkedGroup(manager, parent, child);
}
