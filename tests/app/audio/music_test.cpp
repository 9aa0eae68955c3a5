/*
 * Checks the background music's order, gaps, fades, switching and pausing in simulated frames,
 * with a silent device that records what is played. Each test builds a MusicRig from track
 * lengths, advances it with Run and then compares the recorded starts or the source's time and
 * volume. The profile's music setting is the switch under test, so the rig sets it before the
 * music wakes.
 */
#include "app/audio/music.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/profile/profile.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/time.hpp"
#include "support/app_fixture.hpp"
#include "support/case_name.hpp"

namespace quill {
namespace {

using test::AppFixture;

// The device is declared after the app and so is destroyed before it, which is why the destructor
// shuts the engine down by hand.
struct MusicRig {
  MusicRig(std::vector<float> trackLengths, bool musicOn = true, float pauseTime = 0.5f) {
    AudioDevice::SetCurrent(&device);
    Profile::Initialize();
    Profile::Music(musicOn);
    SceneObject* object = SceneObject::Create("Music");
    // The object stays inactive while the clips and the gap are filled in, so the music wakes with
    // its settings complete.
    object->SetActive(false);
    music = object->AddComponent<Music>();
    for (size_t i = 0; i < trackLengths.size(); ++i) {
      music->BackgroundAudioClips.push_back(
          std::make_shared<AudioClip>("track" + std::to_string(i), trackLengths[i], 44100, 2));
    }
    music->PauseTime = pauseTime;
    object->SetActive(true);
  }
  ~MusicRig() {
    // The engine goes first, while the audio device is still current and alive.
    app.engine.Shutdown();
    AudioDevice::SetCurrent(nullptr);
  }

  // Frames of 1/60 s until the music has played `seconds` more.
  void Run(float seconds) { app.Frames(static_cast<int>(seconds * 60 + 0.5f)); }

  // Clip names in the order they were started; records of other actions are skipped.
  std::vector<std::string> TracksStarted() const {
    std::vector<std::string> out;
    for (const auto& r : device.Records())
      if (r.action == SilentAudioDevice::Action::Play) out.push_back(r.clip);
    return out;
  }
  AudioSource& Source() { return *music->BackgroundAudioSource; }

  AppFixture app;
  SilentAudioDevice device;
  Music* music = nullptr;
};

TEST(MusicTest, PlaylistStartsWithItsSecondTrackAndWrapsToTheFirst) {
  MusicRig rig({1, 1, 1});
  rig.Run(0.1f);
  // The first track comes at once, without waiting out a gap.
  EXPECT_EQ(rig.TracksStarted(), (std::vector<std::string>{"track1"}));
  // With 1 s tracks and the rig's 0.5 s gap a start falls about every 1.5 s: near 0, 1.5, 3 and
  // 4.5. By 5.1 s that makes four, and the fifth is not yet due.
  rig.Run(5);
  EXPECT_EQ(rig.TracksStarted(),
            (std::vector<std::string>{"track1", "track2", "track0", "track1"}));
}

TEST(MusicTest, TracksAreSeparatedByTheGap) {
  MusicRig rig({1, 1}, true, 2.0f);
  rig.Run(0.1f);
  ASSERT_EQ(rig.TracksStarted().size(), 1u);
  // This reaches 2.6 s, while the second start is due near 1 + 2 = 3 s; the next second of frames
  // passes it.
  rig.Run(1.0f + 1.5f);  // the track and most of the gap
  EXPECT_EQ(rig.TracksStarted().size(), 1u);
  EXPECT_TRUE(rig.music->InGap());
  rig.Run(1.0f);
  EXPECT_EQ(rig.TracksStarted().size(), 2u);
}

// Seconds into a 60 s track, and the volume expected there.
struct FadeCase {
  float at;
  float volume;
};

class MusicFadeTest : public testing::TestWithParam<FadeCase> {};

// The volume climbs 0.04 a second up to 0.2 and falls the same way at the end: 2.5 s in gives 0.1,
// and so does 57.5 s, with 2.5 s left.
TEST_P(MusicFadeTest, VolumeRisesAndFallsOverFiveSeconds) {
  MusicRig rig({60});
  rig.Run(2.0f / 60);  // the gap check, then the start
  ASSERT_TRUE(rig.Source().isPlaying());
  rig.Run(GetParam().at);
  // One frame of the 0.04-per-second fade is the tolerance.
  EXPECT_NEAR(rig.Source().volume(), GetParam().volume, 0.0015f) << "at " << rig.Source().time();
}

INSTANTIATE_TEST_SUITE_P(Times, MusicFadeTest,
                         testing::Values(FadeCase{0.5f, 0.02f}, FadeCase{2.5f, 0.1f},
                                         FadeCase{4.9f, 0.196f}, FadeCase{30, 0.2f},
                                         FadeCase{55.5f, 0.18f}, FadeCase{57.5f, 0.1f},
                                         FadeCase{59.5f, 0.02f}),
                         [](const auto& info) {
                           return "At" + test::CaseName(info.param.at) + "s";
                         });

TEST(MusicTest, SwitchingOffStopsAndSwitchingOnPlaysTheNextTrack) {
  MusicRig rig({10, 10, 10});
  rig.Run(1);
  ASSERT_EQ(rig.TracksStarted(), (std::vector<std::string>{"track1"}));
  Profile::Music(false);
  // No frame runs between the setting and this check, so the stop has to happen within the
  // Profile::Music call.
  EXPECT_FALSE(rig.Source().isPlaying());
  EXPECT_TRUE(rig.music->Off());
  rig.Run(1);
  EXPECT_EQ(rig.TracksStarted().size(), 1u);
  Profile::Music(true);
  // A tenth of a second is shorter than the 0.5 s gap, so switching on must not wait one out.
  rig.Run(0.1f);
  EXPECT_EQ(rig.TracksStarted(), (std::vector<std::string>{"track1", "track2"}));
}

TEST(MusicTest, PauseFreezesTheTrackAndResumeGoesOnFromThere) {
  MusicRig rig({60});
  // Two seconds in, the fade is still rising at about 0.08, so a fade that ran on during the pause
  // would show in the volume.
  rig.Run(2);
  const float pausedAt = rig.Source().time();
  const float volumeAtPause = rig.Source().volume();
  ASSERT_GT(pausedAt, 1.5f);
  rig.music->Pause(true);
  rig.Run(3);
  EXPECT_FLOAT_EQ(rig.Source().time(), pausedAt);
  EXPECT_FLOAT_EQ(rig.Source().volume(), volumeAtPause);
  EXPECT_EQ(rig.TracksStarted().size(), 1u);
  rig.music->Pause(false);
  rig.Run(1);
  EXPECT_NEAR(rig.Source().time(), pausedAt + 1, 0.05f);
  // Still one start on record: resuming must continue the track, not play it anew.
  EXPECT_EQ(rig.TracksStarted().size(), 1u);
}

TEST(MusicTest, MusicOffAtStartPlaysNothing) {
  MusicRig rig({1, 1}, false);
  // Long enough for a gap and a whole track, so a late start would be caught too.
  rig.Run(3);
  EXPECT_TRUE(rig.TracksStarted().empty());
}

}  // namespace
}  // namespace quill
