// The contact relays' filter and cool-down, and the friction helper's guard.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "foundation/utils/ContactRelays.h"
#include "support/EngineFixture.h"

namespace {

// Contacts are built by hand and given straight to ReceiveContact, so each test decides between
// which frames one arrives, with no bodies that have to meet.
class ContactRelaysTest : public testsupport::EngineTest {
protected:
    // The defaults describe what ActionTrigger accepts, a trigger contact that is not flat. Tests
    // of ActionTrigger2D pass `flat` as true, and those of GenericCollision pass `trigger` as
    // false.
    engine::SceneContact Contact(engine::SceneObject& other, engine::ContactPhase phase, bool trigger = true,
                                 bool flat = false) {
        engine::SceneContact c;
        c.phase = phase;
        c.other = other;
        c.isTrigger = trigger;
        c.isFlat = flat;
        return c;
    }
    // Game time moves one frame step a frame.
    static void Seconds(double s) { engine::FrameLoop::StepFrames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(ContactRelaysTest, TagFilterTakesOnlyItsTagAndAnEmptyFilterTakesAll) {
    engine::SceneObject& host = engine::SceneObject::Create("Zone");
    engine::SceneObject& enemy = engine::SceneObject::Create("Enemy");
    enemy.SetTag("Enemy");
    engine::SceneObject& ally = engine::SceneObject::Create("Ally");
    ally.SetTag("Ally");
    auto& relay = host.AddComponent<Tinkerkit::ActionTrigger>();
    int enters = 0, typed = 0;
    relay.OnEnter.Subscribe([&] { ++enters; });
    // One accepted contact must raise both the plain event and this typed callback, hence the two
    // counters.
    relay.OnEnterTrigger = [&](const Tinkerkit::TriggerEvent&) { ++typed; };
    relay.tagFilter = "Enemy";
    relay.ReceiveContact(Contact(ally, engine::ContactPhase::Enter));
    EXPECT_EQ(enters, 0);
    relay.ReceiveContact(Contact(enemy, engine::ContactPhase::Enter));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(typed, 1);
    // The ally refused above now passes, which shows that the filter is read for each contact and
    // that a change needs no frame to take effect.
    relay.tagFilter.clear();
    relay.ReceiveContact(Contact(ally, engine::ContactPhase::Enter));
    EXPECT_EQ(enters, 2);
    // A solid contact or a flat one is not a trigger relay's.
    relay.ReceiveContact(Contact(ally, engine::ContactPhase::Enter, false));
    relay.ReceiveContact(Contact(ally, engine::ContactPhase::Enter, true, true));
    EXPECT_EQ(enters, 2);
}

TEST_F(ContactRelaysTest, CooldownIgnoresEnterAndExitUntilItsEndThenReopens) {
    engine::SceneObject& host = engine::SceneObject::Create("Zone");
    engine::SceneObject& other = engine::SceneObject::Create("Other");
    auto& relay = host.AddComponent<Tinkerkit::ActionTrigger>();
    relay.waitDelay = true;
    // The delay of 1.5 lies well between the contacts at 1.0 and 2.0 seconds, so rounding in the
    // frame steps can't decide the result.
    relay.delay = 1.5f;
    int enters = 0, exits = 0;
    relay.OnEnter.Subscribe([&] { ++enters; });
    relay.OnExit.Subscribe([&] { ++exits; });
    relay.ReceiveContact(Contact(other, engine::ContactPhase::Enter));  // t = 0
    Seconds(1.0);
    relay.ReceiveContact(Contact(other, engine::ContactPhase::Exit));
    EXPECT_EQ(exits, 0) << "ignored during the cool-down";
    Seconds(1.0);
    relay.ReceiveContact(Contact(other, engine::ContactPhase::Enter));
    // The Enter at t = 0 started the cool-down and the one at t = 2 came half a second after its
    // end, so both count.
    EXPECT_EQ(enters, 2);
}

TEST_F(ContactRelaysTest, ARelaySwitchedOffDuringItsCooldownIsNotDeafAfterwards) {
    engine::SceneObject& host = engine::SceneObject::Create("Zone");
    engine::SceneObject& other = engine::SceneObject::Create("Other");
    auto& relay = host.AddComponent<Tinkerkit::ActionTrigger2D>();
    relay.waitDelay = true;
    int enters = 0;
    relay.OnEnter.Subscribe([&] { ++enters; });
    relay.ReceiveContact(Contact(other, engine::ContactPhase::Enter, true, true));
    // The host stays inactive for the whole wait. A countdown that needs an active host would
    // never finish and would leave `allowInOut` false for good, so the relay has to reopen in some
    // other way.
    host.SetActive(false);
    Seconds(2.0);
    host.SetActive(true);
    relay.ReceiveContact(Contact(other, engine::ContactPhase::Enter, true, true));
    EXPECT_EQ(enters, 2);
    // The second Enter was accepted and so closed the relay again at once.
    EXPECT_FALSE(relay.allowInOut) << "cooling down again";
}

TEST_F(ContactRelaysTest, CollisionRelayWaitsForItsFirstFrameAndGenericTriggerDestroysWhatEnters) {
    engine::SceneObject& host = engine::SceneObject::Create("Wall");
    engine::SceneObject& other = engine::SceneObject::Create("Rock");
    auto& collision = host.AddComponent<Tinkerkit::GenericCollision>();
    int hits = 0;
    collision.OnEnter.Subscribe([&] { ++hits; });
    // This contact is dropped, not queued: after the frame below, `hits` goes to 1 and not to 2.
    collision.ReceiveContact(Contact(other, engine::ContactPhase::Enter, false));
    EXPECT_EQ(hits, 0) << "not active before its first frame";
    engine::FrameLoop::StepFrames(1);
    collision.ReceiveContact(Contact(other, engine::ContactPhase::Enter, false));
    EXPECT_EQ(hits, 1);

    auto& trigger = host.AddComponent<Tinkerkit::GenericTrigger>();
    // No frame passes between AddComponent and the contact, so unlike GenericCollision this relay
    // already acts before its first frame.
    trigger.DestroyOnEnter = true;
    // The Ref is taken while the rock still lives and reads as null once it is destroyed. The
    // plain reference `other` can't be used for that check.
    engine::Ref<engine::SceneObject> rock = other;
    trigger.ReceiveContact(Contact(other, engine::ContactPhase::Enter));
    engine::FrameLoop::StepFrames(1);
    EXPECT_EQ(rock.Get(), nullptr);
}

TEST_F(ContactRelaysTest, FrictionSkipsADestroyedBody) {
    engine::SceneObject& root = engine::SceneObject::Create("Cart");
    engine::SceneObject& wheel = engine::SceneObject::Create("Wheel", root);
    // Both bodies must exist before ApplyFriction is added, since it gathers them from its object
    // and the children at that moment.
    wheel.AddComponent<engine::SceneBody>();
    root.AddComponent<engine::SceneBody>();
    auto& friction = root.AddComponent<Tinkerkit::ApplyFriction>();
    EXPECT_EQ(friction.rbodies.size(), 2u) << "gathered when created: its own and the wheel";
    friction.EnableFriction(true);
    friction.frictionForce = -0.5f;
    engine::Destroy(wheel);
    // The frame lets the destruction take effect, so Step below meets a list that was filled with
    // two bodies of which one is gone.
    engine::FrameLoop::StepFrames(1);
    friction.Step(0.02f);  // nothing to touch, no crash
    SUCCEED();
}

}  // namespace
