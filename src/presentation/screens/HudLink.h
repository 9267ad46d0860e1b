#pragma once
// A subscription to an event of a scene component the HUD outlives: dropped without touching the
// event when its owner is already gone with its scene.
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Menus {

class HudLink {
public:
    HudLink() = default;
    HudLink(HudLink&&) noexcept = default;
    HudLink& operator=(HudLink&&) = delete;
    template <class... Args>
    void Bind(engine::Component& owner, engine::Event<Args...>& event, typename engine::Event<Args...>::Handler h) {
        Reset();
        this->owner = &owner;
        subscription = engine::Subscribe(event, std::move(h));
        bound = true;
    }
    // For events that live as long as the program (statics, the run's records).
    template <class... Args>
    void BindStatic(engine::Event<Args...>& event, typename engine::Event<Args...>::Handler h) {
        Reset();
        subscription = engine::Subscribe(event, std::move(h));
        bound = false;
    }
    void Reset() {
        if (bound && !owner.Get())
            subscription.Release();
        else
            subscription.Reset();
        bound = false;
        owner = nullptr;
    }
    ~HudLink() { Reset(); }

private:
    engine::Ref<engine::Component> owner;
    engine::Subscription subscription;
    bool bound = false;
};

}  // namespace Menus
