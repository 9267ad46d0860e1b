// The scene helpers against a small stand-in scene node.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/utils/EngineExtension.h"
#include "foundation/utils/ObjectExtensions.h"
#include "foundation/utils/UtilityExtension.h"

using namespace CorvaneTools::Core::Extensions;
using Tinkerkit::EngineExtension;

namespace {

struct Node;
struct Component {
    Component() = default;
    Component(const Component&) = delete;
    // The implicit assignment of a derived type calls this for its base part and then copies its
    // own fields, so assigning one Health to another carries value across and leaves owner as it
    // was.
    Component& operator=(const Component&) { return *this; }  // an assignment keeps who owns it
    virtual ~Component() = default;
    // Set by Node::AddComponent. A component built on its own has null here, and SceneObject()
    // must not be called on it.
    Node* owner = nullptr;
    Node& SceneObject() { return *owner; }
};
struct Health : Component {
    int value = 100;
};
struct Marker : Component {};

// Offers the members that the templated helpers call on a scene node. Children and components are
// held through unique_ptr, so a reference returned by Add or AddComponent stays valid when the
// vectors grow.
struct Node {
    std::string name;
    int layer = 0;
    bool destroyed = false;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::string>* layerLog = nullptr;

    Node& Add(std::string childName) {
        children.push_back(std::make_unique<Node>());
        children.back()->name = std::move(childName);
        // The log pointer is copied at this moment, so it must be set on the parent before
        // children are added.
        children.back()->layerLog = layerLog;
        return *children.back();
    }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Node& GetChild(int i) { return *children[static_cast<std::size_t>(i)]; }
    void SetLayer(int l) {
        layer = l;
        if (layerLog) layerLog->push_back(name);
    }
    // Only raises a flag and does not touch the children, so a test can still inspect the node
    // afterwards.
    void Destroy() { destroyed = true; }
    template <typename T>
    T* TryGetComponent() {
        // Returns the first match in the order of adding; the cast also accepts types derived from
        // T.
        for (auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    T& AddComponent() {
        components.push_back(std::make_unique<T>());
        components.back()->owner = this;
        return static_cast<T&>(*components.back());
    }
};

}  // namespace

TEST(SceneHelpersTest, ChildrenLayersAndDestruction) {
    std::vector<std::string> order;
    Node root;
    root.name = "root";
    root.layerLog = &order;
    Node& a = root.Add("a");
    a.Add("a1");
    Node& b = root.Add("b");
    b.AddComponent<Health>();

    EngineExtension::SetLayerRecursively(root, 5);
    EXPECT_EQ(order, (std::vector<std::string>{"root", "a", "a1", "b"}));  // depth first
    EXPECT_EQ(a.GetChild(0).layer, 5);

    EXPECT_EQ(EngineExtension::GetOnlyChildren(root).size(), 2u);  // direct children only
    auto healthy = EngineExtension::GetOnlyChildrenOfType<Health>(root);
    ASSERT_EQ(healthy.size(), 1u);
    EngineExtension::SafeDestroyChildrenOfType<Health>(root);
    EXPECT_TRUE(b.destroyed);
    EXPECT_FALSE(a.destroyed);
    // The grandchild a1 stays unmarked because the helper destroys direct children only, and
    // Destroy here does not pass the flag down.
    TransformX::SafeDestroyChildren(root, true);
    EXPECT_TRUE(a.destroyed);
    EXPECT_FALSE(a.GetChild(0).destroyed);
    EngineExtension::SafeDestroy<Node>(nullptr);  // nothing to do, no crash

    // With the last argument false the layer stops at a, so a1 keeps the 5 from the recursive call
    // above.
    SceneObjectX::SetLayer(a, 2, false);
    EXPECT_EQ(a.layer, 2);
    EXPECT_EQ(a.GetChild(0).layer, 5);
}

TEST(SceneHelpersTest, ComponentsClosestAndCopies) {
    Node n;
    Health& h = SceneObjectX::GetOrAddComponent<Health>(n);
    EXPECT_EQ(&SceneObjectX::GetOrAddComponent<Health>(n), &h);
    h.value = 7;
    Node other;
    Health& copy = SceneObjectX::CopyComponent(other, h);
    EXPECT_EQ(copy.value, 7);
    EXPECT_EQ(copy.owner, &other);  // the fields came over, the owner did not

    Marker m;
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((ComponentX::CopyFieldsOf<Health, Component>(m, h)), nullptr);  // types differ

    struct Spot {
        glm::vec3 p;
    };
    Spot s1{{3, 0, 0}}, s2{{-1, 0, 0}}, s3{{1, 0, 0}};
    std::vector<Spot*> spots = {&s1, &s2, &s3};
    auto position = [](const Spot& s) { return s.p; };
    // The distances from the origin are 3, 1 and 1, so s2 and s3 tie and the earlier entry wins.
    EXPECT_EQ(EngineExtension::FindClosest<Spot>(spots, glm::vec3(0), position), &s2);  // first of the tie
    EXPECT_EQ(EngineExtension::FindClosest<Spot>(std::vector<Spot*>{}, glm::vec3(0), position), nullptr);
}

TEST(SceneHelpersTest, LogAllOneLineOrMany) {
    engine::ScopedLogCapture log;
    // Joining on one line puts the separator after the last item too, hence the trailing comma and
    // space; without the flag each item becomes its own log entry.
    Tinkerkit::UtilityExtension::LogAll(std::vector<int>{1, 2, 3}, true);
    EXPECT_TRUE(log.Contains("1, 2, 3, "));
    log.Clear();
    Tinkerkit::UtilityExtension::LogAll(std::vector<std::string>{"x", "y"});
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[1].text, "y");
}
