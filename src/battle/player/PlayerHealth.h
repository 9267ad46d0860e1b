#pragma once
// Health of the protected zone for one world run; only `health` is saved.
#include "engine/core/Event.h"

class PlayerHealth {
public:
    static constexpr int totalHealth = 2500;

    int health = totalHealth;
    engine::Event<int> OnHealthChange;

    int healthPoint() const { return health; }
    void SetDefaultHealth() {
        health = totalHealth;
        OnHealthChange.Invoke(totalHealth);
    }

    template <class V>
    void Visit(V& v) {
        v.Field("health", health);
    }
};
