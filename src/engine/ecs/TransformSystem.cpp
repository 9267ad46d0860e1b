#include "engine/ecs/TransformSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/ecs/Components.h"
#include "engine/ecs/World.h"

namespace engine {
namespace {

glm::mat4 LocalMatrix(const Position* p, const Rotation* r, const Scale* s) {
    glm::mat4 m = glm::mat4_cast(r ? r->value : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (s) {
        m[0] *= s->value;
        m[1] *= s->value;
        m[2] *= s->value;
    }
    if (p) m[3] = glm::vec4(p->value, 1.0f);
    return m;
}

bool IsIdentity(const glm::quat& q) {
    return q.w == 1.0f && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f;
}

// parent * (uniform scale, then translation) without the full product: the level-of-detail
// children of a crowd are exactly that, and there are four per soldier. Same sums in the same
// order as the product, less the terms that are zero.
glm::mat4 ScaledAndMoved(const glm::mat4& parent, float scale, const glm::vec3& position) {
    glm::mat4 m;
    m[0] = parent[0] * scale;
    m[1] = parent[1] * scale;
    m[2] = parent[2] * scale;
    m[3] = parent[0] * position.x + parent[1] * position.y + parent[2] * position.z + parent[3];
    return m;
}

glm::mat4 LocalMatrixOf(World& world, Entity e) {
    return LocalMatrix(world.TryGet<Position>(e), world.TryGet<Rotation>(e), world.TryGet<Scale>(e));
}

// Deep chains are rare (the level-of-detail children are one level down); a parent loop or a
// chain deeper than this stops at the last parent reached.
constexpr int kMaxDepth = 32;

glm::mat4 WorldMatrixOf(World& world, Entity e, int depth) {
    const Parent* parent = world.TryGet<Parent>(e);
    const bool hasLocal = world.Has<Position>(e) || world.Has<Rotation>(e) || world.Has<Scale>(e);
    if (!parent || !world.Exists(parent->value) || depth >= kMaxDepth) {
        if (!hasLocal) {
            const LocalToWorld* own = world.TryGet<LocalToWorld>(e);
            return own ? own->value : glm::mat4(1.0f);
        }
        return LocalMatrixOf(world, e);
    }
    return WorldMatrixOf(world, parent->value, depth + 1) * LocalMatrixOf(world, e);
}

EntityQuery RootsQuery(World& world) {
    return world.Query().All<LocalToWorld>().Any<Position, Rotation, Scale>().None<Parent>().Build();
}

EntityQuery ChildrenQuery(World& world) { return world.Query().All<LocalToWorld, Parent>().Build(); }

void UpdateWith(World& world, EntityQuery& roots, EntityQuery& children) {
    // Roots first, column by column.
    roots.ForEachChunk([](const ChunkView& chunk) {
        std::span<LocalToWorld> out = chunk.Get<LocalToWorld>();
        std::span<const Position> p = chunk.TryGet<const Position>();
        std::span<const Rotation> r = chunk.TryGet<const Rotation>();
        std::span<const Scale> s = chunk.TryGet<const Scale>();
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i].value = LocalMatrix(p.empty() ? nullptr : &p[i], r.empty() ? nullptr : &r[i],
                                       s.empty() ? nullptr : &s[i]);
    });
    // Children: the parent's world matrix (one lookup when the parent is a root) times the local one.
    children.ForEachChunk([&](const ChunkView& chunk) {
        std::span<LocalToWorld> out = chunk.Get<LocalToWorld>();
        std::span<const Parent> parents = chunk.Get<const Parent>();
        std::span<const Position> p = chunk.TryGet<const Position>();
        std::span<const Rotation> r = chunk.TryGet<const Rotation>();
        std::span<const Scale> s = chunk.TryGet<const Scale>();
        Entity lastParent{};
        glm::mat4 parentMatrix(1.0f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const Entity parent = parents[i].value;
            if (!(parent == lastParent) || i == 0) {
                // One look-up for everything the parent may hold.
                const Parent* grandparent;
                const LocalToWorld* l;
                const Position* pp;
                const Rotation* pr;
                const Scale* ps;
                if (!world.TryGetEach(parent, grandparent, l, pp, pr, ps)) {
                    parentMatrix = glm::mat4(1.0f);
                } else if (!grandparent) {
                    parentMatrix = l ? l->value : LocalMatrix(pp, pr, ps);
                } else {
                    parentMatrix = WorldMatrixOf(world, parent, 1);
                }
                lastParent = parent;
            }
            if (r.empty() || IsIdentity(r[i].value)) {
                out[i].value = ScaledAndMoved(parentMatrix, s.empty() ? 1.0f : s[i].value,
                                              p.empty() ? glm::vec3(0.0f) : p[i].value);
            } else {
                out[i].value = parentMatrix *
                               LocalMatrix(p.empty() ? nullptr : &p[i], &r[i], s.empty() ? nullptr : &s[i]);
            }
        }
    });
}

}  // namespace

void UpdateLocalToWorld(World& world) {
    EntityQuery roots = RootsQuery(world);
    EntityQuery children = ChildrenQuery(world);
    UpdateWith(world, roots, children);
}

void TransformSystem::OnCreate() {
    query = &GetEntityQuery(GetWorld().Query().All<LocalToWorld>());
    // Kept across frames: building queries allocates, and this runs every frame.
    roots = RootsQuery(GetWorld());
    children = ChildrenQuery(GetWorld());
}

void TransformSystem::OnUpdate() {
    World& world = GetWorld();
    world.EndSimulationCommands().Playback(world);
    UpdateWith(world, roots, children);
}

void InstallTransformSystem() {
    SystemRegistry::Register<TransformSystem>("TransformSystem");
    World::Default().GetOrCreateSystem<TransformSystem>();
}

}  // namespace engine
