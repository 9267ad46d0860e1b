/*
 * Finds which collider entities of a World touch or sweep through each other, pushes dynamic
 * bodies apart, and answers ray and distance queries. Step runs Gather, FindPairs, Narrow,
 * SolveAndEmit and Integrate in that order, each working on arrays filled earlier in the step.
 * Bodies are named by their index in `bodies`, which holds only until the next Gather. They are
 * grouped into classes by filter and static flag, each with its own grid over x and z that serves
 * both the broad phase and the queries. Events describe the poses before integration, queries the
 * poses after it.
 */
#include "engine/physics/CollisionWorld.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "engine/core/Log.h"
#include "engine/ecs/World.h"
#include "engine/physics/internal/Geometry.h"
#include "engine/physics/internal/UniformGrid.h"

// [SECTION] Bodies   [SECTION] Broad phase   [SECTION] Narrow phase and solver   [SECTION] Queries

namespace engine {

using namespace physics_detail;

// A shared non-zero group decides alone: positive meets, negative does not. Otherwise both sides
// must accept each other. If a belongs to 1 and collides with 2, while b belongs to 2 and collides
// with 4, a accepts b but b does not accept a, so the answer is false.
bool FiltersMeet(const CollisionFilter& a, const CollisionFilter& b) {
    if (a.group != 0 && a.group == b.group) return a.group > 0;
    return (a.belongsTo & b.collidesWith) != 0 && (b.belongsTo & a.collidesWith) != 0;
}

namespace {

// Gather picks this: no velocity component is Static, a velocity without a usable inverse mass is
// Kinematic, and one with it is Dynamic. Kinematic bodies move but are not pushed.
enum class Motion : uint8_t { Static, Kinematic, Dynamic };
// Contact is provisional. NarrowPair sets it for pairs the solver must look at, and SolveAndEmit
// turns each into Collision or None.
enum class PairKind : uint8_t { None, Trigger, Collision, Contact };

// Added to the bounds of dynamic bodies and to the narrow phase margin, so pairs a hair apart
// still reach the solver.
constexpr float kContactSlop = 0.01f;
constexpr float kHuge = 1e30f;  // sizes and masses below it are finite
// The share of an overlap the solver tries to remove in one step; the rest is left to later steps.
constexpr float kPositionCorrection = 0.2f;
// The friction impulse may reach this fraction of the normal impulse.
constexpr float kFriction = 0.4f;

struct Body {
    Entity entity;
    Placed shape;  // where the body is now
    glm::vec3 position{0.0f};
    glm::vec3 start{0.0f};  // where the previous step left it
    glm::vec3 velocity{0.0f};
    CollisionFilter filter;
    float inverseMass = 0.0f;
    float gravityFactor = 1.0f;
    // Index into Impl::classes, needed by Integrate to file the body as a stray.
    uint32_t cls = 0;
    Motion motion = Motion::Static;
    bool trigger = false;
    bool events = false;
    bool hasVelocity = false;
};

// The static flag is part of the key so that FindPairs can skip static against static for whole
// classes at once.
struct ClassKey {
    CollisionFilter filter;
    bool isStatic = false;
    bool operator==(const ClassKey& o) const {
        return filter.belongsTo == o.filter.belongsTo && filter.collidesWith == o.filter.collidesWith &&
               filter.group == o.filter.group && isStatic == o.isStatic;
    }
};

struct BodyClass {
    ClassKey key;
    std::vector<uint32_t> bodies;  // ascending
    UniformGrid grid;
    std::vector<uint32_t> strays;  // moved by the step beyond the cells the grid holds them in
};

struct Pair {
    uint32_t a = 0, b = 0;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
};

struct PairResult {
    PairKind kind = PairKind::None;
    Proximity proximity;
    // Metres per second along the normal for swept pairs; SolveAndEmit replaces it with the normal
    // impulse for solved ones.
    float approachSpeed = 0.0f;
};

struct SolverContact {
    // Index into `pairs` and `results`, which run in parallel.
    size_t pair;
    glm::vec3 normal;
    float distance;
    // Summed over all iterations of one step, because the limits apply to the total and not to a
    // single pass.
    float normalImpulse = 0.0f;
    glm::vec3 frictionImpulse{0.0f};
};

// The version ties the pose to one entity: when an index is reused by a new entity, the old
// position must not become its start.
struct PreviousPose {
    uint32_t version = 0;  // 0: none
    glm::vec3 position{0.0f};
};

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(glm::quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

std::string Describe(Entity e) { return "entity " + std::to_string(e.index) + ":" + std::to_string(e.version); }

std::string FormatFloat(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// Why a body cannot take part, or empty when it can.
std::string Problem(const PhysicsCollider& c, glm::vec3 position, glm::quat rotation, float scale,
                    const PhysicsVelocity* velocity) {
    if (c.shape == ColliderShape::Box) {
        // NaN compares false with everything, so `<= 0` alone would let it pass; the finite test
        // catches it.
        if (!Finite(c.boxSize) || c.boxSize.x <= 0.0f || c.boxSize.y <= 0.0f || c.boxSize.z <= 0.0f)
            return "box size " + FormatFloat(c.boxSize.x) + " x " + FormatFloat(c.boxSize.y) + " x " +
                   FormatFloat(c.boxSize.z) + " is not above 0";
    } else if (c.shape == ColliderShape::Sphere || c.shape == ColliderShape::Capsule) {
        if (!std::isfinite(c.radius) || c.radius <= 0.0f)
            return "collider radius " + FormatFloat(c.radius) + " is not above 0";
        if (c.shape == ColliderShape::Capsule && (!std::isfinite(c.boxSize.y) || c.boxSize.y < 0.0f))
            return "capsule length " + FormatFloat(c.boxSize.y) + " is negative";
    } else {
        return "unknown collider shape " + std::to_string(uint32_t(c.shape));
    }
    if (!std::isfinite(scale) || scale <= 0.0f) return "scale " + FormatFloat(scale) + " is not above 0";
    if (!Finite(position)) return "position is not a number";
    if (!Finite(rotation)) return "rotation is not a number";
    if (velocity && !Finite(velocity->linear)) return "velocity is not a number";
    return {};
}

// Spheres and capsules share one form, a segment p0 to p1 with a radius, where a sphere's segment
// has no length. For a capsule boxSize.y is the segment without the round ends: length 2, radius
// 0.5 and scale 1 put the ends 1 from the centre and make it 3 tall.
Placed PlaceShape(const PhysicsCollider& c, glm::vec3 position, glm::quat rotation, float scale) {
    Placed p;
    switch (c.shape) {
        case ColliderShape::Sphere:
            p.p0 = p.p1 = position;
            p.radius = c.radius * scale;
            break;
        case ColliderShape::Capsule: {
            const glm::vec3 axis = rotation * glm::vec3(0.0f, 0.5f * c.boxSize.y * scale, 0.0f);
            p.p0 = position - axis;
            p.p1 = position + axis;
            p.radius = c.radius * scale;
            break;
        }
        case ColliderShape::Box:
            p.box = true;
            p.p0 = p.p1 = position;
            // The rotation was only checked to be finite, so its length is fixed here.
            p.rotation = glm::normalize(rotation);
            p.half = 0.5f * c.boxSize * scale;
            break;
    }
    return p;
}

}  // namespace

// The vectors keep their capacity between steps to avoid allocating again. `bodies` and `bounds`
// share indices, but `bounds` may be longer, so loop over `bodies`.
struct CollisionWorld::Impl {
    CollisionWorldSettings settings;

    std::vector<Body> bodies;
    std::vector<BodyClass> classes;
    std::vector<Pair> pairs;
    std::vector<PairResult> results;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<CollisionEvent> collisionEvents;
    std::vector<CollisionDetails> details;
    std::vector<PreviousPose> previous;  // by entity index
    std::vector<Aabb> bounds;  // by body: the step's broad phase, swept from start, ahead for dynamic bodies
    std::vector<SolverContact> solverContacts;
    // Entities already warned about. Reset empties it, after which a body that is still bad is
    // logged once more.
    std::unordered_set<uint64_t> reported;

    uint64_t queryWorld = 0;  // the serial of the world the query was built for
    EntityQuery query;
    // Mutable so that the const distance query can reuse it. Each query overwrites it, so nothing
    // may rely on it afterwards.
    mutable std::vector<uint32_t> queryScratch;

    // -- queries --
    template <class F>
    void ForRayCandidates(const RaycastInput& input, const float* best, F&& test) const;
    template <class F>
    void ForBoxCandidates(const Aabb& box, const CollisionFilter& filter, F&& test) const;

    // -- bodies --
    void Gather(World& world, float dt);
    void Report(Entity e, const std::string& problem);
    uint32_t ClassOf(const ClassKey& key);
    // -- broad phase --
    void FindPairs();
    void AddCandidates(const BodyClass& querier, const BodyClass& target, bool same);
    // -- narrow phase and solver --
    void Narrow(float dt);
    PairResult NarrowPair(const Body& a, const Body& b, float dt) const;
    void SolveAndEmit(float dt);
    void Integrate(World& world, float dt);
};

// [SECTION] Bodies

void CollisionWorld::Impl::Report(Entity e, const std::string& problem) {
    // Version in the high half, index in the low half: a new entity on a recycled index has
    // another key and gets its own warning.
    const uint64_t key = (uint64_t(e.version) << 32) | e.index;
    if (!reported.insert(key).second) return;
    Log::Warning("Physics: " + Describe(e) + " left out of the collision world: " + problem);
}

// Classes are found by a linear scan and are not removed, so an index stays valid. A new key grows
// the vector, so hold no BodyClass reference across this call.
uint32_t CollisionWorld::Impl::ClassOf(const ClassKey& key) {
    for (uint32_t i = 0; i < classes.size(); ++i)
        if (classes[i].key == key) return i;
    classes.push_back({});
    classes.back().key = key;
    classes.back().grid.SetCellSize(settings.cellSize);
    return uint32_t(classes.size() - 1);
}

void CollisionWorld::Impl::Gather(World& world, float dt) {
    // The query belongs to one world and is rebuilt when a different one is stepped.
    if (queryWorld != world.Serial()) {
        // Entities with a Parent take no part, even if they carry a collider.
        query = world.Query().All<PhysicsCollider, Position>().None<Parent>().Build();
        queryWorld = world.Serial();
    }
    for (BodyClass& c : classes) {
        c.bodies.clear();
        c.strays.clear();
    }
    const size_t total = query.Count();
    // Grown to the full count first, because the loop writes by index. Rejected entities take no
    // slot, so `count` can end lower and the list is trimmed after the loop.
    if (bodies.size() < total) bodies.resize(total);
    if (bounds.size() < total) bounds.resize(total);
    uint32_t count = 0;
    ClassKey lastKey{};
    uint32_t lastClass = UINT32_MAX;
    const glm::vec3 gravityStep = settings.gravity * dt;
    query.ForEachChunk([&](const ChunkView& chunk) {
        const std::span<const Entity> entities = chunk.Entities();
        const std::span<const PhysicsCollider> colliders = chunk.Get<const PhysicsCollider>();
        const std::span<const Position> positions = chunk.Get<const Position>();
        // An empty span means the whole chunk lacks the component; the defaults are then no
        // rotation, scale 1 and no velocity.
        const std::span<const Rotation> rotations = chunk.TryGet<const Rotation>();
        const std::span<const Scale> scales = chunk.TryGet<const Scale>();
        const std::span<const PhysicsVelocity> velocities = chunk.TryGet<const PhysicsVelocity>();
        const std::span<const PhysicsMass> masses = chunk.TryGet<const PhysicsMass>();
        const std::span<const PhysicsGravityFactor> gravity = chunk.TryGet<const PhysicsGravityFactor>();
        for (uint32_t i = 0; i < chunk.Count(); ++i) {
            const PhysicsCollider& c = colliders[i];
            const glm::vec3 position = positions[i].value;
            const glm::quat rotation = rotations.empty() ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : rotations[i].value;
            const float scale = scales.empty() ? 1.0f : scales[i].value;
            const PhysicsVelocity* velocity = velocities.empty() ? nullptr : &velocities[i];
            // The common case in a few comparisons (NaN fails them); the wording only when one fails.
            const bool sizeOk = c.shape == ColliderShape::Box
                                    ? c.boxSize.x > 0.0f && c.boxSize.y > 0.0f && c.boxSize.z > 0.0f &&
                                          c.boxSize.x < kHuge && c.boxSize.y < kHuge && c.boxSize.z < kHuge
                                    : c.radius > 0.0f && c.radius < kHuge &&
                                          (c.shape != ColliderShape::Capsule || (c.boxSize.y >= 0.0f && c.boxSize.y < kHuge));
            if (!sizeOk || uint32_t(c.shape) > 2 || !(scale > 0.0f && scale < kHuge) || !Finite(position) ||
                !Finite(rotation) || (velocity && !Finite(velocity->linear))) {
                Report(entities[i], Problem(c, position, rotation, scale, velocity));
                continue;
            }
            Body& b = bodies[count];
            b.entity = entities[i];
            b.shape = PlaceShape(c, position, rotation, scale);
            b.position = position;
            b.filter = c.filter;
            b.trigger = c.isTrigger;
            b.events = c.raiseCollisionEvents;
            b.hasVelocity = velocity != nullptr;
            // Slots are reused from the last step, so everything the velocity branch may change
            // gets its static default first.
            b.motion = Motion::Static;
            b.inverseMass = 0.0f;
            b.gravityFactor = 1.0f;
            b.velocity = glm::vec3(0.0f);
            b.start = position;
            if (velocity) {
                b.velocity = velocity->linear;
                b.motion = Motion::Kinematic;
                // An inverse mass of zero, NaN or beyond the limit leaves the body kinematic.
                if (!masses.empty() && masses[i].inverseMass > 0.0f && masses[i].inverseMass < kHuge) {
                    b.motion = Motion::Dynamic;
                    b.inverseMass = masses[i].inverseMass;
                    b.gravityFactor = gravity.empty() ? 1.0f : gravity[i].value;
                    // Gravity goes in before the solver, so a resting contact can cancel it within
                    // the same step. With -10 and dt 0.02 this adds -0.2.
                    b.velocity += gravityStep * b.gravityFactor;
                }
                const uint32_t index = b.entity.index;
                // Without a matching pose, `start` stays at the current position and nothing is
                // swept this step.
                if (index < previous.size() && previous[index].version == b.entity.version)
                    b.start = previous[index].position;
            }
            const Aabb now = BoundsOf(b.shape);
            // Covers the path since the last step: a sphere of radius 0.5 that went from x 0 to 3
            // gets -0.5 to 3.5, so pairs it passed on the way are still found.
            Aabb swept = b.start == position ? now : Union(now, Translated(now, b.start - position));
            // Dynamic bodies also reach ahead by this step's velocity, since the solver must see
            // what they could hit before they move.
            if (b.motion == Motion::Dynamic) swept = Expanded(Union(swept, Translated(now, b.velocity * dt)), kContactSlop);
            bounds[count] = swept;
            const ClassKey key{b.filter, b.motion == Motion::Static};
            // Neighbouring entities often share a filter, so remembering the last class saves most
            // of the scans in such runs.
            if (lastClass == UINT32_MAX || !(key == lastKey)) {
                lastClass = ClassOf(key);
                lastKey = key;
            }
            b.cls = lastClass;
            // `count` only rises, which keeps each class list ascending.
            classes[lastClass].bodies.push_back(count);
            ++count;
        }
    });
    bodies.resize(count);
    // The grids can only be built once the bounds of all their bodies are known.
    for (BodyClass& c : classes) c.grid.Build(c.bodies, bounds.data());
}

// [SECTION] Broad phase

void CollisionWorld::Impl::AddCandidates(const BodyClass& querier, const BodyClass& target, bool same) {
    // Looks up each body of `querier` in the grid of `target`. With `same` both are one class, and
    // taking only j above i leaves out the body itself and mirrored pairs. Strays need no check
    // here: Gather emptied them and built the grid from these same bounds.
    const UniformGrid& grid = target.grid;
    auto add = [&](uint32_t i, uint32_t j) {
        if (i == j) return;
        if (!Overlaps(bounds[i], bounds[j])) return;
        pairs.push_back(i < j ? Pair{i, j} : Pair{j, i});
    };
    for (uint32_t i : querier.bodies) {
        const Aabb& box = bounds[i];
        const CellRange r = grid.RangeOf(box);
        const int64_t cells = r.Count();
        // A box over too many cells, or with an unusable range, is compared with every body of the
        // class instead of walking the cells.
        if (cells > UniformGrid::kMaxCells || cells <= 0) {
            for (uint32_t j : target.bodies)
                if (!same || j > i) add(i, j);
            continue;
        }
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                for (uint32_t j : grid.BucketEntries(grid.Bucket(x, z))) {
                    if (same && j <= i) continue;
                    const Aabb& other = bounds[j];
                    if (!Overlaps(box, other)) continue;
                    // Each pair once: in the cell holding the corner where the two bounds start overlapping.
                    const glm::vec3 corner = glm::max(box.min, other.min);
                    // With cell size 2, bounds 0 to 3 and 2 to 5 along x overlap from x = 2, which
                    // is cell 1, so only that column reports the pair.
                    if (grid.CellOf(corner.x) != x || grid.CellOf(corner.z) != z) continue;
                    pairs.push_back(i < j ? Pair{i, j} : Pair{j, i});
                }
        // These are held outside the cells, so the corner rule does not reach them and they are
        // tested one by one.
        for (uint32_t j : grid.Oversized())
            if (!same || j > i) add(i, j);
    }
}

void CollisionWorld::Impl::FindPairs() {
    pairs.clear();
    // The inner loop starts at a, so each pair of classes is visited once, a class with itself
    // included.
    for (uint32_t a = 0; a < classes.size(); ++a)
        for (uint32_t b = a; b < classes.size(); ++b) {
            const BodyClass& ca = classes[a];
            const BodyClass& cb = classes[b];
            if (ca.bodies.empty() || cb.bodies.empty()) continue;
            if (ca.key.isStatic && cb.key.isStatic) continue;
            // One filter test settles all pairs between two classes, because every body in a class
            // has the same filter.
            if (!FiltersMeet(ca.key.filter, cb.key.filter)) continue;
            if (a == b) {
                AddCandidates(ca, ca, true);
            } else {
                // The smaller class asks the larger one's grid.
                const bool aSmaller = ca.bodies.size() <= cb.bodies.size();
                AddCandidates(aSmaller ? ca : cb, aSmaller ? cb : ca, false);
            }
        }
    // One canonical order whatever the grid did; a body listed twice in a bucket leaves one pair.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
}

// [SECTION] Narrow phase and solver

PairResult CollisionWorld::Impl::NarrowPair(const Body& a, const Body& b, float dt) const {
    PairResult out;
    const bool dynamic = a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
    // No trigger, no dynamic body and no event flag means nobody would use the result, so the
    // geometry is skipped.
    if (!a.trigger && !b.trigger && !dynamic && !a.events && !b.events) return out;
    const glm::vec3 motionA = a.position - a.start, motionB = b.position - b.start;
    // These pairs are only detected, not solved, so the test sweeps over the motion since the last
    // step. A body that jumped across a thin trigger within one step can still be reported.
    if (a.trigger || b.trigger || !dynamic) {
        float toi = 1.0f;
        // Only relative motion matters, so b is taken as resting and a carries the difference.
        out.proximity = SweptContact(a.shape, b.shape, motionA - motionB, toi);
        if (out.proximity.distance > 0.0f) return out;
        out.kind = (a.trigger || b.trigger) ? PairKind::Trigger : PairKind::Collision;
        // The normal points from a to b, so a negative dot product means closing. If b came 0.1
        // closer in 0.02 s, this gives 5. With dt 0 the speed stays 0.
        if (dt > 0.0f) out.approachSpeed = std::max(0.0f, -glm::dot(motionB - motionA, out.proximity.normal) / dt);
        return out;
    }
    out.proximity = Closest(a.shape, b.shape);
    // The farthest the two could close in this step: relative speed 10 at dt 0.02 gives 0.21 with
    // the slop. Pairs farther apart cannot meet and skip the solver.
    const float margin = glm::length(a.velocity - b.velocity) * dt + kContactSlop;
    if (out.proximity.distance <= margin) out.kind = PairKind::Contact;
    return out;
}

void CollisionWorld::Impl::Narrow(float dt) {
    results.resize(pairs.size());
    // Each call writes only its own result and reads bodies that do not change meanwhile, so the
    // order of work cannot affect the outcome.
    auto run = [&](size_t k) { results[k] = NarrowPair(bodies[pairs[k].a], bodies[pairs[k].b], dt); };
    // Short lists run on the calling thread, where splitting the work would gain little.
    if (settings.jobs == JobMode::Sequential || pairs.size() < 128) {
        for (size_t k = 0; k < pairs.size(); ++k) run(k);
        return;
    }
    tbb::parallel_for(tbb::blocked_range<size_t>(0, pairs.size(), 64), [&](const tbb::blocked_range<size_t>& r) {
        for (size_t k = r.begin(); k != r.end(); ++k) run(k);
    });
}

// Solves the provisional contacts by repeated impulses on the body velocities, then writes the
// events. Contacts are taken in pair order, and since each one sees the velocities left by the one
// before, the sorted pairs are what keeps the result repeatable.
void CollisionWorld::Impl::SolveAndEmit(float dt) {
    std::vector<SolverContact>& contacts = solverContacts;
    contacts.clear();
    for (size_t k = 0; k < pairs.size(); ++k)
        if (results[k].kind == PairKind::Contact)
            contacts.push_back({k, results[k].proximity.normal, results[k].proximity.distance});
    if (dt > 0.0f) {
        for (int it = 0; it < settings.solverIterations; ++it)
            for (SolverContact& c : contacts) {
                Body& a = bodies[pairs[c.pair].a];
                Body& b = bodies[pairs[c.pair].b];
                // Static and kinematic bodies count as infinitely heavy, so the impulses below
                // leave their velocity alone.
                const float ma = a.motion == Motion::Dynamic ? a.inverseMass : 0.0f;
                const float mb = b.motion == Motion::Dynamic ? b.inverseMass : 0.0f;
                if (ma + mb <= 0.0f) continue;
                const glm::vec3 vr = b.velocity - a.velocity;
                const float vn = glm::dot(vr, c.normal);
                // Close a gap exactly within the step; push an overlap out a little each step.
                const float bias = c.distance > 0.0f ? c.distance / dt : kPositionCorrection * c.distance / dt;
                // The total is clamped, not this pass's change, so a later pass may take back some
                // push but the contact never pulls. With gap 0.02, dt 0.02, closing speed 3 and
                // inverse masses summing to 1, the bias is 1 and the impulse 2. That leaves a
                // closing speed of 1, which covers exactly the gap.
                const float total = std::max(0.0f, c.normalImpulse - (vn + bias) / (ma + mb));
                const float delta = total - c.normalImpulse;
                c.normalImpulse = total;
                a.velocity -= c.normal * (delta * ma);
                b.velocity += c.normal * (delta * mb);
                // Read again because the normal impulse has just changed both velocities.
                const glm::vec3 vr2 = b.velocity - a.velocity;
                const glm::vec3 vt = vr2 - c.normal * glm::dot(vr2, c.normal);
                glm::vec3 friction = c.frictionImpulse - vt / (ma + mb);
                const float limit = kFriction * c.normalImpulse;
                const float len = glm::length(friction);
                // A normal impulse of 2 allows 0.8 of friction, so a wish of 1 is scaled to 0.8 in
                // the same direction. `len` is above `limit`, which is not negative, so the
                // division is valid.
                if (len > limit) friction *= limit / len;
                const glm::vec3 fDelta = friction - c.frictionImpulse;
                c.frictionImpulse = friction;
                a.velocity -= fDelta * ma;
                b.velocity += fDelta * mb;
            }
    }
    // Contacts that pushed, or that already touch, are collisions.
    for (const SolverContact& c : contacts) {
        PairResult& r = results[c.pair];
        if (c.normalImpulse > 0.0f || c.distance <= 0.0f) {
            r.kind = PairKind::Collision;
            r.approachSpeed = c.normalImpulse;  // already an impulse
        } else {
            // The margin let this pair in, but it neither touched nor needed a push, so it raises
            // no event.
            r.kind = PairKind::None;
        }
    }
    triggerEvents.clear();
    collisionEvents.clear();
    details.clear();
    // The pairs are sorted, so events come out ordered by body index with the lower body first.
    for (size_t k = 0; k < pairs.size(); ++k) {
        const PairResult& r = results[k];
        const Body& a = bodies[pairs[k].a];
        const Body& b = bodies[pairs[k].b];
        // Triggers are reported whatever the event flags say; the flags only gate collisions.
        if (r.kind == PairKind::Trigger) {
            triggerEvents.push_back({a.entity, b.entity, pairs[k].a, pairs[k].b});
        } else if (r.kind == PairKind::Collision && (a.events || b.events)) {
            const bool dynamic = a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
            CollisionDetails d;
            d.averageContactPoint = r.proximity.Midpoint();
            d.estimatedImpulse = dynamic ? r.approachSpeed : r.approachSpeed * 1.0f;
            d.contactPointCount = 1;
            // The index is the size before the push below, so it names the entry about to be
            // added. Keep the two pushes in this order.
            collisionEvents.push_back({a.entity, b.entity, pairs[k].a, pairs[k].b, r.proximity.normal,
                                       uint32_t(details.size())});
            details.push_back(d);
        }
    }
}

// Moves bodies with the solved velocities and writes the results back to the world. It must come
// last, since the earlier phases compare the current pose with the recorded one.
void CollisionWorld::Impl::Integrate(World& world, float dt) {
    for (Body& b : bodies) {
        if (b.motion == Motion::Static) continue;
        // The next step sweeps from where this one looked, so the motion integrated below is
        // covered by the next detection.
        const uint32_t index = b.entity.index;
        // Grows with room to spare, so rising entity indices do not force a resize each time. New
        // entries carry version 0 and count as empty.
        if (index >= previous.size()) previous.resize(size_t(index) + 1024);
        previous[index] = {b.entity.version, b.position};
        if (dt > 0.0f && b.hasVelocity && b.velocity != glm::vec3(0.0f)) {
            const glm::vec3 d = b.velocity * dt;
            b.position += d;
            // The shape moves too, so queries made after the step hit the body where it now is.
            b.shape = b.shape.Moved(d);
            if (Position* p = world.TryGet<Position>(b.entity)) p->value = b.position;
            const uint32_t self = uint32_t(&b - bodies.data());
            // The grid still holds the cells from Gather. A body that left those bounds is listed
            // apart, or ray and box queries would miss it. Kinematic bodies end up here easily, as
            // their bounds do not reach ahead.
            if (!Contains(bounds[self], BoundsOf(b.shape))) classes[b.cls].strays.push_back(self);
        }
        // The solver changes only dynamic velocities, so a kinematic one is left as the game set
        // it.
        if (b.motion == Motion::Dynamic)
            if (PhysicsVelocity* v = world.TryGet<PhysicsVelocity>(b.entity)) v->linear = b.velocity;
    }
}

// [SECTION] The world

CollisionWorld::CollisionWorld(CollisionWorldSettings settings) : impl(std::make_unique<Impl>()) {
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(settings.cellSize > 0.0f) || !std::isfinite(settings.cellSize)) {
        Log::Warning("Physics: cell size " + FormatFloat(settings.cellSize) + " is not above 0, using 2");
        settings.cellSize = 2.0f;
    }
    impl->settings = settings;
}

namespace {

struct Attachment {
    const World* world;
    CollisionWorld* physics;
};
// Never destroyed: collision worlds that outlive main's statics still unregister from it.
std::vector<Attachment>& Attachments() {
    static auto* list = new std::vector<Attachment>();
    return *list;
}

}  // namespace

CollisionWorld::~CollisionWorld() {
    auto& list = Attachments();
    // Drops every world's record of this object, so that For no longer returns it.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Attachment& a) { return a.physics == this; }),
               list.end());
}

CollisionWorld& CollisionWorld::Default() {
    static CollisionWorld world;
    return world;
}

// A world has one collision world at a time; attaching another replaces both the step callback and
// the record.
void CollisionWorld::Attach(World& world) {
    world.SetPhysicsStep([this](World& w) { Step(w, w.Time().deltaTime); });
    for (Attachment& a : Attachments())
        if (a.world == &world) {
            a.physics = this;
            return;
        }
    Attachments().push_back({&world, this});
}

CollisionWorld* CollisionWorld::For(const World& world) {
    for (const Attachment& a : Attachments())
        if (a.world == &world) return a.physics;
    return nullptr;
}

void CollisionWorld::Step(World& world, float dt) {
    Impl& m = *impl;
    m.triggerEvents.clear();
    m.collisionEvents.clear();
    m.details.clear();
    // A bad delta becomes 0: detection and events still run, but the solver and the motion are
    // skipped.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    m.Gather(world, dt);
    m.FindPairs();
    m.Narrow(dt);
    m.SolveAndEmit(dt);
    m.Integrate(world, dt);
}

std::span<const TriggerEvent> CollisionWorld::TriggerEvents() const { return impl->triggerEvents; }
std::span<const CollisionEvent> CollisionWorld::CollisionEvents() const { return impl->collisionEvents; }

// The index refers to the latest step only. One past the end gives default details, but an event
// kept from an older step may name another contact's entry.
CollisionDetails CollisionWorld::CalculateDetails(const CollisionEvent& event) const {
    if (event.detailsIndex >= impl->details.size()) return {};
    return impl->details[event.detailsIndex];
}

size_t CollisionWorld::BodyCount() const { return impl->bodies.size(); }
Entity CollisionWorld::BodyEntity(uint32_t body) const {
    return body < impl->bodies.size() ? impl->bodies[body].entity : Entity{};
}
const CollisionWorldSettings& CollisionWorld::Settings() const { return impl->settings; }
void CollisionWorld::SetJobMode(JobMode mode) { impl->settings.jobs = mode; }
void CollisionWorld::SetGravity(glm::vec3 gravity) { impl->settings.gravity = gravity; }

// Marks the stored pose as empty, so the next step starts from the new position instead of
// sweeping through everything between the old place and the new one.
void CollisionWorld::Teleported(Entity e) {
    if (e.index < impl->previous.size()) impl->previous[e.index].version = 0;
}

void CollisionWorld::Reset() {
    impl->previous.clear();
    impl->reported.clear();
    impl->bodies.clear();
    impl->triggerEvents.clear();
    impl->collisionEvents.clear();
    impl->details.clear();
    // The classes and their grids stay, but queries skip a class without bodies, so the old grid
    // entries are not read.
    for (BodyClass& c : impl->classes) c.bodies.clear();
}

// [SECTION] Queries

namespace {

// Cells along the segment start + t·delta, t in [0, 1], seen from above, in order;
// fn(x, z, tEnter) answers false to stop.
template <class F>
void WalkCells(const UniformGrid& grid, glm::vec3 start, glm::vec3 delta, F&& fn) {
    // Steps from cell to cell by always crossing the nearest boundary next. tMax holds the t of
    // the next crossing on each axis, tDelta the t between two crossings.
    const float inv = grid.InverseCell();
    const int axes[2] = {0, 2};
    int cell[2] = {grid.CellOf(start.x), grid.CellOf(start.z)};
    const int last[2] = {grid.CellOf(start.x + delta.x), grid.CellOf(start.z + delta.z)};
    int step[2];
    float tMax[2], tDelta[2];
    for (int k = 0; k < 2; ++k) {
        const float d = delta[axes[k]];
        step[k] = d > 0.0f ? 1 : d < 0.0f ? -1 : 0;
        if (step[k] == 0) {
            // Any value above 1 lies past the end of the segment, so an axis without motion is not
            // stepped.
            tMax[k] = tDelta[k] = 2.0f;
            continue;
        }
        // Forward motion leaves by the upper edge, backward motion by the lower. With cell size 2,
        // start 1 and delta 6 the first crossing is at t = 1/6 and the next ones follow 1/3 apart.
        const float boundary = float(cell[k] + (step[k] > 0 ? 1 : 0)) / inv;
        tMax[k] = (boundary - start[axes[k]]) / d;
        tDelta[k] = 1.0f / (inv * std::abs(d));
    }
    float t = 0.0f;
    // A segment crosses at most this many cells; the cap guards against rounding at the ends.
    const int64_t limit = std::abs(int64_t(last[0]) - cell[0]) + std::abs(int64_t(last[1]) - cell[1]) + 1;
    for (int64_t n = 0; n < limit; ++n) {
        if (!fn(cell[0], cell[1], t)) return;
        const int k = tMax[0] < tMax[1] ? 0 : 1;
        if (tMax[k] > 1.0f) return;
        t = tMax[k];
        cell[k] += step[k];
        tMax[k] += tDelta[k];
    }
}

}  // namespace

template <class F>
void CollisionWorld::Impl::ForRayCandidates(const RaycastInput& input, const float* best, F&& test) const {
    // May pass the same body several times, once for each cell it lies in, so `test` must cope
    // with repeats. `best` is read again at every cell, so hits found on the way shorten the walk.
    const glm::vec3 delta = input.end - input.start;
    for (const BodyClass& c : classes) {
        if (c.bodies.empty() || !FiltersMeet(input.filter, c.key.filter)) continue;
        // Oversized and stray bodies cannot be found through their cells, so they are tested
        // whatever the ray's path.
        for (uint32_t i : c.grid.Oversized()) test(i);
        for (uint32_t i : c.strays) test(i);
        WalkCells(c.grid, input.start, delta, [&](int x, int z, float tEnter) {
            // With a hit at 0.3, a cell entered at 0.4 cannot offer a nearer one.
            if (best && tEnter > *best) return false;
            for (uint32_t i : c.grid.BucketEntries(c.grid.Bucket(x, z))) test(i);
            return true;
        });
    }
}

template <class F>
void CollisionWorld::Impl::ForBoxCandidates(const Aabb& box, const CollisionFilter& filter, F&& test) const {
    for (const BodyClass& c : classes) {
        if (c.bodies.empty() || !FiltersMeet(filter, c.key.filter)) continue;
        const CellRange r = c.grid.RangeOf(box);
        const int64_t cells = r.Count();
        // The class list already contains the oversized and stray bodies, so this path skips the
        // loops below.
        if (cells > UniformGrid::kMaxCells * 4 || cells <= 0) {
            for (uint32_t i : c.bodies) test(i);
            continue;
        }
        for (uint32_t i : c.grid.Oversized()) test(i);
        for (uint32_t i : c.strays) test(i);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                for (uint32_t i : c.grid.BucketEntries(c.grid.Bucket(x, z))) test(i);
    }
}

bool CollisionWorld::CastRay(const RaycastInput& input, RayHit& hit) const {
    const glm::vec3 delta = input.end - input.start;
    if (!Finite(input.start) || !Finite(input.end)) return false;
    const glm::vec3 inverse = 1.0f / delta;
    bool found = false;
    // 1 is the end of the ray, so anything beyond it is ignored from the start.
    float best = 1.0f;
    impl->ForRayCandidates(input, &best, [&](uint32_t i) {
        const Body& b = impl->bodies[i];
        float tEnter;
        // Uses bounds of the current shape, because the stored `bounds` are swept and date from
        // before the motion.
        if (!RayAabb(BoundsOf(b.shape), input.start, inverse, best, tEnter)) return;
        float t;
        glm::vec3 n;
        if (!RayCast(b.shape, input.start, delta, t, n) || t > best) return;
        // Equal distances: the lower body index, whatever order the cells gave.
        if (found && t == best && i >= hit.body) return;
        best = t;
        found = true;
        hit = {b.entity, i, t, input.start + delta * t, n};
    });
    return found;
}

size_t CollisionWorld::CastRayAll(const RaycastInput& input, std::vector<RayHit>& hits) const {
    hits.clear();
    if (!Finite(input.start) || !Finite(input.end)) return 0;
    const glm::vec3 delta = input.end - input.start;
    const glm::vec3 inverse = 1.0f / delta;
    // No best value is passed, so the walk covers the full ray.
    impl->ForRayCandidates(input, nullptr, [&](uint32_t i) {
        const Body& b = impl->bodies[i];
        float tEnter;
        if (!RayAabb(BoundsOf(b.shape), input.start, inverse, 1.0f, tEnter)) return;
        // A long body turns up in several cells; only its first hit is kept.
        for (const RayHit& h : hits)
            if (h.body == i) return;
        float t;
        glm::vec3 n;
        if (RayCast(b.shape, input.start, delta, t, n)) hits.push_back({b.entity, i, t, input.start + delta * t, n});
    });
    // Sorting by fraction and then body index hides the order in which the cells were visited.
    std::sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) {
        return x.fraction != y.fraction ? x.fraction < y.fraction : x.body < y.body;
    });
    return hits.size();
}

size_t CollisionWorld::CalculateDistanceAll(const PointDistanceInput& input, std::vector<DistanceHit>& hits) const {
    hits.clear();
    // The negated test also rejects NaN. A distance of 0 is allowed.
    if (!(input.maxDistance >= 0.0f) || !std::isfinite(input.maxDistance) || !Finite(input.position)) return 0;
    const Aabb around = Expanded({input.position, input.position}, input.maxDistance);
    std::vector<uint32_t>& candidates = impl->queryScratch;
    candidates.clear();
    impl->ForBoxCandidates(around, input.filter, [&](uint32_t i) {
        if (Overlaps(around, BoundsOf(impl->bodies[i].shape))) candidates.push_back(i);
    });
    // Removes repeats from shared cells and fixes the order: hits come out by body index, not by
    // distance.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (uint32_t i : candidates) {
        const Body& b = impl->bodies[i];
        const Proximity p = PointProximity(b.shape, input.position);
        if (p.distance <= input.maxDistance) hits.push_back({b.entity, i, p.distance, p.pointA, p.normal});
    }
    return hits.size();
}

bool CollisionWorld::CalculateDistance(const PointDistanceInput& input, DistanceHit& hit) const {
    std::vector<DistanceHit> all;
    if (CalculateDistanceAll(input, all) == 0) return false;
    // min_element returns the first of equal values, so a tie goes to the lower body index.
    hit = *std::min_element(all.begin(), all.end(),
                            [](const DistanceHit& x, const DistanceHit& y) { return x.distance < y.distance; });
    return true;
}

size_t CollisionWorld::OverlapSphere(glm::vec3 center, float radius, const CollisionFilter& filter,
                                     std::vector<DistanceHit>& hits) const {
    // A shape overlaps the sphere when its distance to the centre is at most the radius.
    return CalculateDistanceAll({center, radius, filter}, hits);
}

size_t CollisionWorld::MemoryBytes() const {
    const Impl& m = *impl;
    // Counts reserved capacity rather than use; events, bounds, contacts and strays are not
    // included.
    size_t bytes = m.bodies.capacity() * sizeof(Body) + m.previous.capacity() * sizeof(PreviousPose) +
                   m.pairs.capacity() * sizeof(Pair) + m.results.capacity() * sizeof(PairResult);
    for (const BodyClass& c : m.classes) bytes += c.bodies.capacity() * sizeof(uint32_t) + c.grid.MemoryBytes();
    return bytes;
}

// Body is private to this source file, so callers can get its size only through here.
size_t CollisionWorld::BodyBytes() { return sizeof(Body); }

}  // namespace engine
