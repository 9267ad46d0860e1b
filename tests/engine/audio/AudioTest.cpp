/*
 * Tests audio clips, sources and output devices, mostly on the null device, so that results depend
 * on frames and not on sound hardware. A test hangs a clip on a source, plays it and steps the
 * frame loop; the source's own clock, moved by frames and pitch, decides when it ends. Expected
 * frame numbers are therefore seconds times 60, divided by the pitch and rounded up. The last
 * tests switch to the mixer device, first with a working driver and then with one that cannot
 * open, and expect the same timing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/EngineModules.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

class AudioTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InstallEngineModules();
        Audio::Open(AudioOutput::Null);
    }
    // Runs in the reverse order of SetUp: the engine fixture is taken down first, and the audio
    // device closes after it.
    void TearDown() override {
        EngineTest::TearDown();
        Audio::Close();
    }

    // The source belongs to its scene object, so the reference ends with the host. A null clip is
    // allowed, and two tests rely on it.
    AudioSource& NewSource(AudioClipPtr clip) {
        AudioSource& source = SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source.clip = std::move(clip);
        return source;
    }

    // Frames run until the source stops (at most limit), counted from 1.
    static int FramesUntilSilent(const AudioSource& source, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            FrameLoop::StepFrames(1);
            if (!source.IsPlaying()) return frame;
        }
        return -1;
    }
};

TEST_F(AudioTest, ShippedClipsLoadOnceWithTheirLengths) {
    AudioClipPtr shot = AudioClip::Load("Sounds/gunshot");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Name(), "gunshot");
    EXPECT_NEAR(shot->Length(), 0.18, 1e-3);
    // Comparing pointers shows that the second load returns the same clip object instead of
    // reading the sound again.
    EXPECT_EQ(AudioClip::Load("Sounds/gunshot"), shot);
    for (const char* name : {"cannon", "explosion", "laser", "flame", "bow", "click", "pickup", "shield_hit",
                             "wall_break", "victory", "fail"}) {
        AudioClipPtr clip = AudioClip::Load(std::string("Sounds/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->Length(), 0.02) << name;
    }
}

TEST_F(AudioTest, MissingOrBrokenClipIsOneLineAndSilence) {
    ScopedLogCapture log;
    EXPECT_EQ(AudioClip::Load("Sounds/no_such_clip"), nullptr);
    // The failure is remembered: asking again returns null without a second error line.
    EXPECT_EQ(AudioClip::Load("Sounds/no_such_clip"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);  // never leaves the assets folder
    // Starts like a WAV file but ends long before a full header. Together with the path above it
    // brings the error count from 1 to 3.
    EXPECT_EQ(AudioClip::FromWav("junk", {'R', 'I', 'F', 'F', 1, 2, 3}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);

    AudioSource& source = NewSource(nullptr);
    // Playing nothing is no error: neither call starts the source or adds a line to the log.
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    FrameLoop::StepFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(AudioTest, ClockFollowsTheFrameAndPitch) {
    // 0.5 s is 30 frames of 1/60 s: the source stops in the 30th frame after Play.
    struct Case {
        float pitch;
        bool loop;
        int stopsAtFrame;  // -1: still playing after 120 frames
    };
    // The length is divided by the pitch: at 2.0 the 0.5 s take 15 frames, at 0.5 they take 60.
    // The looping case runs all 120 frames, which is four times through the clip.
    const Case cases[] = {{1.0f, false, 30}, {2.0f, false, 15}, {0.5f, false, 60}, {1.0f, true, -1}};
    for (const Case& c : cases) {
        AudioSource& source = NewSource(AudioClip::Tone("tone", 0.5));
        source.SetPitch(c.pitch);
        source.loop = c.loop;
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_EQ(FramesUntilSilent(source, 120), c.stopsAtFrame) << "pitch " << c.pitch;
        if (c.loop) {
            EXPECT_TRUE(source.IsPlaying());
            EXPECT_LT(source.Time(), 0.5);  // wrapped round
        }
        // Removes the source and lets a frame pass, so that the next case starts without it.
        Destroy(source.Host());
        FrameLoop::StepFrames(1);
    }
}

TEST_F(AudioTest, PauseHoldsTheClockAndStopRewinds) {
    AudioSource& source = NewSource(AudioClip::Tone("tone", 1.0));
    source.Play();
    FrameLoop::StepFrames(15);
    const double at = source.Time();
    EXPECT_NEAR(at, 0.25, 1e-6);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    FrameLoop::StepFrames(30);
    // Exact equality, because a paused clock must not move at all, not even by a rounding error.
    EXPECT_EQ(source.Time(), at);
    source.UnPause();
    FrameLoop::StepFrames(15);
    EXPECT_NEAR(source.Time(), 0.5, 1e-6);
    // Leaves 0.1 s of the clip, which is 6 frames.
    source.SetTime(0.9);
    EXPECT_EQ(FramesUntilSilent(source), 6);
    source.Play();
    source.Stop();
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, OneShotsRingOverTheClipAndEndOnTheirOwn) {
    AudioSource& source = NewSource(AudioClip::Tone("long", 1.0));
    AudioClipPtr shot = AudioClip::Tone("shot", 0.1);
    source.PlayOneShot(shot, 0.5f);
    source.PlayOneShot(shot, 1.0f);
    EXPECT_TRUE(source.IsPlaying());  // a one-shot alone counts as playing
    EXPECT_EQ(source.OneShotCount(), 2);
    // One-shots do not move the source's own clock, so it stays at 0 while they ring.
    EXPECT_EQ(source.Time(), 0.0);
    // Both one-shots last 0.1 s, or 6 frames; the source falls silent with them although its own
    // clip is 1 s long.
    EXPECT_EQ(FramesUntilSilent(source), 6);
    EXPECT_EQ(source.OneShotCount(), 0);

    source.Play();
    source.PlayOneShot(shot, 1.0f);
    source.Stop();  // takes the one-shots too
    EXPECT_EQ(source.OneShotCount(), 0);
}

TEST_F(AudioTest, SwitchedOffSourceIsSilentAndDoesNotStart) {
    AudioSource& source = NewSource(AudioClip::Tone("tone", 1.0));
    source.Play();
    // Switching the host off ends playback and takes the source out of the live count. Play is
    // then ignored until the host is active again.
    source.Host().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio::LiveSourceCount(), 0);
    source.Host().SetActive(true);
    EXPECT_EQ(Audio::LiveSourceCount(), 1);
}

TEST_F(AudioTest, BadVolumesAndPitchesAreClamped) {
    AudioSource& source = NewSource(nullptr);
    source.SetVolume(2.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    // NaN compares false with both limits, so an ordinary clamp would let it through. It needs its
    // own answer: silence for volume, normal speed for pitch.
    source.SetVolume(std::nanf(""));
    EXPECT_EQ(source.Volume(), 0.0f);
    source.SetPitch(-1.0f);
    EXPECT_EQ(source.Pitch(), 0.05f);
    source.SetPitch(std::nanf(""));
    EXPECT_EQ(source.Pitch(), 1.0f);
}

// The mixer device under SDL's dummy driver (the tests' environment): the clip ends at the
// same frame as on the null device, and it really is handed to the mixer.
TEST_F(AudioTest, EndOfClipComesAtTheSameFrameOnTheMixer) {
    AudioClipPtr clip = AudioClip::Load("Sounds/laser");
    ASSERT_TRUE(clip);
    // Returns the frame in which the source stopped and whether a voice was playing right after
    // Play. The source is destroyed before returning, so none is left over when the device is
    // changed.
    auto endFrame = [&](bool withOneShot) {
        AudioSource& source = NewSource(clip);
        source.SetPitch(1.1f);
        source.Play();
        if (withOneShot) source.PlayOneShot(clip, 1.0f);
        const bool heard = Audio::Device().PlayingVoiceCount() > 0;
        const int frame = FramesUntilSilent(source);
        Destroy(source.Host());
        FrameLoop::StepFrames(1);
        return std::make_pair(frame, heard);
    };
    const auto onNull = endFrame(true);
    AudioDevice& mixer = Audio::Open(AudioOutput::Mixer);
    if (mixer.IsNull()) GTEST_SKIP() << "no SDL audio driver here";
    EXPECT_EQ(mixer.Name().rfind("SDL2_mixer", 0), 0u);
    const auto onMixer = endFrame(true);
    EXPECT_EQ(onMixer.first, onNull.first);
    // At normal pitch the one-shot alone would take 0.3 s, or 18 frames, so 17 also shows that it
    // runs at the source's pitch.
    EXPECT_EQ(onNull.first, 17);  // 0.3 s at pitch 1.1: 0.2727 s, the 17th frame
    EXPECT_TRUE(onMixer.second);
    EXPECT_FALSE(onNull.second);
    EXPECT_EQ(Audio::Device().PlayingVoiceCount(), 0);  // stopped with the clock
}

TEST_F(AudioTest, DeviceThatCannotOpenIsOneLineAndTheNullDevice) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ScopedLogCapture log;
    AudioDevice& device = Audio::Open(AudioOutput::Mixer);
    // The variable is put back before the first assertion, since a failing ASSERT would leave the
    // test early and later tests would inherit the broken driver name.
    if (saved)
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(device.IsNull());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text.rfind("Audio: no sound device (", 0), 0u) << log.Entries()[0].text;

    AudioSource& source = NewSource(AudioClip::Tone("tone", 0.5));
    source.Play();
    // The fallback device keeps time as well: 0.5 s still takes 30 frames.
    EXPECT_EQ(FramesUntilSilent(source), 30);
}

}  // namespace
}  // namespace engine
