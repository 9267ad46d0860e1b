#pragma once
// A listener's subscriptions to one weapon's events, dropped together; safe when the weapon is
// already gone (its events went with it).
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Weapon;

class WeaponHooks {
public:
    using WeaponEvent = engine::Event<> Weapon::*;

    void Bind(Weapon* weapon);
    void On(WeaponEvent event, std::function<void()> handler);
    void Clear();
    Weapon* Bound() const;

private:
    engine::Ref<Weapon> weapon;
    std::vector<std::pair<WeaponEvent, engine::SubscriptionToken>> tokens;
};
