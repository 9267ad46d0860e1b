// The haptics switch and the profile mirror each other: a load sets the switch, the options
// toggle's write-back survives a save and the next load.
#include <gtest/gtest.h>

#include "engine/data/DataFolder.h"
#include "engine/data/TempFolder.h"
#include "flow/state/GameState.h"
#include "foundation/utils/Haptics.h"
#include "meta/databases/GameDataBase.h"

namespace {

class HapticsSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetOverride(data.path);
        GameDataBase::UseDefault();
        Haptics::IsDisable = false;
    }
    void TearDown() override {
        engine::DataFolder::SetOverride({});
        Haptics::IsDisable = false;
    }
    test::TempFolder data;
};

TEST_F(HapticsSwitchTest, ToggleTwiceLeavesTheSwitchAsItWas) {
    Haptics::Toggle();
    EXPECT_TRUE(Haptics::IsDisable);
    Haptics::Toggle();
    EXPECT_FALSE(Haptics::IsDisable);
}

TEST_F(HapticsSwitchTest, TheSwitchWrittenBackToTheProfileComesBackAtTheNextLoad) {
    {
        GameState state;
        state.playerSave->Load();  // a first launch: the default profile, haptics on
        EXPECT_FALSE(Haptics::IsDisable);
        Haptics::Toggle();  // what the options toggle does, then it saves
        state.playerSave->disableHaptics = Haptics::IsDisable;
        ASSERT_TRUE(state.playerSave->Save());
    }
    Haptics::IsDisable = false;  // a new process
    GameState next;
    ASSERT_TRUE(next.playerSave->Load());
    EXPECT_TRUE(next.playerSave->disableHaptics);
    EXPECT_TRUE(Haptics::IsDisable);
}

}  // namespace
