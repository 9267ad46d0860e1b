/*
 * Runs one set of singleton scenarios over five combinations of settings, then checks single rules
 * on small types of their own. What a kind should do stands in its Kind row as compile-time
 * values, and the typed tests read that row to choose their assertions. The scene builders look at
 * placeCopy when a scene loads, so a test has to set it before loading. Destruction completes at a
 * frame's end, so objects that may go are held through engine::Ref across RunFrame and checked for
 * null afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/time/FrameLoop.h"
#include "foundation/core/singletons/Singleton.h"
#include "support/EngineFixture.h"

namespace {

using namespace CorvaneTools::Core::DesignPatterns;
using engine::SceneObject;

// Kinds of singleton by their settings, as the game's managers carry them.
struct Default : Singleton<Default> {
    // The tests compare this with the name of an object made on demand, and search by it to show
    // that none was made, so two kinds must not share a name.
    static constexpr const char* kFullTypeName = "Tests.Default";
};
struct SceneBoundReplace : Singleton<SceneBoundReplace> {  // the level analytics kind
    static constexpr const char* kFullTypeName = "Tests.SceneBoundReplace";
    // Replace is what lets a later copy win here, where the other four kinds keep the first one.
    static constexpr SingletonAttribute kSingletonAttribute{KeepAcrossLoadsMode::Disable,
                                                            MultipleInstanceMode::Replace,
                                                            AutoCreateMode::Enable, DestroyMode::SceneObject};
};
struct SceneBoundFound : Singleton<SceneBoundFound> {  // poolers, event hub, databases
    static constexpr const char* kFullTypeName = "Tests.SceneBoundFound";
    static constexpr SingletonAttribute kSingletonAttribute{
        KeepAcrossLoadsMode::Disable, MultipleInstanceMode::Ignore, AutoCreateMode::Disable,
        DestroyMode::SceneObject};
};
struct KeptFound : Singleton<KeptFound> {  // the menu root, the sound manager
    static constexpr const char* kFullTypeName = "Tests.KeptFound";
    static constexpr SingletonAttribute kSingletonAttribute{
        KeepAcrossLoadsMode::Enable, MultipleInstanceMode::Ignore, AutoCreateMode::Disable,
        DestroyMode::SceneObject};
};
struct KeptFoundComponent : Singleton<KeptFoundComponent> {  // the audio source pooler
    static constexpr const char* kFullTypeName = "Tests.KeptFoundComponent";
    // Differs from KeptFound in the destroy mode alone: a refused copy loses its component while
    // its object stays in the scene.
    static constexpr SingletonAttribute kSingletonAttribute{KeepAcrossLoadsMode::Enable,
                                                            MultipleInstanceMode::Ignore,
                                                            AutoCreateMode::Disable, DestroyMode::Component};
};
struct Counting : Singleton<Counting> {
    static constexpr const char* kFullTypeName = "Tests.Counting";
    // Static, so the count outlives the instance it is about. Nothing here sets it back, so the
    // expected 0 and then 1 rely on a single test using this type.
    static inline int uninstantiated = 0;
    void OnUninstantiate() override { ++uninstantiated; }
};
// Used by one test, so its first Instance call comes after Quit with no earlier instance to find.
struct Late : Singleton<Late> {
    static constexpr const char* kFullTypeName = "Tests.Late";
};
// Inherits its parent's settings.
struct DerivedFromKept : KeptFound {};

// What each kind must do, situation by situation.
struct Expected {
    bool createdOnDemand;    // Instance with nothing in the scenes makes one
    bool kept;               // the instance survives a scene load
    bool secondCopyWins;     // a later copy replaces the instance (after the frame's end)
    bool refusedObjectGoes;  // a refused (or replaced) copy loses its whole object
};

// Declared without a body, so a type added to Kinds without its own row fails to compile instead
// of running with made-up expectations.
template <typename T>
struct Kind;
template <>
struct Kind<Default> {
    // Default carries no attribute, so this row pins the settings a singleton gets when it names
    // none: made on demand, kept across loads, first copy wins, and a refused copy loses just its
    // component.
    static constexpr Expected expected{true, true, false, false};
};
template <>
struct Kind<SceneBoundReplace> {
    static constexpr Expected expected{true, false, true, true};
};
template <>
struct Kind<SceneBoundFound> {
    static constexpr Expected expected{false, false, false, true};
};
template <>
struct Kind<KeptFound> {
    static constexpr Expected expected{false, true, false, true};
};
template <>
struct Kind<KeptFoundComponent> {
    static constexpr Expected expected{false, true, false, false};
};

// Registers two scenes for whichever kind is under test. The builders capture the fixture, so
// scenes must be loaded while the test is still running.
template <typename T>
class SingletonKinds : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Scene 0 and scene 1 each hold one copy when asked.
        for (const char* name : {"First", "Second"}) {
            // The order of registration gives the indexes, First as scene 0 and Second as scene 1.
            // Capturing this rather than the flag's value lets a test switch placeCopy on after
            // SetUp has run.
            engine::Scenes::AddToBuild(name, [this, name] {
                if (placeCopy) SceneObject::Create(std::string(name) + "Copy").AddComponent<T>();
            });
        }
    }
    bool placeCopy = false;
};

using Kinds = ::testing::Types<Default, SceneBoundReplace, SceneBoundFound, KeptFound, KeptFoundComponent>;
// Four typed tests over five kinds give twenty runs, each with a fresh fixture.
TYPED_TEST_SUITE(SingletonKinds, Kinds);

// For a kind that may not create, a null answer is not enough: the search by type name also shows
// that no empty object was left behind. The early return leaves the remaining checks to the two
// creating kinds.
TYPED_TEST(SingletonKinds, NothingInTheScenes) {
    constexpr Expected expected = Kind<TypeParam>::expected;
    engine::Scenes::LoadSceneImmediate(0);
    TypeParam* instance = TypeParam::Instance();
    if (!expected.createdOnDemand) {
        EXPECT_EQ(instance, nullptr);
        EXPECT_EQ(engine::FindByName(TypeParam::kFullTypeName), nullptr) << "nothing may be created";
        return;
    }
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Host().Name(), TypeParam::kFullTypeName);
    EXPECT_EQ(instance->Host().ComponentCount(), 1u);
    EXPECT_EQ(instance->Host().IsKeptAcrossLoads(), expected.kept);
    EXPECT_EQ(TypeParam::Instance(), instance) << "a second call answers the same";
}

TYPED_TEST(SingletonKinds, SecondCopyInOneScene) {
    constexpr Expected expected = Kind<TypeParam>::expected;
    // The fixture is a template base here, so the member has to be reached through this-> for the
    // name to be found.
    this->placeCopy = true;
    engine::Scenes::LoadSceneImmediate(0);
    TypeParam* first = TypeParam::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Host().Name(), "FirstCopy");
    engine::Ref<SceneObject> firstObject = first->Host();

    SceneObject& other = SceneObject::Create("Other");
    engine::Ref<SceneObject> otherObject = other;
    // The object and the component are followed by separate references because a refusal can take
    // one and leave the other.
    engine::Ref<engine::Component> otherComponent = &other.AddComponent<TypeParam>();
    engine::FrameLoop::RunFrame();  // refused or replaced copies go at the frame's end

    TypeParam* now = TypeParam::Instance();
    if (expected.secondCopyWins) {
        EXPECT_EQ(now, otherComponent.Get());
        EXPECT_EQ(firstObject.Get(), nullptr) << "the replaced instance loses its object";
    } else {
        // Looks the component up on the first object instead of comparing raw pointers, which also
        // shows that the object still carries it.
        EXPECT_EQ(now, firstObject->TryGetComponent<TypeParam>());
        EXPECT_EQ(otherComponent.Get(), nullptr);
        // For KeptFound both references end up null; for KeptFoundComponent the object must still
        // resolve although its component is gone.
        EXPECT_EQ(otherObject.Get() == nullptr, expected.refusedObjectGoes);
    }
}

TYPED_TEST(SingletonKinds, SceneLoadWithACopyInTheNewScene) {
    constexpr Expected expected = Kind<TypeParam>::expected;
    this->placeCopy = true;
    engine::Scenes::LoadSceneImmediate(0);
    engine::Ref<engine::Component> first = TypeParam::Instance();
    ASSERT_TRUE(first);

    // LoadScene only asks for the change, unlike LoadSceneImmediate, so frames have to pass before
    // the outcome can be checked.
    engine::Scenes::LoadScene(1);
    engine::FrameLoop::RunFrame();  // swap
    engine::FrameLoop::RunFrame();  // the refused copy goes

    TypeParam* now = TypeParam::Instance();
    ASSERT_NE(now, nullptr);
    if (expected.kept) {
        EXPECT_EQ(now, first.Get()) << "the kept instance stays";
        SceneObject* copy = engine::FindByName("SecondCopy");
        if (expected.refusedObjectGoes)
            EXPECT_EQ(copy, nullptr);
        else {
            ASSERT_NE(copy, nullptr) << "only the component of the copy goes";
            EXPECT_EQ(copy->TryGetComponent<TypeParam>(), nullptr);
        }
    } else {
        EXPECT_FALSE(first) << "a scene-bound instance dies with its scene";
        EXPECT_EQ(now->Host().Name(), "SecondCopy") << "the new scene's copy is found";
    }
}

TYPED_TEST(SingletonKinds, QuitCreatesNothingAndAnswersNoDestroyedObject) {
    this->placeCopy = true;
    engine::Scenes::LoadSceneImmediate(0);
    TypeParam* instance = TypeParam::Instance();
    ASSERT_NE(instance, nullptr);
    // Quitting blocks creation but not lookup. Without this call, the last Instance call would
    // make a new object for the two creating kinds.
    engine::Application::Quit();
    EXPECT_EQ(TypeParam::Instance(), instance) << "a live instance is still answered while quitting";
    engine::Destroy(instance->Host());
    engine::FrameLoop::RunFrame();
    EXPECT_EQ(TypeParam::Instance(), nullptr);
    // The copy placed by the scene is called FirstCopy, so an object with the type's name could
    // only have come from creation on demand.
    EXPECT_EQ(engine::FindByName(TypeParam::kFullTypeName), nullptr);
}

// Starts from an empty scene, so a test knows that any copy it finds was made by its own calls.
class SingletonTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scenes::AddToBuild("Empty", [] {});
        engine::Scenes::LoadSceneImmediate(0);
    }
};

TEST_F(SingletonTest, SubclassInheritsTheSettings) {
    EXPECT_EQ(DerivedFromKept::Instance(), nullptr) << "creation disabled by the parent's attribute";
    SceneObject& host = SceneObject::Create("Derived");
    DerivedFromKept& added = host.AddComponent<DerivedFromKept>();
    // DerivedFromKept inherits from Singleton<KeptFound> through its parent, so both names share
    // one instance slot and the derived component fills it.
    EXPECT_EQ(KeptFound::Instance(), &added);
    EXPECT_TRUE(host.IsKeptAcrossLoads());
}

TEST_F(SingletonTest, InstantiateCreatesOnTheGivenHostEvenWhenCreationIsDisabled) {
    SceneObject& host = SceneObject::Create("Host");
    // The creation setting holds back Instance alone. An explicit Instantiate still adds the
    // component, and the kept setting is then applied to the host passed in.
    KeptFound* made = KeptFound::Instantiate(nullptr, &host);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&made->Host(), &host);
    EXPECT_EQ(KeptFound::Instance(), made);
    EXPECT_TRUE(host.IsKeptAcrossLoads());
}

TEST_F(SingletonTest, UninstantiateClearsOnlyWhenDestroyed) {
    Counting* instance = Counting::Instance();
    ASSERT_NE(instance, nullptr);
    // The callback count stays 0 until the frame ends, so code that runs between this call and the
    // frame's end still gets the old instance.
    Counting::Uninstantiate(false);
    EXPECT_EQ(Counting::Instance(), instance) << "destruction waits for the frame's end";
    EXPECT_EQ(Counting::uninstantiated, 0);
    engine::FrameLoop::RunFrame();
    EXPECT_EQ(Counting::uninstantiated, 1);
    SceneObject* object = engine::FindByName("Tests.Counting");
    ASSERT_NE(object, nullptr) << "only the component went";
    Counting* again = Counting::Instance();
    ASSERT_NE(again, nullptr);
    // The emptied object still has the expected name, yet it is not reused: creation on demand
    // makes a second object.
    EXPECT_NE(&again->Host(), object) << "a new object is made on demand";
}

TEST_F(SingletonTest, QuitBeforeAnyInstanceCreatesNothing) {
    engine::Application::Quit();
    EXPECT_EQ(Late::Instance(), nullptr);
    EXPECT_EQ(engine::FindByName("Tests.Late"), nullptr);
}

}  // namespace

namespace {

// Has the settings of SceneBoundReplace plus a counter, so that a replacement can be told from the
// destruction that follows it.
struct Replacing : Singleton<Replacing> {
    static constexpr const char* kFullTypeName = "Tests.Replacing";
    static constexpr SingletonAttribute kSingletonAttribute{KeepAcrossLoadsMode::Disable,
                                                            MultipleInstanceMode::Replace,
                                                            AutoCreateMode::Enable, DestroyMode::SceneObject};
    static inline int uninstantiated = 0;
    void OnUninstantiate() override { ++uninstantiated; }
};

// KeptFound refuses later copies, but an instance already on its way out does not hold the slot.
// The frame is run afterwards to show that its destruction neither clears the new instance nor
// takes the copy along.
TEST_F(SingletonTest, CopyMadeWhileTheInstanceIsGoingTakesItsPlace) {
    KeptFound* first = KeptFound::Instantiate(nullptr, &SceneObject::Create("First"));
    ASSERT_NE(first, nullptr);
    KeptFound::Uninstantiate(true);
    SceneObject& second = SceneObject::Create("Second");
    KeptFound& copy = second.AddComponent<KeptFound>();
    EXPECT_EQ(KeptFound::Instance(), &copy) << "the going instance no longer counts";
    engine::Ref<SceneObject> secondRef = second;
    engine::FrameLoop::RunFrame();
    EXPECT_TRUE(secondRef) << "the copy is not refused";
    EXPECT_EQ(KeptFound::Instance(), &copy);
}

TEST_F(SingletonTest, ReplacedInstanceIsUninstantiatedOnce) {
    Replacing* first = Replacing::Instance();
    ASSERT_NE(first, nullptr);
    engine::Ref<SceneObject> firstObject = first->Host();
    Replacing& second = SceneObject::Create("Second").AddComponent<Replacing>();
    EXPECT_EQ(Replacing::Instance(), &second) << "replaced at once";
    // The callback has run at the moment of replacement. The frame below then destroys the old
    // component, which must not raise it again, so the count stays at 1.
    EXPECT_EQ(Replacing::uninstantiated, 1);
    engine::FrameLoop::RunFrame();
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(Replacing::uninstantiated, 1);
    EXPECT_EQ(Replacing::Instance(), &second);
}

}  // namespace
