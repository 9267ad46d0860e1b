/*
 * Builds the big marching enemies and the flying chest from simple meshes, as templates that
 * create their objects when they are run. A wave template carries the entity's data and collider
 * and points to an agent template, which holds the visible model and its effects; a big agent also
 * holds a ragdoll template for its corpse. KindOf gives the size that collider, model and corpse
 * share, so they stay in step. Meshes and materials come from one cache, Art(). Clip tracks reach
 * the model by joint name, so the names in BuildBigFigure and BigEnemyAnimator must match.
 */
#include "content/BigEnemies.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "battle/agents/FlyingChest.h"
#include "battle/agents/SingleAgent.h"
#include "battle/damage/CollisionLayers.h"
#include "battle/ecs/EntityAuthorings.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/hybrid/HybridAuthoring.h"
#include "battle/hybrid/HybridSpawners.h"
#include "battle/physics/ContactEventBuffers.h"
#include "content/BattleContent.h"
#include "content/CrowdArt.h"
#include "engine/anim/AnimatorComponent.h"
#include "engine/ecs/Components.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "presentation/effects/HitEffects.h"
#include "presentation/widgets/GaugeUI.h"

namespace content {
namespace {

using engine::SceneObject;

// One box mesh per part, made again when the render assets are reset.
struct AgentArt {
    // Starts at the largest value, so that the first call to Art() sees a mismatch and adds the
    // meshes.
    std::uint64_t generation = ~0ull;
    engine::MeshId torso, head, limb, chest, lid, coin, dynamite, burst;
    engine::MaterialPtr lit, glow;
};

// Adds the meshes again whenever the generation differs from the one seen last. The ids may change
// then, so ask again after a reset instead of keeping them. The materials are held by shared
// pointer and do not follow the generation: they are made once.
const AgentArt& Art() {
    static AgentArt art;
    engine::RenderAssets& assets = engine::RenderAssets::Main();
    if (art.generation != assets.Generation()) {
        art.generation = assets.Generation();
        art.torso = assets.AddMesh(engine::MakeBox({1.4f, 1.6f, 0.8f}));
        art.head = assets.AddMesh(engine::MakeBox(glm::vec3(0.7f)));
        art.limb = assets.AddMesh(engine::MakeBox({0.45f, 1.4f, 0.45f}));
        art.chest = assets.AddMesh(engine::MakeBox({3.0f, 1.6f, 2.0f}));
        art.lid = assets.AddMesh(engine::MakeBox({3.1f, 0.6f, 2.1f}));
        art.coin = assets.AddMesh(engine::MakeBox({0.5f, 0.5f, 0.1f}));
        art.dynamite = assets.AddMesh(engine::MakeBox({0.9f, 0.5f, 0.5f}));
        art.burst = assets.AddMesh(engine::MakeSphere(2.5f, 10, 8));
    }
    if (!art.lit) {
        art.lit = engine::MakeMaterial("BigEnemies");
        art.glow = engine::MakeMaterial("BigEnemyEffects", engine::MaterialShader::Unlit);
    }
    return art;
}

// The colour goes on the renderer and not on the material, so parts of different colours can share
// one material.
SceneObject& Part(SceneObject& parent, const char* name, engine::MeshId mesh, glm::vec3 at, glm::vec4 colour,
                  const engine::MaterialPtr& material) {
    SceneObject& part = SceneObject::Create(name, parent);
    part.SetLocalPosition(at);
    part.AddComponent<engine::MeshRenderer>(mesh, material).color = colour;
    return part;
}

// A joint: an empty pivot with the limb hanging below it.
SceneObject& Limb(SceneObject& parent, const char* name, glm::vec3 pivot, glm::vec4 colour) {
    SceneObject& joint = SceneObject::Create(name, parent);
    joint.SetLocalPosition(pivot);
    // The limb box is 1.4 tall, so lowering its centre by 0.7 puts its top at the pivot. Turning
    // the joint then swings the limb from the shoulder or hip instead of spinning it about its
    // middle.
    Part(joint, "Mesh", Art().limb, {0.0f, -0.7f, 0.0f}, colour, Art().lit);
    return joint;
}

// Flat keys: each pose eases into the next.
engine::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    engine::AnimationCurve curve;
    for (const auto& [t, v] : keys) curve.keys.push_back({t, v, 0.0f, 0.0f});
    return curve;
}

// Gives the state and its clip the same name, the one the transitions refer to. Key and event
// times are on the same scale as length, so they should lie between 0 and length.
engine::AnimatorState State(const char* name, float length, bool loop, std::vector<engine::ClipTrack> tracks,
                            std::vector<engine::ClipEvent> events = {}) {
    engine::AnimatorState state;
    state.name = name;
    state.clip.name = name;
    state.clip.length = length;
    state.clip.loop = loop;
    state.clip.tracks = std::move(tracks);
    state.clip.events = std::move(events);
    return state;
}

// Binds "<Joint>.pitch" (degrees about x) and "Body.lift" to the model's parts.
void BindModel(engine::Animator& animator, SceneObject& body) {
    // Each direct child gets a pitch setter, torso and head included, though the clips here drive
    // just the limbs. The children are read at this moment, so the joints must exist before the
    // call; a part added to Body later gets no setter.
    for (SceneObject* joint : body.Children()) {
        // The setters stay in the animator after this function returns, so they hold a Ref and
        // look the object up on each use. When the lookup answers null the setter does nothing.
        const engine::Ref<SceneObject> ref(joint);
        animator.Bind(joint->Name() + ".pitch", [ref](float degrees) {
            if (SceneObject* o = ref.Get()) o->SetLocalRotation(glm::quat(glm::vec3(glm::radians(degrees), 0, 0)));
        });
    }
    const engine::Ref<SceneObject> bodyRef(&body);
    animator.Bind("Body.pitch", [bodyRef](float degrees) {
        if (SceneObject* o = bodyRef.Get()) o->SetLocalRotation(glm::quat(glm::vec3(glm::radians(degrees), 0, 0)));
    });
    // Replaces the whole local position, which works because Body sits at Model's origin. The
    // value is in model units: the dead clip's -1.2 becomes -2.34 metres on a Boss of size 1.95.
    animator.Bind("Body.lift", [bodyRef](float y) {
        if (SceneObject* o = bodyRef.Get()) o->SetLocalPosition({0.0f, y, 0.0f});
    });
}

// A red bar over a dark back, in a world-space canvas above the head.
Tinkerkit::UI::GaugeUI& BuildGauge(SceneObject& agent, float height, SceneObject*& canvasOut) {
    // The canvas hangs from the agent and not from the scaled Model, so the bar is equally wide on
    // each kind and the caller has to scale the height itself.
    SceneObject& canvasObject = SceneObject::Create("HealthCanvas", agent);
    canvasObject.SetLocalPosition({0.0f, height, 0.0f});
    // Canvas units are metres here: the layout already applies the object's scale.
    canvasObject.AddComponent<engine::RectTransform>().SetSizeDelta({3.0f, 0.4f});
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas.sortingOrder = -10;  // under every menu
    // Anchors the rect to its parent's edges and pulls each side in by inset. On the 3.0 by 0.4
    // canvas an inset of 0.05 leaves 2.9 by 0.3, so the back shows around the bar as a thin frame.
    auto stretch = [](SceneObject& o, float inset) {
        engine::RectTransform& rect = o.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
    };
    SceneObject& back = SceneObject::Create("Back", canvasObject);
    stretch(back, 0.0f);
    back.AddComponent<engine::Image>().color = {0.1f, 0.05f, 0.05f, 0.85f};
    SceneObject& fill = SceneObject::Create("Fill", canvasObject);
    stretch(fill, 0.05f);
    engine::Image& bar = fill.AddComponent<engine::Image>();
    bar.color = {0.9f, 0.15f, 0.1f, 1.0f};
    // A filled image is drawn in part along its fill direction, so the bar can shorten without its
    // rect changing.
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    Tinkerkit::UI::GaugeUI& gauge = canvasObject.AddComponent<Tinkerkit::UI::GaugeUI>();
    gauge.fillBar = bar;
    // Handed out beside the gauge because the agent keeps a link to both.
    canvasOut = &canvasObject;
    return gauge;
}

// What the agent, its ragdoll and its entity have in common. The size multiplies the model's
// measurements, and damagePerHit also becomes the entity's zone damage.
struct BigKind {
    float size;
    glm::vec4 skin;
    int damagePerHit;
    bool dynamite;
};

// Starts from the crowd look's size, so a change in EnemyLookFor also resizes these models, their
// colliders and the height of their gauges. The Boss is enlarged once more: 1.5 * 1.3 = 1.95,
// against 1.1 for the Catapult and 1.0 for the HalfBoss. A type without its own case keeps its
// look's size but takes the HalfBoss colour and damage.
BigKind KindOf(EnemyType type) {
    const float size = EnemyLookFor(type).size;
    switch (type) {
        case EnemyType::Boss:
            return {size * 1.3f, {0.45f, 0.2f, 0.5f, 1.0f}, 60, false};
        case EnemyType::Catapult:
            return {size, {0.55f, 0.4f, 0.25f, 1.0f}, 30, true};
        default:
            return {size, {0.6f, 0.25f, 0.2f, 1.0f}, 20, false};
    }
}

// The entity's body: hit by shots and rays, stopped at the pre-zone, hurting the zone.
class BigEnemyBodyAuthoring : public engine::Component, public IConvertToEntity {
public:
    // Set this before Convert runs, as it selects both the body and its size. Left alone, the
    // entity gets the body of a HalfBoss.
    EnemyType type = EnemyType::HalfBoss;
    void Convert(engine::Entity entity, engine::World& world) override {
        // Has to come first: the collider fetched and resized below is the one this call puts on
        // the entity.
        AddEnemyBody(entity, world, type);
        // Around the model's legs and torso (the capsule is centred on the feet).
        engine::PhysicsCollider& body = world.Get<engine::PhysicsCollider>(entity);
        const float size = KindOf(type).size;
        // Radius and box are both written, so the size holds for either shape. A Boss gets a
        // radius of 1.95 and a box 5.07 on each side.
        body.radius = 1.0f * size;
        body.boxSize = glm::vec3(2.6f * size);
    }
};

// The chest's body, built here in full instead of through AddEnemyBody. It is a trigger on the
// enemy layer, and its mask names projectiles and rays alone, so it can be shot but has no
// business with other layers.
class ChestBodyAuthoring : public engine::Component, public IConvertToEntity {
public:
    void Convert(engine::Entity entity, engine::World& world) override {
        engine::PhysicsCollider body;
        body.shape = engine::ColliderShape::Box;
        // Width and depth are those of the chest's box mesh. The height is close to that of box
        // and lid together, which reach from -0.8 to 1.35.
        body.boxSize = {3.0f, 2.2f, 2.0f};
        body.filter = {CollisionLayers::Enemy, CollisionLayers::Projectile | CollisionLayers::Ray, 0};
        body.isTrigger = true;
        world.Add(entity, body);
        world.Add(entity, engine::PhysicsVelocity{});
        world.AddBuffer<TriggerEventBufferElement>(entity);
    }
};

}  // namespace

// Built on the first call and shared from then on as a const object, so a change to a clip here
// shows on each model that uses this controller.
std::shared_ptr<const engine::AnimatorController> BigEnemyAnimator() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->parameters = {{"attack", engine::AnimatorParameterType::Trigger},
                         {"dead", engine::AnimatorParameterType::Trigger}};
        // Each leg swings against the other leg and against the arm on its own side. The poses at
        // 0 and 1 are equal, so the loop closes without a jump.
        c->states.push_back(State("walk", 1.0f, true,
                                  {{"LegL.pitch", Keys({{0, 25}, {0.5f, -25}, {1, 25}})},
                                   {"LegR.pitch", Keys({{0, -25}, {0.5f, 25}, {1, -25}})},
                                   {"ArmL.pitch", Keys({{0, -20}, {0.5f, 20}, {1, -20}})},
                                   {"ArmR.pitch", Keys({{0, 20}, {0.5f, -20}, {1, 20}})}}));
        // There is no Body track here: the attack clip brings Body.pitch back to 0 at its end, so
        // the figure enters idle upright.
        c->states.push_back(State("idle", 1.0f, true,
                                  {{"LegL.pitch", Keys({{0, 0}})},
                                   {"LegR.pitch", Keys({{0, 0}})},
                                   {"ArmL.pitch", Keys({{0, -5}, {0.5f, 5}, {1, -5}})},
                                   {"ArmR.pitch", Keys({{0, -5}, {0.5f, 5}, {1, -5}})}}));
        // Both arms up, then down on the wall: the blow lands at the bottom of the swing.
        c->states.push_back(State("attack", 0.8f, false,
                                  {{"LegL.pitch", Keys({{0, 0}})},
                                   {"LegR.pitch", Keys({{0, 0}})},
                                   {"ArmL.pitch", Keys({{0, 0}, {0.35f, -160}, {0.5f, -40}, {0.8f, 0}})},
                                   {"ArmR.pitch", Keys({{0, 0}, {0.35f, -160}, {0.5f, -40}, {0.8f, 0}})},
                                   {"Body.pitch", Keys({{0, 0}, {0.35f, -10}, {0.5f, 15}, {0.8f, 0}})}},
                                  {{0.5f, "Attack"}}));
        // Body turns about its origin, which lies at the feet, so a quarter turn lays the whole
        // figure down while the lift sinks it.
        c->states.push_back(State("dead", 1.0f, false,
                                  {{"Body.pitch", Keys({{0, 0}, {1.0f, -90}})},
                                   {"Body.lift", Keys({{0, 0}, {1.0f, -1.2f}})},
                                   {"ArmL.pitch", Keys({{0, 0}, {1.0f, -150}})},
                                   {"ArmR.pitch", Keys({{0, 0}, {1.0f, -150}})}}));
        // The attack needs no trigger to end; it goes to idle once its clip has played through. No
        // transition leads back to walk, so after its first blow the figure waits in idle for the
        // next one.
        c->transitions = {{"", "dead", {{"dead", engine::ConditionMode::If}}},
                          {"walk", "attack", {{"attack", engine::ConditionMode::If}}},
                          {"idle", "attack", {{"attack", engine::ConditionMode::If}}},
                          {"attack", "idle", {}, true, 1.0f}};
        c->defaultState = "walk";
        return c;
    }();
    return controller;
}

// Heights are in unscaled units: legs from 0.1 to 1.5, torso from 1.5 to 3.1, top of the head at
// 3.85. Model carries the size and Body the clips' pitch and lift, so the animation does not
// overwrite the scale.
SceneObject& BuildBigFigure(SceneObject& root, float size, glm::vec4 skin, glm::vec4 metal,
                           std::shared_ptr<const engine::AnimatorController> controller) {
    const AgentArt& art = Art();
    SceneObject& model = SceneObject::Create("Model", root);
    model.SetLocalScale(glm::vec3(size));
    SceneObject& body = SceneObject::Create("Body", model);
    Part(body, "Torso", art.torso, {0.0f, 2.3f, 0.0f}, skin, art.lit);
    Part(body, "Head", art.head, {0.0f, 3.5f, 0.0f}, metal, art.lit);
    Limb(body, "ArmL", {-0.95f, 3.0f, 0.0f}, skin);
    Limb(body, "ArmR", {0.95f, 3.0f, 0.0f}, skin);
    Limb(body, "LegL", {-0.4f, 1.5f, 0.0f}, metal);
    Limb(body, "LegR", {0.4f, 1.5f, 0.0f}, metal);
    auto& animator = model.AddComponent<engine::AnimatorComponent>(std::move(controller));
    BindModel(animator.Get(), body);
    return model;
}

// What a big enemy leaves when it dies: the figure as one tumbling body, in its colours. The body
// is centred on the figure's middle; the root stands where the living model's feet were.
TemplateRef RagdollTemplate(const BigKind& kind) {
    // kind is copied into the lambda because the template may run long after the caller's variable
    // is gone.
    return MakeTemplate("BigEnemyRagdoll", [kind](SceneObject& root) {
        const AgentArt& art = Art();
        SceneObject& middle = SceneObject::Create("Body", root);
        middle.SetLocalPosition({0.0f, 2.05f * kind.size, 0.0f});
        SceneObject& figure = SceneObject::Create("Figure", middle);
        figure.SetLocalScale(glm::vec3(kind.size));
        // Cancels the rise of the body above, so the parts stand where the living model had them
        // while the corpse tumbles about its middle. For a Boss both offsets are about 4.0 metres.
        figure.SetLocalPosition({0.0f, -2.05f * kind.size, 0.0f});
        // Keep this equal to the metal passed to BuildBigFigure for the living agent, or head and
        // legs change colour at death.
        const glm::vec4 metal{0.35f, 0.35f, 0.4f, 1.0f};
        auto& torso =
            Part(figure, "Torso", art.torso, {0.0f, 2.3f, 0.0f}, kind.skin, art.lit).GetComponent<engine::MeshRenderer>();
        Part(figure, "Head", art.head, {0.0f, 3.5f, 0.0f}, metal, art.lit);
        // Nothing swings here, so the limbs are placed by their centres instead of by pivots: 3.0
        // - 0.7 = 2.3 for the arms and 1.5 - 0.7 = 0.8 for the legs.
        for (float x : {-0.95f, 0.95f}) Part(figure, "Arm", art.limb, {x, 2.3f, 0.0f}, kind.skin, art.lit);
        for (float x : {-0.4f, 0.4f}) Part(figure, "Leg", art.limb, {x, 0.8f, 0.0f}, metal, art.lit);
        engine::SceneBody& body = middle.AddComponent<engine::SceneBody>();
        body.shape = engine::SceneShape::Box;
        body.size = glm::vec3(2.2f, 4.0f, 0.9f);  // scaled by nothing: the body's host is unscaled
        // A Boss ends up with a box of 4.29 by 7.8 by 1.755 metres. The mass below does not follow
        // the size.
        body.size *= kind.size;
        body.mass = 80.0f;
        body.friction = 0.8f;
        root.AddComponent<RagdollControl>().rnd = torso;
    });
}

// The ragdoll template is made once per call and shared by the agents that come from this
// template.
TemplateRef BigEnemyAgentTemplate(EnemyType type) {
    const BigKind kind = KindOf(type);
    const TemplateRef ragdoll = RagdollTemplate(kind);
    return MakeTemplate(std::string("BigEnemyAgent_") + engine::EnumToName(type), [kind, ragdoll](SceneObject& root) {
        const AgentArt& art = Art();
        SingleEnemy& agent = root.AddComponent<SingleEnemy>();
        SceneObject& model = BuildBigFigure(root, kind.size, kind.skin, {0.35f, 0.35f, 0.4f, 1.0f}, BigEnemyAnimator());
        // BuildBigFigure creates a child of this name, which is why the result is dereferenced
        // directly. Renaming it there breaks this line.
        SceneObject& body = *model.FindChild("Body");
        // Placed on Model, the object that holds the animator, and linked to the agent on the
        // root, so the clip's "Attack" event has a way to the agent.
        model.AddComponent<SingleAgentAnimationEvent>().agent = &agent;
        agent.anim = model.GetComponent<engine::AnimatorComponent>();
        SceneObject* canvas = nullptr;
        // The head ends at 3.85 * size, so 4.6 keeps the bar clear of it: about 8.97 metres up on
        // a Boss.
        agent.gauge = BuildGauge(root, 4.6f * kind.size, canvas);
        agent.uiCanvas = canvas;
        agent.damagePerHit = kind.damagePerHit;
        RagdollDeathCreator& death = root.AddComponent<RagdollDeathCreator>();
        death.baseEnemyModel = &model;
        death.ragdoll = ragdoll;
        if (kind.dynamite) {
            // A child of Body, so it leans with the figure. The torso's front is at 0.4 and the
            // charge spans 0.25 to 0.75, so it sticks out of the chest. It starts hidden.
            SceneObject& dynamite =
                Part(body, "Dynamite", art.dynamite, {0.0f, 2.0f, 0.5f}, {0.85f, 0.1f, 0.1f, 1.0f}, art.lit);
            dynamite.SetActive(false);
            ExplodeOnDeath& explode = root.AddComponent<ExplodeOnDeath>();
            explode.dynamiteObject = dynamite;
            explode.explosionCenter = &root;
            explode.explosionRadius = 10.0f;
            explode.explosionDamage = 5.0f;
        }
    });
}

// Speed and health come from the caller as they are, while the zone damage is read from KindOf so
// that entity and agent agree: 20 for a HalfBoss, 30 for a Catapult, 60 for a Boss.
TemplateRef HybridEnemyTemplate(EnemyType type, float moveSpeed, int health) {
    const TemplateRef agent = BigEnemyAgentTemplate(type);
    const int zoneDamage = KindOf(type).damagePerHit;
    return MakeTemplate(std::string("HybridEnemy_") + engine::EnumToName(type),
                        [=](SceneObject& root) {
                            HybridEnemyAuthoring& a = root.AddComponent<HybridEnemyAuthoring>();
                            a.template_ = agent;
                            a.speed = moveSpeed;
                            a.hp = health;
                            a.zoneDamage = zoneDamage;
                            // Long enough to cross the field and stand at the wall for the level.
                            a.lifeTime = 180.0f;
                            root.AddComponent<BigEnemyBodyAuthoring>().type = type;
                        });
}

// Made once and shared, as nothing about the chest varies. The lambda asks Art() on each run, so
// the lasting template still picks up new mesh ids after the render assets are reset.
TemplateRef FlyingChestAgentTemplate() {
    static const TemplateRef chest = MakeTemplate("FlyingChestAgent", [](SceneObject& root) {
        const AgentArt& art = Art();
        FlyingChest& agent = root.AddComponent<FlyingChest>();
        agent.isGrounded = false;
        SceneObject& graphics = SceneObject::Create("Graphics", root);
        Part(graphics, "Box", art.chest, {0.0f, 0.0f, 0.0f}, {0.55f, 0.32f, 0.12f, 1.0f}, art.lit);
        // The lid's underside is at 0.75 and the box's top at 0.8; the small overlap leaves no gap
        // between them.
        Part(graphics, "Lid", art.lid, {0.0f, 1.05f, 0.0f}, {0.95f, 0.75f, 0.2f, 1.0f}, art.lit);
        agent.graphics = graphics;
        SceneObject& burst = Part(root, "DestroyFx", art.burst, {}, {1.0f, 0.9f, 0.4f, 1.0f}, art.glow);
        burst.SetActive(false);
        agent.destroyFx = burst;
        for (int i = 0; i < 6; ++i) {
            // 1.047 radians is about 60 degrees, so the six coins form a ring of radius 2.2. Their
            // heights repeat 1.0, 1.3, 1.6: coin 0 is at (2.2, 1.0, 0) and coin 3 faces it at the
            // same height.
            const float a = static_cast<float>(i) * 1.047f;
            SceneObject& coin = Part(root, "Coin", art.coin, {2.2f * std::cos(a), 1.0f + 0.3f * static_cast<float>(i % 3),
                                                               2.2f * std::sin(a)},
                                     {1.0f, 0.85f, 0.1f, 1.0f}, art.glow);
            coin.SetActive(false);
            agent.chestOpeningFx.push_back(coin);
        }
    });
    return chest;
}

TemplateRef FlyingChestTemplate() {
    static const TemplateRef chest = MakeTemplate("FlyingChest", [](SceneObject& root) {
        HybridEnemyAuthoring& a = root.AddComponent<HybridEnemyAuthoring>();
        a.template_ = FlyingChestAgentTemplate();
        a.hp = 300;
        a.speed = 10.0f;
        a.lifeTime = 20.0f;  // 140 m across at 10 m/s, then gone
        // Together with the two flags below this sets the chest apart from the marching enemies:
        // it deals no zone damage and is not meant to end or react at the zone.
        a.zoneDamage = 0;
        a.destroyOnHitZone = false;
        a.reactToPrezone = false;
        root.AddComponent<ChestTagAuthoring>();
        root.AddComponent<ChestBodyAuthoring>();
    });
    return chest;
}

// The spawner's settings are filled in before the hub gets it, so the hub does not see it half set
// up.
HybridEnemySpawner& BuildFlyingChestSpawner(SceneObject& parent, SceneEventHandler& hub) {
    SceneObject& host = SceneObject::Create("FlyingChestSpawner", parent);
    HybridEnemySpawner& spawner = host.AddComponent<HybridEnemySpawner>();
    spawner.spawnTemplate = FlyingChestTemplate();
    spawner.isChest = true;
    spawner.destroyLinkecMonoWhenEntityIs = true;
    hub.chestSpawner = &spawner;
    return spawner;
}

}  // namespace content
