/*
 * Supplies the crowd's meshes, its material and the look of each enemy type. EnemyLookFor maps a
 * type to a body, a size and a tint, and EnemyLodSettings uses that body to pick meshes from the
 * cache that EnemyCrowdArt fills. The cache refreshes itself on each call, so callers need no
 * separate set-up step.
 */
#include "content/CrowdArt.h"

#include "battle/spawn/SpawnMaterials.h"

namespace content {

// Three things are checked separately: the meshes follow the render assets' generation, the
// material is made once, and its SpawnMaterials id is renewed when that id no longer leads to this
// material.
const CrowdArt& EnemyCrowdArt() {
    static CrowdArt art;
    static std::uint64_t generation = ~0ull;
    engine::RenderAssets& assets = engine::RenderAssets::Main();
    if (generation != assets.Generation()) {
        generation = assets.Generation();
        // Must list each body that EnemyLookFor can answer, since a body left out would have no
        // meshes to draw.
        const engine::SoldierBody bodies[] = {engine::SoldierBody::Footman, engine::SoldierBody::Horseman,
                                              engine::SoldierBody::ShieldBearer,
                                              engine::SoldierBody::BigEnemy};
        for (engine::SoldierBody body : bodies)
            for (int level = 0; level < engine::kPlaceholderLodCount; ++level)
                art.meshes[int(body)][level] = assets.AddMesh(engine::MakeSoldierMesh(body, level));
    }
    if (!art.materialPtr) {
        art.materialPtr = engine::MakeMaterial("EnemyCrowd");
        art.materialPtr->SetColor(kEnemyTintProperty, glm::vec4(1.0f));
    }
    // An id of 0 counts as not registered yet, and testing it first avoids a lookup with it.
    if (art.material == 0 || SpawnMaterials::Shared(art.material) != art.materialPtr)
        art.material = SpawnMaterials::Add(art.materialPtr);
    return art;
}

// The sizes also feed KindOf for the big enemies, so changing one here alters their models and
// colliders too.
EnemyLook EnemyLookFor(EnemyType type) {
    using engine::SoldierBody;
    switch (type) {
        case EnemyType::Medium:  // heavier infantry: a head taller, darker
            return {SoldierBody::Footman, 1.15f, {0.75f, 0.75f, 0.75f, 1.0f}};
        case EnemyType::Kamikaze:  // runners: small and pale
            return {SoldierBody::Footman, 0.9f, {1.0f, 1.0f, 1.0f, 1.0f}};
        case EnemyType::Flying:
            return {SoldierBody::Footman, 1.0f, {0.9f, 0.9f, 0.9f, 1.0f}};
        case EnemyType::Horseman:
            return {SoldierBody::Horseman, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}};
        case EnemyType::Shieldman:
            return {SoldierBody::ShieldBearer, 1.0f, {0.85f, 0.85f, 0.85f, 1.0f}};
        case EnemyType::HalfBoss:
            return {SoldierBody::BigEnemy, 1.0f, {0.8f, 0.8f, 0.8f, 1.0f}};
        case EnemyType::Catapult:
            return {SoldierBody::BigEnemy, 1.1f, {0.7f, 0.7f, 0.7f, 1.0f}};
        case EnemyType::Boss:
            return {SoldierBody::BigEnemy, 1.5f, {0.6f, 0.6f, 0.6f, 1.0f}};
        case EnemyType::Basic:
        default:
            return {SoldierBody::Footman, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}};
    }
}

// Copies the current ids, so settings made before a reset of the render assets must be fetched
// again.
EntityLODHandler::LODSettings EnemyLodSettings(EnemyType type) {
    const CrowdArt& art = EnemyCrowdArt();
    const EnemyLook look = EnemyLookFor(type);
    const int body = int(look.body);
    EntityLODHandler::LODSettings settings;
    settings.lod0 = {art.material, art.meshes[body][0].id};
    settings.lod1 = {art.material, art.meshes[body][1].id};
    settings.lod2 = {art.material, art.meshes[body][2].id};
    settings.lod3 = {art.material, art.meshes[body][3].id};
    // A big body keeps its detail as far as a soldier of its height would: the levels switch at
    // the same size on screen. Few of them come at once, so this costs next to nothing.
    const float reach = look.body == engine::SoldierBody::BigEnemy ? 2.0f * look.size : 1.0f;
    // A Boss has a reach of 2.0 * 1.5 = 3, so its first three distances are tripled; a Footman's
    // stay as they are. The fourth component is passed on unscaled for each type.
    settings.lodDistances = glm::vec4(glm::vec3(kEnemyLodDistances) * reach, kEnemyLodDistances.w);
    return settings;
}

}  // namespace content
