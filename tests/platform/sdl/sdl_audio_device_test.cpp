/*
 * Plays real sound files through SDL_mixer and compares what the device reports with the mixer's
 * own channel counts. One test goes through an AudioSource, which needs the current device set by
 * the fixture; the others call the device directly, using the voice handle that Play returns.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/sdl/sdl_audio_device.hpp"

namespace quill {
namespace {

const std::filesystem::path kSound = std::filesystem::path(QUILLMERE_ASSET_DIR) / "sound";

// The mixer with SDL's dummy output: real channels and decoding, no speaker.
struct SdlAudioDeviceTest : ::testing::Test {
  void SetUp() override {
    // SDL reads this variable when audio is opened, so it must be set before Open. The last
    // argument replaces a value that is already there.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(device.Open());
    AudioDevice::SetCurrent(&device);
  }
  // Clears the global pointer before the device it refers to is destroyed with the fixture.
  void TearDown() override { AudioDevice::SetCurrent(nullptr); }
  SdlAudioDevice device;
};

TEST_F(SdlAudioDeviceTest, OneShotsPlayOnTheirOwnChannels) {
  auto click = device.LoadClip(kSound / "click.wav");
  ASSERT_NE(click, nullptr);
  ASSERT_NE(click->native, nullptr) << "decoded by the mixer";
  Engine engine;
  auto* source = SceneObject::Create("Sound")->AddComponent<AudioSource>();
  source->PlayOneShot(click);
  // The second sound must not cut off the first. Passing -1 makes the mixer count over all its
  // channels, so both have to be playing.
  source->PlayOneShot(click);
  EXPECT_EQ(source->OneShotCount(), 2);
  EXPECT_EQ(Mix_Playing(-1), 2);
  source->Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioDeviceTest, MusicPausesResumesAndStartsPartWayIn) {
  auto music = device.LoadClip(kSound / "music1.wav");
  ASSERT_NE(music, nullptr);
  ASSERT_GT(music->length(), 10);
  // The last argument starts playback 5 s in, and zero as the returned handle would mean no voice.
  const auto voice = device.Play(music, 0.2f, false, 5);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_GE(device.Position(voice), 5);
  // Leaves up to a second for playback to move on between the two calls.
  EXPECT_LT(device.Position(voice), 6);
  device.Pause(voice);
  EXPECT_TRUE(device.IsPaused(voice));
  EXPECT_FALSE(device.IsPlaying(voice));
  // The mixer's playing count still includes paused channels, so the paused count is the one that
  // shows the effect.
  EXPECT_EQ(Mix_Paused(-1), 1);
  const float held = device.Position(voice);
  device.Resume(voice);
  EXPECT_TRUE(device.IsPlaying(voice));
  // Resuming goes on from the held place and does not start over.
  EXPECT_GE(device.Position(voice), held);
  device.Stop(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// One of the game's own sounds cut off part way: the mixer still decodes what is there, and the
// load names the file in a warning.
TEST_F(SdlAudioDeviceTest, ACutShortWavIsLoggedAndStillPlays) {
  std::ifstream in(kSound / "click.wav", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // More than 2000 bytes must remain after the cut, and the subtraction below must not wrap round.
  ASSERT_GT(whole.size(), 4000u);
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quill_cut_" + std::to_string(::getpid()) + ".wav");
  // Only the end is removed, so the header still states the full length and the shortfall is the
  // 2000 bytes named in the warning.
  std::ofstream(file, std::ios::binary) << whole.substr(0, whole.size() - 2000);
  LogCapture log;
  const auto clip = device.LoadClip(file);
  // Removed before the checks, so a failed assertion leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_NE(clip, nullptr);
  EXPECT_NE(clip->native, nullptr) << "decoded by the mixer";
  EXPECT_TRUE(log.ContainsSubstring("Audio clip " + file.string() +
                                    " is truncated: 2000 bytes of its samples are missing"));
}

}  // namespace
}  // namespace quill
