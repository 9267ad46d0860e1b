/*
 * Tests sound from the shared data assets, through the Sound components they create, to the global
 * mute and the pool of audio sources. The tests step the frames by hand at 1/60 s, so clip
 * lengths, pauses and fades become exact frame counts. Fades run as tweens in a global list and
 * loaded data stays in a cache, so the fixture clears both to keep tests apart. Modifiers and the
 * repeater act on a Sound from beside it on the same object, and the pool tests add a source
 * pooler to the same fixture.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "flow/level/PauseManager.h"
#include "foundation/sound/AudioSourcePooler.h"
#include "foundation/sound/Sound.h"
#include "foundation/sound/SoundData.h"
#include "foundation/sound/SoundExtensions.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/sound/SoundModifier.h"
#include "foundation/sound/SoundRepeater.h"
#include "support/EngineFixture.h"

namespace CorvaneTools::SoundManager {
namespace {

using engine::FrameLoop;
using engine::SceneObject;

class SoundTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tweens live in one global list, so a fade started by an earlier test could otherwise
        // still run against the sounds made here.
        engine::Tweens::Main().KillAll();
        engine::InstallEngineModules();
        engine::Audio::Open(engine::AudioOutput::Null);
        // Failed lookups are remembered as well as loaded assets, so a stale entry would change
        // how many errors a test sees in the log.
        SoundData::ClearCache();
    }
    void TearDown() override {
        engine::Tweens::Main().KillAll();
        EngineTest::TearDown();
    }

    // A sound of its own data around a tone of `seconds`.
    Sound& NewSound(double seconds, bool loop = false, float maxVolume = 1.0f) {
        // A fresh data object per sound lets a test change fields such as overridePlay or the
        // maximum volume without touching another sound. The sound refers to the data through its
        // own member, so the local pointer may go out of scope.
        std::shared_ptr<SoundData> data = SoundData::Create(engine::AudioClip::Tone("tone", seconds), maxVolume, loop);
        data->name = "Tone";
        return *data->CreateSound(nullptr);
    }

    // Frames until pred holds (at most limit), counted from 1; -1 when it never did.
    template <class P>
    static int FramesUntil(P pred, int limit = 600) {
        // The condition is tested after each step, so a result of 30 means that it first held once
        // 30 frames, or 0.5 s, had passed. The default limit is ten seconds.
        for (int frame = 1; frame <= limit; ++frame) {
            FrameLoop::StepFrames(1);
            if (pred()) return frame;
        }
        return -1;
    }
};

// [SECTION] Data and creation

TEST_F(SoundTest, ShippedDataBindsItsClipAndSettings) {
    std::shared_ptr<SoundData> data = SoundData::Load("SoundData/Gunshot");
    ASSERT_TRUE(data);
    EXPECT_EQ(SoundData::Load("SoundData/Gunshot"), data);  // one shared asset
    ASSERT_TRUE(data->Clip());
    EXPECT_EQ(data->Clip()->Name(), "gunshot");
    for (const char* name : {"Cannon", "Explosion", "Laser", "Flame", "Bow", "Click", "Pickup", "ShieldHit",
                             "WallBreak", "Victory", "Fail"}) {
        std::shared_ptr<SoundData> other = SoundData::Load(std::string("SoundData/") + name);
        ASSERT_TRUE(other && other->Clip()) << name;
    }

    SceneObject& weapon = SceneObject::Create("Weapon");
    Sound* sound = data->CreateSound(&weapon);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Name(), "Gunshot(source)");
    // The sound sits on a child object of the weapon, so it moves and is destroyed with it.
    EXPECT_EQ(sound->Host().Parent(), &weapon);
    EXPECT_EQ(sound->Clip(), data->Clip());
    // A new sound starts at the data's maximum, which is a normalised volume of 1.
    EXPECT_FLOAT_EQ(sound->Volume(), data->MaxVolume());
    EXPECT_FALSE(sound->IsPooled);
}

TEST_F(SoundTest, DistancesFromDataAndTheirOrderRule) {
    std::shared_ptr<SoundData> data = SoundData::Create(engine::AudioClip::Tone("t", 0.2), 1.0f, false);
    data->minDistance = 5.0f;
    data->maxDistance = 50.0f;
    data->spatialize3D = true;
    Sound& sound = *data->CreateSound(nullptr);
    EXPECT_EQ(sound.MinDistance(), 5.0f);
    EXPECT_EQ(sound.MaxDistance(), 50.0f);
    EXPECT_EQ(sound.SpatialBlend(), 1.0f);
    // The request for 80 is cut to the maximum of 50. With both ends now at 50, the later request
    // for a maximum of 10 cannot go below the minimum and also ends at 50.
    sound.SetMinDistance(80.0f);  // never past the maximum
    EXPECT_EQ(sound.MinDistance(), 50.0f);
    sound.SetMaxDistance(10.0f);  // never below the minimum
    EXPECT_EQ(sound.MaxDistance(), 50.0f);
}

TEST_F(SoundTest, MissingDataOrClipIsOneLineAndSilence) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(SoundData::Load("SoundData/NoSuchSound"), nullptr);
    // The first failure is remembered, so asking again gives null without a second error.
    EXPECT_EQ(SoundData::Load("SoundData/NoSuchSound"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    std::shared_ptr<SoundData> data = SoundData::Create(engine::AudioClip::Load("Sounds/not_made"), 1.0f, false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    Sound& sound = *data->CreateSound(nullptr);
    // Ten plays without a clip. The error was logged when the clip failed to load, so a sound
    // played many times a second does not flood the log.
    for (int i = 0; i < 5; ++i) {
        sound.Play();
        sound.PlayOneShot(1.0f);
    }
    FrameLoop::StepFrames(3);
    EXPECT_EQ(sound.PlayingStatus(), PlayingState::none);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);  // no line per play
}

TEST_F(SoundTest, BadFieldsKeepTheirDefaultsAndBrokenFilesLoadNothing) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("holdline-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "SoundData");
    auto write = [&](const char* name, const char* text) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before anything loads it.
        std::ofstream(root / "SoundData" / name) << text;
    };
    // Each field is judged alone: 5 is out of range and a text is no pitch, so these two fall back
    // to 1, while the valid loop flag is still taken.
    write("Bad.json", R"({"clip": "Sounds/none", "maxVolume": 5, "pitch": "high", "loop": true})");
    write("Broken.json", R"({"clip": )");
    const std::filesystem::path assets = engine::Resources::Default().Root();
    engine::Resources::Default().SetRoot(root);
    engine::ScopedLogCapture log;
    std::shared_ptr<SoundData> bad = SoundData::Load("SoundData/Bad");
    std::shared_ptr<SoundData> broken = SoundData::Load("SoundData/Broken");
    // The root is global, so it is put back before the assertions: a failing ASSERT_TRUE returns
    // at once and would leave later tests with the temporary folder.
    engine::Resources::Default().SetRoot(assets);
    std::filesystem::remove_all(root);

    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->MaxVolume(), 1.0f);
    EXPECT_EQ(bad->Pitch(), 1.0f);
    EXPECT_TRUE(bad->Loop());
    EXPECT_EQ(bad->Clip(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);  // the two fields
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);  // the missing clip, the broken file
    Sound& sound = *bad->CreateSound(nullptr);
    sound.Play();
    EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(SoundTest, ExtensionWithoutPoolerRefusesAPooledSound) {
    engine::ScopedLogCapture log;
    // The last argument asks for a pooled source, which needs a pooler in the scene. The call
    // returns null rather than quietly making a sound outside the pool.
    EXPECT_EQ(SoundExtensions::CreateSound(engine::AudioClip::Tone("t", 0.2), 0.5f, true, true), nullptr);
    EXPECT_TRUE(log.Contains("No sound manager in scene"));
    Sound* plain = SoundExtensions::CreateSound(engine::AudioClip::Tone("t", 0.2), 0.5f, true, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Host().Parent(), nullptr);
    EXPECT_TRUE(plain->Loop());
    EXPECT_FLOAT_EQ(plain->Volume(), 0.5f);
}

// [SECTION] Playback and the end of a clip

TEST_F(SoundTest, EndOfClipRaisesOnceAtItsFrameAndCanDestroy) {
    Sound& sound = NewSound(0.5);
    int ends = 0, starts = 0;
    sound.AtSoundEnd.Subscribe([&] { ++ends; });
    sound.AtSoundStart.Subscribe([&] { ++starts; });
    sound.Play();
    EXPECT_EQ(sound.PlayingStatus(), PlayingState::playing);
    EXPECT_EQ(starts, 1);
    // 0.5 s at 60 frames a second.
    EXPECT_EQ(FramesUntil([&] { return ends > 0; }), 30);  // 0.5 s of scaled waits from the play
    EXPECT_EQ(sound.PlayingStatus(), PlayingState::none);
    // Another second passes to show that the finished sound does not raise its end again.
    FrameLoop::StepFrames(60);
    EXPECT_EQ(ends, 1);

    Sound& once = NewSound(0.2);
    // Read from the data when the clip ends. The clip takes 12 frames, and the 14 stepped below
    // leave time for the destruction to complete.
    once.data->destroyAtEnd = true;
    engine::Ref<SceneObject> host(once.Host());
    once.Play();
    FrameLoop::StepFrames(14);
    EXPECT_FALSE(host);
}

TEST_F(SoundTest, PlayWhilePlayingRestartsOnlyWithOverride) {
    Sound& sound = NewSound(1.0);
    int starts = 0, ends = 0;
    sound.AtSoundStart.Subscribe([&] { ++starts; });
    sound.AtSoundEnd.Subscribe([&] { ++ends; });
    sound.Play();
    FrameLoop::StepFrames(30);
    sound.Play();  // no override: the clip goes on, the end routine is restarted on what is left
    EXPECT_NEAR(sound.PlaybackTime(), 0.5f, 1e-4f);
    // The second call did not count as a start. The end is now expected after the remaining 0.5 s,
    // again 30 frames, and not after the full second.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(FramesUntil([&] { return ends > 0; }), 30);

    // The play below starts the stopped sound, and the one after 30 frames restarts it from zero.
    // With the earlier start that makes three.
    sound.data->overridePlay = true;
    sound.Play();
    FrameLoop::StepFrames(30);
    sound.Play();
    EXPECT_EQ(sound.PlaybackTime(), 0.0f);
    EXPECT_EQ(starts, 3);
}

TEST_F(SoundTest, PauseHoldsTheEndAndResumeKeepsIt) {
    Sound& sound = NewSound(0.5);
    int ends = 0;
    sound.AtSoundEnd.Subscribe([&] { ++ends; });
    sound.Pause();  // not playing: nothing
    EXPECT_EQ(sound.PlayingStatus(), PlayingState::none);
    sound.Play();
    FrameLoop::StepFrames(10);
    // Paused after 10 of 30 frames. The 60 frames below would pass the end if the wait went on,
    // and after the resume exactly the remaining 20 are needed.
    sound.Pause();
    EXPECT_EQ(sound.PlayingStatus(), PlayingState::paused);
    FrameLoop::StepFrames(60);
    EXPECT_EQ(ends, 0);
    sound.Play();  // a paused sound resumes where it was, and its end is watched again
    EXPECT_EQ(sound.PlayingStatus(), PlayingState::playing);
    EXPECT_NEAR(sound.PlaybackTime(), 10.0f / 60.0f, 1e-4f);
    EXPECT_EQ(FramesUntil([&] { return ends > 0; }), 20);
}

TEST_F(SoundTest, OneShotsPreprocessLayerAndWatchNoEnd) {
    // The data asks for a loop, but a one-shot switches looping off on the sound, as the check on
    // Loop below shows.
    Sound& sound = NewSound(0.2, true);
    int preprocessed = 0, ends = 0;
    sound.OnPreprocess.Subscribe([&](Sound&) { ++preprocessed; });
    sound.AtSoundEnd.Subscribe([&] { ++ends; });
    sound.PlayOneShot(1.0f);
    sound.PlayOneShot(0.5f);
    EXPECT_EQ(preprocessed, 2);
    EXPECT_FALSE(sound.Loop());
    EXPECT_EQ(sound.PlayingStatus(), PlayingState::playing);
    // The second one-shot is layered over the first instead of replacing it.
    EXPECT_EQ(sound.Source()->OneShotCount(), 2);
    EXPECT_EQ(FramesUntil([&] { return !sound.IsPlaying(); }), 12);
    // The state returns to none by itself once the last one-shot is over, although no end is
    // raised. Code waiting for AtSoundEnd after a one-shot would wait in vain.
    EXPECT_EQ(sound.PlayingStatus(), PlayingState::none);
    FrameLoop::StepFrames(30);
    EXPECT_EQ(ends, 0);
}

TEST_F(SoundTest, JumpToMovesTheClipAndItsEndOnEitherDevice) {
    // Both outputs have to give the same times, so that results from the null output also hold for
    // the mixer.
    for (engine::AudioOutput output : {engine::AudioOutput::Null, engine::AudioOutput::Mixer}) {
        engine::Audio::Open(output);
        for (bool loop : {false, true}) {
            Sound& sound = NewSound(1.0, loop);
            int ends = 0;
            sound.AtSoundEnd.Subscribe([&] { ++ends; });
            sound.Play();
            engine::ScopedLogCapture log;
            sound.JumpTo(0.75f);
            EXPECT_TRUE(log.Contains("Jump to 0.75"));
            EXPECT_FLOAT_EQ(sound.PlaybackTime(), 0.75f);
            EXPECT_TRUE(sound.IsPlaying());
            // The end routine is watched on the rest of the clip; a loop goes round and plays on.
            EXPECT_EQ(FramesUntil([&] { return ends > 0; }), 15) << "loop " << loop;
            // The end event comes for a looping clip too, 0.25 s after the jump, or 15 frames. For
            // a loop it marks the end of a pass and the sound is still playing.
            EXPECT_EQ(sound.IsPlaying(), loop);
            engine::Destroy(sound.Host());
            FrameLoop::StepFrames(1);
        }
    }
    // The output is global, so the null device is opened again for the tests that follow.
    engine::Audio::Open(engine::AudioOutput::Null);
}

// [SECTION] Fades

TEST_F(SoundTest, FadesStartWhereTheirFormSaysAndEndOnce) {
    // A row gives the normalised volume before the fade, right after its start and at its end. The
    // lambdas capture nothing, so they convert to a plain function pointer.
    struct Case {
        const char* name;
        void (*fade)(Sound&);
        float before, start, end;
    };
    const Case cases[] = {
        {"in", [](Sound& s) { s.FadeIn(0.5f); }, 0.6f, 0.0f, 1.0f},
        {"in from current", [](Sound& s) { s.FadeInFromCurrentVolume(0.5f); }, 0.6f, 0.6f, 1.0f},
        {"out", [](Sound& s) { s.FadeOut(0.5f, false); }, 0.6f, 1.0f, 0.0f},
        {"out from current", [](Sound& s) { s.FadeOutFromCurrentVolume(0.5f, false); }, 0.6f, 0.6f, 0.0f},
    };
    for (const Case& c : cases) {
        Sound& sound = NewSound(2.0, false, 0.5f);
        sound.Play();
        // 0.6 tells the forms apart: FadeOut first jumps to 1, while FadeOutFromCurrentVolume sets
        // off from 0.6.
        sound.SetNormalizedVolume(c.before);
        int fadeEnds = 0;
        c.fade(sound);
        sound.AtFadeEnd.Subscribe([&] { ++fadeEnds; });
        EXPECT_NEAR(sound.NormalizedVolume(), c.start, 1e-5f) << c.name;
        FrameLoop::StepFrames(15);
        const float mid = sound.NormalizedVolume();
        // Halfway through the fade the volume only has to lie strictly between both ends, so the
        // test does not depend on the shape of the curve.
        EXPECT_TRUE(mid > std::min(c.start, c.end) && mid < std::max(c.start, c.end)) << c.name << " " << mid;
        // 45 frames in total, beyond the 30 of the fade, so a repeated end event would show in the
        // count.
        FrameLoop::StepFrames(30);
        EXPECT_NEAR(sound.NormalizedVolume(), c.end, 1e-5f) << c.name;
        EXPECT_NEAR(sound.Volume(), 0.5f * c.end, 1e-5f) << c.name;  // normalised 1 is the data's maximum
        EXPECT_EQ(fadeEnds, 1) << c.name;
        engine::Destroy(sound.Host());
    }
}

TEST_F(SoundTest, FadeOutStopsALoopAndANewFadeCancelsThatStop) {
    Sound& sound = NewSound(0.3, true);
    sound.Play();
    sound.FadeOut(0.1f, true);
    // A looping clip does not stop by itself, so the stop can only come from the fade, after 0.1 s
    // or 6 frames.
    EXPECT_EQ(FramesUntil([&] { return !sound.IsPlaying(); }), 6);
    EXPECT_EQ(sound.PlayingStatus(), PlayingState::none);

    sound.Play();
    sound.FadeOut(0.1f, true);
    // Half of the first fade. Its stop would fall three frames later, well inside the 30 stepped
    // after the new fade.
    FrameLoop::StepFrames(3);
    sound.FadeIn(0.1f);  // the first fade's stop goes with it
    FrameLoop::StepFrames(30);
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_FLOAT_EQ(sound.NormalizedVolume(), 1.0f);
}

TEST_F(SoundTest, FadeOfADestroyedSoundDiesQuietly) {
    Sound& sound = NewSound(1.0, true);
    sound.Play();
    sound.FadeOut(0.5f, true);
    engine::DestroyImmediate(sound.Host());
    // More than the 30 frames the fade would have taken. The tween has to leave the list without
    // calling into the destroyed sound.
    FrameLoop::StepFrames(40);
    EXPECT_EQ(engine::Tweens::Main().ActiveCount(), 0);
}

// [SECTION] Volume and mute

TEST_F(SoundTest, VolumeAboveTheMaximumPushesTheSharedData) {
    // Two sounds share this data, so a change of its maximum through one of them also changes what
    // full volume means for the other.
    std::shared_ptr<SoundData> data = SoundData::Create(engine::AudioClip::Tone("t", 0.2), 0.5f, false);
    Sound& a = *data->CreateSound(nullptr);
    Sound& b = *data->CreateSound(nullptr);
    engine::ScopedLogCapture log;
    // Raises the shared maximum from 0.5 to 0.8, with a log line, instead of cutting the request
    // down. A normalised 1 on the second sound then gives 0.8.
    a.SetVolume(0.8f);
    EXPECT_TRUE(log.Contains("You try to manually set the volume higher than data max volume => pushing max volume "
                             "to (0.8, you should set NormalizedVolume property instead"));
    EXPECT_FLOAT_EQ(data->MaxVolume(), 0.8f);
    b.SetNormalizedVolume(1.0f);
    EXPECT_FLOAT_EQ(b.Volume(), 0.8f);
    a.SetVolume(3.0f);  // clamped first
    EXPECT_FLOAT_EQ(data->MaxVolume(), 1.0f);
    // This setter keeps the value in range, so -2 becomes 0, unlike PushMaxVolume below.
    a.SetMaxVolume(-2.0f);
    EXPECT_EQ(data->MaxVolume(), 0.0f);
    data->PushMaxVolume(1.7f);  // unclamped on purpose
    EXPECT_FLOAT_EQ(data->MaxVolume(), 1.7f);
}

TEST_F(SoundTest, NormalisedVolumeOfAnEmptyRangeIsZero) {
    // With a maximum of 0 the normalised volume would be a division by zero, so it is defined as
    // 0, and setting it to 1 still gives a volume of 0.
    Sound& sound = NewSound(0.2, false, 0.0f);
    EXPECT_EQ(sound.NormalizedVolume(), 0.0f);
    sound.SetNormalizedVolume(1.0f);
    EXPECT_EQ(sound.Volume(), 0.0f);
    EXPECT_EQ(sound.NormalizedVolume(), 0.0f);
    sound.SetMaxVolume(0.5f);
    sound.SetNormalizedVolume(0.5f);
    EXPECT_FLOAT_EQ(sound.NormalizedVolume(), 0.5f);
}

TEST_F(SoundTest, MuteAllSilencesPlayingSoundsAndReachesLaterOnes) {
    SoundManager& manager = SceneObject::Create("SoundManager").AddComponent<SoundManager>();
    // Expected to end up with two entries, one per switch of the manager: sounds that pick up the
    // mute later must not raise the event again.
    std::vector<bool> changes;
    manager.OnMuteChange.Subscribe([&](bool muted) { changes.push_back(muted); });
    Sound& playing = NewSound(1.0, true, 0.6f);
    playing.Play();
    playing.SetNormalizedVolume(0.3f);
    Sound& sleeping = NewSound(1.0, true, 0.6f);
    // An inactive sound takes over the mute when its object is switched on again, so one that
    // sleeps through the call does not come back audible.
    sleeping.Host().SetActive(false);

    manager.MuteAll(true);
    // Muting sets the volume to 0 and lets playback go on, so a loop is still running when the
    // sound comes back.
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_EQ(playing.Volume(), 0.0f);
    EXPECT_TRUE(playing.Mute());
    FrameLoop::StepFrames(5);
    playing.FadeIn(0.1f);  // a fade cannot lift a muted sound
    FrameLoop::StepFrames(10);
    EXPECT_EQ(playing.Volume(), 0.0f);
    sleeping.Host().SetActive(true);
    EXPECT_TRUE(sleeping.Mute());
    // Created while everything is muted, so it has to read the manager's state as it starts.
    Sound& later = NewSound(1.0);
    EXPECT_TRUE(later.Mute());

    manager.ToggleMuteAll();
    EXPECT_FALSE(manager.IsMuted);
    EXPECT_FLOAT_EQ(playing.Volume(), 0.6f);  // the data's maximum, not the 0.3 it had
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(SoundTest, PauseMutesThroughTheManagerAndRestoresWhatWasThere) {
    SoundManager& manager = SceneObject::Create("SoundManager").AddComponent<SoundManager>();
    PauseManager& pause = SceneObject::Create("Pause").AddComponent<PauseManager>();
    Sound& sound = NewSound(10.0, true);
    sound.Play();
    // Pausing has to remember the mute it finds. If resuming simply unmuted, a player who had
    // switched the sound off would hear it again after a pause.
    for (bool mutedBefore : {false, true}) {
        manager.MuteAll(mutedBefore);
        engine::ScopedLogCapture log;
        pause.PauseGame();
        EXPECT_TRUE(log.Contains(std::string("mute game, was mute = ") + (mutedBefore ? "True" : "False")));
        EXPECT_TRUE(manager.IsMuted);
        EXPECT_EQ(sound.Volume(), 0.0f);
        EXPECT_TRUE(sound.IsPlaying());
        pause.ResumeGame();
        EXPECT_EQ(manager.IsMuted, mutedBefore);
        EXPECT_EQ(sound.Volume(), mutedBefore ? 0.0f : 1.0f);
    }
    // The time scale is global, so it is left at 1 for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

// [SECTION] Modifiers and the repeater

TEST_F(SoundTest, PitchModifierDrawsAFreshPitchForEveryPlay) {
    // A fixed seed makes the draws repeatable, so the check for six different pitches does not
    // depend on chance.
    engine::Random::InitState(7);
    Sound& sound = NewSound(0.5);
    // Without this, a Play while the sound is already playing would go on with the clip instead of
    // starting afresh.
    sound.data->overridePlay = true;
    PitchModifier& modifier = sound.Host().AddComponent<PitchModifier>();
    modifier.pitchRange = {0.9f, 1.1f};
    std::set<float> pitches;
    for (int i = 0; i < 6; ++i) {
        if (i % 2 == 0)
            sound.Play();
        else
            sound.PlayOneShot(1.0f);
        EXPECT_GE(sound.Pitch(), 0.9f);
        EXPECT_LE(sound.Pitch(), 1.1f);
        pitches.insert(sound.Pitch());
    }
    EXPECT_EQ(pitches.size(), 6u);
    // A play first takes the data's values again and the modifier then acts on top, so draws do
    // not build up and a disabled modifier leaves the plain pitch of 1.
    modifier.SetEnabled(false);
    sound.Play();
    EXPECT_EQ(sound.Pitch(), 1.0f);  // the data's pitch again

    VolumeModifier& volume = sound.Host().AddComponent<VolumeModifier>();
    volume.volumeRange = {0.2f, 0.4f};
    sound.Play();  // after the data's refresh, which sets full volume
    EXPECT_GE(sound.NormalizedVolume(), 0.2f);
    EXPECT_LE(sound.NormalizedVolume(), 0.4f);
}

TEST_F(SoundTest, RepeaterPlaysItsCountOnScaledTimeThenStaysQuiet) {
    SceneObject& host = SceneObject::Create("Alarm");
    // Inactive until the count and the delay are set, since the repeater begins its cycle on
    // activation.
    host.SetActive(false);
    std::shared_ptr<SoundData> data = SoundData::Create(engine::AudioClip::Tone("beep", 0.1), 1.0f, true);
    // This form puts the sound on the given object itself instead of a child, where the repeater
    // can use it. The data loops, and the repeater has to switch that off, as checked below.
    data->CreateSound(host, false);
    SoundRepeater& repeater = host.AddComponent<SoundRepeater>();
    repeater.repeatCount = 3;
    repeater.delayBetweenClip = 0.5f;
    std::vector<long long> frames;
    repeater.OnRepeat.Subscribe([&](Sound&) { frames.push_back(engine::Time::FrameCount()); });
    host.SetActive(true);
    const long long start = engine::Time::FrameCount();
    FrameLoop::StepFrames(120);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0] - start, 1);   // one frame
    EXPECT_EQ(frames[1] - frames[0], 30);  // then 0.5 s
    EXPECT_EQ(frames[2] - frames[0], 60);  // and 1 s later
    // The count survives switching the object off and on, which is why the new cycle below plays
    // nothing.
    EXPECT_EQ(repeater.repeatingCount, 3);
    EXPECT_FALSE(repeater.sound->Loop());

    host.SetActive(false);
    host.SetActive(true);  // a new cycle, but the count was reached
    FrameLoop::StepFrames(60);
    EXPECT_EQ(frames.size(), 3u);

    // A count of -1 means no limit, so the three plays already counted no longer hold it back.
    repeater.repeatCount = -1;
    repeater.RepeatSound();
    FrameLoop::StepFrames(2);
    EXPECT_EQ(frames.size(), 4u);
    repeater.Stop();
    // Two seconds, enough for several more plays at 0.5 s apart if Stop had left the cycle
    // running.
    FrameLoop::StepFrames(120);
    EXPECT_EQ(frames.size(), 4u);
    EXPECT_FALSE(repeater.sound->IsPlaying());
}

// [SECTION] Pool of sources

class PoolerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // Made after the engine is set up and left with its default fields, which prepare three
        // free sources.
        pooler = &SceneObject::Create("AudioSourcePooler").AddComponent<AudioSourcePooler>();
    }
    AudioSourcePooler* pooler = nullptr;
};

TEST_F(PoolerTest, PrewarmsHandsOutOldestFirstAndTakesBack) {
    EXPECT_EQ(pooler->FreeCount(), 3);
    // The front of the queue is the source next handed out, so it is noted before the call takes
    // it.
    engine::AudioSource* first = pooler->AvailableSoundPool.front().Get();
    SceneObject& parent = SceneObject::Create("Cannon");
    parent.SetPosition({4.0f, 0.0f, 9.0f});
    engine::AudioSource* source = AudioSourcePooler::Instantiate(&parent);
    EXPECT_EQ(source, first);
    EXPECT_EQ(source->Host().Parent(), &parent);
    EXPECT_EQ(source->Host().Position(), parent.Position());
    EXPECT_TRUE(source->Host().ActiveSelf());
    EXPECT_EQ(pooler->usedSources.size(), 1u);
    AudioSourcePooler::Destroy(source);
    // A return switches the source's object off and moves it back under the pooler, so it no
    // longer depends on the life of the cannon.
    EXPECT_FALSE(source->Host().ActiveSelf());
    EXPECT_EQ(source->Host().Parent(), &pooler->Host());
    EXPECT_EQ(pooler->FreeCount(), 3);
    AudioSourcePooler::Destroy(nullptr);  // nothing given, nothing done

    // More than the pool holds: new ones are made.
    std::vector<engine::AudioSource*> taken;
    // Three sources are free, so the last two are made on request. The set below shows that no
    // source was given out twice.
    for (int i = 0; i < 5; ++i) taken.push_back(AudioSourcePooler::Instantiate(glm::vec3(0.0f)));
    EXPECT_EQ(std::set<engine::AudioSource*>(taken.begin(), taken.end()).size(), 5u);
    EXPECT_EQ(taken[4]->Name(), "PooledAudioSource");
}

TEST_F(PoolerTest, SecondReturnOfOneSourceIsIgnored) {
    engine::AudioSource* source = AudioSourcePooler::Instantiate(glm::vec3(0.0f));
    AudioSourcePooler::Destroy(source);
    engine::ScopedLogCapture log;
    AudioSourcePooler::Destroy(source);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // A second entry would make this four, and the same source would later be handed to two
    // sounds. The four hand-outs below use up the three entries and one new source.
    EXPECT_EQ(pooler->AvailableSoundPool.size(), 3u);
    // Two sounds never share it.
    std::set<engine::AudioSource*> handed;
    for (int i = 0; i < 4; ++i) handed.insert(AudioSourcePooler::Instantiate(glm::vec3(0.0f)));
    EXPECT_EQ(handed.size(), 4u);
}

TEST_F(PoolerTest, SourceThatDiedWithItsParentIsSkipped) {
    SceneObject& parent = SceneObject::Create("Grenade");
    // A pooled source hangs under the object it was asked for and is destroyed with it, so it is
    // held through a reference that turns null.
    engine::Ref<engine::AudioSource> lost = AudioSourcePooler::Instantiate(&parent);
    engine::DestroyImmediate(parent);  // its scene went, the source with it
    EXPECT_FALSE(lost);
    // The reference gives null by now, so this return does nothing.
    AudioSourcePooler::Destroy(lost.Get());
    // A free one destroyed behind the pool's back is skipped as well.
    engine::DestroyImmediate(pooler->AvailableSoundPool.front()->Host());
    // This call skips the dead source at the front of the queue and also drops the lost one from
    // the list of those in use, which is left with the new source alone.
    engine::AudioSource* next = AudioSourcePooler::Instantiate(glm::vec3(0.0f));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsActiveAndEnabled());
    EXPECT_EQ(pooler->usedSources.size(), 1u);  // the dead one left the list
    EXPECT_EQ(pooler->usedSources[0].Get(), next);
}

TEST_F(PoolerTest, PooledSoundGoesBackToThePoolAtItsEnd) {
    std::shared_ptr<SoundData> data = SoundData::Create(engine::AudioClip::Tone("boom", 0.2), 1.0f, false);
    data->name = "Boom";
    // For a pooled sound this hands the source back instead of destroying the object, so the sound
    // can still be read after its end.
    data->destroyAtEnd = true;
    Sound* sound = data->CreatePooledSound(nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPooled);
    EXPECT_EQ(sound->Name(), "Boom(source)");
    sound->Play();
    EXPECT_EQ(pooler->FreeCount(), 2);
    // 15 frames cover the 12 of the clip and the return to the pool, which brings the free count
    // from 2 back to 3.
    FrameLoop::StepFrames(15);
    EXPECT_EQ(pooler->FreeCount(), 3);
    EXPECT_FALSE(sound->Host().ActiveSelf());
    // The same request that is refused without a pooler succeeds here, taking one of the three
    // free sources.
    Sound* next = SoundExtensions::CreateSound(engine::AudioClip::Tone("t", 0.1), 1.0f, false, true);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsPooled);
    EXPECT_EQ(next->Host().Parent(), &pooler->Host());  // no parent asked: it stays under the pooler
    EXPECT_EQ(pooler->FreeCount(), 2);
}

}  // namespace
}  // namespace CorvaneTools::SoundManager
