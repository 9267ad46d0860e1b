/*
 * Runs particle effects: a cycle clock turns rate and burst into calls to Emit, and Simulate ages,
 * moves and removes the particles. PlaySelf starts a cycle, OnFrame feeds Simulate the frame's
 * delta, and Play, Stop, Clear and IsPlaying reach other effects through WithChildren. All effects
 * share two pieces of state, the list of live systems and the flag that says whether particles are
 * really created. With the flag off, Emit still extends aliveFor and Simulate still counts it
 * down.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::vector<Ref<ParticleSystem>>& LiveSystems() {
    static std::vector<Ref<ParticleSystem>> systems;
    return systems;
}

bool& SimulatedFlag() {
    static bool on = false;
    return on;
}

// Every step can be undone, so different inputs give different outputs, and neighbouring play
// counts start far apart.
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

const std::vector<Ref<ParticleSystem>>& ParticleSystem::AllLive() {
    auto& list = LiveSystems();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<ParticleSystem>& r) { return !r.Get(); }),
               list.end());
    return list;
}

void ParticleSystem::SetSimulated(bool on) { SimulatedFlag() = on; }
bool ParticleSystem::Simulated() { return SimulatedFlag(); }

void ParticleSystem::OnEnabled() {
    LiveSystems().emplace_back(*this);
    if (playOnEnable) PlaySelf();
}

// `plays` is kept, so an effect enabled again goes on to its next sequence.
void ParticleSystem::OnDisabled() {
    auto& list = LiveSystems();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<ParticleSystem>& r) { return r.Get() == this || !r.Get(); }),
               list.end());
    // A pooled effect comes back clean.
    emitting = false;
    particles.clear();
    aliveFor = 0.0f;
}

void ParticleSystem::OnFrame() { Simulate(Time::DeltaTime()); }

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    std::vector<ParticleSystem*> all = Host().GetComponentsInChildren<ParticleSystem>();
    // The effect itself must be in the result even when the search of the host does not return it.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), const_cast<ParticleSystem*>(this));
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren)) p->emitting = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren)) {
        p->emitting = false;
        p->particles.clear();
        p->aliveFor = 0.0f;
    }
}

bool ParticleSystem::IsPlaying(bool withChildren) const {
    for (ParticleSystem* p : WithChildren(withChildren))
        if (p->emitting || p->aliveFor > 0.0f) return true;
    return false;
}

void ParticleSystem::PlaySelf() {
    // Each play draws its own sequence from the seed: the same seed and play count replay alike.
    rng = SplitMix((std::uint64_t(seed) << 32) ^ plays++);
    emitting = true;
    cycleTime = 0.0f;
    emitDebt = 0.0f;
    Emit(burst);
}

float ParticleSystem::Next() {
    rng = SplitMix(rng);
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never 1.
    return float(rng >> 40) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Set before the flag is tested, and from the longest possible lifetime, so it does not depend
    // on random draws.
    aliveFor = std::max(aliveFor, std::max(lifetime.min, lifetime.max));
    if (!Simulated()) return;
    const SceneObject& host = Host();
    const glm::vec3 origin = host.Position();
    const glm::vec3 up = host.TransformDirection(glm::vec3(0, 1, 0));
    // Near vertical the cross product shrinks towards zero and cannot be normalised, so a fixed
    // axis stands in.
    const glm::vec3 side = std::fabs(up.y) < 0.99f ? glm::normalize(glm::cross(up, glm::vec3(0, 1, 0)))
                                                   : glm::vec3(1, 0, 0);
    const glm::vec3 other = glm::cross(up, side);
    const float cone = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Particles over the cap are dropped, not owed to a later frame.
    for (int i = 0; i < count && int(particles.size()) < maxParticles; ++i) {
        Particle p;
        // A direction in the cone, uniform over the cap's area.
        const float cosA = 1.0f - Next() * (1.0f - std::cos(cone));
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float turn = Next() * glm::two_pi<float>();
        const glm::vec3 dir = up * cosA + (side * std::cos(turn) + other * std::sin(turn)) * sinA;
        glm::vec3 offset(0.0f);
        if (radius > 0.0f) offset = glm::vec3(Next() * 2 - 1, Next() * 2 - 1, Next() * 2 - 1) * radius;
        p.position = origin + offset;
        p.velocity = dir * In(speed);
        p.lifetime = std::max(1e-3f, In(lifetime));
        p.size = In(size);
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    aliveFor = std::max(0.0f, aliveFor - dt);
    if (Simulated() && !particles.empty()) {
        // Clamped so that strong drag or a long frame stops a particle instead of reversing it.
        const float keep = std::max(0.0f, 1.0f - drag * dt);
        for (Particle& p : particles) {
            p.age += dt;
            p.velocity.y -= gravity * dt;
            p.velocity *= keep;
            p.position += p.velocity * dt;
        }
        particles.erase(std::remove_if(particles.begin(), particles.end(),
                                       [](const Particle& p) { return p.age >= p.lifetime; }),
                        particles.end());
    }
    if (!emitting) return;
    const float span = std::max(duration, 1e-3f);
    float left = dt;
    while (left > 0.0f && emitting) {
        // A long frame is cut at cycle ends: 2.5 s on a looping 1 s cycle runs as 1, 1 and 0.5
        // with two more bursts.
        const float step = std::min(left, span - cycleTime);
        emitDebt += rate * step;
        // At rate 20 and 0.016 s a frame the debt grows by 0.32, so the fourth frame emits one
        // particle and keeps 0.28.
        const int count = int(emitDebt);
        emitDebt -= float(count);
        Emit(count);
        cycleTime += step;
        left -= step;
        if (cycleTime >= span - 1e-5f) {  // summed frame steps fall a hair short
            if (loop) {
                cycleTime = 0.0f;
                Emit(burst);
            } else {
                emitting = false;
            }
        }
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return glm::mix(startColor, endColor, std::clamp(Age(p), 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * glm::mix(1.0f, endSize, std::clamp(Age(p), 0.0f, 1.0f));
}

}  // namespace engine
