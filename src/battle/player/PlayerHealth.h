/*
 * Keeps a whole-number health and reports its changes through events that are raised in the middle
 * of the call, after the new value is stored.
 */
#pragma once
// Health of the protected zone for one world run; only `health` is saved.
#include <algorithm>
#include <cmath>

#include "engine/core/Event.h"

class PlayerHealth {
public:
    static constexpr int totalHealth = 2500;

    int health = totalHealth;
    engine::Event<> OnCriticalHealth;  // every hit that leaves 0, not only the first
    engine::Event<int> OnHealthChange;
    engine::Event<int> OnTakeDamage;

    int healthPoint() const { return health; }
    float GetHealthPercentage() const { return static_cast<float>(health) / totalHealth * 100.0f; }
    void SetDefaultHealth() {
        health = totalHealth;
        OnHealthChange.Invoke(totalHealth);
    }
    void TakeDamage(int damage) {
        // A hit of 300 at 200 health stores 0, then raises OnCriticalHealth, OnTakeDamage with the
        // full 300, and OnHealthChange with 0.
        health -= damage;
        if (health <= 0) {
            health = 0;
            OnCriticalHealth.Invoke();
        }
        OnTakeDamage.Invoke(damage);
        OnHealthChange.Invoke(health);
    }
    void Heal(int healPoint) {
        health = std::clamp(health + healPoint, 0, totalHealth);
        OnHealthChange.Invoke(health);
    }
    // Rounds up to a whole point: 0.5 percent of 2500 is 12.5, so Heal gets 13.
    void HealByPercentage(float percentage) {
        Heal(static_cast<int>(std::ceil(percentage * totalHealth / 100.0f)));
    }

    template <class V>
    void Visit(V& v) {
        v.Field("health", health);
    }
};
