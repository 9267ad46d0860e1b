#pragma once
// A scene object that hands out copies of itself and takes them back for reuse. The root
// prototype (cloned from nothing) hides itself on its first frame and keeps the free clones.
//
//     class Row : public Tinkerkit::Prototype<Row> { ... };
//     Row* row = rootRow.Clone();   // a free clone, else a new copy beside the root
//     row->Unclone();               // hidden and back in the root's free list
//
// The engine has no whole-object copy, so a new copy is an object of the same name beside the
// prototype with a fresh T, the prototype's local pose and, for interface elements, its anchors,
// pivot and size; MakeCopy is where a subclass adds what else it needs.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Tinkerkit {

template <typename T>
class Prototype : public engine::Component {
public:
    engine::Ref<T> clonedFrom;              // none for the root prototype
    std::vector<engine::Ref<T>> poolClones;  // the root's free clones

    bool IsOriginal() const { return !clonedFrom; }
    T& Original() {
        T* at = Self();
        while (T* from = at->clonedFrom.Get()) at = from;
        return *at;
    }

    T* Clone() {
        T* clone = nullptr;
        while (!poolClones.empty() && clone == nullptr) {
            clone = poolClones.back().Get();
            poolClones.pop_back();
        }
        if (clone == nullptr) clone = &NewCopy();
        clone->Host().SetActive(true);
        static_cast<Prototype<T>*>(clone)->OnClone();
        return clone;
    }

    // Nothing for the root. A clone already in the free list stays there once: handing it out
    // twice would give two callers the same object.
    void Unclone() {
        if (IsOriginal()) return;
        T& root = Original();
        const engine::Ref<T> self(Self());
        if (std::find(root.poolClones.begin(), root.poolClones.end(), self) != root.poolClones.end()) return;
        Host().SetActive(false);
        OnUnclone();
        root.poolClones.push_back(self);
    }

protected:
    virtual void OnClone() {}
    virtual void OnUnclone() {}

    virtual T& MakeCopy(engine::SceneObject* parent) {
        engine::SceneObject& object = parent ? engine::SceneObject::Create(Host().Name(), *parent)
                                             : engine::SceneObject::Create(Host().Name());
        if (engine::RectTransform* source = Host().template TryGetComponent<engine::RectTransform>()) {
            auto& rect = object.AddComponent<engine::RectTransform>();
            rect.SetAnchors(source->AnchorMin(), source->AnchorMax());
            rect.SetPivot(source->Pivot());
            rect.SetSizeDelta(source->SizeDelta());
            rect.SetAnchoredPosition(source->AnchoredPosition());
        }
        return object.AddComponent<T>();
    }

    void OnFirstFrame() override {
        if (IsOriginal()) Host().SetActive(false);
    }

    void OnDestroyed() override {
        if (!IsOriginal()) return;
        for (const engine::Ref<T>& free : poolClones)
            if (T* clone = free.Get()) engine::Destroy(clone->Host());
        poolClones.clear();
    }

private:
    T* Self() { return static_cast<T*>(this); }

    T& NewCopy() {
        engine::SceneObject& source = Host();
        T& copy = MakeCopy(source.Parent());
        engine::SceneObject& object = copy.Host();
        object.SetLocalPosition(source.LocalPosition());
        object.SetLocalRotation(source.LocalRotation());
        object.SetLocalScale(source.LocalScale());
        copy.clonedFrom = Self();
        return copy;
    }
};

}  // namespace Tinkerkit
