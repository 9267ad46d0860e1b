/*
 * Specialises the effect rings: the base step picks and restarts the next object, then these
 * overloads set its scale, rotation or damage number. A null from the base step is passed on to
 * the caller. The two number rings also share a cycle of directions and a camera lookup, both set
 * up by Prepare once the base OnCreated has filled the ring.
 */
#include "foundation/pool/EffectPoolers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Find.h"
#include "engine/time/Time.h"
#include "foundation/utils/MathExtension.h"

// A plain float matches this overload better than the base's optional delay, so a second argument
// of 2.0f means a scale and not seconds.
engine::SceneObject* EnemySlowEffectPooler::CreateInstance(glm::vec3 position, float scale) {
    engine::SceneObject* obj = CreateInstance(position);
    if (obj) obj->SetLocalScale(glm::vec3(scale));
    return obj;
}

void GroundImpactPooler::OnCreated() {
    BasePooler::OnCreated();
    // Read before any hand-out rescales the copies. With an empty ring the factor keeps its
    // default of 1.
    if (!instancePool.empty())
        if (engine::SceneObject* first = instancePool.front().Get()) templateScaleX = first->LocalScale().x;
}

engine::SceneObject* GroundImpactPooler::CreateInstance(glm::vec3 position, glm::quat rotation, float size) {
    engine::SceneObject* obj = CreateInstance(position);
    if (!obj) return nullptr;
    obj->SetRotation(rotation);
    // Computed from the stored scale, not the object's current one, so reuse does not compound: a
    // template x of 2 and a size of 3 give 6 on all axes each time.
    obj->SetLocalScale(glm::vec3(templateScaleX * size));
    return obj;
}

engine::SceneObject* SmallShieldImpactPooler::CreateInstance(glm::vec3 position, glm::quat rotation) {
    engine::SceneObject* obj = CreateInstance(position);
    if (obj) obj->SetRotation(rotation);
    return obj;
}

// -- damage numbers --

IDamageNumber* DamageNumberDirections::NumberOf(engine::SceneObject& obj) {
    // Looks at the object's own components, not its children, and takes the first match.
    for (std::size_t i = 0; i < obj.ComponentCount(); ++i)
        if (auto* n = dynamic_cast<IDamageNumber*>(&obj.ComponentAt(i))) return n;
    return nullptr;
}

void DamageNumberDirections::Prepare(const std::vector<engine::Ref<engine::SceneObject>>& ring) {
    cam = engine::FindWithTag("MainCamera");
    randomDirections.clear();
    for (int i = 0; i < directionCount; ++i)
        randomDirections.push_back(Tinkerkit::MathExtension::RandomVector3(true, glm::vec3(0, 1, 0), 15.0f));
    // Giving out directions here advances the shared counter: 100 numbered objects over 15
    // directions, from 0, leave it at 10.
    for (const auto& r : ring)
        if (engine::SceneObject* obj = r.Get())
            if (IDamageNumber* n = NumberOf(*obj)) n->SetDirection(NextDirection());
}

glm::vec3 DamageNumberDirections::NextDirection() {
    // A directionCount of 0 or less leaves the list empty; straight up is used then, which also
    // avoids a modulo by zero.
    if (randomDirections.empty()) return glm::vec3(0, 1, 0);
    const glm::vec3 d = randomDirections[size_t(directionCounter) % randomDirections.size()];
    directionCounter = (directionCounter + 1) % int(randomDirections.size());
    return d;
}

float DamageNumberDirections::DistanceFactor(glm::vec3 position) const {
    const engine::SceneObject* camera = cam.Get();
    const float cameraZ = camera ? camera->Position().z : 0.0f;
    // Written as a negation so that NaN is caught along with zero and negative distances.
    if (!(baseDistance > 0.0f)) return 1.0f;
    // Only z counts: 75 units away with a base of 150 gives 0.5, and anything past 150 stays at 1.
    // Without a camera, z is measured from 0.
    return std::clamp(std::fabs(position.z - cameraZ) / baseDistance, 0.0f, 1.0f);
}

void HitDamageNumberPooler::OnCreated() {
    BasePooler::OnCreated();
    Prepare(instancePool);
}

engine::SceneObject* HitDamageNumberPooler::CreateInstance(glm::vec3 position, float damageValue,
                                                           std::optional<float> /*delay*/) {
    engine::SceneObject* obj = CreateInstance(position - glm::vec3(0, 0, 1) * 0.2f);
    if (!obj) return nullptr;
    if (IDamageNumber* n = NumberOf(*obj)) {
        // Rounded up, so 12.1 shows as 13 and a hit of 0.3 still shows 1.
        n->SetValue(int(std::ceil(damageValue)));
        n->SetDirection(NextDirection());
        n->SetDistanceScaleFactor(DistanceFactor(position));
    }
    return obj;
}

void BlockedDamageTextPooler::OnCreated() {
    BasePooler::OnCreated();
    Prepare(instancePool);
    // Starts the interval at creation, so the first text has to wait for it too.
    lastTimeSpawn = engine::Time::GameTime();
}

engine::SceneObject* BlockedDamageTextPooler::CreateInstance(glm::vec3 position, float offset) {
    const double now = engine::Time::GameTime();
    // Compared in floats, as game time has always been read: 12 frames of 1/60 s are 0.2 s.
    if (float(now - lastTimeSpawn) < minDelayBetweenSpawn) return nullptr;
    engine::SceneObject* obj = CreateInstance(position - glm::vec3(0, 0, 1) * offset);
    if (!obj) return nullptr;
    if (IDamageNumber* n = NumberOf(*obj)) {
        n->SetDirection(NextDirection());
        n->SetDistanceScaleFactor(DistanceFactor(position));
    }
    // Set only after a successful hand-out; a call that got no object does not delay the next one.
    lastTimeSpawn = now;
    return obj;
}
