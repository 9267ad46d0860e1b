/*
 * Flies icons across the interface: toward the target or a given point when something is
 * collected, away from the target when something is paid. CreateCollectable makes and lists an
 * icon, Fly tweens its position, and the icon is destroyed on arrival (Collect) or by a timer as
 * long as the flight (Pay, SpawnAndCollect). Callbacks hold Refs, since the icon or the spawner
 * can go mid-flight. The icon list and the host's children are separate views: an icon can leave
 * the list while still flying.
 */
#include "presentation/hud/UICollectable.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/MathExtension.h"
#include "presentation/hud/UICamera.h"

void CollectableFlight::Arrive() {
    // onEnd is emptied before the call, so a second Arrive, even from inside the callback, finds
    // nothing to run. The explicit null is needed because a moved-from std::function has an
    // unspecified value.
    if (!onEnd) return;
    auto end = std::move(onEnd);
    onEnd = nullptr;
    end();
}

engine::Camera* UICollectable::Cam() {
    if (engine::Camera* cam = _cam.Get()) return cam;
    if (UICamera* ui = UICamera::mainInstance.Get())
        if (auto* cam = ui->Host().TryGetComponent<engine::Camera>()) {
            _cam = cam;
            return cam;
        }
    // Not cached, so an interface camera that appears later is still picked up.
    return engine::Camera::Main();
}

glm::vec2 UICollectable::IconPoint(const engine::SceneObject& icon) {
    if (auto* rect = icon.TryGetComponent<engine::RectTransform>()) return rect->WorldRect().Center();
    return glm::vec2(icon.LocalPosition());
}

void UICollectable::SetIconPoint(engine::SceneObject& icon, glm::vec2 point) {
    // Icons hang from the bottom-left corner of their spawner, which spans the screen.
    if (auto* rect = icon.TryGetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(point);
    // Set for rects too, because Fly reads LocalPosition as the tween's current value.
    icon.SetLocalPosition(glm::vec3(point, 0.0f));
}

glm::vec2 UICollectable::TargetPoint() const {
    if (engine::SceneObject* target = _target.Get()) return IconPoint(*target);
    return {};
}

engine::SceneObject& UICollectable::CreateCollectable() {
    engine::SceneObject& icon =
        _collectableTemplate ? _collectableTemplate(Host()) : engine::SceneObject::Create("Collectable", Host());
    if (!icon.TryGetComponent<engine::RectTransform>()) {
        auto& rect = icon.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({90, 90});
    }
    _collectables.push_back(icon);
    return icon;
}

void UICollectable::DestroyCollectable(engine::SceneObject& icon, float delay) {
    // Off the list at once, so DestroyAllCollectables no longer reaches the icon during the delay.
    // Pay calls DestroyAfter directly to keep its icon listed.
    std::erase(_collectables, engine::Ref<engine::SceneObject>(icon));
    DestroyAfter(icon, delay);
}

void UICollectable::DestroyAfter(engine::SceneObject& icon, float delay) {
    if (delay <= 0.0f) {
        engine::Destroy(icon);
        return;
    }
    // A tween, not a routine of the spawner: it outlives a disabled spawner.
    engine::Ref<engine::SceneObject> ref = icon;
    engine::Tweens::Main()
        .Float([] { return 0.0f; }, [](float) {}, 1.0f, delay)
        .OnComplete([ref] {
            if (engine::SceneObject* o = ref.Get()) engine::Destroy(*o);
        });
}

void UICollectable::DestroyAllCollectables() {
    for (const engine::Ref<engine::SceneObject>& ref : _collectables)
        if (engine::SceneObject* icon = ref.Get()) engine::Destroy(*icon);
}

// Counts the host's children, not the list, so icons already unlisted by DestroyCollectable count
// until they are destroyed, as does any other child.
int UICollectable::LiveIconCount() const {
    int n = 0;
    for (engine::SceneObject* child : Host().Children())
        if (!child->IsDestroying()) ++n;
    return n;
}

void UICollectable::Fly(engine::SceneObject& icon, glm::vec2 from, glm::vec2 to, float duration, bool unscaled,
                        std::function<void()> onArrive) {
    SetIconPoint(icon, from);
    engine::Ref<engine::SceneObject> ref = icon;
    auto tween = engine::Tweens::Main()
                     .Vector3([ref] { return ref.Get() ? ref.Get()->LocalPosition() : glm::vec3(0.0f); },
                              [ref](glm::vec3 p) {
                                  if (engine::SceneObject* o = ref.Get()) SetIconPoint(*o, glm::vec2(p));
                              },
                              glm::vec3(to, 0.0f), duration)
                     .SetEase(_easing)
                     .SetAlive([ref] { return ref.Get() != nullptr; });
    if (unscaled) tween.SetUpdate(engine::TweenUpdate::Unscaled);
    if (onArrive) tween.OnComplete(std::move(onArrive));
}

void UICollectable::Collect(glm::vec3 fromWorldPos, bool callEndEvent, std::function<void()> onEnd) {
    Collect(fromWorldPos, TargetPoint(), callEndEvent, std::move(onEnd));
}

void UICollectable::Collect(glm::vec3 fromWorldPos, glm::vec2 to, bool callEndEvent, std::function<void()> onEnd) {
    engine::SceneObject& icon = CreateCollectable();
    engine::Camera* cam = Cam();
    // Without a camera, the world x and y serve as the screen point unchanged.
    const glm::vec2 from = cam ? glm::vec2(cam->WorldToScreenPoint(fromWorldPos)) : glm::vec2(fromWorldPos);
    auto& flight = icon.AddComponent<CollectableFlight>();
    const engine::Ref<UICollectable> self(this);
    // When callEndEvent is false, onEnd is dropped as well. Otherwise AtMovingEnd runs first, and
    // onEnd still runs if the spawner is gone by then.
    if (callEndEvent)
        flight.onEnd = [self, onEnd = std::move(onEnd)] {
            if (UICollectable* s = self.Get()) s->AtMovingEnd();
            if (onEnd) onEnd();
        };
    engine::Ref<CollectableFlight> flightRef = flight;
    Fly(icon, from, to, _duration, true, [flightRef] {
        if (CollectableFlight* f = flightRef.Get()) {
            f->Arrive();
            engine::Destroy(f->Host());
        }
    });
}

void UICollectable::Pay(glm::vec2 destination, float duration) {
    engine::SceneObject& icon = CreateCollectable();
    Fly(icon, TargetPoint(), destination, duration, true, {});
    DestroyAfter(icon, duration);  // still listed until it goes, so a disable takes it too
}

void UICollectable::Pay(glm::vec2 destination, float duration, int count) {
    if (!IsActiveAndEnabled()) return;  // a hidden panel pays without icons
    StartRoutine(PayAnim(destination, duration, count));
}

engine::Routine UICollectable::PayAnim(glm::vec2 destination, float duration, int count) {
    for (int i = 0; i < count; ++i) {
        Pay(destination, duration);
        // Five icons leave about 0.03 s apart, the last some 0.12 s after the first; a count of 0
        // or less makes none.
        co_await engine::WaitSeconds{0.03};
    }
}

engine::Routine UICollectable::SpawnAndCollect(glm::vec2 screenpos, float pauseDelay, bool callEndEvent) {
    engine::SceneObject& icon = CreateCollectable();
    engine::Ref<engine::SceneObject> ref = icon;
    SetIconPoint(icon, screenpos);
    // Read before the pause, so a target that moves meanwhile is not followed.
    const glm::vec2 end = TargetPoint();
    co_await engine::WaitSeconds{pauseDelay};
    // The icon is still listed during the pause, so DestroyAllCollectables may have taken it.
    engine::SceneObject* live = ref.Get();
    if (!live) co_return;
    const engine::Ref<UICollectable> self(this);
    std::function<void()> arrive;
    if (callEndEvent)
        arrive = [self] {
            if (UICollectable* s = self.Get()) s->AtMovingEnd();
        };
    // Unlike Collect, this flight is not switched to unscaled time. The removal timer is not
    // either, so both run on the same clock.
    Fly(*live, screenpos, end, _duration, false, std::move(arrive));
    DestroyCollectable(*live, _duration);
}

engine::Routine UICollectable::SpawnAndCollect(int count, float delayBetweenUnit, glm::vec2 screenpos,
                                               float randomRadius, float pauseDelay, bool callEndEvent) {
    for (int i = 0; i < count; ++i) {
        const glm::vec3 offset = Tinkerkit::MathExtension::RandomVector2({randomRadius, randomRadius});
        // Each icon gets its own routine, so the pauses overlap: 3 icons, 0.1 s between units and
        // a 0.5 s pause show icons at about 0, 0.1 and 0.2 s and start their flights at about 0.5,
        // 0.6 and 0.7 s.
        StartRoutine(SpawnAndCollect(screenpos + glm::vec2(offset), pauseDelay, callEndEvent));
        co_await engine::WaitSeconds{delayBetweenUnit};
    }
}
