/*
 * Places gold coins on a level design and gives the player's aim pivot the triggers that gather
 * them. Each coin carries two triggers: a magnet zone that meets the reach capsule along the aim,
 * and a body that meets the collector sphere. Aiming near a coin thus starts its pull, and the
 * collector takes it on arrival.
 */
#include "content/MoneyPickUps.h"

#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ScenePhysics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderAssets.h"
#include "meta/battlebonus/PowerUp.h"

namespace content {
namespace {

using engine::SceneObject;

// One bit per layer, so layer 3 gives 8; the layer must lie between 0 and 31.
constexpr std::uint32_t Bit(int layer) { return 1u << static_cast<std::uint32_t>(layer); }

struct CoinArt {
    std::uint64_t generation = ~0ull;
    engine::MeshId coin;
    engine::MaterialPtr lit;
};

// One mesh and material serve all coins. They are rebuilt when the asset generation changes, since
// a mesh id belongs to the assets that issued it; the all-ones start value forces the first build.
const CoinArt& Art() {
    static CoinArt art;
    engine::RenderAssets& assets = engine::RenderAssets::Main();
    if (art.generation != assets.Generation()) {
        art.generation = assets.Generation();
        art.coin = assets.AddMesh(engine::MakeCylinder(kCoinRadius, 0.2f, 20));
        art.lit = engine::MakeMaterial("GoldCoin");
    }
    return art;
}

// A still body that only reports contact. Layers work in pairs: each side's mask names the other's
// layer, so change both together.
engine::SceneBody& Trigger(SceneObject& host, int layer, int meets, engine::SceneShape shape, float radius) {
    host.SetLayer(layer);
    auto& body = host.AddComponent<engine::SceneBody>();
    body.shape = shape;
    body.radius = radius;
    body.mass = 0.0f;
    body.isKinematic = true;
    body.isTrigger = true;
    body.useGravity = false;
    body.collidesWith = Bit(meets);
    return body;
}

}  // namespace

SceneObject& BuildGoldCoin(SceneObject& parent, glm::vec3 at) {
    SceneObject& coin = SceneObject::Create("GoldPowerUp", parent);
    coin.SetLocalPosition(at);
    Trigger(coin, kPickUpLayer, kCollectorLayer, engine::SceneShape::Sphere, kCoinRadius);
    // The face toward the player: the cylinder's axis turned onto the field's length.
    SceneObject& look = SceneObject::Create("Coin", coin);
    look.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    look.AddComponent<engine::MeshRenderer>(Art().coin, Art().lit).color = {1.0f, 0.8f, 0.15f, 1.0f};
    GoldPowerUp& pickUp = coin.AddComponent<GoldPowerUp>();
    pickUp.rnd = look;
    pickUp.amountPerCollect = kCoinValue;
    SceneObject& zone = SceneObject::Create("Magnet", coin);
    Trigger(zone, kMagnetLayer, kReachLayer, engine::SceneShape::Sphere, kMagnetRadius);
    Magnetism& magnet = zone.AddComponent<Magnetism>();
    magnet.target = coin;
    // The pull is started a single time per coin, however often the aim sweeps over its zone.
    magnet.OnlyOnce = true;
    magnet.duration = kMagnetSeconds;
    return coin;
}

void BuildMoneyPickUps(SceneObject& levelDesign) {
    SceneObject& root = SceneObject::Create("MoneyPickUps", levelDesign);
    for (const glm::vec3& spot : kCoinSpots) BuildGoldCoin(root, spot);
}

void AddPickUpCollectors(SceneObject& aimPivot, GameState* gameState) {
    // The aim line: a capsule through the eye along the aim (the half behind the player meets
    // nothing). Its object stands at the eye, so a magnet pulls its coin toward the player.
    SceneObject& reach = SceneObject::Create("PickUpReach", aimPivot);
    reach.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    // Twice the reach, because the capsule is centred on the eye and only its front half counts.
    Trigger(reach, kReachLayer, kMagnetLayer, engine::SceneShape::Capsule, 1.0f).size = {1.0f, 2.0f * kReach, 1.0f};
    reach.AddComponent<PowerUpCollecter>().gameState = gameState;
    SceneObject& collector = SceneObject::Create("PowerUpCollecter", aimPivot);
    Trigger(collector, kCollectorLayer, kPickUpLayer, engine::SceneShape::Sphere, kCollectorRadius);
    collector.AddComponent<PowerUpCollecter>().gameState = gameState;
}

}  // namespace content
