/*
 * Builds one linked template per body kind, then instantiates them in rows and gives each copy its
 * own position, facing and colour. The template's linked group carries the order that the
 * colouring step relies on: owner first, level children after. Every call adds its own material,
 * meshes and templates, even for a count of zero. The returned list holds the crowd's owners only,
 * not their children or the templates.
 */
#pragma once
// A demo crowd of entity soldiers for tests and benches (the game's crowds come from its
// spawners): one template per body kind, an owner with LodGroup and four level children
// as the spawners build them, instantiated over a field marching toward -z.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderAssets.h"

namespace testsupport {

struct DemoCrowdDesc {
    int count = 1000;
    glm::vec3 origin{0.0f, 0.0f, 20.0f};  // front-left corner of the field
    int perRow = 80;
    float spacing = 1.2f;
    glm::vec4 distances{10.0f, 20.0f, 30.0f, 100.0f};  // the spawners' default
    std::uint64_t seed = 7;
};

inline std::vector<engine::Entity> SpawnDemoCrowd(engine::World& world, const DemoCrowdDesc& desc = {}) {
    using namespace engine;
    RenderAssets& assets = RenderAssets::Main();
    const std::uint32_t material = assets.AddMaterial(MakeMaterial("Soldier"));
    // The order matters: the kind number chosen in the spawn loop indexes the templates built from
    // this list.
    const SoldierBody kinds[] = {SoldierBody::Footman, SoldierBody::ShieldBearer, SoldierBody::Horseman,
                                 SoldierBody::BigEnemy};
    std::vector<Entity> templates;
    for (SoldierBody kind : kinds) {
        Entity owner = world.CreateEntity(Position{}, Rotation{}, Scale{1.0f}, LocalToWorld{},
                                          LodGroup{desc.distances}, Prefab{});
        std::vector<Entity> children;
        for (int level = 0; level < kPlaceholderLodCount; ++level) {
            const MeshId mesh = assets.AddMesh(MakeSoldierMesh(kind, level));
            // Each child claims one bit of the level mask: level 0 gets 1, level 3 gets 8.
            children.push_back(world.CreateEntity(Parent{owner}, Position{}, Rotation{}, Scale{1.0f},
                                                  LocalToWorld{}, LodMember{owner, 1u << level},
                                                  RenderMesh{mesh.id, material, glm::vec4(1.0f)}, Prefab{}));
        }
        DynamicBuffer<LinkedEntityGroup> group = world.AddBuffer<LinkedEntityGroup>(owner);
        group.Add({owner});
        for (Entity c : children) world.GetBuffer<LinkedEntityGroup>(owner).Add({c});
        templates.push_back(owner);
    }
    // Only the low 32 bits of the seed count, so seeds that differ only above them give the same
    // crowd.
    std::mt19937 bits(static_cast<std::uint32_t>(desc.seed));
    auto range = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(bits); };
    const glm::quat facing = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));  // toward -z
    std::vector<Entity> crowd;
    crowd.reserve(static_cast<std::size_t>(desc.count));
    for (int i = 0; i < desc.count; ++i) {
        // The rarest kind is tested first, so it wins ties: 0 and 23 give BigEnemy, 21 gives
        // Horseman although it divides by 3, 9 gives ShieldBearer and 1 gives Footman.
        const int kind = i % 23 == 0 ? 3 : i % 7 == 0 ? 2 : i % 3 == 0 ? 1 : 0;
        Entity e = world.Instantiate(templates[static_cast<std::size_t>(kind)]);
        const int row = i / desc.perRow, column = i % desc.perRow;
        const glm::vec3 jitter(range(-0.3f, 0.3f), 0.0f, range(-0.3f, 0.3f));
        // Half a row's width, which centres the columns on origin.x. With the defaults it is 48,
        // so soldier 85 (row 1, column 5) stands at x = 6 - 48 = -42 and z = 20 + 1.56 = 21.56,
        // before jitter.
        const float half = static_cast<float>(desc.perRow) * desc.spacing * 0.5f;
        world.Set(
            e, Position{desc.origin +
                        glm::vec3(column * desc.spacing - half, 0.0f, row * desc.spacing * 1.3f) + jitter});
        world.Set(e, Rotation{facing});
        // The enemy colour with a little spread, per entity.
        const float shade = range(0.8f, 1.0f);
        DynamicBuffer<LinkedEntityGroup> members = world.GetBuffer<LinkedEntityGroup>(e);
        // Starts at 1 because member 0 is the owner, which was built without a RenderMesh. All
        // level children share one shade, so a soldier keeps its colour when its level changes.
        for (std::uint32_t m = 1; m < members.Length(); ++m)
            world.Get<RenderMesh>(members[m].value).materialColor =
                glm::vec4(0.85f * shade, 0.18f, 0.12f, 1.0f);
        crowd.push_back(e);
    }
    return crowd;
}

}  // namespace testsupport
