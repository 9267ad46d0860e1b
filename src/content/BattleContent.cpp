/*
 * Builds the physical and visual stock of a battle: effect and dead-body templates for the scene
 * event hub, rings of pooled effects, projectile templates, and the collision bodies of ground,
 * zone, trees and enemies. The templates are function-local statics that outlive a scene, while
 * the hub, the rings and the field bodies are made anew by each build call. Templates and
 * projectile conversion draw on one shared set of meshes and materials, fetched again at each use
 * because a render reset replaces the mesh ids. Field bodies wait for the first frame of the
 * scene, and the tree bodies are derived from the props that the dressing has placed by then.
 */
#include "content/BattleContent.h"

#include <string>

#include "battle/damage/CollisionLayers.h"
#include "battle/ecs/EntityAuthorings.h"
#include "battle/environment/CutTree.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/hybrid/HybridLinks.h"
#include "battle/physics/ContactEventBuffers.h"
#include "battle/projectile/ProjectileAuthoring.h"
#include "battle/spawn/SpawnMaterials.h"
#include "battle/zone/ZoneSystems.h"
#include "content/BattlefieldDressing.h"
#include "content/CrowdArt.h"
#include "content/ProjectileTwins.h"
#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Components.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "foundation/pool/EffectPoolers.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "presentation/effects/DeadBodies.h"
#include "presentation/effects/HitEffects.h"
#include "presentation/effects/SceneDressing.h"

namespace content {
namespace {

constexpr float kPreZoneDepth = 6.0f;  // metres in front of the wall
// Must equal the height given to MakeTreeMesh in the dressing, or the hit boxes no longer fit the
// drawn trees.
constexpr float kTreeHeight = 6.0f;    // the dressing's tree at scale 1

using engine::SceneObject;

// The starting generation is a sentinel that forces the first registration, and a glowId of 0
// means the glow material has not been registered yet.
struct EffectArt {
    std::uint64_t generation = ~0ull;
    engine::MeshId ball, blast, disc, body, horse, shard, tracer;
    engine::MaterialPtr glow, matte;
    uint32_t glowId = 0;
};

// Placeholder meshes, made again when the render assets are reset.
const EffectArt& Art() {
    static EffectArt art;
    engine::RenderAssets& assets = engine::RenderAssets::Main();
    // Mesh ids belong to one generation of the render assets, so a changed generation means the
    // stored ids are stale and the whole set is added again.
    if (art.generation != assets.Generation()) {
        art.generation = assets.Generation();
        art.ball = assets.AddMesh(engine::MakeSphere(0.3f, 8, 6));
        art.blast = assets.AddMesh(engine::MakeSphere(1.0f, 10, 8));
        art.disc = assets.AddMesh(engine::MakeBox({2.0f, 2.0f, 0.05f}));  // flat across its forward axis
        art.body = assets.AddMesh(engine::MakeBox({0.5f, 0.3f, 1.6f}));
        art.horse = assets.AddMesh(engine::MakeBox({0.9f, 0.8f, 2.2f}));
        art.shard = assets.AddMesh(engine::MakeBox(glm::vec3(0.25f)));
        art.tracer = assets.AddMesh(engine::MakeBox({0.08f, 0.08f, 1.5f}));
    }
    // Materials are held by pointer and survive a mesh reset, so they are made once, apart from
    // the generation check.
    if (!art.glow) {
        art.glow = engine::MakeMaterial("Effects", engine::MaterialShader::Unlit);
        art.matte = engine::MakeMaterial("DeadBodies");
    }
    // Entities name their material by id. The lookup also catches a registry that no longer maps
    // this id to the glow material, in which case the material is added again under a new id.
    if (art.glowId == 0 || SpawnMaterials::Shared(art.glowId) != art.glow)
        art.glowId = SpawnMaterials::Add(art.glow);
    return art;
}

// A pooled effect: one mesh in one colour, at the given size.
TemplateRef EffectTemplate(const char* name, engine::MeshId EffectArt::*mesh, glm::vec4 colour, float size,
                           bool matte = false) {
    // The mesh is captured as a pointer to a member of EffectArt, not as an id, so the builder
    // reads whichever id is current when it runs.
    return MakeTemplate(name, [=](SceneObject& root) {
        const EffectArt& art = Art();
        root.SetLocalScale(glm::vec3(size));
        root.AddComponent<engine::MeshRenderer>(art.*mesh, matte ? art.matte : art.glow).color = colour;
    });
}

// A dead body in one of two kinds: a burning one that runs on for a while, or one thrown by an
// explosion. The offset reaches the exploded kind alone; the burning branch ignores it.
TemplateRef BodyTemplate(const char* name, engine::MeshId EffectArt::*mesh, bool burning, glm::vec3 offset) {
    return MakeTemplate(name, [=](SceneObject& root) {
        const EffectArt& art = Art();
        root.AddComponent<engine::MeshRenderer>(art.*mesh, art.matte);
        if (burning) {
            MoveContinuouslyForward& run = root.AddComponent<MoveContinuouslyForward>();
            run.speed = 2.5f;
            // The run starts switched off, and FiredEnemy is handed the component through
            // moveForward below.
            run.SetEnabled(false);
            FiredEnemy& fired = root.AddComponent<FiredEnemy>();
            fired.deathDelay = 3.0f;
            fired.moveForward = run;
            // Flames for as long as the body is out.
            SceneObject& flames = SceneObject::Create("Flames", root);
            flames.SetLocalPosition({0.0f, 0.3f, 0.0f});
            engine::ParticleSystem& fx = flames.AddComponent<engine::ParticleSystem>();
            fx.loop = true;
            fx.playOnEnable = true;
            // At 14 particles a second living at most 0.7 s, about 10 are alive at once, well
            // below the cap of 24.
            fx.rate = 14.0f;
            fx.lifetime = {0.4f, 0.7f};
            fx.speed = {1.0f, 2.0f};
            fx.size = {0.35f, 0.6f};
            fx.endSize = 0.3f;
            fx.radius = 0.3f;
            fx.coneAngle = 15.0f;
            fx.startColor = {1.0f, 0.75f, 0.2f, 0.9f};
            fx.endColor = {0.8f, 0.15f, 0.05f, 0.0f};
            fx.maxParticles = 24;
        } else
            root.AddComponent<ExplodedEnemy>().offset = offset;
    });
}

// A floating number over a big enemy's hit: yellow, fading to red as it rises.
TemplateRef DamageNumberTemplate() {
    // The nesting is root, Scaler, Canvas, Text. The scaler is a separate object so that the
    // number can be resized without touching the root's own transform.
    static const TemplateRef number = MakeTemplate("HitDamageNumber", [](SceneObject& root) {
        HitDamageNumber& n = root.AddComponent<HitDamageNumber>();
        SceneObject& scaler = SceneObject::Create("Scaler", root);
        SceneObject& canvasObject = SceneObject::Create("Canvas", scaler);
        canvasObject.AddComponent<engine::RectTransform>().SetSizeDelta({3.0f, 1.2f});
        engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
        canvas.sortingOrder = -5;
        SceneObject& label = SceneObject::Create("Text", canvasObject);
        engine::RectTransform& rect = label.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero size delta stretch the label over the whole 3 x
        // 1.2 canvas.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        engine::Text& text = label.AddComponent<engine::Text>();
        text.fontSize = 1.0f;  // metres: world-space canvases are sized in metres
        n.text = text;
        n.damageScaler = scaler;
        n.damageToScaleRemapper = {0.0f, 200.0f, 1.0f, 1.8f};
        n.totalLifeTime = 0.5f;
        n.upSpeed = 4.0f;
        n.gradient.colorKeys = {{{1.0f, 0.95f, 0.3f}, 0.0f}, {{1.0f, 0.3f, 0.1f}, 1.0f}};
        // Opaque up to key time 0.6, then fading to nothing at 1, so the number stays readable for
        // the first part of its rise.
        n.gradient.alphaKeys = {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}};
        // Pops from 0.4 up to 1.2 by key time 0.2, then settles at 0.9.
        n.scaleCurve.keys = {{0.0f, 0.4f, 0.0f, 0.0f}, {0.2f, 1.2f, 0.0f, 0.0f}, {1.0f, 0.9f, 0.0f, 0.0f}};
    });
    return number;
}

// Makes one ring of pooled copies on a host object of its own. The pooler type must offer
// kFullTypeName, template_ and poolSize. Each call adds another host to the scene, so call it once
// per pooler type and build.
template <class Pooler>
void AddRing(const TemplateRef& effect, int size) {
    SceneObject& host = SceneObject::Create(Pooler::kFullTypeName);
    host.SetActive(false);  // the ring is made from the fields when the host first activates
    Pooler& pooler = host.AddComponent<Pooler>();
    pooler.template_ = effect;
    pooler.poolSize = size;
    host.SetActive(true);
}

// The ground and the protected zone are entities of the world, made when the scene starts (the
// world is emptied before every reload).
class BattlefieldBodies : public engine::Component {
protected:
    // Needs the dressing to be in the scene already, since the tree bodies are read from its
    // props.
    void OnFirstFrame() override {
        engine::World& world = engine::World::Default();
        engine::PhysicsCollider ground;
        ground.shape = engine::ColliderShape::Box;
        // One metre thick and centred at -0.5, so the top face lies at height 0. It covers x from
        // -130 to 130 and z from -60 to 240.
        ground.boxSize = {260.0f, 1.0f, 300.0f};
        // The first mask is the layer the body is on, the second the layers it meets. Projectiles
        // list Environment in return, so the pair agrees from both sides; enemies are not listed
        // here and do not meet the ground.
        ground.filter = {CollisionLayers::Environment, CollisionLayers::Projectile | CollisionLayers::Ray, 0};
        world.CreateEntity(engine::Position{{0.0f, -0.5f, 90.0f}}, ground,
                           EnvironmentTag{EnvironmentObstacle::Ground});
        engine::PhysicsCollider zone;
        zone.shape = engine::ColliderShape::Box;
        zone.boxSize = {80.0f, 6.0f, 2.0f};
        // Enemies alone are listed, so shots pass through the zone. As a trigger it reports
        // soldiers without stopping them physically.
        zone.filter = {CollisionLayers::Zone, CollisionLayers::Enemy, 0};
        zone.isTrigger = true;
        world.CreateEntity(engine::Position{{0.0f, 1.0f, kProtectedZoneZ}}, zone, ProtectedZone{0});
        // Big enemies stop here and strike the wall from where they stand.
        engine::PhysicsCollider preZone = zone;
        preZone.boxSize = {80.0f, 6.0f, 2.0f};
        world.CreateEntity(engine::Position{{0.0f, 1.0f, kProtectedZoneZ + kPreZoneDepth}}, preZone,
                           ProtectedPreZone{});
        AddTreeBodies(world);
    }

    // Every tree of the dressing becomes a knockable entity: a trigger box over the whole tree
    // (centred on its foot, so twice its height, half of it underground), removed with its prop.
    static void AddTreeBodies(engine::World& world) {
        // The link to the dressing is by name: the root must be called Battlefield and its direct
        // children Tree. Renaming either there leaves the trees without bodies, and no error is
        // raised, because a scene without that root is accepted.
        SceneObject* field = engine::FindByName("Battlefield");
        if (!field) return;
        for (SceneObject* prop : field->Children()) {
            if (prop->Name() != "Tree") continue;
            // The dressing scales its trees evenly, so the height factor serves for the width too.
            // A tree at scale 0.7 gets a box 1.68 m wide and 8.4 m high, of which 4.2 m stand
            // above the ground.
            const float scale = prop->LocalScale().y;
            engine::PhysicsCollider body;
            body.shape = engine::ColliderShape::Box;
            body.boxSize = glm::vec3(2.4f * scale, 2.0f * kTreeHeight * scale, 2.4f * scale);
            body.filter = {CollisionLayers::Environment, CollisionLayers::Projectile | CollisionLayers::Ray, 0};
            body.isTrigger = true;
            const engine::Entity tree = world.CreateEntity(
                engine::Position{prop->Position()}, engine::Rotation{prop->Rotation()}, body, Tree{0},
                PhysicBend{}, ForceDestroy{false});
            // Trigger contacts are delivered through this buffer, so the tree needs one to learn
            // that it was hit.
            world.AddBuffer<TriggerEventBufferElement>(tree);
            // Ties the entity to its scene prop, which is the object the player sees.
            world.Add(tree, MonoSyncTransform{prop, true, false, {}});
        }
    }
};

// A projectile's collider and look; the hit settings are the authoring's.
class ProjectileBodyAuthoring : public engine::Component, public IConvertToEntity {
public:
    // Sizes the collider and nothing else; the drawn mesh keeps the size it was made with.
    float radius = 0.3f;
    bool dynamic = false;
    // Kept as a member pointer for the same reason as in the effect templates: the id is looked up
    // at conversion.
    engine::MeshId EffectArt::*mesh = &EffectArt::ball;
    glm::vec4 colour{1.0f, 0.8f, 0.3f, 1.0f};
    // Turns the template's settings into entity components: collider, render mesh, transform
    // matrix and the moving body. The collider's shape is left at its default.
    void Convert(engine::Entity e, engine::World& w) override {
        engine::PhysicsCollider collider;
        collider.radius = radius;
        collider.filter = {CollisionLayers::Projectile, CollisionLayers::Enemy | CollisionLayers::Environment,
                           0};
        // Shots are solid bodies, not triggers, so their hits arrive as collision events and must
        // be asked for here. The receiver and the buffer added in AddProjectileBody are the other
        // half of this.
        collider.raiseCollisionEvents = true;
        w.Add(e, collider);
        const EffectArt& art = Art();
        w.Add(e, engine::RenderMesh{(art.*mesh).id, art.glowId, colour});
        w.Add(e, engine::LocalToWorld{});
        AddProjectileBody(e, w, dynamic);
    }
    static void AddProjectileBody(engine::Entity e, engine::World& w, bool dynamic);
};

void ProjectileBodyAuthoring::AddProjectileBody(engine::Entity e, engine::World& w, bool dynamic) {
    // Kinematic shots are moved by their speed (and swept by the physics step); grenades fall.
    w.Add(e, engine::PhysicsVelocity{});
    // The mass is what separates the two kinds: with it the body is simulated and falls, without
    // it the body just follows its velocity.
    if (dynamic) w.Add(e, engine::PhysicsMass{1.0f});
    w.Add(e, CollisionEventsReceiverProperties{true});
    w.AddBuffer<CollisionEventBufferElement>(e);
}

}  // namespace

// Gives an enemy entity its hit body, scaled by the look of its type. At size 1 the capsule has a
// radius of 0.45 and a boxSize of 1.8 on each axis; at size 2 both double.
void AddEnemyBody(engine::Entity entity, engine::World& world, EnemyType type) {
    const EnemyLook look = EnemyLookFor(type);
    engine::PhysicsCollider body;
    body.shape = engine::ColliderShape::Capsule;
    body.radius = 0.45f * look.size;
    body.boxSize = glm::vec3(1.8f * look.size);
    // The zone and the projectiles list the Enemy layer in their own filters. Dropping one of
    // these layers here would break the matching pair.
    body.filter = {
        CollisionLayers::Enemy,
        CollisionLayers::Projectile | CollisionLayers::Zone | CollisionLayers::Ray | CollisionLayers::Ally,
        0};
    body.isTrigger = true;  // soldiers push nothing: they are hit, and they reach the zone
    world.Add(entity, body);
    // A moving body (kinematic: the movement systems move it), so the static zone sees it pass.
    world.Add(entity, engine::PhysicsVelocity{});
    // Receives the trigger contacts; without it the enemy has nowhere to collect them.
    world.AddBuffer<TriggerEventBufferElement>(entity);
}

// Fills the hub while its host is inactive, then switches the host on, so the hub never wakes with
// empty template slots. The returned reference points to a component of the scene being built and
// must not be kept past that scene.
SceneEventHandler& BuildBattleEffects() {
    SceneObject& host = SceneObject::Create("SceneEventHandler");
    host.SetActive(false);
    SceneEventHandler& hub = host.AddComponent<SceneEventHandler>();
    const glm::vec4 fire{1.0f, 0.55f, 0.1f, 1.0f};
    // Static, so that the same template objects serve every later build of the scene; pools that
    // key on a template then find the one they know.
    static const TemplateRef bigGround = EffectTemplate("BigGroundHitFx", &EffectArt::blast, fire, 2.0f);
    static const TemplateRef bigEnemy =
        EffectTemplate("BigEnemyHitFx", &EffectArt::blast, {1, 0.9f, 0.5f, 1}, 1.0f);
    static const TemplateRef nuke = EffectTemplate("NukeHitFx", &EffectArt::blast, {1, 1, 0.7f, 1}, 5.0f);
    static const TemplateRef mountain =
        EffectTemplate("MountainFx", &EffectArt::blast, {0.6f, 0.5f, 0.4f, 1}, 3.0f);
    static const TemplateRef tree = EffectTemplate("TreeFx", &EffectArt::shard, {0.3f, 0.6f, 0.2f, 1}, 1.0f);
    static const TemplateRef groundFire = EffectTemplate("GroundFireFX", &EffectArt::disc, fire, 2.0f);
    static const TemplateRef exploded = BodyTemplate("ExplodedEnemy", &EffectArt::body, false, {});
    static const TemplateRef burning = BodyTemplate("FiredEnemy", &EffectArt::body, true, {});
    static const TemplateRef horse =
        BodyTemplate("HorseDeadBody", &EffectArt::horse, false, {0.0f, 0.0f, 0.5f});
    hub.bigGroundHitFx = bigGround;
    hub.bigEnemyHitFx = bigEnemy;
    hub.nukeHitFx = nuke;
    hub.mountaintFx = mountain;
    hub.treeFx = tree;
    hub.groundFireFX = groundFire;
    hub.explodedEnemiesTemplate = {exploded};
    hub.firedEnemyTemplate = burning;
    hub.horseEnemyTemplate = horse;
    // Uses the dressing's own tree mesh and material, so a felled tree looks like the standing one
    // it replaces.
    static const TemplateRef cutTree = MakeTemplate("CutTree", [](SceneObject& root) {
        root.AddComponent<engine::MeshRenderer>(TreeMesh(), DressingMaterial());
        root.AddComponent<CutTree>();
    });
    hub.cutTreeTemplates = {cutTree};
    // Runs before activation, like the assignments above, so whatever it sets on the hub is in
    // place when the hub wakes.
    BuildAirStrike(hub);
    host.SetActive(true);

    static const TemplateRef hit = EffectTemplate("EnemyHit", &EffectArt::shard, {0.9f, 0.1f, 0.1f, 1}, 1.0f);
    // The trailing true picks the matte material; the other effect templates here are drawn with
    // the unlit glow.
    static const TemplateRef mark =
        EffectTemplate("GroundImpact", &EffectArt::disc, {0.1f, 0.1f, 0.1f, 1}, 1.0f, true);
    static const TemplateRef slow =
        EffectTemplate("EnemySlowEffect", &EffectArt::shard, {0.3f, 0.6f, 1, 1}, 0.5f);
    static const TemplateRef spark =
        EffectTemplate("SmallShieldImpact", &EffectArt::shard, {1, 1, 0.6f, 1}, 0.4f);
    AddRing<EnemyHitPooler>(hit, 64);
    AddRing<GroundImpactPooler>(mark, 32);
    AddRing<EnemySlowEffectPooler>(slow, 32);
    AddRing<SmallShieldImpactPooler>(spark, 16);
    AddRing<HitDamageNumberPooler>(DamageNumberTemplate(), 24);
    // What ragdolls and money land on.
    SceneObject& ground = SceneObject::Create("PhysicsGround");
    // Same centre and size as the ground entity, so both surfaces lie at height 0. The entity
    // serves the projectiles and rays of the world, this body the scene objects; change the two
    // together.
    ground.SetPosition({0.0f, -0.5f, 90.0f});
    engine::SceneBody& floor = ground.AddComponent<engine::SceneBody>();
    floor.size = {260.0f, 1.0f, 300.0f};
    floor.mass = 0.0f;
    return hub;
}

// Creates just the carrier object. The entities follow at its first frame, so they are not there
// yet when this returns.
void BuildBattlefieldBodies() {
    SceneObject::Create("BattlefieldBodies").AddComponent<BattlefieldBodies>();
}

// Flies without gravity: the body authoring keeps its defaults, so no mass is added and the ball
// goes where its velocity takes it.
TemplateRef ShellTemplate() {
    static const TemplateRef shell = MakeTemplate("Shell", [](SceneObject& root) {
        ProjectileAuthoring& a = root.AddComponent<ProjectileAuthoring>();
        a.lifetime = 3.0f;
        a.triggerAnyEnemy = true;  // bursts on the first soldier it meets
        a.createSplash = true;
        a.splashRadius = 3.0f;
        a.explodeOnGroundImpact = true;
        a.destroyOnGroundCollision = true;
        a.fxSize = 1.5f;
        a.updateHybridObjectPerFrame = true;  // an arrow twin turns along its flight
        root.AddComponent<ProjectileBodyAuthoring>();
    });
    return shell;
}

// Lives twice as long as the shell, 6 s against 3 s, since it is thrown in an arc and has to come
// down before its time is up.
TemplateRef GrenadeTemplate() {
    static const TemplateRef grenade = MakeTemplate("Grenade", [](SceneObject& root) {
        ProjectileAuthoring& a = root.AddComponent<ProjectileAuthoring>();
        a.type = ProjectileType::Grenade;
        a.lifetime = 6.0f;
        a.triggerAnyEnemy = true;
        a.createSplash = true;
        a.splashRadius = 4.0f;
        a.createSplashAtGroundImpact = true;
        a.destroyOnGroundCollision = true;
        a.fxSize = 2.0f;
        a.updateHybridObjectPerFrame = true;  // a grenade twin turns along its flight
        ProjectileBodyAuthoring& body = root.AddComponent<ProjectileBodyAuthoring>();
        // Adds the mass at conversion, which makes the grenade fall.
        body.dynamic = true;
        body.colour = {0.4f, 0.9f, 0.3f, 1.0f};
    });
    return grenade;
}

// Has no splash settings, so it harms by direct contact, and its ground explosion is switched off
// explicitly. It carries the ally projectile tag, which the other templates here do not.
TemplateRef ArrowTemplate() {
    static const TemplateRef arrow = MakeTemplate("Arrow", [](SceneObject& root) {
        ProjectileAuthoring& a = root.AddComponent<ProjectileAuthoring>();
        a.type = ProjectileType::Arrow;
        a.lifetime = 6.0f;
        a.triggerAnyEnemy = true;  // stuck in the first soldier it meets
        a.explodeOnGroundImpact = false;
        a.destroyOnGroundCollision = true;
        a.fxSize = 0.3f;
        root.AddComponent<AllyProjectileTagAuthoring>();
        ProjectileBodyAuthoring& body = root.AddComponent<ProjectileBodyAuthoring>();
        body.radius = 0.15f;
        body.dynamic = true;
        // The long thin box stands in for the shaft; with the smaller radius the collider stays
        // close to it.
        body.mesh = &EffectArt::tracer;
        body.colour = {0.45f, 0.3f, 0.15f, 1.0f};
    });
    return arrow;
}

// Built like the grenade but heavier in effect: a splash radius of 5 against 4 and a collider of
// 0.45 against the default 0.3. The type is left at the authoring's default.
TemplateRef TowerBallTemplate() {
    static const TemplateRef ball = MakeTemplate("TowerBall", [](SceneObject& root) {
        ProjectileAuthoring& a = root.AddComponent<ProjectileAuthoring>();
        a.lifetime = 6.0f;
        a.triggerAnyEnemy = true;
        a.createSplash = true;
        a.splashRadius = 5.0f;
        a.createSplashAtGroundImpact = true;
        a.destroyOnGroundCollision = true;
        a.fxSize = 2.5f;
        ProjectileBodyAuthoring& body = root.AddComponent<ProjectileBodyAuthoring>();
        body.radius = 0.45f;
        body.dynamic = true;
        body.colour = {0.15f, 0.15f, 0.15f, 1.0f};
    });
    return ball;
}

// The splash data sits on RaycastProjectile and not on ProjectileAuthoring as in the other
// templates, because the ray decides the hit and this object mainly shows the shot. It lives for 1
// s at most.
TemplateRef TracerTemplate() {
    static const TemplateRef tracer = MakeTemplate("Tracer", [](SceneObject& root) {
        ProjectileAuthoring& a = root.AddComponent<ProjectileAuthoring>();
        a.type = ProjectileType::Bullet;
        a.lifetime = 1.0f;
        a.explodeOnGroundImpact = false;
        a.destroyOnGroundCollision = true;
        RaycastProjectile& r = root.AddComponent<RaycastProjectile>();
        r.type = ProjectileType::Bullet;
        r.createSplashDamage = true;
        r.splashRadius = 1.5f;
        // Not dynamic, so the tracer flies straight instead of dropping away from the ray it
        // illustrates.
        ProjectileBodyAuthoring& body = root.AddComponent<ProjectileBodyAuthoring>();
        body.radius = 0.1f;
        body.mesh = &EffectArt::tracer;
        body.colour = {1.0f, 1.0f, 0.6f, 1.0f};
    });
    return tracer;
}

}  // namespace content
