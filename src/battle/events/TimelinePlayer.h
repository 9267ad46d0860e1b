#pragma once
// A small timeline: signals at set times and one object flown along a straight path, on scaled
// time. Play() starts from the beginning; a signal fires once per play, when the clock passes it.
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class TimelinePlayer : public engine::Component {
public:
    struct Signal {
        float time = 0.0f;
        std::function<void()> call;
    };
    float duration = 1.0f;  // seconds
    std::vector<Signal> signals;  // in any order; sorted by time when played
    // The flight: the object goes from `from` to `to` over the whole duration, shown while it plays.
    engine::Ref<engine::SceneObject> flyer;
    glm::vec3 from{0.0f}, to{0.0f};

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    float Time() const { return clock; }
    // Advances the clock by dt (the frame callback passes the scaled frame time).
    void Advance(float dt);

protected:
    void OnFrame() override;

private:
    void Place();
    float clock = 0.0f;
    bool playing = false;
    bool started = false;  // signals at time 0 fire on the first advance
    unsigned plays = 0;
};
