#pragma once
// Copies of one template handed out and taken back after a delay of game time. Free copies are a
// stack, copies out a heap by return time: once the pool has grown to the battle's peak, handing
// out and taking back allocate nothing (the toolkit's delayed return starts a routine per copy).
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "foundation/pool/ObjectTemplate.h"

class TimedObjectPool {
public:
    TimedObjectPool(TemplateRef source, engine::SceneObject& folder) : source(std::move(source)), folder(&folder) {}

    const ObjectTemplate* Source() const { return source.get(); }
    void Prewarm(int count);
    // A copy at the pose and the template's own scale, active, back in the pool at game time
    // returnAt. Null without a template.
    engine::SceneObject* Take(glm::vec3 position, glm::quat rotation, double returnAt) {
        engine::SceneObject* obj = Take(position, rotation);
        if (obj) ReturnAt(*obj, returnAt);
        return obj;
    }
    // The same with the return left to the caller (one ReturnAt per hand-out).
    engine::SceneObject* Take(glm::vec3 position, glm::quat rotation);
    void ReturnAt(engine::SceneObject& obj, double returnAt);
    // Takes back every copy whose time has come.
    void Sweep(double now);
    size_t FreeCount() const { return free.size(); }
    size_t OutCount() const { return out.size(); }

private:
    struct Out {
        double returnAt;
        engine::Ref<engine::SceneObject> obj;
    };
    static bool Later(const Out& a, const Out& b) { return a.returnAt > b.returnAt; }
    engine::SceneObject* NewCopy();

    TemplateRef source;
    engine::Ref<engine::SceneObject> folder;
    glm::vec3 baseScale{1.0f};  // callers scale what they take: each hand-out starts from this
    std::vector<engine::Ref<engine::SceneObject>> free;
    std::vector<Out> out;  // min-heap on returnAt
};
