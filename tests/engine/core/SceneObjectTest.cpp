/*
 * Covers an object's poses under a transformed parent, the order and cycle rules of the hierarchy,
 * and component look-ups by type, activity and direction. Each test builds a small tree by hand
 * and compares the answers with values worked out from it. Inactive objects are left out of
 * searches unless the caller asks for them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using engine::SceneObject;

namespace {
class Weapon : public engine::Component {};
// Derives from Weapon so that the look-ups by base type have a subclass to find.
class Gatling : public Weapon {};
class Health : public engine::Component {};

// Compares within a tolerance because turning by quaternions leaves small rounding errors.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

using SceneObjectTest = testsupport::EngineTest;

TEST_F(SceneObjectTest, WorldAndLocalPoses) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent.SetLocalScale({2, 2, 2});
    SceneObject& child = SceneObject::Create("child", parent);
    child.SetLocalPosition({0, 0, 1});

    ExpectNear(child.Position(), {12, 0, 0});  // +Z turned 90 degrees about Y is +X, scaled by 2
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
    ExpectNear(child.LossyScale(), {2, 2, 2});

    child.SetPosition({10, 4, 0});
    // In world space the child is 4 above the parent. The turn about Y leaves that direction alone
    // and the parent's scale of 2 halves it, hence 2.
    ExpectNear(child.LocalPosition(), {0, 2, 0});

    // Re-parenting keeps the world pose unless told otherwise.
    child.SetParent(nullptr);
    ExpectNear(child.Position(), {10, 4, 0});
    // Without a parent, local and world values are the same, so the scale of 2 and the quarter
    // turn that came from the parent now sit in the child itself.
    ExpectNear(child.LocalScale(), {2, 2, 2});
    ExpectNear(child.Forward(), {1, 0, 0});
    // Passing false keeps the local values instead: (10, 4, 0) is now read relative to the parent,
    // and the world position changes.
    child.SetParent(&parent, false);
    ExpectNear(child.LocalPosition(), {10, 4, 0});

    // The target is given in world space, and the child ends up facing -Z in the world although
    // its parent is turned by 90 degrees.
    child.LookAt(child.Position() + glm::vec3(0, 0, -5));
    ExpectNear(child.Forward(), {0, 0, -1});
}

TEST_F(SceneObjectTest, HierarchyOrderAndCycles) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& a = SceneObject::Create("a", root);
    SceneObject& b = SceneObject::Create("b", root);
    SceneObject& c = SceneObject::Create("c", root);
    EXPECT_EQ(b.SiblingIndex(), 1);
    // Moves c to the front and shifts the others back: a, b, c becomes c, a, b.
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0).Name(), "c");
    EXPECT_EQ(root.Child(1).Name(), "a");
    EXPECT_EQ(root.FindChild("b"), &b);

    engine::ScopedLogCapture log;
    // Would close a loop, as a is a child of root. The call is refused with a log line and both
    // parents stay as they were.
    root.SetParent(&a);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("is inside \"root\""));
    EXPECT_EQ(&a.Root(), &root);
    EXPECT_TRUE(a.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(a));
}

TEST_F(SceneObjectTest, ComponentLookUps) {
    SceneObject& player = SceneObject::Create("player");
    player.SetTag("Player");
    SceneObject& arm = SceneObject::Create("arm", player);
    SceneObject& hidden = SceneObject::Create("hidden", arm);
    // The tree is player, then arm, then hidden, and only the last is inactive. Its spare weapon
    // makes the difference between the results with and without inactive objects.
    hidden.SetActive(false);
    Gatling& gatling = arm.AddComponent<Gatling>();
    Weapon& spare = hidden.AddComponent<Weapon>();
    Health& health = player.AddComponent<Health>();

    EXPECT_EQ(arm.TryGetComponent<Weapon>(), &gatling) << "subclasses count";
    EXPECT_EQ(player.TryGetComponent<Weapon>(), nullptr);
    EXPECT_EQ(player.TryGetComponentInChildren<Weapon>(), &gatling);
    // The object a search starts from is subject to the activity rule too.
    EXPECT_EQ(hidden.TryGetComponentInChildren<Weapon>(), nullptr);
    EXPECT_EQ(hidden.TryGetComponentInChildren<Weapon>(true), &spare);
    EXPECT_EQ(player.GetComponentsInChildren<Weapon>().size(), 1u);
    EXPECT_EQ(player.GetComponentsInChildren<Weapon>(true).size(), 2u);
    EXPECT_EQ(arm.TryGetComponentInParent<Health>(), &health);
    EXPECT_EQ(hidden.TryGetComponentInParent<Weapon>(), &gatling) << "its own inactive component is skipped";
    EXPECT_EQ(hidden.TryGetComponentInParent<Weapon>(true), &spare);
    EXPECT_EQ(&player.GetComponent<Health>(), &health);

    EXPECT_EQ(engine::FindFirst<Weapon>(), &gatling);
    EXPECT_EQ(engine::FindAll<Weapon>().size(), 1u);
    EXPECT_EQ(engine::FindAll<Weapon>({.includeInactive = true}).size(), 2u);
    EXPECT_EQ(engine::FindWithTag("Player"), &player);
    EXPECT_EQ(engine::FindByName("hidden"), nullptr);
    EXPECT_EQ(engine::FindByName("hidden", {.includeInactive = true}), &hidden);
    // Only the top object is switched off, but the whole tree drops out of the default searches,
    // since activity counts through the ancestors.
    player.SetActive(false);
    EXPECT_EQ(engine::FindFirst<Weapon>(), nullptr);
    EXPECT_EQ(engine::FindWithTag("Player"), nullptr);
    EXPECT_EQ(engine::FindAllWithTag("Player", {.includeInactive = true}).size(), 1u);
}

#ifndef NDEBUG
using SceneObjectDeathTest = SceneObjectTest;
// Asking for a component that is absent ends the process here, with the message matched below.
// Callers that can't be sure use TryGetComponent, which returns null.
TEST_F(SceneObjectDeathTest, GetComponentRequiresPresence) {
    SceneObject& object = SceneObject::Create("o");
    EXPECT_DEATH(object.GetComponent<Health>(), "has no component of that type");
}
#endif
