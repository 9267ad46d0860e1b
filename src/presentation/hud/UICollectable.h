#pragma once
// Flying icons of the interface: gains fly from a point to a head-up target, payments from the
// target to what was bought. Positions are interface pixels (the screen's, origin bottom-left).
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

// On every icon: what its flight still owes when it goes. An icon destroyed before it arrives
// (its spawner disabled, the scene cleared) runs its end action at once, so a flying key is
// still counted.
class CollectableFlight : public engine::Component {
public:
    std::function<void()> onEnd;
    void Arrive();  // runs the end action once

protected:
    void OnDestroyed() override { Arrive(); }
};

class UICollectable : public engine::Component {
public:
    engine::Ref<engine::Camera> _cam;
    // Makes one icon under the given parent (the scene's template of a flying icon).
    std::function<engine::SceneObject&(engine::SceneObject& parent)> _collectableTemplate;
    engine::Ease _easing = engine::Ease::InOutQuad;
    float _duration = 0.8f;
    engine::Ref<engine::SceneObject> _target;
    engine::Event<> OnCollect;
    std::vector<engine::Ref<engine::SceneObject>> _collectables;

    // The spawner's camera, else the main interface camera's (then kept), else the main camera.
    engine::Camera* Cam();
    glm::vec2 TargetPoint() const;

    void Collect(glm::vec3 fromWorldPos, bool callEndEvent, std::function<void()> onEnd = {});
    void Collect(glm::vec3 fromWorldPos, glm::vec2 to, bool callEndEvent, std::function<void()> onEnd);
    void Pay(glm::vec2 destination, float duration);
    void Pay(glm::vec2 destination, float duration, int count);
    engine::Routine SpawnAndCollect(glm::vec2 screenpos, float pauseDelay, bool callEndEvent);
    engine::Routine SpawnAndCollect(int count, float delayBetweenUnit, glm::vec2 screenpos, float randomRadius,
                                    float pauseDelay, bool callEndEvent);
    engine::SceneObject& CreateCollectable();
    void DestroyCollectable(engine::SceneObject& icon, float delay);
    void DestroyAllCollectables();
    void AtMovingEnd() { OnCollect.Invoke(); }
    // Icons alive under this spawner, listed or already flying to their timed end.
    int LiveIconCount() const;

    static glm::vec2 IconPoint(const engine::SceneObject& icon);
    static void SetIconPoint(engine::SceneObject& icon, glm::vec2 point);

protected:
    void OnEnabled() override { _collectables.clear(); }
    void OnDisabled() override { DestroyAllCollectables(); }

private:
    static void DestroyAfter(engine::SceneObject& icon, float delay);
    engine::Routine PayAnim(glm::vec2 destination, float duration, int count);
    void Fly(engine::SceneObject& icon, glm::vec2 from, glm::vec2 to, float duration, bool unscaled,
             std::function<void()> onArrive);
};
