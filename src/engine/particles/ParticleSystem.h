#pragma once
// A small particle effect: CPU-simulated, seeded so a seed replays the same particles, drawn by
// the render bridge as camera-facing quads. Without a drawing renderer (headless) nothing is
// simulated: only the clock that answers IsPlaying runs, so the answers are the same either way.
//
// Play starts a cycle (a burst, then `rate` particles a second for `duration` seconds; `loop`
// repeats). Stop ends the emission and lets live particles finish; Clear also removes them.
// Play, Stop, Clear and IsPlaying take the host's child effects along by default.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

struct ParticleRange {
    float min = 1.0f;
    float max = 1.0f;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
};

class ParticleSystem : public Component {
public:
    // Settings.
    float duration = 1.0f;      // seconds of emission per cycle
    bool loop = false;
    float rate = 20.0f;         // particles a second while emitting
    int burst = 0;              // particles at the start of each cycle
    ParticleRange lifetime{0.5f, 1.0f};
    ParticleRange speed{1.0f, 3.0f};
    ParticleRange size{0.2f, 0.4f};
    float endSize = 1.0f;       // size at the end of life, as a factor of the start size
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f;       // metres per second squared, down
    float drag = 0.0f;          // fraction of the speed lost per second
    float coneAngle = 25.0f;    // degrees around the host's up axis
    float radius = 0.0f;        // particles start anywhere in this sphere around the host
    int maxParticles = 200;
    bool playOnEnable = false;
    std::uint32_t seed = 1;
    MaterialPtr material;       // null: the bridge's soft round default

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);   // no new particles; live ones finish
    void Clear(bool withChildren = true);  // live particles removed too
    // Emitting, or particles still alive (by time, so headless answers alike).
    bool IsPlaying(bool withChildren = true) const;
    bool IsEmitting() const { return emitting; }

    // Advances this effect alone by dt seconds (the frame callback does it with the scaled delta).
    void Simulate(float dt);

    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    float Age(const Particle& p) const { return p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f; }
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Live effects in the order they became live.
    static const std::vector<Ref<ParticleSystem>>& AllLive();
    // Whether particles are simulated at all; the render bridge turns it on when it installs.
    static void SetSimulated(bool on);
    static bool Simulated();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void PlaySelf();
    void Emit(int count);
    float Next();  // [0, 1)
    float In(const ParticleRange& r) { return r.min + (r.max - r.min) * Next(); }
    std::vector<ParticleSystem*> WithChildren(bool withChildren) const;

    std::vector<Particle> particles;
    bool emitting = false;
    float cycleTime = 0.0f;   // seconds into the current cycle
    float emitDebt = 0.0f;    // fractional particles owed to the rate
    float aliveFor = 0.0f;    // seconds until the last particle emitted so far dies
    std::uint64_t rng = 0;
    std::uint32_t plays = 0;
};

}  // namespace engine
