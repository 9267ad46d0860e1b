/*
 * Turns the world list into scene templates and builds the objects that run a level. Registration
 * only stores factories under the names the worlds give; when a group's factory runs, it loads its
 * description and gives each listed enemy kind a spawner with its own template. One table of
 * speed, acceleration and health feeds the spawners and the lookup of a single enemy template. The
 * loop objects put the wave player, crowd checker and level driver on one flow object, and the
 * standalone scene adds the interface, touch, a player and a starter that begins the level.
 */
#include "content/LevelTemplates.h"

#include <string>
#include <vector>

#include "battle/ecs/EntityComponents.h"
#include "battle/ecs/EntityConversion.h"
#include "battle/ecs/WorldServices.h"
#include "battle/player/GamePlayerHandler.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/hybrid/HybridSpawners.h"
#include "battle/spawn/CrowdSpawners.h"
#include "battle/spawn/SpawnerGroup.h"
#include "battle/spawn/SpawnerMarkers.h"
#include "battle/spawn/WaveSequencePlayer.h"
#include "content/Allies.h"
#include "content/BattleContent.h"
#include "content/BigEnemies.h"
#include "content/CrowdArt.h"
#include "content/LevelInterface.h"
#include "content/MoneyPickUps.h"
#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/ecs/World.h"
#include "flow/level/EnemyCrowdChecker.h"
#include "flow/level/GameStartHandler.h"
#include "flow/level/LevelController.h"
#include "flow/level/LevelDesign.h"
#include "flow/levels/SpawnerGroupDescription.h"
#include "flow/levels/WorldData.h"
#include "foundation/core/AssetLoadingList.h"
#include "foundation/core/SceneTemplates.h"
#include "foundation/pool/ObjectTemplate.h"
#include "foundation/touch/TouchInputHandler.h"
#include "meta/battlebonus/BattleBonusGenerator.h"

namespace content {
namespace {

// The level's analytics, bound to its driver and the run's progression before they start.
void AddLevelAnalytics(engine::SceneObject& flow, LevelController& level) {
    engine::SceneObject& host = engine::SceneObject::Create("LevelAnalytics", flow);
    // An inactive host holds back the start of both components until their pointers are set.
    // Activating it before the last assignment would let them start with unset links.
    host.SetActive(false);
    LevelAnalyser& analyser = host.AddComponent<LevelAnalyser>();
    analyser.levelController = &level;
    LevelAnalytics& analytics = host.AddComponent<LevelAnalytics>();
    analytics.levelController = &level;
    analytics.analyser = &analyser;
    analytics.gameState = LevelController::progression;
    host.SetActive(true);
}

// LookFor fills this by position, so a change in the order of the fields changes what its rows
// mean. Speed and health go into the enemy template, the acceleration flag to the spawner.
struct SpawnerLook {
    float moveSpeed;
    bool startAcceleration;
    float health;
};

// The entity of one crowd enemy: what the spawners, the crowd check and the movement read.
class EnemyCrowdAuthoring : public engine::Component, public IConvertToEntity {
public:
    float moveSpeed = 4.0f;
    float health = 100.0f;
    bool isBigEnemy = false;
    EnemyType type = EnemyType::Basic;
    // Fills the template entity, which spawns then copy. The direction is negative z because the
    // crowd starts at z 120 and its target stands at z 0.
    void Convert(engine::Entity entity, engine::World& world) override {
        world.Add(entity, MoveSpeed{moveSpeed});
        world.Add(entity, MoveForward{glm::vec3(0.0f, 0.0f, -1.0f)});
        world.Add(entity, Health{health, Damage::DamageType::Physic});
        world.Add(entity, Damageable{true});
        world.Add(entity, EnemyTag{isBigEnemy, false});
        world.Add(entity, ForceDestroy{false});
        // Crowd soldiers leave a body by their kind; every enemy hurts the zone it reaches and goes.
        if (!isBigEnemy)
            world.Add(entity, CrowdMember{type == EnemyType::Horseman ? CrowdMember::EnemyBodyType::Horseman
                                                                      : CrowdMember::EnemyBodyType::Footman,
                                          false});
        // A big enemy that gets through costs the zone 10, any other kind 1.
        world.Add(entity, EnemyZoneDamage{isBigEnemy ? 10 : 1, true, false, glm::vec3(0.0f)});
        AddEnemyBody(entity, world, type);
        AddLevelsOfDetail(entity, world);
    }

private:
    // The template carries its four level children, so a spawn is one copy of five entities.
    // They are hidden like the template until copied.
    void AddLevelsOfDetail(engine::Entity entity, engine::World& world) const {
        const EnemyLook look = EnemyLookFor(type);
        EntityLODHandler::CreateLodGroupOnEntity(EnemyLodSettings(type), world, entity, look.size);
        // The linked group also lists the entity itself, hence the first test. The children are
        // gathered before anything is changed, because adding a component can move entity storage
        // and spoil a walk over the live buffer.
        std::vector<engine::Entity> children;
        for (const engine::LinkedEntityGroup& member : world.GetBuffer<engine::LinkedEntityGroup>(entity))
            if (member.value != entity && world.Has<engine::LodMember>(member.value))
                children.push_back(member.value);
        for (engine::Entity child : children) {
            // Every level gets the same shade, so an enemy keeps its colour when the level of
            // detail switches.
            world.Get<engine::RenderMesh>(child).materialColor = look.shade;
            if (!world.Has<engine::Prefab>(child)) world.Add(child, engine::Prefab{});
        }
    }
};

// The factory captures the kind and its numbers by value, so it stays valid after the caller's
// look is gone.
TemplateRef EnemyTemplate(EnemyType type, const SpawnerLook& look) {
    return MakeTemplate(std::string("Enemy_") + engine::EnumToName(type),
                        [type, look](engine::SceneObject& root) {
                            EnemyCrowdAuthoring& authoring = root.AddComponent<EnemyCrowdAuthoring>();
                            authoring.moveSpeed = look.moveSpeed;
                            authoring.health = look.health;
                            authoring.isBigEnemy = IsBigEnemy(type);
                            authoring.type = type;
                        });
}

// Speeds per kind: the light ones rush out of the formation, the heavy ones walk.
SpawnerLook LookFor(EnemyType type) {
    // Each row is speed, start acceleration, health. A horseman, at 8 and 400, is twice as fast as
    // the default soldier and has four times the health. A kind with no case of its own silently
    // gets the default row, so a new kind needs one here if it should differ.
    switch (type) {
        case EnemyType::Kamikaze:
            return {9.0f, true, 60.0f};
        case EnemyType::Horseman:
            return {8.0f, true, 400.0f};
        case EnemyType::Flying:
            return {6.0f, false, 80.0f};
        case EnemyType::Medium:
            return {4.0f, false, 200.0f};
        case EnemyType::Shieldman:
            return {3.5f, false, 300.0f};
        case EnemyType::HalfBoss:
            return {2.5f, false, 2000.0f};
        case EnemyType::Boss:
            return {2.0f, false, 8000.0f};
        case EnemyType::Catapult:
            return {2.5f, false, 1500.0f};
        default:
            return {4.0f, false, 100.0f};
    }
}

// The group component is added before the description is loaded, so a failed load still leaves a
// group, only an empty one.
void BuildSpawnerGroup(engine::SceneObject& root, const std::string& templateName) {
    SpawnerGroup& group = root.AddComponent<SpawnerGroup>();
    const SpawnerGroupDescription* description = engine::Resources::Default().Load<SpawnerGroupDescription>(
        SpawnerGroupDescription::PathFor(templateName));
    if (!description) {
        engine::Log::Error("Spawner group " + templateName + ": no description, the group has no spawners");
        return;
    }
    // A kind listed twice would get two spawner objects, but the group has one slot per kind and
    // keeps the last.
    for (EnemyType type : description->spawners) {
        engine::SceneObject& child =
            engine::SceneObject::Create(std::string(engine::EnumToName(type)) + "Spawner", root);
        SpawnerLook look = LookFor(type);
        // Both branches end in an EnemySpawner, so the settings below the branch are written once
        // for plain and linked spawners alike.
        EnemySpawner* made = nullptr;
        if (IsBigEnemy(type)) {
            // Big kinds are linked pairs: the agent's object goes with its entity.
            HybridEnemySpawner& hybrid = child.AddComponent<HybridEnemySpawner>();
            hybrid.destroyLinkecMonoWhenEntityIs = true;
            hybrid.spawnTemplate = HybridEnemyTemplate(type, look.moveSpeed, static_cast<int>(look.health));
            made = &hybrid;
        } else {
            made = &child.AddComponent<EnemySpawner>();
            made->spawnTemplate = EnemyTemplate(type, look);
        }
        EnemySpawner& spawner = *made;
        spawner.enemyType = type;
        spawner.spawnDuration = description->spawnDuration;
        spawner.useStartAcceleration = look.startAcceleration;
        group.SlotFor(type) = &spawner;
    }
}

// Every world gets this same design: the registered factory passes nothing but the root.
void BuildLevelDesign(engine::SceneObject& root) {
    LevelDesign& design = root.AddComponent<LevelDesign>();
    engine::SceneObject& start = engine::SceneObject::Create("StartPosition", root);
    design.startPosition = &start;
    design.introCinematic =
        &engine::SceneObject::Create("IntroCinematic", root).AddComponent<IntroLevelCinematic>();
    design.endCinematic =
        &engine::SceneObject::Create("EndCinematic", root).AddComponent<EndLevelCinematic>();
    BuildMoneyPickUps(root);
    BuildLevelAllies(root, design);
}

// Begins the level on the scene's first frame, as the game starter does after loading the profile.
class StandaloneLevelStarter : public engine::Component {
protected:
    void OnFirstFrame() override {
        // Shared by all starters of the process, so only the first level begun counts as the first
        // session. It is used up only when a driver is found, and the driver's flag is set before
        // Begin so that the routine can read it.
        static bool firstSession = true;
        if (LevelController* level = engine::FindFirst<LevelController>()) {
            level->FirstSessionLevel = firstSession;
            firstSession = false;
            StartRoutine(level->Begin());
        }
    }
};

}  // namespace

// Uses the same numbers as the spawner groups. A big kind also gets the plain crowd template here,
// not the linked pair that a group's spawner makes.
TemplateRef EnemyTemplateFor(EnemyType type) {
    return EnemyTemplate(type, LookFor(type));
}

// Empty names and names already registered are skipped, so a second call changes nothing and two
// worlds that share a group register it once.
void RegisterLevelTemplates() {
    CorvaneTools::Core::AssetLoadingList* worlds =
        CorvaneTools::Core::LoadAssetLoadingList("Worlds/WorldList");
    if (!worlds) return;  // logged by the list
    for (WorldData* world : worlds->GetAssets<WorldData>()) {
        if (!world) continue;
        if (!world->worldLevelDesign.empty() && !SceneTemplates::Has(world->worldLevelDesign))
            SceneTemplates::Register(world->worldLevelDesign,
                                     [](engine::SceneObject& root) { BuildLevelDesign(root); });
        // A copy, because the factory captures it and runs after this loop has moved on.
        const std::string groupName = world->enemySpawnerGroup;
        if (!groupName.empty() && !SceneTemplates::Has(groupName))
            SceneTemplates::Register(
                groupName, [groupName](engine::SceneObject& root) { BuildSpawnerGroup(root, groupName); });
    }
}

LevelController& BuildLevelLoopObjects() {
    engine::SceneObject::Create("WorldEntityCleaner").AddComponent<WorldEntityCleaner>();

    engine::SceneObject& origin = engine::SceneObject::Create("EnemySpawnOrigin");
    // The crowd starts 120 units up the field from its target at the origin; allies start at 10,
    // between the two and close to the target.
    origin.SetPosition(glm::vec3(0.0f, 0.0f, 120.0f));
    origin.AddComponent<EnemySpawnOriginTag>();
    engine::SceneObject& target = engine::SceneObject::Create("EnemyTarget");
    target.SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
    target.AddComponent<EnemyTargetTag>();
    engine::SceneObject& allyOrigin = engine::SceneObject::Create("AllySpawnOrigin");
    allyOrigin.SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    allyOrigin.AddComponent<AllySpawnOriginTag>();

    engine::SceneObject& flow = engine::SceneObject::Create("GameFlow");
    flow.AddComponent<GameStartHandler>();
    WaveSequencePlayer& waves = flow.AddComponent<WaveSequencePlayer>();
    // The flying chest crosses the field from the hub's chest spawner.
    waves.spawnFlyingChest = [] {
        // The hub is looked up at each call, so without one the chest is simply not spawned.
        if (SceneEventHandler* hub = SceneEventHandler::Instance()) hub->SpawnFlyingChest();
    };
    flow.AddComponent<EnemyCrowdChecker>();
    // The effects come first because the chest and arrow spawners need the hub they return;
    // likewise the driver is made before the analytics that point to it.
    SceneEventHandler& hub = BuildBattleEffects();
    BuildFlyingChestSpawner(flow, hub);
    BuildArrowSpawner(flow, hub);
    BuildBattlefieldBodies();
    LevelController& level = flow.AddComponent<LevelController>();
    flow.AddComponent<BattleBonusGenerator>();
    AddLevelAnalytics(flow, level);
    // The world's enemy colour goes to the crowd material's tint.
    flow.AddComponent<LevelColorController>().coloredMaterials = {
        {EnemyCrowdArt().materialPtr, kEnemyTintProperty}};
    return level;
}

}  // namespace content

namespace content {

// Registers no world templates itself; those come from RegisterLevelTemplates. The interface is
// reused if its manager is still alive, while the other objects are made anew on each call. The
// starter looks for the driver on its first frame, when everything built here exists.
void BuildStandaloneLevelScene() {
    BuildLevelInterface();
    engine::SceneObject::Create("TouchInputHandler")
        .AddComponent<CorvaneTools::TouchInput::TouchInputHandler>(
            std::make_shared<CorvaneTools::TouchInput::TouchManagerSettings>(), true);
    engine::SceneObject& player = engine::SceneObject::Create("Player");
    player.AddComponent<GamePlayerHandler>();
    BuildLevelLoopObjects();
    engine::SceneObject::Create("LevelStarter").AddComponent<StandaloneLevelStarter>();
}

}  // namespace content
