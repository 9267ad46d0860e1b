/*
 * Hands out copies of one template and takes them back by game time. Take pops a free copy or
 * makes one, ReturnAt files it in a heap by due time, and Sweep moves due copies back to the free
 * stack, so nothing comes back until Sweep is called.
 */
#include "battle/events/TimedObjectPool.h"

#include <algorithm>

engine::SceneObject* TimedObjectPool::NewCopy() {
    engine::SceneObject* parent = folder.Get();
    if (!source || !parent) return nullptr;
    engine::SceneObject& copy = source->Instantiate(parent);
    copy.SetActive(false);
    baseScale = copy.LocalScale();
    return &copy;
}

void TimedObjectPool::Prewarm(int count) {
    // Copies still out count too: with 3 free and 2 out, Prewarm(8) makes 3 more.
    for (int i = int(free.size() + out.size()); i < count; ++i)
        if (engine::SceneObject* copy = NewCopy()) free.push_back(copy);
}

engine::SceneObject* TimedObjectPool::Take(glm::vec3 position, glm::quat rotation) {
    engine::SceneObject* obj = nullptr;
    while (!obj && !free.empty()) {  // copies destroyed by others are dropped
        obj = free.back().Get();
        free.pop_back();
    }
    if (!obj) obj = NewCopy();
    if (!obj) return nullptr;
    obj->SetPosition(position);
    obj->SetRotation(rotation);
    obj->SetLocalScale(baseScale);
    obj->SetActive(true);
    return obj;
}

void TimedObjectPool::ReturnAt(engine::SceneObject& obj, double returnAt) {
    out.push_back({returnAt, &obj});
    std::push_heap(out.begin(), out.end(), Later);
}

void TimedObjectPool::Sweep(double now) {
    while (!out.empty() && out.front().returnAt <= now) {
        std::pop_heap(out.begin(), out.end(), Later);
        engine::Ref<engine::SceneObject> back = out.back().obj;
        out.pop_back();
        // A copy destroyed while it was out leaves an empty reference and is dropped, not pooled.
        if (engine::SceneObject* obj = back.Get()) {
            obj->SetActive(false);
            free.push_back(back);
        }
    }
}
