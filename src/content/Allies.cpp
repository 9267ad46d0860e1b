/*
 * Builds the player's helpers: troop and giant templates, their spawners, the cannon tower, the
 * barriers and the giant's path. Troops are described by authoring components, whose Convert()
 * turns them into entities with a trigger capsule; the barriers take the same road but convert
 * themselves in place. The giant and the barriers pair such an entity with a scene object that
 * shows it. Meshes and materials come from the shared Art(). The build functions hand their
 * results on through references in PlayerAllies, LevelDesign and SceneEventHandler, so those
 * objects must exist first.
 */
#include "content/Allies.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "battle/agents/CanonTowerAlly.h"
#include "battle/agents/SingleAlly.h"
#include "battle/damage/CollisionLayers.h"
#include "battle/damage/CrowdAuthorings.h"
#include "battle/ecs/EntityConversion.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/hybrid/HybridAuthoring.h"
#include "battle/hybrid/HybridSpawners.h"
#include "battle/physics/ContactEventBuffers.h"
#include "battle/player/PlayerAllies.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/spawn/CrowdSpawners.h"
#include "battle/spawn/SpawnMaterials.h"
#include "content/BattleContent.h"
#include "content/BattlefieldDressing.h"
#include "content/BigEnemies.h"
#include "content/CrowdArt.h"
#include "content/ProjectileTwins.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/ecs/Components.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "flow/level/LevelDesign.h"
#include "flow/levels/EnemyWave.h"
#include "presentation/widgets/TweenWidgets.h"

namespace content {
namespace {

using engine::SceneObject;

// The defenders' blue, as on the fort and the wall.
constexpr glm::vec4 kAllyBlue{0.20f, 0.35f, 0.85f, 1.0f};
constexpr glm::vec4 kSteel{0.55f, 0.58f, 0.62f, 1.0f};
constexpr glm::vec4 kStone{0.52f, 0.50f, 0.47f, 1.0f};
constexpr glm::vec4 kDarkStone{0.42f, 0.40f, 0.38f, 1.0f};
constexpr glm::vec4 kWood{0.50f, 0.34f, 0.18f, 1.0f};
constexpr glm::vec4 kDarkWood{0.40f, 0.27f, 0.14f, 1.0f};
constexpr glm::vec4 kIron{0.12f, 0.12f, 0.14f, 1.0f};

// Made once per asset generation; the crowd material is the allies' own, so the world's enemy
// tint never reaches them.
struct AllyArt {
    // Starts at the largest value, so the first call of Art() sees a mismatch and adds the meshes.
    std::uint64_t generation = ~0ull;
    engine::MeshId towerBase, turret, barrel, stake, rail;
    engine::MaterialPtr lit, crowd;
    std::uint32_t crowdId = 0;
};

// Three things are renewed separately: the mesh ids when the asset generation changes, the
// materials once, and the crowd id when the registry no longer answers this material for it. Call
// it each time instead of storing mesh ids, which belong to one generation.
const AllyArt& Art() {
    static AllyArt art;
    engine::RenderAssets& assets = engine::RenderAssets::Main();
    if (art.generation != assets.Generation()) {
        art.generation = assets.Generation();
        art.towerBase = assets.AddMesh(engine::MakeCylinder(2.2f, 8.0f, 12));
        art.turret = assets.AddMesh(engine::MakeBox({2.6f, 1.4f, 2.6f}));
        art.barrel = assets.AddMesh(engine::MakeCylinder(0.35f, 3.0f, 10));
        art.stake = assets.AddMesh(engine::MakeBox({0.35f, 2.6f, 0.35f}));
        art.rail = assets.AddMesh(engine::MakeBox({1.0f, 0.3f, 0.3f}));
    }
    if (!art.lit) {
        art.lit = engine::MakeMaterial("Allies");
        art.crowd = engine::MakeMaterial("AllyCrowd");
        // The allies use the same tint property as the enemy crowd, but on a material of their
        // own.
        art.crowd->SetColor(kEnemyTintProperty, kAllyBlue);
    }
    // Zero means not registered yet. The second test catches a registry that was reset or
    // refilled, where the old id would lead to another material or to none.
    if (art.crowdId == 0 || SpawnMaterials::Shared(art.crowdId) != art.crowd) art.crowdId = SpawnMaterials::Add(art.crowd);
    return art;
}

SceneObject& Prop(SceneObject& parent, const char* name, engine::MeshId mesh, glm::vec3 at, glm::vec4 colour) {
    SceneObject& part = SceneObject::Create(name, parent);
    part.SetLocalPosition(at);
    // The colour sits on the renderer, so props of different colours share one material.
    part.AddComponent<engine::MeshRenderer>(mesh, Art().lit).color = colour;
    return part;
}

// Sets the shape, the filter and the trigger flag only; the caller has to fill in the dimensions.
engine::PhysicsCollider AllyTrigger(engine::ColliderShape shape) {
    engine::PhysicsCollider body;
    body.shape = shape;
    // Allies only meet enemies: shots, rays and the zone pass through them.
    body.filter = {CollisionLayers::Ally, CollisionLayers::Enemy, 0};
    body.isTrigger = true;
    return body;
}

// A moving ally's trigger capsule, with the velocity and trigger buffer the contact systems need.
void AddMovingAllyTrigger(engine::World& world, engine::Entity entity, float radius, float size) {
    engine::PhysicsCollider body = AllyTrigger(engine::ColliderShape::Capsule);
    body.radius = radius;
    body.boxSize = glm::vec3(size);
    world.Add(entity, body);
    world.Add(entity, engine::PhysicsVelocity{});
    world.AddBuffer<TriggerEventBufferElement>(entity);
}

// A knight's or archer's body: the soldier figures in blue and a trigger capsule the enemies touch.
class TroopBodyAuthoring : public engine::Component, public IConvertToEntity {
public:
    // Its numeric value picks the row of figures in the enemy crowd's mesh table, so the enum's
    // order and that table must agree.
    engine::SoldierBody look = engine::SoldierBody::Footman;
    void Convert(engine::Entity entity, engine::World& world) override {
        AddMovingAllyTrigger(world, entity, 0.45f, 1.8f);
        const CrowdArt& crowd = EnemyCrowdArt();
        const AllyArt& art = Art();
        const int figure = int(look);
        EntityLODHandler::LODSettings levels;
        // The four levels differ only in mesh; they share the allies' crowd material and switch at
        // the same distances as the enemies.
        levels.lod0 = {art.crowdId, crowd.meshes[figure][0].id};
        levels.lod1 = {art.crowdId, crowd.meshes[figure][1].id};
        levels.lod2 = {art.crowdId, crowd.meshes[figure][2].id};
        levels.lod3 = {art.crowdId, crowd.meshes[figure][3].id};
        levels.lodDistances = kEnemyLodDistances;
        EntityLODHandler::CreateLodGroupOnEntity(levels, world, entity, 1.0f);
        // The children stay hidden with the template until it is copied.
        std::vector<engine::Entity> children;
        // The children are listed first and changed afterwards, because adding a component can
        // move entity storage and invalidate the buffer being walked. The root is left out, as it
        // is a member of its own group.
        for (const engine::LinkedEntityGroup& member : world.GetBuffer<engine::LinkedEntityGroup>(entity))
            if (member.value != entity && world.Has<engine::LodMember>(member.value)) children.push_back(member.value);
        for (engine::Entity child : children)
            if (!world.Has<engine::Prefab>(child)) world.Add(child, engine::Prefab{});
    }
};

// Adds no figures, unlike the troops: the giant's visible body is the scene object from
// GiantAgentTemplate().
class GiantBodyAuthoring : public engine::Component, public IConvertToEntity {
public:
    void Convert(engine::Entity entity, engine::World& world) override {
        AddMovingAllyTrigger(world, entity, 1.6f, 4.0f);
    }
};

// A barrier's wall as the enemies meet it: a static trigger box along its width.
class BarrierBodyAuthoring : public engine::Component, public IConvertToEntity {
public:
    // Width, height and depth of the box. BuildBarrier() spaces its stakes over the same 8 m, so
    // change the two together. No velocity is added, since a barrier does not move.
    glm::vec3 size{8.0f, 3.0f, 1.2f};
    void Convert(engine::Entity entity, engine::World& world) override {
        engine::PhysicsCollider body = AllyTrigger(engine::ColliderShape::Box);
        body.boxSize = size;
        world.Add(entity, body);
        world.AddBuffer<TriggerEventBufferElement>(entity);
    }
};

// Makes its object an entity where it stands, on its first shown frame.
class ConvertWhereItStands : public engine::Component {
protected:
    // Waiting for the first frame lets a barrier be placed and filled in before conversion, and
    // keeps those under an inactive parent out of the world until they are shown. Without a
    // default world nothing is converted.
    void OnFirstFrame() override {
        if (engine::World::HasDefault()) ConvertToEntity(Host(), engine::World::Default(), {.asTemplate = false});
    }
};

// The big figure's clips with the giant's own parameters: it walks while "speed" is up, stands
// ready while "readyToAttack", strikes on "attack" and falls on "dead".
std::shared_ptr<const engine::AnimatorController> GiantAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        // Works on a copy, so the parameters and transitions set here do not reach the big
        // enemies, who use the original. The copy is made once and then shared.
        auto c = std::make_shared<engine::AnimatorController>(*BigEnemyAnimator());
        using engine::ConditionMode;
        c->parameters.push_back({"speed", engine::AnimatorParameterType::Float});
        c->parameters.push_back({"readyToAttack", engine::AnimatorParameterType::Bool});
        // Replaces the copied transitions outright. Walking starts above 0.5 and ends below it, so
        // a speed of exactly 0.5 keeps the current state. The strike has no condition on its way
        // out and returns to idle by itself.
        c->transitions = {{"", "dead", {{"dead", ConditionMode::If}}},
                          {"idle", "attack", {{"attack", ConditionMode::If}}},
                          {"walk", "attack", {{"attack", ConditionMode::If}}},
                          {"idle", "walk", {{"speed", ConditionMode::Greater, 0.5f}}},
                          {"walk", "idle", {{"speed", ConditionMode::Less, 0.5f}}},
                          {"attack", "idle", {}, true, 1.0f}};
        c->defaultState = "idle";
        return c;
    }();
    return controller;
}

// The cannon tower on the left of the field, behind the barriers: a stone drum, a turret turning toward each shot, a barrel
// lifted so its balls land in the middle of the field. The aim reference stays put while the
// turret turns, so shots with nothing in range keep scattering around the middle.
void BuildCanonTower(SceneObject& root, LevelDesign& design) {
    const AllyArt& art = Art();
    SceneObject& tower = SceneObject::Create("CanonTower", root);
    tower.SetPosition({-13.0f, 0.0f, kProtectedZoneZ + 32.0f});
    Prop(tower, "Base", art.towerBase, {0.0f, 4.0f, 0.0f}, kStone);
    // Ten degrees about y turns the aim toward positive x. From x = -13 it crosses the middle of
    // the field about 74 m ahead, since 13 / tan 10° is roughly 73.7.
    const glm::quat towardMiddle = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    // A negative angle about x tips the forward z axis upward.
    const glm::quat lifted = glm::angleAxis(glm::radians(-6.0f), glm::vec3(1, 0, 0));
    // Turret and barrel hang under this pivot, so turning it moves both, while the tower's base
    // stays still.
    SceneObject& pivot = SceneObject::Create("CanonPivot", tower);
    pivot.SetLocalPosition({0.0f, 8.7f, 0.0f});
    pivot.SetLocalRotation(towardMiddle);
    Prop(pivot, "Turret", art.turret, {}, kDarkStone);
    SceneObject& barrelJoint = SceneObject::Create("BarrelJoint", pivot);
    barrelJoint.SetLocalPosition({0.0f, 0.3f, 0.6f});
    barrelJoint.SetLocalRotation(lifted);
    SceneObject& barrel = Prop(barrelJoint, "Barrel", art.barrel, {0.0f, 0.0f, 1.3f}, kIron);
    barrel.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));  // along z
    SceneObject& canon = SceneObject::Create("Canon", tower);
    // The product lifts first and then turns, which matches the barrel joint nested in the pivot;
    // the other order would give a different direction.
    canon.SetLocalRotation(towardMiddle * lifted);
    // Height 9.0 is the pivot's 8.7 plus the joint's 0.3. From there the point moves 1.5 m along
    // the aim, ending near y = 9.16. The rotation must already be set, because this line reads it
    // back.
    canon.SetLocalPosition(glm::vec3(0.0f, 9.0f, 0.0f) + canon.LocalRotation() * glm::vec3(0.0f, 0.0f, 1.5f));

    SceneObject& spawnerHost = SceneObject::Create("CanonTowerSpawner", tower);
    PhysicProjectileSpawner& spawner = spawnerHost.AddComponent<PhysicProjectileSpawner>();
    spawner.spawnTemplate = TowerBallTemplate();
    spawner.Damage = 200.0f;
    UseTwin(spawner, CanonballTwinTemplate());
    CanonTowerAlly& ally = tower.AddComponent<CanonTowerAlly>();
    ally.canonTowerSpawner = spawner;
    ally.canon = canon;
    CanonTowerRotation& rotation = tower.AddComponent<CanonTowerRotation>();
    rotation.canonPivot = pivot;
    rotation.tower = ally;
    design.canonTower = ally;
    // Built inactive; the level design holds the reference through which the tower can be switched
    // on.
    tower.SetActive(false);
}

// One stretch of palisade: the entity that takes the hits and the wall model that follows it.
void BuildBarrier(SceneObject& parent, glm::vec3 at, int index) {
    const AllyArt& art = Art();
    SceneObject& wall = SceneObject::Create("BarrierWall" + std::to_string(index), parent);
    wall.SetPosition(at);
    SceneObject& model = SceneObject::Create("Model", wall);
    // Nine stakes stand 1 m apart from x = -4 to 4, each second one set off by 0.15 m. A centre at
    // 1.3 m puts the foot of a 2.6 m stake on the ground.
    for (int i = 0; i < 9; ++i)
        Prop(model, "Stake", art.stake, {-4.0f + static_cast<float>(i), 1.3f, (i % 2) * 0.15f}, kWood);
    for (float y : {0.8f, 1.9f}) {
        SceneObject& rail = Prop(model, "Rail", art.rail, {0.0f, y, -0.3f}, kDarkWood);
        // Stretches the rail's 1 m box to 8.6 m, a little past the outer stakes on both sides.
        rail.SetLocalScale({8.6f, 1.0f, 1.0f});
    }
    BarrierAlly& barrier = wall.AddComponent<BarrierAlly>();
    barrier.mainRenderer = model;
    // The tween sits on the model, not on the wall, so the wobble leaves the wall's own transform
    // alone. Two loops of 0.08 s make one wobble of 0.16 s.
    ScaleTween& wobble = model.AddComponent<ScaleTween>();
    wobble.from = 1.0f;
    wobble.to = 1.12f;
    wobble.duration = 0.08f;
    wobble.loop = 2;  // out and back
    wobble.easing = engine::Ease::OutQuad;
    barrier.scaler = wobble;

    SceneObject& body = SceneObject::Create("Barrier" + std::to_string(index), parent);
    body.SetPosition(at);
    BarrierAuthoring& authoring = body.AddComponent<BarrierAuthoring>();
    // Ties the entity made from this body to the wall built above, so the wall has to exist by
    // now.
    authoring.linkedMono = wall;
    authoring.hp = 400.0f;
    authoring.damage = 60.0f;
    authoring.type = AllyType::Barrier;
    body.AddComponent<BarrierTagAuthoring>();
    body.AddComponent<BarrierBodyAuthoring>();
    // No spawner copies the barriers; this component turns the body into a live entity.
    body.AddComponent<ConvertWhereItStands>();
}

}  // namespace

TemplateRef KnightTemplate() {
    // The static makes one template on the first call, and later calls answer the same one. The
    // other templates here follow the same pattern.
    static const TemplateRef knight = MakeTemplate("Knight", [](SceneObject& root) {
        AllyAuthoring& a = root.AddComponent<AllyAuthoring>();
        a.type = AllyType::Knight;
        a.speed = 3.5f;
        a.lifeTime = 50.0f;
        a.hp = 5;
        a.isMeleeAttacker = true;
        a.attackDamage = 60;
        a.createSplash = true;  // a hit knight strikes back around him
        a.splashRadius = 2.0f;
        root.AddComponent<TroopBodyAuthoring>().look = engine::SoldierBody::ShieldBearer;
    });
    return knight;
}

TemplateRef ArcherTemplate() {
    static const TemplateRef archer = MakeTemplate("Archer", [](SceneObject& root) {
        ArcherAuthoring& a = root.AddComponent<ArcherAuthoring>();
        a.type = AllyType::Archer;
        a.speed = 0.0f;
        a.lifeTime = 600.0f;  // they hold their line for the whole level
        a.hp = 3;
        a.shootFrequency = 0.5f;
        a.shootPhase = 1.0f;
        // At 45 degrees the flat range is v²/g. Speeds of 18, 24 and 30, which are 24 with its
        // variance of 6 either way, reach about 33, 59 and 92 m; the launch height adds a little
        // more than a metre.
        a.shootAngle = 45.0f;
        a.shootAngleVariance = 5.0f;
        a.shootVelocity = 24.0f;  // 35 to 90 m down the field
        a.shootVelocityVariance = 6.0f;
        a.shootOriginOffset = {0.0f, 1.6f, 0.0f};
        root.AddComponent<TroopBodyAuthoring>().look = engine::SoldierBody::Footman;
    });
    return archer;
}

TemplateRef GiantAgentTemplate() {
    static const TemplateRef agent = MakeTemplate("GiantAgent", [](SceneObject& root) {
        SingleAlly& giant = root.AddComponent<SingleAlly>();
        // The figure comes before the two lines below: the event receiver must sit on the model it
        // returns, and the giant's anim is read from that model.
        SceneObject& model = BuildBigFigure(root, 1.6f, kAllyBlue, kSteel, GiantAnimator());
        model.AddComponent<SingleAgentAnimationEvent>().agent = &giant;
        giant.anim = model.GetComponent<engine::AnimatorComponent>();
        // The same number as attackRadius in GiantTemplate(); change one with the other, so that
        // the distance at which it strikes still fits the reach of its blow.
        giant.attackDistanceTreshold = 5.0f;
        giant.restBetweenAttack = 2.0f;
    });
    return agent;
}

TemplateRef GiantTemplate() {
    static const TemplateRef giant = MakeTemplate("Giant", [](SceneObject& root) {
        GiantAuthoring& a = root.AddComponent<GiantAuthoring>();
        // Names the scene figure that goes with the giant's entity; the values below belong to the
        // entity side.
        a.template_ = GiantAgentTemplate();
        a.type = AllyType::Giant;
        a.speed = 4.0f;
        a.lifeTime = 900.0f;  // longer than any level
        a.hp = 600;
        a.hitDamage = 250.0f;
        a.enterDamage = 150.0f;  // soldiers it walks into
        a.attackRadius = 5.0f;
        root.AddComponent<GiantBodyAuthoring>();
    });
    return giant;
}

// Gives each kind of ally its own spawner and its own formation, and stores them in allies as
// pairs. The offsets set three rows in front of the player: archers at 10, knights at 16, the
// giant at 20.
void BuildAllySpawners(SceneObject& player, PlayerAllies& allies) {
    SceneObject& root = SceneObject::Create("AllySpawners", player);
    AllySpawner& knights = SceneObject::Create("KnightSpawner", root).AddComponent<AllySpawner>();
    knights.spawnTemplate = KnightTemplate();
    // Out in front of the wall, where the player sees them over the interface.
    knights.spawnOffset = {0.0f, 0.0f, 16.0f};
    AllySpawner& archers = SceneObject::Create("ArcherSpawner", root).AddComponent<AllySpawner>();
    archers.spawnTemplate = ArcherTemplate();
    archers.spawnOffset = {0.0f, 0.0f, 10.0f};
    // The giant needs the hybrid spawner because its template describes both an entity and a scene
    // figure; knights and archers are plain crowd entities.
    HybridAllySpawner& giant = SceneObject::Create("GiantSpawner", root).AddComponent<HybridAllySpawner>();
    giant.spawnTemplate = GiantTemplate();
    giant.spawnOffset = {0.0f, 0.0f, 20.0f};
    giant.destroyLinkecMonoWhenEntityIs = true;
    allies.knightSpawner = knights;
    allies.knightWave = LoadEnemyWave("Formations/Knights20");
    allies.archerSpawner = archers;
    allies.archerWave = LoadEnemyWave("Formations/Archers12");
    allies.giantSpawner = giant;
    allies.giantWave = LoadEnemyWave("Formations/Giant1");
}

ProjectileSpawner& BuildArrowSpawner(SceneObject& parent, SceneEventHandler& hub) {
    SceneObject& host = SceneObject::Create("ArrowSpawner", parent);
    PhysicProjectileSpawner& spawner = host.AddComponent<PhysicProjectileSpawner>();
    spawner.spawnTemplate = ArrowTemplate();
    spawner.Damage = 60.0f;
    UseTwin(spawner, ArrowTwinTemplate());  // a trail, and the arrow left where it lands
    // Also published on the hub, so code that holds no reference to the returned spawner can reach
    // it. A second call would replace the hub's reference.
    hub.arrowSpawner = spawner;
    return spawner;
}

void BuildLevelAllies(SceneObject& root, LevelDesign& design) {
    BuildCanonTower(root, design);

    SceneObject& barriers = SceneObject::Create("Barriers", root);
    int index = 0;
    // Centres 8.5 m apart with boxes 8 m wide leave gaps of 0.5 m: the first spans -12.5 to -4.5
    // and the second -4 to 4. The index only serves the object names.
    for (float x : {-8.5f, 0.0f, 8.5f}) BuildBarrier(barriers, {x, 0.0f, kProtectedZoneZ + 22.0f}, index++);
    // While the group is inactive its bodies have no first frame, so the barrier entities come
    // into being only once the group is shown.
    barriers.SetActive(false);
    design.barriers = barriers;

    // The giant's rounds while no big enemy is on the field.
    SceneObject& path = SceneObject::Create("GiantPath", root);
    // A triangle: one near stop in the middle, then a far one on each side.
    const glm::vec3 stops[] = {{0.0f, 0.0f, 50.0f}, {-12.0f, 0.0f, 70.0f}, {12.0f, 0.0f, 70.0f}};
    int order = 1;
    for (const glm::vec3& at : stops) {
        SceneObject& stop = SceneObject::Create("KeyLocation" + std::to_string(order), path);
        stop.SetPosition(at);
        // The counter moves on only here, after the name was built, so KeyLocation1 carries order
        // 1 and the last stop order 3.
        stop.AddComponent<SingleAllyKeyLocation>().order = order++;
    }
}

}  // namespace content
