/*
 * Applies enemy damage to two things at once: the player health in the world save and a running
 * total for the wall. When the total passes the threshold, CheckWall advances the stage, shakes
 * the camera, shows the destruction effect and raises OnWallStage. Without a player the wall still
 * takes damage, but health and camera are left alone.
 */
#include "battle/player/PlayerProtectedZone.h"

#include "battle/events/SceneEventHandler.h"
#include "battle/player/CameraHandler.h"
#include "battle/player/GamePlayerHandler.h"
#include "engine/core/Find.h"
#include "flow/state/GameState.h"
#include "presentation/effects/ScreenEffects.h"

void PlayerProtectedZone::OnCreated() {
    if (!player.Get())
        if (GamePlayerHandler* found = engine::FindFirst<GamePlayerHandler>()) player = found;
}

void PlayerProtectedZone::OnFirstFrame() {
    // The crowd's zone solver reaches the zone through the scene's event hub.
    if (SceneEventHandler* events = SceneEventHandler::Instance()) events->ProtectedZone = this;
}

PlayerHealth* PlayerProtectedZone::Health() const {
    GamePlayerHandler* p = player.Get();
    return p && p->gameState ? &p->gameState->worldSave->health : nullptr;
}

void PlayerProtectedZone::DamageOnEnter(int damage) {
    if (PlayerHealth* health = Health()) health->TakeDamage(damage);
    wallUnitBuffer += damage;
    CheckWall();
}

// A hit that also breaks a stage asks for two shakes, one from CheckWall and one here.
void PlayerProtectedZone::BigEnemyDamage(int damage, glm::vec3 enemyPosition) {
    (void)enemyPosition;  // the zone-hit effect's place, once effects exist
    DamageOnEnter(damage);
    Shake();
}

void PlayerProtectedZone::CheckWall() {
    // Strictly more than one stage's worth; the excess is dropped, one stage per call at most.
    if (wallUnitBuffer <= wallUnitHealthTreshold) return;
    // With a threshold of 250, hits of 200 and 50 leave the stage standing at exactly 250; one
    // more point breaks it and the count restarts from 0.
    wallUnitBuffer = 0;
    ++currentWallIndex;
    Shake();
    if (engine::SceneObject* fx = destructionFx.Get()) fx->SetActive(true);
    OnWallStage.Invoke(currentWallIndex);
}

void PlayerProtectedZone::Shake() const {
    GamePlayerHandler* p = player.Get();
    CameraHandler* cameras = p ? p->camHandler.Get() : nullptr;
    if (!cameras) return;
    if (VirtualCameraShake* shake = cameras->Host().TryGetComponent<VirtualCameraShake>())
        shake->ShakeCamera(3.0f, 1.0f);
    else if (engine::VirtualCamera* camera = cameras->GetCurrentCamera())
        camera->Shake(3.0f, 1.0f);
}
