// The air strike: the bomber by skin, the pattern by level, salvoes from the timeline's signals.
#include <gtest/gtest.h>

#include <vector>

#include "BattleTestSupport.h"
#include "battle/events/AirStrike.h"
#include "battle/events/TimelinePlayer.h"
#include "battle/projectile/ProjectileSpawner.h"

using engine::FrameLoop;
using engine::SceneObject;

namespace {

// Stands in for the bomb maker and notes each order; the rotation is ignored, and the empty entity
// returned means nothing falls in the world.
class BombRecorder : public ProjectileSpawner {
public:
    struct Bomb {
        glm::vec3 position, direction;
        float speed;
    };
    std::vector<Bomb> bombs;
    engine::Entity SpawnProjectile(glm::vec3 position, glm::quat, glm::vec3 direction, float speed) override {
        bombs.push_back({position, direction, speed});
        return {};
    }
};

class AirStrikeTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        SceneObject& host = SceneObject::Create("AirStrike", hub->Host());
        strike = &host.AddComponent<AirStrike>();
        timeline = &host.AddComponent<TimelinePlayer>();
        strike->animationPlayer = timeline;
        strike->initialVelocity = 12.0f;
        bomber = &SceneObject::Create("Bomber", host);
        for (int i = 0; i < 3; ++i) strike->models.push_back(&SceneObject::Create("Model", *bomber));
        // Level n's salve k drops n + 1 bombs at x = 100 n + k.
        AirStrike::BombPattern* patterns[] = {&strike->patternLevel1, &strike->patternLevel2,
                                              &strike->patternLevel3, &strike->patternLevel4};
        for (int n = 0; n < 4; ++n)
            for (int k = 0; k < 3; ++k) {
                AirStrike::BombPattern::BombSalve salve;
                // Positions are offsets from this object, so a bomb's place shows where the bomber
                // was when the salvo fell.
                salve.origin = bomber;
                // The x names the pattern and the z the bomb within it: n = 2, k = 1 gives three
                // bombs at x = 201 with z 0, 1 and 2.
                for (int b = 0; b <= n; ++b) salve.positions.push_back({100.0f * n + k, 0.0f, float(b)});
                patterns[n]->salves.push_back(salve);
            }
        timeline->flyer = bomber;
        // A hundred units in one second along z, so the bomber's z is a hundred times the elapsed
        // time, which the flight test uses.
        timeline->from = {0, 20, 0};
        timeline->to = {0, 20, 100};
        timeline->duration = 1.0f;
        hub->airstrike = strike;
        // Two recorders let a test tell which spawner a salvo was sent to.
        spawner = &SceneObject::Create("Bombs").AddComponent<BombRecorder>();
        other = &SceneObject::Create("OtherBombs").AddComponent<BombRecorder>();
    }
    AirStrike* strike = nullptr;
    TimelinePlayer* timeline = nullptr;
    SceneObject* bomber = nullptr;
    BombRecorder* spawner = nullptr;
    BombRecorder* other = nullptr;
};

TEST_F(AirStrikeTest, TheSkinPicksTheOneBomberShown) {
    // The last row has a skin that belongs to no bomber and must fall back to the first model.
    const std::vector<std::pair<WeaponSkin, int>> cases = {
        {WeaponSkin::AirBombingBase, 0}, {WeaponSkin::AirBombing01, 1}, {WeaponSkin::AirBombing02, 2},
        {WeaponSkin::CannonBase, 0}};
    for (const auto& [skin, shown] : cases) {
        hub->CallAirStrike(spawner, 0, skin);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(strike->models[size_t(i)].Get()->ActiveSelf(), i == shown);
    }
    strike->models[1] = nullptr;  // a missing model is skipped
    // The skin asks for the model that was just removed; the first model must not be shown in its
    // place.
    hub->CallAirStrike(spawner, 0, WeaponSkin::AirBombing01);
    EXPECT_FALSE(strike->models[0].Get()->ActiveSelf());
}

TEST_F(AirStrikeTest, ASalveDropsItsPatternByLevelAndClampedIndex) {
    struct Case {
        int level, index;
        float x;  // the salve's marker
        size_t bombs;
    };
    // Levels count from zero, so level 0 reads patternLevel1. Level 9 is held to the last pattern:
    // salvo 1 there gives x = 301 and four bombs.
    const std::vector<Case> cases = {
        {0, 0, 0, 1}, {0, 2, 2, 1}, {1, 1, 101, 2}, {2, 0, 200, 3}, {3, 0, 300, 4}, {9, 1, 301, 4},
        {0, 7, 2, 1},  // past the last: the last
        {1, -3, 100, 2},  // negative: the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " salve " << c.index);
        strike->LaunchBomb(spawner, c.level, WeaponSkin::AirBombingBase);
        // LaunchBomb sets the level and spawner but also starts the flight. The timeline is
        // stopped, the list emptied and the bomber put back, so that the one direct salvo below is
        // all that is measured.
        timeline->Stop();
        spawner->bombs.clear();
        bomber->SetPosition({0, 20, 0});
        strike->BombSalve(c.index);
        ASSERT_EQ(spawner->bombs.size(), c.bombs);
        EXPECT_EQ(spawner->bombs[0].position, glm::vec3(c.x, 20, 0));
        EXPECT_EQ(spawner->bombs[0].direction, glm::vec3(0, -1, 0));
        EXPECT_EQ(spawner->bombs[0].speed, 12.0f);
    }
    // A pattern without salves drops nothing.
    strike->patternLevel4.salves.clear();
    // Level 3 selects patternLevel4, the one just emptied.
    strike->level = 3;
    spawner->bombs.clear();
    strike->BombSalve(0);
    EXPECT_TRUE(spawner->bombs.empty());
}

TEST_F(AirStrikeTest, TheTimelineFliesTheBomberAndItsSignalsDropSalvoes) {
    engine::Ref<AirStrike> ref = strike;
    // The signals are listed with the later one first, so they must fire by their time and not by
    // their place in the list.
    timeline->signals = {{0.5f, [ref] { ref.Get()->BombSalve(1); }}, {0.0f, [ref] { ref.Get()->BombSalve(0); }}};
    hub->CallAirStrike(spawner, 1, WeaponSkin::AirBombingBase);
    EXPECT_TRUE(bomber->ActiveSelf());
    FrameLoop::RunFrame();
    ASSERT_EQ(spawner->bombs.size(), 2u);  // salve 0 at the start
    EXPECT_EQ(spawner->bombs[0].position.x, 100.0f);
    for (int i = 0; i < 30; ++i) FrameLoop::RunFrame();
    ASSERT_EQ(spawner->bombs.size(), 4u);  // salve 1 once, where the bomber had flown by then
    EXPECT_EQ(spawner->bombs[2].position.x, 101.0f);
    // The signal at 0.5 s finds the bomber near z = 50; five units either way cover three frames
    // of flight.
    EXPECT_GT(spawner->bombs[2].position.z, 45.0f);
    EXPECT_LT(spawner->bombs[2].position.z, 55.0f);
    // 71 frames have now run, past the 60 of the one-second flight, so a repeated signal would
    // have added bombs.
    for (int i = 0; i < 40; ++i) FrameLoop::RunFrame();
    EXPECT_EQ(spawner->bombs.size(), 4u);
    EXPECT_FALSE(timeline->IsPlaying());
    EXPECT_FALSE(bomber->ActiveSelf());  // gone at the end of its flight
}

TEST_F(AirStrikeTest, ANewStrikeRestartsTheTimelineWithItsLevelAndSpawner) {
    engine::Ref<AirStrike> ref = strike;
    timeline->signals = {{0.5f, [ref] { ref.Get()->BombSalve(0); }}};
    hub->CallAirStrike(spawner, 0, WeaponSkin::AirBombingBase);
    // Twenty frames are a third of a second, so the first strike is cut off before its signal at
    // 0.5 s.
    for (int i = 0; i < 20; ++i) FrameLoop::RunFrame();
    hub->CallAirStrike(other, 3, WeaponSkin::AirBombingBase);
    // Below 0.02 s is at most one frame of 1/60 s: the clock went back to the start and did not
    // carry on from 0.33.
    EXPECT_LT(timeline->Time(), 0.02f);
    for (int i = 0; i < 40; ++i) FrameLoop::RunFrame();
    EXPECT_TRUE(spawner->bombs.empty());
    // Four bombs at x = 300 belong to level 3, salvo 0, so the level and the spawner were both
    // replaced by the second call.
    ASSERT_EQ(other->bombs.size(), 4u);
    EXPECT_EQ(other->bombs[0].position.x, 300.0f);
}

}  // namespace
