/*
 * Registers the developer commands with the overlay under fixed names and carries them out on the
 * live scene or on the game's saves. Commands that work on the saves through gameState start with
 * Ready, which has to pass before anything dereferences it. Those that change unlocks, bonuses or
 * progression then end in SaveProgressionAndReload, so the new state is stored before the scene
 * reloads. The display, camera and enemy commands look their objects up at each call, so no scene
 * pointer is held across a reload.
 */
#include "devtools/overlay/TesselMethods.h"

#include <algorithm>

#include "battle/player/CameraHandler.h"
#include "battle/spawn/CrowdSpawners.h"
#include "devtools/GameReload.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "flow/state/GameState.h"
#include "meta/treasury/TreasuryManager.h"
#include "presentation/menus/Menu.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CrosshairMenu.h"
#include "presentation/screens/WeaponChoiceMenu.h"
#include "services/sdk/CorvaneSDK.h"

namespace CorvaneTools::Tessel {
namespace {

// Adds the group on first use, so a menu built without one can still be faded.
engine::CanvasGroup& GroupOf(engine::SceneObject& object) {
    if (engine::CanvasGroup* group = object.TryGetComponent<engine::CanvasGroup>()) return *group;
    return object.AddComponent<engine::CanvasGroup>();
}

// Looks among inactive objects too, and switches only the renderer: the object's own active state
// stays as it was. A missing tag or renderer is skipped quietly.
void SetRendererEnabled(const char* tag, bool enabled) {
    engine::SceneObject* object = engine::FindWithTag(tag, {.includeInactive = true});
    if (!object) return;
    if (engine::MeshRenderer* renderer = object->TryGetComponent<engine::MeshRenderer>()) renderer->SetEnabled(enabled);
}

template <class E>
std::vector<E> AllValues() {
    // The list comes from the enum's name table, so a value without an entry there is not reached
    // by the unlock-all commands.
    std::vector<E> values;
    for (const auto& entry : EnumNames(E{})) values.push_back(entry.value);
    return values;
}

}  // namespace

void TesselMethods::TesselMembers(Members& m) {
    const Command none;
    // The callbacks capture this, so they must not be called once the component is gone.
    m.Method("SetLevel", none, {Parameter::Of<int>("value")}, [this](const Arguments& a) { SetLevel(a.Int(0)); });
    m.Method("SetWorld", none, {Parameter::Of<int>("value")}, [this](const Arguments& a) { SetWorld(a.Int(0)); });
    m.Method("ToggleGreenBackground", [this] { ToggleGreenBackground(); });
    m.Method("ToggleGreenFloor", [this] { ToggleGreenFloor(); });
    m.Method("ToggleUI", [this] { ToggleUI(); });
    m.Method("ToggleWeaponUI", [this] { ToggleWeaponUI(); });
    m.Method("GiveMoney", [this] { GiveMoney(); });
    m.Method("GiveFullTreasuryKeys", [this] { GiveFullTreasuryKeys(); });
    m.Method("UnlockAllWeapons", [this] { UnlockAllWeapons(); });
    m.Method("UnlockAllWeaponUpgrade", [this] { UnlockAllWeaponUpgrade(); });
    m.Method("UnlockAllWeaponSkins", [this] { UnlockAllWeaponSkins(); });
    // Some command names differ from the enum value they unlock, as UnlockAirstrike and AirBombing
    // do; the value in the callback decides.
    m.Method("UnlockCanon", [this] { UnlockWeapon(WeaponType::Cannon); });
    m.Method("UnlockGatling", [this] { UnlockWeapon(WeaponType::Gatling); });
    m.Method("UnlockNuke", [this] { UnlockWeapon(WeaponType::Nuke); });
    m.Method("UnlockLaser", [this] { UnlockWeapon(WeaponType::Laser); });
    m.Method("UnlockFlamethrower", [this] { UnlockWeapon(WeaponType::FlameThrower); });
    m.Method("UnlockAirstrike", [this] { UnlockWeapon(WeaponType::AirBombing); });
    m.Method("UnlockBarrierAlly", [this] { UnlockSkill(SkillBonusType::BarrierAlly); });
    m.Method("UnlockTowerAlly", [this] { UnlockSkill(SkillBonusType::CanonTowerAlly); });
    m.Method("UnlockArcherAlly", [this] { UnlockSkill(SkillBonusType::ArcherAlly); });
    m.Method("UnlockKnightAlly", [this] { UnlockSkill(SkillBonusType::KnightAlly); });
    m.Method("UnlockGiantAlly", [this] { UnlockSkill(SkillBonusType::GiantAlly); });
    m.Method("FOV", none, {Parameter::Of<float>("value")}, [this](const Arguments& a) { FOV(a.Float(0)); });
    m.Method("ShowMediationDebug", [this] { ShowMediationDebug(); });
    m.Method("KillAllEnemies", [this] { KillAllEnemies(); });
}

// Tests gameState first, so the save pointers are only read when it is set. CurrentWorld has no
// check of its own and relies on this one.
bool TesselMethods::Ready() const {
    if (gameState && gameState->playerSave && gameState->worldSave) return true;
    engine::Log::Error("TesselMethods: no game state");
    return false;
}

int TesselMethods::CurrentWorld() const { return gameState->playerSave->LastWorld; }

void TesselMethods::SaveProgressionAndReload(int world, int level) {
    gameState->SetProgressionAndSave(world, level, false, 0);
    // A replaced reload runs instead of the real one, but the progression has been saved by then
    // in both cases.
    if (reload)
        reload();
    else
        devtools::ReloadGameScene();
}

void TesselMethods::SaveAtCurrentWorldAndReload() {
    // The level index follows the world index, at least 1, as the unlock commands always did.
    const int world = CurrentWorld();
    // World 0 gives level 1, and world 4 gives level 4.
    SaveProgressionAndReload(world, std::max(1, world));
}

void TesselMethods::SetLevel(int value) {
    if (!Ready()) return;
    // The typed value counts from 1 and the saved index from 0: 3 saves level 2, while 1, 0 and
    // negatives save level 0. The world stays the same.
    SaveProgressionAndReload(CurrentWorld(), std::max(0, value - 1));
}

void TesselMethods::SetWorld(int value) {
    if (!Ready()) return;
    // Counts from 1 like SetLevel, and starts the chosen world at its level 0.
    SaveProgressionAndReload(std::max(0, value - 1), 0);
}

void TesselMethods::ToggleGreenBackground() {
    isBackgroundGreen = !isBackgroundGreen;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    // The colour is written in both directions; the clear mode below decides whether it shows.
    camera->view.clearColor = {0.0f, 1.0f, 0.0f, 1.0f};
    camera->view.clear = isBackgroundGreen ? engine::CameraClear::SolidColor : engine::CameraClear::Sky;
}

void TesselMethods::ToggleGreenFloor() {
    isFloorGreen = !isFloorGreen;
    // The two floors get opposite values, so the real one is hidden while the green one is shown.
    SetRendererEnabled(kGreenGroundTag, isFloorGreen);
    SetRendererEnabled(kRealGroundTag, !isFloorGreen);
}

void TesselMethods::ToggleUI() {
    // The flag still holds the state before the press, which is the value ShowUI needs: at first
    // it is false, so the menus are hidden and the flag then becomes true.
    ShowUI(isUIHidden);
    isUIHidden = !isUIHidden;
}

void TesselMethods::ShowUI(bool value) {
    Menus::MenuManager* manager = Menus::MenuManager::Instance();
    if (!manager) return;
    engine::SceneObject* crosshair = nullptr;
    if (auto* menu = manager->menuList.crosshairMenu.Get()) crosshair = &menu->Host();
    // Inactive menus are included, so one that opens later is already hidden. The crosshair's host
    // is left out and keeps its alpha.
    for (Menus::Menu* menu : manager->Host().GetComponentsInChildren<Menus::Menu>(true)) {
        if (&menu->Host() == crosshair) continue;
        GroupOf(menu->Host()).alpha = value ? 1.0f : 0.0f;
    }
}

void TesselMethods::ToggleWeaponUI() {
    Menus::MenuManager* manager = Menus::MenuManager::Instance();
    if (!manager) return;
    auto* selector = manager->Host().TryGetComponentInChildren<::Menus::WeaponChoiceMenu>(true);
    if (!selector) return;
    engine::CanvasGroup& group = GroupOf(selector->Host());
    // The state is read from the alpha itself, not from a flag: any value but 0 counts as shown
    // and goes to 0.
    group.alpha = group.alpha != 0.0f ? 0.0f : 1.0f;
}

void TesselMethods::GiveMoney() {
    if (!Ready()) return;
    gameState->playerSave->GainMoney(kGivenMoney, PlayerSave::EconomyLocation::Undefined);
}

void TesselMethods::GiveFullTreasuryKeys() {
    // Counts up from the keys already held: 1 key leads to two calls, 3 or more to none.
    for (int held = Treasury::TreasuryManager::NbKeys(); held < kFullKeys; ++held)
        Treasury::TreasuryManager::PlayerObtainedKey();
}

void TesselMethods::UnlockAllWeapons() {
    if (!Ready()) return;
    for (WeaponType type : AllValues<WeaponType>()) gameState->playerSave->UnlockWeapon(type, 0);
    // Stores the unlocks before the progression is saved and the scene reloads.
    gameState->playerSave->Save();
    SaveAtCurrentWorldAndReload();
}

void TesselMethods::UnlockAllWeaponUpgrade() {
    if (!Ready()) return;
    for (WeaponType type : AllValues<WeaponType>()) gameState->playerSave->UnlockWeapon(type, 9);
    gameState->playerSave->Save();
    SaveAtCurrentWorldAndReload();
}

void TesselMethods::UnlockAllWeaponSkins() {
    if (!Ready()) return;
    for (WeaponSkin skin : AllValues<WeaponSkin>()) gameState->playerSave->UnlockWeaponSkin(skin);
    gameState->playerSave->Save();
    SaveAtCurrentWorldAndReload();
}

void TesselMethods::UnlockWeapon(WeaponType type) {
    if (!Ready()) return;
    PlayerWorldSave& run = *gameState->worldSave;
    const int carried = static_cast<int>(run.GetUnlockWeaponList().size());
    // Makes room in the current run before the new weapon goes in: with 5 carried it asks for 2 to
    // be removed, with 3 or fewer for none. The unlock goes to worldSave, whereas UnlockAllWeapons
    // writes to playerSave.
    if (carried > 3) run.RemoveWeapons(carried - 3);
    run.UnlockWeapon(type);
    run.Save();
    SaveAtCurrentWorldAndReload();
}

void TesselMethods::UnlockSkill(SkillBonusType type) {
    if (!Ready()) return;
    gameState->worldSave->AddBonus(type);
    SaveAtCurrentWorldAndReload();
}

void TesselMethods::ClearAllSkillBonus() {
    if (!Ready()) return;
    gameState->worldSave->RemoveAllBonus();
    SaveAtCurrentWorldAndReload();
}

void TesselMethods::FOV(float value) {
    CameraHandler* handler = engine::FindFirst<CameraHandler>();
    // A missing handler and a missing camera end in the same warning. The value goes to the
    // current camera only and is not clamped.
    engine::VirtualCamera* camera = handler ? handler->GetCurrentCamera() : nullptr;
    if (!camera) {
        engine::Log::Warning("FOV: no current camera");
        return;
    }
    camera->fieldOfView = value;
}

void TesselMethods::ShowMediationDebug() {
    if (auto* ads = Corvane::NimboSDK::CorvaneSDK::Advertisement()) ads->ShowTestSuite();
}

void TesselMethods::KillAllEnemies() {
    EnemySpawner* spawner = engine::FindFirst<EnemySpawner>();
    if (!spawner) {
        engine::Log::Error("No enemy spawner in scene");
        return;
    }
    spawner->KillAll();
}

}  // namespace CorvaneTools::Tessel
