/*
 * Builds templates for the objects that accompany the player's projectiles, and the air strike
 * with its bomber. TwinTemplateFor maps a weapon type to a shared template and UseTwin hands it to
 * a spawner, switching on pooling. The template builders take meshes and materials from Art, which
 * registers them on first use. BuildAirStrike creates the bomber, the bomb patterns and a timeline
 * whose signals release the salvoes by index, so patterns and signals have to agree on the number
 * of salvoes.
 */
#include "content/ProjectileTwins.h"

#include <array>
#include <cstdint>

#include "battle/events/AirStrike.h"
#include "battle/events/SceneEventHandler.h"
#include "battle/projectile/Projectile.h"
#include "battle/projectile/ProjectileSpawner.h"
#include "battle/projectile/TrailRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "foundation/sound/SoundData.h"
#include "presentation/widgets/TweenWidgets.h"

namespace content {
namespace {

using engine::SceneObject;
using CorvaneTools::SoundManager::SoundData;

// The mesh ids belong to one generation of the render assets. The starting value of all ones makes
// the first comparison in Art fail, so the meshes are registered on first use.
struct TwinArt {
    std::uint64_t generation = ~0ull;
    engine::MeshId shaft, bomb, glow, fuselage, wing, tail;
    engine::MaterialPtr lit, glowing;
};

// Meshes are registered again whenever the asset generation changes, since the old ids belong to
// the previous one; the two materials are made once and kept. Builders call this when they run and
// do not store ids of their own, so they pick up the current ones.
const TwinArt& Art() {
    static TwinArt art;
    engine::RenderAssets& assets = engine::RenderAssets::Main();
    if (art.generation != assets.Generation()) {
        art.generation = assets.Generation();
        art.shaft = assets.AddMesh(engine::MakeBox({0.06f, 0.06f, 1.1f}));
        art.bomb = assets.AddMesh(engine::MakeBox({0.35f, 0.35f, 1.2f}));
        art.glow = assets.AddMesh(engine::MakeSphere(0.35f, 8, 6));
        art.fuselage = assets.AddMesh(engine::MakeBox({1.6f, 1.4f, 9.0f}));
        art.wing = assets.AddMesh(engine::MakeBox({12.0f, 0.25f, 2.2f}));
        art.tail = assets.AddMesh(engine::MakeBox({4.0f, 1.6f, 1.0f}));
    }
    if (!art.lit) {
        art.lit = engine::MakeMaterial("Twins");
        art.glowing = engine::MakeMaterial("TwinGlow", engine::MaterialShader::Unlit);
    }
    return art;
}

// A single colour key at 0 gives the trail one colour along its whole length. The component is
// returned so that the projectile can keep a reference to it.
TrailRenderer& AddTrail(SceneObject& root, glm::vec3 colour, float width, float seconds) {
    TrailRenderer& trail = root.AddComponent<TrailRenderer>();
    trail.width = width;
    trail.time = seconds;
    trail.colorGradient.colorKeys = {{colour, 0.0f}};
    return trail;
}

std::shared_ptr<SoundData> HitSound() {
    return SoundData::Load("SoundData/Explosion");
}

// A bare shaft without Arrow component or trail, so it has no flight behaviour of its own. The
// arrow twin refers to it as its persistentArrow.
TemplateRef PersistentArrowTemplate() {
    static const TemplateRef arrow = MakeTemplate("PersistentArrow", [](SceneObject& root) {
        root.AddComponent<engine::MeshRenderer>(Art().shaft, Art().lit).color = {0.45f, 0.3f, 0.15f, 1.0f};
    });
    return arrow;
}

}  // namespace

TemplateRef ArrowTwinTemplate() {
    static const TemplateRef twin = MakeTemplate("ArrowTwin", [](SceneObject& root) {
        // The mesh sits on a child, so aligning it turns the model and leaves the root, which
        // carries the trail and the Arrow component, as it is.
        SceneObject& model = SceneObject::Create("Model", root);
        engine::MeshRenderer& shaft = model.AddComponent<engine::MeshRenderer>(Art().shaft, Art().lit);
        Arrow& arrow = root.AddComponent<Arrow>();
        arrow.rnd = shaft;
        arrow.transformToAlign = model;
        arrow.trail = AddTrail(root, {1.0f, 1.0f, 1.0f}, 0.05f, 0.2f);
        arrow.persistentArrow = PersistentArrowTemplate();
        arrow.colorGradient.colorKeys = {{{0.55f, 0.35f, 0.15f}, 0.0f}, {{0.85f, 0.2f, 0.1f}, 1.0f}};
    });
    return twin;
}

TemplateRef NukeTwinTemplate() {
    static const TemplateRef twin = MakeTemplate("NukeTwin", [](SceneObject& root) {
        // Spinning is confined to this child; the root with the Nuke component keeps its own
        // rotation.
        SceneObject& pivot = SceneObject::Create("RotationPivot", root);
        pivot.AddComponent<engine::MeshRenderer>(Art().bomb, Art().lit).color = {0.3f, 0.33f, 0.3f, 1.0f};
        Nuke& nuke = root.AddComponent<Nuke>();
        nuke.rotationPivot = pivot;
        nuke.rotationDuration = 1.5f;
        nuke.hitSound = HitSound();
    });
    return twin;
}

TemplateRef GrenadeTwinTemplate() {
    static const TemplateRef twin = MakeTemplate("GrenadeTwin", [](SceneObject& root) {
        SceneObject& glow = SceneObject::Create("Glow", root);
        // Both tweens act on this one object: the scale tween takes the sphere from radius 0.35 to
        // 0.56, and the colour tween writes to the renderer, which is why it needs the reference
        // to it.
        engine::MeshRenderer& light = glow.AddComponent<engine::MeshRenderer>(Art().glow, Art().glowing);
        Grenade& grenade = root.AddComponent<Grenade>();
        grenade.trail = AddTrail(root, {0.6f, 1.0f, 0.5f}, 0.05f, 0.2f);
        grenade.transformToAlign = glow;
        grenade.hitSound = HitSound();
        ScaleTween& scale = glow.AddComponent<ScaleTween>();
        scale.from = 1.0f;
        scale.to = 1.6f;
        scale.duration = 0.15f;
        ColorTween& colour = glow.AddComponent<ColorTween>();
        colour.rnd = light;
        colour.startColor = {0.4f, 0.9f, 0.3f, 1.0f};
        colour.endColor = {1.0f, 0.3f, 0.1f, 1.0f};
        colour.duration = 0.15f;
        // A loop count of -1 with Yoyo runs back and forth without end; at 0.15 s each way, green
        // to red and back takes 0.3 s.
        colour.loop = -1;
        colour.type = engine::LoopType::Yoyo;
        grenade.scaleTween = scale;
        grenade.colorTween = colour;
    });
    return twin;
}

TemplateRef CanonballTwinTemplate() {
    static const TemplateRef twin = MakeTemplate("CanonballTwin", [](SceneObject& root) {
        // There is no mesh here: the twin adds a trail and a hit sound, and the visible ball is
        // left to the shell template that the weapon's spawner fires.
        Canonball& ball = root.AddComponent<Canonball>();
        ball.trail = AddTrail(root, {1.0f, 0.85f, 0.5f}, 0.15f, 0.15f);
        ball.hitSound = HitSound();
    });
    return twin;
}

TemplateRef TwinTemplateFor(WeaponType type) {
    switch (type) {
        case WeaponType::Cannon:
        case WeaponType::TrapGun:
            return CanonballTwinTemplate();
        case WeaponType::Bow:
            return ArrowTwinTemplate();
        case WeaponType::Nuke:
        case WeaponType::AirBombing:
            return NukeTwinTemplate();
        case WeaponType::GrenadeLauncher:
            return GrenadeTwinTemplate();
        case WeaponType::Gatling:
        case WeaponType::Laser:
        case WeaponType::FlameThrower:
            break;
    }
    return nullptr;
}

void UseTwin(ProjectileSpawner& spawner, const TemplateRef& twin) {
    // A null twin leaves the spawner's settings untouched, which is what the ray-cast weapons rely
    // on. Otherwise the template and the pooling flags are set together, with eight copies asked
    // for in advance.
    if (!twin) return;
    spawner.useHybridProjectile = true;
    spawner.hybridTemplate = twin;
    spawner.usePooling = true;
    spawner.prewarmCount = 8;
}

AirStrike& BuildAirStrike(SceneEventHandler& hub) {
    SceneObject& host = SceneObject::Create("AirStrike", hub.Host());
    AirStrike& strike = host.AddComponent<AirStrike>();
    TimelinePlayer& timeline = host.AddComponent<TimelinePlayer>();
    strike.animationPlayer = timeline;
    strike.initialVelocity = 10.0f;

    // The bomber flies down the field, high enough to pass over the view's top edge near the wall.
    SceneObject& bomber = SceneObject::Create("Bomber", host);
    const std::array<glm::vec4, 3> paints{{{0.35f, 0.4f, 0.3f, 1}, {0.55f, 0.15f, 0.12f, 1}, {0.2f, 0.25f, 0.5f, 1}}};
    // The three models lie on top of each other at the bomber's origin, and a paint's position in
    // the array is its index in strike.models. The order of the paints is therefore the order of
    // the skins.
    for (size_t i = 0; i < paints.size(); ++i) {
        SceneObject& model = SceneObject::Create("BomberModel" + std::to_string(i), bomber);
        model.AddComponent<engine::MeshRenderer>(Art().fuselage, Art().lit).color = paints[i];
        SceneObject& wing = SceneObject::Create("Wing", model);
        wing.AddComponent<engine::MeshRenderer>(Art().wing, Art().lit).color = paints[i];
        SceneObject& tail = SceneObject::Create("Tail", model);
        // The plane flies toward +z, so the tail goes to the back: centred at -4 and 1 long, it
        // ends at -4.5, flush with the 9 long fuselage.
        tail.SetLocalPosition({0.0f, 0.6f, -4.0f});
        tail.AddComponent<engine::MeshRenderer>(Art().tail, Art().lit).color = paints[i];
        strike.models.push_back(model);
    }
    SceneObject& bay = SceneObject::Create("BombBay", bomber);
    // A child of the bomber, so the salvoes' origin travels with it, a little below the belly at
    // -0.7.
    bay.SetLocalPosition({0.0f, -1.0f, 0.0f});
    timeline.flyer = bomber;
    timeline.from = {0.0f, 22.0f, -30.0f};
    timeline.to = {0.0f, 22.0f, 200.0f};
    // 230 units in 5 s make 46 units a second, so 1.5 s after the start the bomber is at z 39. A
    // change to the path or the duration moves the places where bombs are released.
    timeline.duration = 5.0f;
    bomber.SetActive(false);

    // Six salvoes at every level; higher levels drop wider rows.
    constexpr int kSalves = 6;
    auto pattern = [&bay](int bombs, float width) {
        AirStrike::BombPattern p;
        for (int s = 0; s < kSalves; ++s) {
            AirStrike::BombPattern::BombSalve salve;
            salve.origin = bay;
            for (int b = 0; b < bombs; ++b) {
                // Spreads the row evenly about the centre: 3 bombs over 9 units fall at -4.5, 0
                // and 4.5. A single bomb is treated apart, as bombs - 1 would be a division by
                // zero.
                const float x = bombs == 1 ? 0.0f : -width / 2.0f + width * float(b) / float(bombs - 1);
                // Every second salvo is shifted 1 unit sideways, so the same row becomes -3.5, 1
                // and 5.5 and does not repeat the line before it.
                salve.positions.push_back({x + (s % 2 == 0 ? 0.0f : 1.0f), 0.0f, 0.0f});
            }
            p.salves.push_back(salve);
        }
        return p;
    };
    strike.patternLevel1 = pattern(2, 6.0f);
    strike.patternLevel2 = pattern(3, 9.0f);
    strike.patternLevel3 = pattern(4, 12.0f);
    strike.patternLevel4 = pattern(5, 16.0f);
    // Bombs fall about 1.3 s: released from z 39 on, they land over the marching crowds.
    engine::Ref<AirStrike> ref = strike;
    // The same kSalves sets the length of each pattern, so every index sent here has a salvo at
    // all four levels. The signals fire from 1.5 to 3.0 s, 13.8 units of flight apart, the last at
    // z 108.
    for (int s = 0; s < kSalves; ++s)
        timeline.signals.push_back({1.5f + 0.3f * float(s), [ref, s] {
                                        // The Ref is resolved when the signal fires, so nothing
                                        // happens if the strike has been destroyed by then.
                                        if (AirStrike* a = ref.Get()) a->BombSalve(s);
                                    }});
    hub.airstrike = strike;
    return strike;
}

}  // namespace content
