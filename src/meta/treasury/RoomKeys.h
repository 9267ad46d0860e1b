#pragma once
// Keys for the chest room. An enemy that carries one shows it on its body and drops it when it
// dies; the key jumps out, lands, and a key icon flies to the head-up counter, where it is
// counted (at most three). While a dropped key is on its way, KeyIsDropping tells the level
// driver to wait before the victory screen. A key still on its way when the level is cleared is
// counted all the same.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ecs/Entity.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "foundation/pool/ObjectTemplate.h"

class SingleEnemy;

namespace engine {
class World;
}

namespace CorvaneTools::Treasury {

// The head-up row of key toggles, beside the money counter.
class KeysPanelController : public engine::Component {
public:
    static KeysPanelController* Instance() { return instance.Get(); }

    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::CanvasGroup> cgroup;
    TemplateRef keyToggleTemplate;  // also the chest room's key row
    float showHideDuration = 0.4f;  // seconds of scaled time
    float pauseDurationA = 0.3f, pauseDurationB = 0.4f;
    std::vector<engine::Ref<engine::Toggle>> keyToggles;

    static void Show();
    static void Hide();
    // Every caller asks for no animation.
    static void Refresh(bool forceNoAnimation = true);
    void Init();
    int LitCount() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void StartFade(float from, float to);
    engine::Routine Fade(float from, float to);
    static inline engine::Ref<KeysPanelController> instance;
};

// A key pick-up of the module: grants a key on demand.
class KeyCollectible : public engine::Component {
public:
    bool destroyOnCollect = true;
    TemplateRef collectFxTemplate, collectAnimationTemplate;
    engine::Event<> didCollectEvent;
    void Collect();
};

// Beside an enemy: whether it carries a key, and the drop when it dies.
class ReleaseKeyOnDeath : public engine::Component {
public:
    static inline bool KeyIsDropping = false;  // from a drop until its key is counted
    static inline bool RemoveKeyDrop = false;  // set after a win: dying enemies drop nothing
    // The dropped key the game uses when a carrier names none.
    static inline TemplateRef defaultKeyTemplate;

    TemplateRef keyTemplate;
    engine::Ref<engine::SceneObject> equippedKey;
    bool OwnKey = false;

    void EquipKey();
    void ReleaseKey(SingleEnemy& enemy);
    // The drop at a place (crowd carriers have no agent); nothing without a key.
    void ReleaseKeyAt(glm::vec3 position);

protected:
    void OnFirstFrame() override;
};

// A crowd enemy's key: follows its entity and drops the key when the entity dies (health at 0
// when it went), not when it is removed otherwise (reaching the zone, the level cleared).
class CrowdKeyCarrier : public engine::Component {
public:
    // The carrier's object (key model on top) the game uses; a bare object without it.
    static inline TemplateRef carrierTemplate;
    static constexpr float kKeyHeight = 3.2f;  // metres above the entity's feet

    engine::Entity entity{};
    engine::World* world = nullptr;

    // Makes the next carrier: the entity now owns a key.
    static CrowdKeyCarrier& Equip(engine::Entity entity, engine::World& world);

protected:
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void Follow();
    bool dying = false;
    glm::vec3 lastPosition{0.0f};
};

// A dropped key: jumps out of the body, then its icon flies to the counter.
class KeyDrop : public engine::Component {
public:
    float jumpHeight = 5.0f;
    float jumpRange = 2.0f;
    float jumpDuration = 2.0f;  // seconds

    void Collect(float delay);
    // The key is counted: the icon arrived, or it could not fly.
    static void ObtainKey();
    // Drops made and keys counted since the process started, for the bot's summary.
    static inline int Dropped = 0;
    static inline int Obtained = 0;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine Jump();
    engine::Routine CollectRoutine(float delay);
    bool handedOver = false;  // the icon (or ObtainKey) owns the count now
};

}  // namespace CorvaneTools::Treasury
