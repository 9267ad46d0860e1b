/*
 * Runs Bullet rigid bodies and flat 2D volumes for scene objects and turns their touching pairs
 * into Enter, Stay and Exit contacts. Components register when enabled; a body then waits in a
 * pending list until the next step builds its Bullet objects, while a volume is listed at once. A
 * step creates the pending bodies, copies host poses in, simulates, copies dynamic poses back,
 * gathers the touching pairs and delivers them, in that order. Serials from one shared counter
 * keep both lists sorted, give the pairs a stable order and tell whether the members of an old
 * pair are still there.
 */
#include "engine/physics/ScenePhysics.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
// glm's constructor takes w first and Bullet's takes it last, so the two conversions list the
// components in different orders.
glm::quat FromBt(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Scale is not part of the pose: Create works it into the shape, so a later change of scale shows
// once the body is made again.
btTransform PoseOf(const SceneObject& host) { return btTransform(ToBt(host.Rotation()), ToBt(host.Position())); }

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

// Exists while the body is in the world. The rigid body holds a plain pointer to the shape, and
// members are destroyed in reverse order, so shape must stay declared before rigid.
struct SceneBody::Native {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    Ref<SceneObject> host;
    btTransform written;  // the pose last given to the host (dynamic bodies)
    bool dynamic = false;
};

// The world keeps pointers to the four Bullet objects declared before it. Keep that order: they
// have to be built first and destroyed last.
struct ScenePhysics::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // BodyLive bisects this list, so it must stay sorted by serial at every insertion.
    std::vector<SceneBody*> bodies;    // by serial
    std::vector<SceneBody*> pending;   // enabled, made at the next step (fields are set after AddComponent)
    std::vector<FlatVolume*> volumes;  // by serial
    // Starts at 1, which leaves 0 to mean that a component was never registered.
    uint64_t nextSerial = 1;

    // One touching pair in one step. It holds serials and host references, not component pointers,
    // because the next step reads it again for Exit and the components may be gone by then.
    struct PairState {
        uint64_t a = 0, b = 0;  // serials, a < b
        Ref<SceneObject> hostA, hostB;
        bool trigger = false;
        bool flat = false;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from a toward b
        float impulse = 0.0f;
        // Body pairs come before flat pairs, then the lower serials decide: body pair (2, 9)
        // precedes (3, 4), and both precede flat pair (1, 5). Dispatch needs this one order for
        // both of its lists.
        bool operator<(const PairState& o) const {
            if (flat != o.flat) return flat < o.flat;
            return a != o.a ? a < o.a : b < o.b;
        }
        bool SamePair(const PairState& o) const { return flat == o.flat && a == o.a && b == o.b; }
    };
    // The pairs being gathered in this step, and those of the step before, which Dispatch compares
    // with them.
    std::vector<PairState> current, previous;

    // A rebuilt body keeps its serial and still counts as live. One that was disabled and enabled
    // again has a new serial, so its old pairs end without an Exit.
    bool BodyLive(uint64_t serial) const {
        auto it = std::lower_bound(bodies.begin(), bodies.end(), serial,
                                   [](const SceneBody* b, uint64_t s) { return b->serial < s; });
        return it != bodies.end() && (*it)->serial == serial;
    }
    bool VolumeLive(uint64_t serial) const {
        auto it = std::lower_bound(volumes.begin(), volumes.end(), serial,
                                   [](const FlatVolume* v, uint64_t s) { return v->serial < s; });
        return it != volumes.end() && (*it)->serial == serial;
    }

    void Create(SceneBody& body);
    void SyncBodies();
    void WriteBack();
    void CollectBodyContacts();
    void CollectFlatContacts();
    void Dispatch();
};

// [SECTION] Bodies

void SceneBody::OnEnabled() { ScenePhysics::Main().Add(*this); }
void SceneBody::OnDisabled() { ScenePhysics::Main().Remove(*this); }

glm::vec3 SceneBody::Velocity() const { return body ? FromBt(body->rigid->getLinearVelocity()) : glm::vec3(0.0f); }

void SceneBody::SetVelocity(glm::vec3 velocity) {
    // Until the first step after enabling there is no native body, so an earlier call is dropped,
    // not queued. Static and kinematic bodies ignore it as well.
    if (!body || !body->dynamic) return;
    body->rigid->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect.
    body->rigid->activate(true);
}

void SceneBody::AddImpulse(glm::vec3 impulse) {
    if (!body || !body->dynamic) return;
    body->rigid->applyCentralImpulse(ToBt(impulse));
    body->rigid->activate(true);
}

void SceneBody::AddTorqueImpulse(glm::vec3 torque) {
    if (!body || !body->dynamic) return;
    body->rigid->applyTorqueImpulse(ToBt(torque));
    body->rigid->activate(true);
}

// While the body is still pending, setting the field is enough, because Create reads it. The early
// return spares an unchanged body the rebuild.
void SceneBody::SetKinematic(bool value) {
    if (isKinematic == value) return;
    isKinematic = value;
    if (body) ScenePhysics::Main().Rebuild(*this);  // mass, inertia and flags all change
}

void SceneBody::SetUseGravity(bool value) {
    useGravity = value;
    if (!body || !body->dynamic) return;
    btRigidBody& r = *body->rigid;
    // The flag and the vector go together: the flag keeps later changes of world gravity away from
    // this body, and the vector replaces the gravity it already carries.
    r.setFlags(value ? r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(value ? ScenePhysics::Main().impl->world.getGravity() : btVector3(0, 0, 0));
    r.activate(true);
}

void FlatVolume::OnEnabled() { ScenePhysics::Main().Add(*this); }
void FlatVolume::OnDisabled() { ScenePhysics::Main().Remove(*this); }

// [SECTION] The world

ScenePhysics& ScenePhysics::Main() {
    static ScenePhysics* main = new ScenePhysics();
    return *main;
}

void ScenePhysics::Install() {
    FrameLoop::AddHook(FramePhase::ScenePhysics, "scene physics", [] { Main().Step(Time::DeltaTime()); });
}

ScenePhysics::ScenePhysics() : impl(std::make_unique<Impl>()) {
    impl->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

ScenePhysics::~ScenePhysics() {
    // The world is a member of impl and outlives this loop, so it must let go of its plain
    // pointers before the rigid bodies are freed.
    for (SceneBody* b : impl->bodies) {
        impl->world.removeRigidBody(b->body->rigid.get());
        b->body.reset();
    }
}

void ScenePhysics::SetGravity(glm::vec3 gravity) { impl->world.setGravity(ToBt(gravity)); }
glm::vec3 ScenePhysics::Gravity() const { return FromBt(impl->world.getGravity()); }
size_t ScenePhysics::BodyCount() const { return impl->bodies.size(); }

void ScenePhysics::Add(SceneBody& b) {
    // A second call is ignored whether the body is in the world or still pending, so it can't be
    // created twice or lose its place in the order.
    if (b.body || std::find(impl->pending.begin(), impl->pending.end(), &b) != impl->pending.end()) return;
    // Numbered here and not in Create, so that the order follows enabling.
    b.serial = impl->nextSerial++;
    impl->pending.push_back(&b);
}

// Builds the shape and rigid body from the fields as they stand and enters them in the world and
// in bodies. Step calls it for pending bodies and Rebuild for a changed one; the caller makes sure
// that no native body exists yet.
void ScenePhysics::Impl::Create(SceneBody& b) {
    SceneObject& host = b.Host();
    // A mirrored host has negative scale; the absolute value gives it the same shape as an
    // unmirrored one.
    const glm::vec3 scale = glm::abs(host.LossyScale());
    std::unique_ptr<btCollisionShape> shape;
    // Written as !(x > 0), the size and scale tests refuse NaN as well as zero and negative
    // values. A refused body is no longer pending, so it stays out of the world until it is
    // enabled again.
    const bool bad = (b.shape != SceneShape::Box && (!Finite(b.radius) || b.radius <= 0.0f)) ||
                     (b.shape == SceneShape::Box && !(b.size.x > 0.0f && b.size.y > 0.0f && b.size.z > 0.0f)) ||
                     !(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f);
    if (bad) {
        Log::Warning("Physics: scene body on '" + host.Name() + "' has no size; it is left out");
        return;
    }
    switch (b.shape) {
        case SceneShape::Sphere:
            // A Bullet sphere has one radius, so the largest axis of the scale decides: radius 0.5
            // under scale (1, 2, 1) becomes 1.
            shape = std::make_unique<btSphereShape>(b.radius * std::max(scale.x, std::max(scale.y, scale.z)));
            break;
        case SceneShape::Capsule:
            // The height is that of the cylinder between the caps. Radius 0.5 and size.y 1 under
            // scale (2, 3, 1) give radius 1 and height 3, so 5 from end to end. A negative size.y
            // counts as 0 and leaves a sphere.
            shape = std::make_unique<btCapsuleShape>(b.radius * std::max(scale.x, scale.z),
                                                     std::max(0.0f, b.size.y) * scale.y);
            break;
        case SceneShape::Box:
            // Bullet takes half extents: a full size of 2 under scale 3 gives 3.
            shape = std::make_unique<btBoxShape>(ToBt(0.5f * b.size * scale));
            break;
    }
    auto native = std::make_shared<SceneBody::Native>();
    // A mass that is zero, negative or not finite, or the kinematic flag, makes the body
    // non-dynamic; it then gets mass 0, which Bullet treats as immovable.
    native->dynamic = b.mass > 0.0f && Finite(b.mass) && !b.isKinematic;
    const float mass = native->dynamic ? b.mass : 0.0f;
    btVector3 inertia(0, 0, 0);
    // Without this the inertia stays zero, and Bullet would never let the dynamic body turn.
    if (native->dynamic) shape->calculateLocalInertia(mass, inertia);
    // No motion state is given, because SyncBodies and WriteBack copy the poses themselves.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = PoseOf(host);
    info.m_friction = b.friction;
    info.m_restitution = b.restitution;
    native->rigid = std::make_unique<btRigidBody>(info);
    native->shape = std::move(shape);
    native->host = Ref<SceneObject>(&host);
    native->written = info.m_startWorldTransform;
    btRigidBody& r = *native->rigid;
    // The way back from a Bullet object to its component, used by contacts and ray casts.
    r.setUserPointer(&b);
    // Added to the flags already there, since Bullet marks a body of mass 0 static in its
    // constructor. This comes before addRigidBody, which reads them.
    int flags = r.getCollisionFlags();
    if (b.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.setCollisionFlags(flags);
    // Bullet skips a pair when both bodies sleep. Staying awake lets a body that its host moves go
    // on finding contacts with sleeping ones.
    if (!native->dynamic) r.setActivationState(DISABLE_DEACTIVATION);
    // Layer 3 gives bit 8. The mask keeps the shift below 32, so layer 33 shares the bit of layer
    // 1. Bullet lets a pair meet when each one's group is in the other's mask.
    const int group = int(1u << (uint32_t(host.Layer()) & 31u));
    world.addRigidBody(&r, group, int(b.collidesWith));
    // Comes after addRigidBody, which hands the world's gravity to an unflagged dynamic body and
    // would overwrite the zero.
    if (native->dynamic && !b.useGravity) {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
    b.body = std::move(native);
    // A new body usually goes to the end, but a rebuilt one returns with its old serial: 4 must go
    // back between 1 and 7.
    bodies.insert(std::upper_bound(bodies.begin(), bodies.end(), &b,
                                   [](const SceneBody* x, const SceneBody* y) { return x->serial < y->serial; }),
                  &b);
}

void ScenePhysics::Remove(SceneBody& b) {
    // A body disabled before its first step is found only here; it has no native part to take
    // down.
    impl->pending.erase(std::remove(impl->pending.begin(), impl->pending.end(), &b), impl->pending.end());
    if (!b.body) return;
    impl->world.removeRigidBody(b.body->rigid.get());
    impl->bodies.erase(std::remove(impl->bodies.begin(), impl->bodies.end(), &b), impl->bodies.end());
    b.body.reset();
}

void ScenePhysics::Rebuild(SceneBody& b) {
    if (!b.body) return;
    // The velocity is read before the old body goes and given to the new one if that is dynamic.
    // Spin is not carried over.
    const glm::vec3 velocity = FromBt(b.body->rigid->getLinearVelocity());
    impl->world.removeRigidBody(b.body->rigid.get());
    impl->bodies.erase(std::remove(impl->bodies.begin(), impl->bodies.end(), &b), impl->bodies.end());
    b.body.reset();
    impl->Create(b);  // same serial: its contacts go on
    if (b.body && b.body->dynamic) b.body->rigid->setLinearVelocity(ToBt(velocity));
}

void ScenePhysics::Add(FlatVolume& v) {
    // Removal leaves the serial as it was, so a nonzero serial alone doesn't show that the volume
    // is listed; the search does.
    if (v.serial != 0 && impl->VolumeLive(v.serial)) return;
    v.serial = impl->nextSerial++;
    // Serials only rise, so appending keeps the list sorted.
    impl->volumes.push_back(&v);
}

void ScenePhysics::Remove(FlatVolume& v) {
    impl->volumes.erase(std::remove(impl->volumes.begin(), impl->volumes.end(), &v), impl->volumes.end());
}

// Takes host poses into Bullet before the simulation. A dynamic body normally leads its host, so
// its pose is taken only if the host no longer stands where WriteBack put it.
void ScenePhysics::Impl::SyncBodies() {
    for (SceneBody* b : bodies) {
        SceneObject* host = b->body->host.Get();
        if (!host) continue;
        btRigidBody& r = *b->body->rigid;
        const btTransform pose = PoseOf(*host);
        if (b->body->dynamic) {
            // Moved by game code since the last step: a teleport.
            if (!(pose.getOrigin() == b->body->written.getOrigin()) ||
                !(pose.getRotation() == b->body->written.getRotation())) {
                // Only the pose is replaced; the body keeps its velocity and moves on from the new
                // place.
                r.setWorldTransform(pose);
                r.activate(true);
            }
            continue;
        }
        // Exact comparison works because the body holds a copy of an earlier PoseOf result: an
        // unmoved host yields the same numbers again.
        if (pose.getOrigin() == r.getWorldTransform().getOrigin() &&
            pose.getRotation() == r.getWorldTransform().getRotation())
            continue;
        r.setWorldTransform(pose);
        // Moves the broadphase box along, so that pair search and ray casts find the body at its
        // new place.
        world.updateSingleAabb(&r);
    }
}

void ScenePhysics::Impl::WriteBack() {
    for (SceneBody* b : bodies) {
        if (!b->body->dynamic) continue;
        SceneObject* host = b->body->host.Get();
        if (!host) continue;
        const btTransform& t = b->body->rigid->getWorldTransform();
        host->SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        // Read back from the host and not copied from t: storing a pose can round it, and
        // SyncBodies would take the difference for a teleport.
        b->body->written = PoseOf(*host);
    }
}

// Makes one record per touching pair: the mean of the touching points, the direction of their
// summed normals and the total of their impulses.
void ScenePhysics::Impl::CollectBodyContacts() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        glm::vec3 point(0.0f), normal(0.0f);
        float impulse = 0.0f;
        int touching = 0;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            // Bullet also keeps points that are close but still apart; these don't count as
            // touching.
            if (p.getDistance() > 0.0f) continue;
            point += 0.5f * (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB()));
            normal += FromBt(p.m_normalWorldOnB);
            impulse += p.getAppliedImpulse();
            ++touching;
        }
        if (touching == 0) continue;
        auto* a = static_cast<SceneBody*>(manifold->getBody0()->getUserPointer());
        auto* b = static_cast<SceneBody*>(manifold->getBody1()->getUserPointer());
        if (!a || !b || !a->body || !b->body) continue;
        // Bullet's normal lies on B and points toward A.
        glm::vec3 n = -normal;
        const float len = glm::length(n);
        // Normals that cancel out have no direction to normalise, so up is used.
        n = len > 1e-6f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
        // Bullet may name the pair in either order. The lower serial goes first so that each step
        // yields the same key, and the normal turns with the swap: bodies 7 and 3 are stored as 3
        // and 7.
        if (a->serial > b->serial) {
            std::swap(a, b);
            n = -n;
        }
        PairState s;
        s.a = a->serial;
        s.b = b->serial;
        s.hostA = a->body->host;
        s.hostB = b->body->host;
        s.trigger = a->isTrigger || b->isTrigger;
        s.point = point / float(touching);
        s.normal = n;
        s.impulse = impulse;
        current.push_back(s);
    }
}

namespace {

struct FlatShape {
    bool circle;
    glm::vec2 center;
    glm::vec2 half;
    float radius;
};

// Depth and rotation are dropped, so a box stays aligned with x and y however its host is turned.
// Size (100, 50) under scale 2 gives half (100, 50); a circle takes the larger of the two scales
// and stays round.
FlatShape FlatOf(const FlatVolume& v, const SceneObject& host) {
    const glm::vec3 p = host.Position();
    const glm::vec3 s = glm::abs(host.LossyScale());
    FlatShape f;
    f.circle = v.kind == FlatVolume::Kind::Circle;
    f.center = {p.x, p.y};
    f.half = 0.5f * v.size * glm::vec2(s.x, s.y);
    f.radius = v.radius * std::max(s.x, s.y);
    return f;
}

// Touching edges count as overlap: circles of radius 3 and 2 with centres 5 apart give 25 <= 25.
bool FlatOverlap(const FlatShape& a, const FlatShape& b) {
    if (a.circle && b.circle) {
        const glm::vec2 d = b.center - a.center;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (!a.circle && !b.circle)
        return std::abs(a.center.x - b.center.x) <= a.half.x + b.half.x &&
               std::abs(a.center.y - b.center.y) <= a.half.y + b.half.y;
    const FlatShape& circle = a.circle ? a : b;
    const FlatShape& box = a.circle ? b : a;
    // The box point nearest the circle's centre. A centre inside the box is its own nearest point,
    // so the distance is 0 and even a radius of 0 overlaps, as OverlapPoint needs.
    const glm::vec2 q = glm::clamp(circle.center, box.center - box.half, box.center + box.half);
    const glm::vec2 d = circle.center - q;
    return glm::dot(d, d) <= circle.radius * circle.radius;
}

uint32_t LayerBit(const SceneObject& host) { return 1u << (uint32_t(host.Layer()) & 31u); }

}  // namespace

// Tests each pair once. The list is sorted by serial, so i < j already gives a < b and no swap is
// needed.
void ScenePhysics::Impl::CollectFlatContacts() {
    for (size_t i = 0; i < volumes.size(); ++i) {
        SceneObject* hi = &volumes[i]->Host();
        const FlatShape fi = FlatOf(*volumes[i], *hi);
        for (size_t j = i + 1; j < volumes.size(); ++j) {
            SceneObject* hj = &volumes[j]->Host();
            if (!(volumes[i]->layerMask & LayerBit(*hj)) || !(volumes[j]->layerMask & LayerBit(*hi))) continue;
            const FlatShape fj = FlatOf(*volumes[j], *hj);
            if (!FlatOverlap(fi, fj)) continue;
            PairState s;
            s.a = volumes[i]->serial;
            s.b = volumes[j]->serial;
            s.hostA = Ref<SceneObject>(hi);
            s.hostB = Ref<SceneObject>(hj);
            s.trigger = true;
            s.flat = true;
            // The point lies halfway between the centres, not on an edge, and the impulse keeps
            // its default of 0.
            const glm::vec2 mid = 0.5f * (fi.center + fj.center);
            s.point = {mid.x, mid.y, 0.0f};
            const glm::vec2 d = fj.center - fi.center;
            const float len = glm::length(d);
            s.normal = len > 1e-6f ? glm::vec3(d / len, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
            current.push_back(s);
        }
    }
}

namespace {

void Deliver(const Ref<SceneObject>& to, const Ref<SceneObject>& other, ContactPhase phase, bool trigger, bool flat,
             glm::vec3 point, glm::vec3 normal, float impulse) {
    SceneObject* host = to.Get();
    if (!host) return;
    SceneContact c{phase, other, trigger, flat, point, normal, impulse};
    // By index: a handler may add components.
    for (size_t i = 0; i < host->ComponentCount(); ++i) host->ComponentAt(i).ReceiveContact(c);
}

}  // namespace

// Walks two sorted lists side by side. With (1,2), (1,3) before and (1,3), (2,4) now, it sends
// Exit for (1,2), Stay for (1,3) and Enter for (2,4).
void ScenePhysics::Impl::Dispatch() {
    std::sort(current.begin(), current.end());
    // Handlers may remove bodies or start new steps' worth of changes: work from copies.
    const std::vector<PairState> now = current;
    const std::vector<PairState> before = previous;
    previous = current;
    current.clear();
    size_t i = 0, j = 0;
    // The lower serial hears first; the other host gets the negated normal, so that each sees it
    // pointing away from itself.
    auto send = [&](const PairState& s, ContactPhase phase) {
        Deliver(s.hostA, s.hostB, phase, s.trigger, s.flat, s.point, s.normal, s.impulse);
        Deliver(s.hostB, s.hostA, phase, s.trigger, s.flat, s.point, -s.normal, s.impulse);
    };
    while (i < now.size() || j < before.size()) {
        if (j == before.size() || (i < now.size() && now[i] < before[j])) {
            send(now[i++], ContactPhase::Enter);
        } else if (i == now.size() || before[j] < now[i]) {
            const PairState& s = before[j++];
            // A body that left the world takes its contacts with it: no Exit.
            const bool live = s.flat ? VolumeLive(s.a) && VolumeLive(s.b) : BodyLive(s.a) && BodyLive(s.b);
            if (live) send(s, ContactPhase::Exit);
        } else {
            send(now[i], ContactPhase::Stay);
            ++i;
            ++j;
        }
    }
}

void ScenePhysics::Step(float dt) {
    // The negated comparison also stops NaN, which would spread through the poses.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    const std::vector<SceneBody*> toCreate = std::move(impl->pending);
    // A moved-from vector has no promised content, so it is emptied before new bodies can be
    // added.
    impl->pending.clear();
    for (SceneBody* b : toCreate) impl->Create(*b);
    impl->SyncBodies();
    // With 0 substeps Bullet advances once by exactly dt and does not divide the time by a step of
    // its own.
    impl->world.stepSimulation(dt, 0, dt);
    // Runs before the contacts are gathered, so flat volumes are tested at their hosts' new
    // positions and handlers see the moved hosts.
    impl->WriteBack();
    impl->CollectBodyContacts();
    impl->CollectFlatContacts();
    impl->Dispatch();
}

// [SECTION] Queries

bool ScenePhysics::RayCast(glm::vec3 from, glm::vec3 to, uint32_t layerMask, SceneRayHit& hit) const {
    // Gathers every hit, because the layer test needs the host's current layer and may reject the
    // nearest body.
    btCollisionWorld::AllHitsRayResultCallback cb(ToBt(from), ToBt(to));
    // With all bits set, Bullet's own filter drops no body except one whose collidesWith is 0.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = -1;
    impl->world.rayTest(ToBt(from), ToBt(to), cb);
    bool found = false;
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        auto* body = static_cast<SceneBody*>(cb.m_collisionObjects[i]->getUserPointer());
        if (!body || !body->body) continue;
        SceneObject* host = body->body->host.Get();
        if (!host || !(layerMask & LayerBit(*host))) continue;
        const float f = cb.m_hitFractions[i];
        // Hits come in no promised order, so the smallest fraction is kept. The caller's old value
        // in hit is not read before the first match, and hit stays untouched on a miss.
        if (found && f >= hit.fraction) continue;
        found = true;
        hit = {Ref<SceneObject>(host), FromBt(cb.m_hitPointWorld[i]), FromBt(cb.m_hitNormalWorld[i]), f};
    }
    return found;
}

size_t ScenePhysics::OverlapPoint(glm::vec2 point, uint32_t layerMask, std::vector<Ref<SceneObject>>& out) const {
    return OverlapCircle(point, 0.0f, layerMask, out);
}

size_t ScenePhysics::OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask,
                                   std::vector<Ref<SceneObject>>& out) const {
    out.clear();
    // A negative radius counts as 0, which tests a point. A host with several overlapping volumes
    // is listed once for each.
    const FlatShape probe{true, center, glm::vec2(0.0f), std::max(0.0f, radius)};
    for (FlatVolume* v : impl->volumes) {
        SceneObject& host = v->Host();
        if (!(layerMask & LayerBit(host))) continue;
        if (FlatOverlap(probe, FlatOf(*v, host))) out.push_back(Ref<SceneObject>(&host));
    }
    return out.size();
}

}  // namespace engine
