#include "battle/ecs/CoreSystems.h"

#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/ecs/Components.h"
#include "engine/ecs/Jobs.h"

using engine::ChunkView;
using engine::Entity;

// -- MoveForwardSystem --

void MoveForwardSystem::OnCreate() {
    query =
        &GetEntityQuery(GetWorld().Query().All<engine::Position, engine::Rotation, MoveSpeed, MoveForward>());
}

void MoveForwardSystem::OnUpdate() {
    const float dt = Time().deltaTime;
    query->ForEachChunk([dt](const ChunkView& c) {
        engine::Position* p = c.Get<engine::Position>().data();
        const MoveSpeed* s = c.Get<const MoveSpeed>().data();
        const MoveForward* f = c.Get<const MoveForward>().data();
        const uint32_t n = c.Count();
        for (uint32_t i = 0; i < n; ++i) p[i].value += f[i].forwardDirection * (s[i].Value * dt);
    });
}

// -- OrientTowardSystem --

void OrientTowardSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<engine::Rotation, OrientToward>());
}

void OrientTowardSystem::OnUpdate() {
    // One job over the query; it writes only its own chunks, so sequential order is kept.
    engine::ParallelForChunks(
        *query,
        [](const ChunkView& c) {
            engine::Rotation* r = c.Get<engine::Rotation>().data();
            const OrientToward* o = c.Get<const OrientToward>().data();
            const glm::vec3 up(0.0f, 1.0f, 0.0f);
            const uint32_t n = c.Count();
            // A wave's soldiers weave alike: a direction equal, bit for bit, to the one before it
            // takes the facing already worked out.
            glm::vec3 lastForward(0.0f);
            glm::quat lastFacing(1.0f, 0.0f, 0.0f, 0.0f);
            bool haveLast = false;
            bool lastDefined = false;
            for (uint32_t i = 0; i < n; ++i) {
                const glm::vec3 forward = o[i].direction;
                if (!haveLast || std::memcmp(&forward, &lastForward, sizeof forward) != 0) {
                    haveLast = true;
                    lastForward = forward;
                    const glm::vec3 side = glm::cross(up, forward);
                    const float sideLength2 = glm::dot(side, side);
                    // Zero, vertical or not finite: no facing is defined, keep the last one.
                    lastDefined = sideLength2 > 1e-12f && std::isfinite(sideLength2);
                    if (lastDefined) {
                        const glm::vec3 right = side / std::sqrt(sideLength2);
                        const glm::vec3 newUp = glm::cross(forward, right);
                        lastFacing = glm::quat_cast(glm::mat3(right, newUp, forward));
                    }
                }
                if (lastDefined) r[i].value = lastFacing;
            }
        },
        engine::JobMode::Sequential);
}

// -- SinusoidMovementSystem --

void SinusoidMovementSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<MoveForward, OrientToward, SinusoidDirection>());
}

void SinusoidMovementSystem::OnUpdate() {
    const double t = Time().elapsedTime;
    const glm::vec3 d = GlobalEcsSettings::defaultEnemyDirection;
    engine::ParallelForChunks(
        *query,
        [t, d](const ChunkView& c) {
            MoveForward* f = c.Get<MoveForward>().data();
            OrientToward* o = c.Get<OrientToward>().data();
            const SinusoidDirection* s = c.Get<const SinusoidDirection>().data();
            const uint32_t n = c.Count();
            // Soldiers of one wave share amplitude and period: the same pair, bit for bit, gives the
            // same direction, so it is worked out once per run of equal pairs.
            SinusoidDirection last{};
            glm::vec3 lastForward(0.0f), lastOrient(0.0f);
            bool haveLast = false;
            for (uint32_t i = 0; i < n; ++i) {
                if (!haveLast || std::memcmp(&s[i], &last, sizeof last) != 0) {
                    haveLast = true;
                    last = s[i];
                    // 6.28 rather than 2 pi, in double precision, then to float before the amplitude.
                    const float wave = float(std::cos(t * 6.28 / double(s[i].period)));
                    lastForward = glm::vec3(s[i].amplitude * wave, d.y, d.z);
                    lastOrient = lastForward / glm::length(lastForward);
                }
                f[i].forwardDirection = lastForward;
                o[i].direction = lastOrient;
            }
        },
        engine::JobMode::Sequential);
}

// -- TimedDestroySystem --

void TimedDestroySystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<TimeToLive, ForceDestroy>());
    endSimulationCommands = &GetWorld().EndSimulationCommands();
}

void TimedDestroySystem::OnUpdate() {
    const float dt = Time().deltaTime;
    engine::ParallelForChunks(*query, [dt](const ChunkView& c) {
        TimeToLive* ttl = c.Get<TimeToLive>().data();
        ForceDestroy* fd = c.Get<ForceDestroy>().data();
        const uint32_t n = c.Count();
        for (uint32_t i = 0; i < n; ++i) {
            ttl[i].Value -= dt;
            if (ttl[i].Value <= 0.0f) fd[i].mustDestroy = true;
        }
    });
}

// -- ControlEntityBatchSpeedSystem --

void ControlEntityBatchSpeedSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<MoveSpeed, SpawnGroup>());
}

void ControlEntityBatchSpeedSystem::AddBatch(int32_t batchIndex, float speed) {
    batchList.push_back({speed, batchIndex});
}

void ControlEntityBatchSpeedSystem::Run(int32_t count) {
    runUpdate += count;
}

void ControlEntityBatchSpeedSystem::OnUpdate() {
    if (updateCount >= runUpdate) return;
    ++updateCount;
    // One pass per item in queue order, as the chained jobs would: a later item for the same batch wins.
    for (const BatchSpeedItem& item : batchList) {
        query->ForEachChunk([&item](const ChunkView& c) {
            MoveSpeed* speed = c.Get<MoveSpeed>().data();
            const SpawnGroup* group = c.Get<const SpawnGroup>().data();
            const uint32_t n = c.Count();
            for (uint32_t i = 0; i < n; ++i)
                if (group[i].spawnGroup == item.batchIndex) speed[i].Value = item.speed;
        });
    }
    batchList.clear();
}
