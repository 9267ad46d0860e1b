/*
 * Takes a key from a dying carrier to the stored count and shows that count in a row of toggles.
 * ReleaseKeyAt turns a carried key into a KeyDrop object; the drop jumps, waits, hands itself to
 * the currency menu's key icon and ends in ObtainKey, which passes the key to TreasuryManager.
 * KeyIsDropping is shared state: raised at the drop, lowered in ObtainKey. The panel's static
 * calls act on the one registered instance and do nothing without it, and its toggles exist only
 * after Init has run.
 */
#include "meta/treasury/RoomKeys.h"

#include <algorithm>

#include "battle/agents/SingleAgent.h"
#include "battle/ecs/EntityComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"
#include "engine/time/Time.h"
#include "meta/treasury/TreasuryManager.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/screens/CurrencyMenu.h"

namespace CorvaneTools::Treasury {

// [SECTION] Head-up panel

void KeysPanelController::OnCreated() { instance = this; }

// Clears the reference only when it still names this panel, so a newer panel that has already
// registered stays reachable.
void KeysPanelController::OnDestroyed() {
    if (instance.Get() == this) instance.Reset();
}

// Throws the old row away and builds MaxKeys toggles, the first NbKeys of them lit: with room for
// 3 and 2 keys held the row reads on, on, off.
void KeysPanelController::Init() {
    for (const engine::Ref<engine::Toggle>& toggle : keyToggles)
        if (engine::Toggle* t = toggle.Get()) engine::Destroy(t->Host());
    keyToggles.clear();
    engine::SceneObject* parent = panel.Get() ? panel.Get() : &Host();
    const int keys = TreasuryManager::NbKeys();
    for (int i = 0; i < TreasuryManager::MaxKeys(); ++i) {
        if (!keyToggleTemplate) break;
        engine::SceneObject& copy = keyToggleTemplate->Instantiate(parent);
        copy.SetLocalScale(glm::vec3(1.0f));
        copy.SetActive(true);
        engine::Toggle* toggle = copy.TryGetComponentInChildren<engine::Toggle>(true);
        if (toggle) toggle->SetIsOnWithoutNotify(i < keys);
        // Stored even when the copy holds no toggle, so that index i keeps standing for key i;
        // Refresh and LitCount skip the empty entries.
        keyToggles.push_back(toggle);
    }
}

int KeysPanelController::LitCount() const {
    int lit = 0;
    for (const engine::Ref<engine::Toggle>& toggle : keyToggles)
        if (const engine::Toggle* t = toggle.Get(); t && t->IsOn()) ++lit;
    return lit;
}

// Relights the existing toggles only. The row's length is fixed by Init, so keys beyond it have no
// toggle to light.
void KeysPanelController::Refresh(bool /*forceNoAnimation*/) {
    KeysPanelController* self = Instance();
    if (!self) return;
    const int keys = TreasuryManager::NbKeys();
    for (std::size_t i = 0; i < self->keyToggles.size(); ++i)
        if (engine::Toggle* t = self->keyToggles[i].Get()) t->SetIsOnWithoutNotify(static_cast<int>(i) < keys);
}

void KeysPanelController::Show() {
    KeysPanelController* self = Instance();
    if (!self) return;
    // The open room shows its own row; the money bursts there show the currency menu again.
    if (const TreasuryManager* room = TreasuryManager::Instance())
        if (const engine::SceneObject* root = room->treasury.Get(); root && root->ActiveSelf()) return;
    // A fade still running would go on writing alpha against the new one.
    self->StopAllRoutines();
    // The panel's own flag is set before the fade, so only an inactive parent can make StartFade
    // skip the animation.
    self->Host().SetActive(true);
    self->StartFade(0.0f, 1.0f);
}

// Ends with the panel active at alpha 0; the object itself is not switched off.
void KeysPanelController::Hide() {
    KeysPanelController* self = Instance();
    if (!self) return;
    self->StopAllRoutines();
    self->Host().SetActive(true);
    // A fade-in cut short fades out from full alpha.
    self->StartFade(1.0f, 0.0f);
}

void KeysPanelController::StartFade(float from, float to) {
    // Under a hidden menu nothing runs: the panel takes its end state at once.
    if (!Host().ActiveInHierarchy()) {
        if (engine::CanvasGroup* group = cgroup.Get()) group->alpha = to;
        return;
    }
    StartRoutine(Fade(from, to));
}

// Linear in elapsed time: 0.1 s into a 0.4 s fade from 0 to 1 gives 0.25. The group is looked up
// again after each wait, since it may be gone by then. A duration of 0 skips the loop and goes to
// the end value.
engine::Routine KeysPanelController::Fade(float from, float to) {
    engine::CanvasGroup* group = cgroup.Get();
    if (!group) co_return;
    group->alpha = from;
    float elapsed = 0.0f;
    while (elapsed < showHideDuration) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
        if (engine::CanvasGroup* g = cgroup.Get())
            g->alpha = from + (to - from) * std::clamp(elapsed / showHideDuration, 0.0f, 1.0f);
    }
    if (engine::CanvasGroup* g = cgroup.Get()) g->alpha = to;
}

// [SECTION] Pick-up

void KeyCollectible::Collect() {
    const glm::vec3 at = Host().Position();
    for (const TemplateRef& effect : {collectFxTemplate, collectAnimationTemplate})
        if (effect) {
            engine::SceneObject& copy = effect->Instantiate();
            copy.SetPosition(at);
            copy.SetActive(true);
        }
    // A full count absorbs the key, yet the effects have played and the pick-up still goes.
    TreasuryManager::PlayerObtainedKey();
    if (destroyOnCollect) engine::Destroy(Host());
    didCollectEvent.Invoke();
}

// [SECTION] Carriers

void ReleaseKeyOnDeath::OnFirstFrame() {
    if (engine::SceneObject* key = equippedKey.Get()) key->SetActive(OwnKey);
}

void ReleaseKeyOnDeath::EquipKey() {
    OwnKey = true;
    if (engine::SceneObject* key = equippedKey.Get()) key->SetActive(true);
}

void ReleaseKeyOnDeath::ReleaseKey(SingleEnemy& enemy) { ReleaseKeyAt(enemy.Host().Position()); }

// Gives up the key at most once: OwnKey is cleared before anything else, so a second call returns
// at the top. Under RemoveKeyDrop the key model is hidden and no drop is made.
void ReleaseKeyOnDeath::ReleaseKeyAt(glm::vec3 position) {
    if (!OwnKey) return;
    OwnKey = false;
    if (engine::SceneObject* key = equippedKey.Get()) key->SetActive(false);
    if (RemoveKeyDrop) return;
    // The carrier's own template comes first, then the shared default, then a bare object.
    const TemplateRef& drop = keyTemplate ? keyTemplate : defaultKeyTemplate;
    engine::SceneObject& copy = drop ? drop->Instantiate() : engine::SceneObject::Create("KeyDrop");
    copy.SetPosition(position);
    // Any template will do, as the component is added when missing. Position is set before
    // activation because Jump starts from wherever the object stands on its first frame.
    if (!copy.TryGetComponent<KeyDrop>()) copy.AddComponent<KeyDrop>();
    copy.SetActive(true);
    KeyIsDropping = true;
    ++KeyDrop::Dropped;
}

CrowdKeyCarrier& CrowdKeyCarrier::Equip(engine::Entity entity, engine::World& world) {
    engine::SceneObject& object =
        carrierTemplate ? carrierTemplate->Instantiate() : engine::SceneObject::Create("KeyCarrier");
    CrowdKeyCarrier* carrier = object.TryGetComponent<CrowdKeyCarrier>();
    if (!carrier) carrier = &object.AddComponent<CrowdKeyCarrier>();
    ReleaseKeyOnDeath* release = object.TryGetComponent<ReleaseKeyOnDeath>();
    if (!release) release = &object.AddComponent<ReleaseKeyOnDeath>();
    carrier->entity = entity;
    carrier->world = &world;
    release->OwnKey = true;
    // Done before activation, so the carrier appears above its entity and lastPosition is filled
    // from the start.
    carrier->Follow();
    object.SetActive(true);
    return *carrier;
}

// Once the entity is gone this changes nothing, so lastPosition and dying keep what was last seen
// for OnFrame to judge by. An entity without Health counts as not dying.
void CrowdKeyCarrier::Follow() {
    if (!world || !world->Exists(entity)) return;
    if (const engine::Position* p = world->TryGet<engine::Position>(entity)) {
        lastPosition = p->value;
        Host().SetPosition(lastPosition + glm::vec3(0.0f, kKeyHeight, 0.0f));
    }
    const Health* health = world->TryGet<Health>(entity);
    dying = health && health->Value <= 0.0f;
}

// Damage lands after the frame callbacks and the removal pass runs before them: the late look
// sees the health the entity died with, the next frame sees it gone.
void CrowdKeyCarrier::OnLateFrame() { Follow(); }

// The carrier goes as soon as its entity does, with or without a drop. The drop starts at the
// entity's own position, without kKeyHeight.
void CrowdKeyCarrier::OnFrame() {
    if (world && world->Exists(entity)) return;
    if (dying)
        if (ReleaseKeyOnDeath* release = Host().TryGetComponent<ReleaseKeyOnDeath>())
            release->ReleaseKeyAt(lastPosition);
    engine::Destroy(Host());
}

// [SECTION] Dropped key

void KeyDrop::OnFirstFrame() { StartRoutine(Jump()); }

// Picks a landing point up to jumpRange away on both ground axes, at the starting height, then
// starts the collection.
engine::Routine KeyDrop::Jump() {
    const glm::vec3 start = Host().Position();
    const glm::vec3 target = start + glm::vec3(engine::Random::Range(-jumpRange, jumpRange), 0.0f,
                                               engine::Random::Range(-jumpRange, jumpRange));
    float t = 0.0f;
    while (t < jumpDuration) {
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
        const float u = std::clamp(jumpDuration > 0.0f ? t / jumpDuration : 1.0f, 0.0f, 1.0f);
        glm::vec3 at = start + (target - start) * u;
        // A parabola that is 0 at both ends and peaks halfway: with a height of 5, u = 0.25 gives
        // 3.75 and u = 0.5 gives 5.
        at.y += jumpHeight * 4.0f * u * (1.0f - u);
        Host().SetPosition(at);
    }
    Collect(1.0f);
}

void KeyDrop::Collect(float delay) { StartRoutine(CollectRoutine(delay)); }

engine::Routine KeyDrop::CollectRoutine(float delay) {
    engine::Log::Info("collect key");
    // handedOver is still false during this wait, so a drop destroyed here is counted by
    // OnDestroyed.
    co_await engine::WaitSeconds{delay};
    // Set before the icon leaves: from here the callback or the direct call counts the key, and
    // OnDestroyed must not count it again. The callback captures nothing, so it does not need this
    // drop to exist.
    handedOver = true;
    UICollectable* icons = nullptr;
    if (auto* menus = CorvaneTools::Menus::MenuManager::Instance())
        if (::Menus::CurrencyMenu* currency = menus->menuList.currencyMenu.Get())
            icons = currency->keyCollectable.Get();
    if (icons && icons->IsActiveAndEnabled())
        icons->Collect(Host().Position(), true, [] { ObtainKey(); });
    else
        ObtainKey();
    co_await engine::WaitSeconds{0.3};
    engine::Destroy(Host());
}

void KeyDrop::OnDestroyed() {
    // Cleared with its level before its icon left: the key was won all the same.
    if (!handedOver) {
        handedOver = true;
        ObtainKey();
    }
}

// Obtained rises even at a full count, where PlayerObtainedKey stores the same number again.
void KeyDrop::ObtainKey() {
    ReleaseKeyOnDeath::KeyIsDropping = false;
    ++Obtained;
    TreasuryManager::PlayerObtainedKey();
}

}  // namespace CorvaneTools::Treasury
