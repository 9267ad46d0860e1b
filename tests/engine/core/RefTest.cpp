/*
 * Checks that a Ref stops resolving once its object or component is destroyed, even after the slot
 * has gone to a new tenant. The tests destroy at once or at the end of a frame, create something
 * new in the freed slot, and then ask the old handles again.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/time/FrameLoop.h"
#include "support/EngineFixture.h"

using engine::Ref;
using engine::SceneObject;

namespace {
class Base : public engine::Component {};
class Derived : public Base {
public:
    int value = 7;
};
class Other : public engine::Component {};
}  // namespace

using RefTest = testsupport::EngineTest;

TEST_F(RefTest, EmptyDeadAndReusedSlots) {
    EXPECT_FALSE(Ref<SceneObject>{});
    EXPECT_TRUE(Ref<SceneObject>{}.IsNull());
    EXPECT_EQ(Ref<Base>{}.Get(), nullptr);

    SceneObject& first = SceneObject::Create("first");
    Ref<SceneObject> stale = first;
    ASSERT_NE(stale.Slot(), 0u);
    engine::DestroyImmediate(first);
    EXPECT_FALSE(stale);
    // IsNull tells a handle that was never set from one whose target has died; the bool test is
    // false for both.
    EXPECT_FALSE(stale.IsNull()) << "dead, not null";

    SceneObject& second = SceneObject::Create("second");
    Ref<SceneObject> fresh = second;
    EXPECT_EQ(fresh.Slot(), stale.Slot()) << "the freed slot is reused";
    EXPECT_EQ(stale.Get(), nullptr) << "an old handle never reaches the new tenant";
    EXPECT_EQ(fresh.Get(), &second);
    // Both handles share a slot number yet compare unequal, so equality has to rest on more than
    // the slot.
    EXPECT_NE(stale, fresh);
}

TEST_F(RefTest, ComponentsThroughBaseRefs) {
    SceneObject& object = SceneObject::Create("o");
    Derived& derived = object.AddComponent<Derived>();
    Ref<Derived> exact = derived;
    // Handles convert towards the base class, and all three resolve to the same component.
    Ref<Base> base = exact;
    Ref<engine::Component> any = base;
    EXPECT_EQ(base.Get(), &derived);
    EXPECT_EQ(any.Get(), &derived);
    EXPECT_EQ(exact->value, 7);

    engine::Destroy(derived);
    EXPECT_TRUE(base) << "deferred: alive until the frame ends";
    engine::FrameLoop::RunFrame();
    EXPECT_FALSE(base);
    EXPECT_FALSE(exact);

    // The component's slot is reused by another type: the stale Ref<Derived> must not cast it.
    Other& other = object.AddComponent<Other>();
    Ref<Other> otherRef = other;
    EXPECT_EQ(otherRef.Slot(), exact.Slot());
    EXPECT_EQ(exact.Get(), nullptr);
}

TEST_F(RefTest, RepeatedOrOverlappingDestroysAreHarmless) {
    SceneObject& object = SceneObject::Create("o");
    engine::Destroy(object);
    // The second request falls in the same frame as the first and must not lead to a second
    // deletion.
    engine::Destroy(object);
    engine::FrameLoop::RunFrame();
    EXPECT_EQ(engine::Runtime::LiveObjectCount(), 0u);

    // A deferred destroy whose object (or component) went immediately meanwhile finds nothing at the
    // end of the frame, even once the slots are handed to new objects.
    SceneObject& first = SceneObject::Create("first");
    // Only the component is destroyed below; its host object stays and counts towards the 2 live
    // objects at the end.
    Base& component = SceneObject::Create("host").AddComponent<Base>();
    engine::Destroy(first);
    engine::Destroy(component);
    engine::DestroyImmediate(first);
    engine::DestroyImmediate(component);
    // Created after the immediate destroys and before the frame ends, so it can take the freed
    // slots while the deferred requests are still pending. A request that went by slot alone would
    // hit this object or its component.
    SceneObject& tenant = SceneObject::Create("tenant");
    Base& tenantComponent = tenant.AddComponent<Base>();
    engine::FrameLoop::RunFrame();
    EXPECT_FALSE(tenant.IsDestroying());
    EXPECT_EQ(tenant.TryGetComponent<Base>(), &tenantComponent);
    EXPECT_EQ(engine::Runtime::LiveObjectCount(), 2u);  // the tenant and the first component's host
}
