/*
 * Checks which clips and vibrations the static Sound calls produce under different settings, and
 * how the clip table is loaded and reported. SoundRig supplies made-up clips and a silent device
 * whose records the tests read; it creates no profile, so each test decides whether one exists.
 * The last two tests use the real asset folder instead.
 */
#include "app/audio/sound.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/audio/sound_table.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/log.hpp"
#include "support/app_fixture.hpp"
#include "support/case_name.hpp"

namespace quill {
namespace {

using test::AppFixture;

// In the order of the sound table, which the last test compares with the loaded clips position by
// position.
const char* const kClipNames[] = {"click", "hint",  "hog_end", "item1",    "item2",
                                  "item3", "item4", "item5",   "missclick"};

// Names repeat after nine; a smaller count leaves off the last names, so 8 clips lack "missclick".
std::vector<std::shared_ptr<AudioClip>> FakeClips(int count) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int i = 0; i < count; ++i)
    clips.push_back(std::make_shared<AudioClip>(kClipNames[i % 9], 0.5f, 44100, 1));
  return clips;
}

// Clips are set while the object is inactive, so the component wakes with the table given here.
struct SoundRig {
  explicit SoundRig(int clips = SoundNameCount) {
    AudioDevice::SetCurrent(&device);
    SceneObject* object = SceneObject::Create("Sound");
    object->SetActive(false);
    sound = object->AddComponent<Sound>();
    sound->Clips = FakeClips(clips);
    object->SetActive(true);
  }
  ~SoundRig() {
    // The device is a later member than the app and is destroyed first, so the engine must let go
    // of it here.
    app.engine.Shutdown();
    AudioDevice::SetCurrent(nullptr);
  }
  AppFixture app;
  SilentAudioDevice device;
  Sound* sound = nullptr;
};

// None means the test never initializes a profile, which is a different case from one with sound
// switched off.
enum class ProfileState { None, SoundOn, SoundOff };

struct PlayCase {
  const char* label;
  ProfileState profile;
  int expectedPlays;
};

class SoundPlayTest : public testing::TestWithParam<PlayCase> {};

// Without a profile the clicks are heard as if sound were on; only an existing profile can silence
// them.
TEST_P(SoundPlayTest, FollowsTheSoundSettingOnceAProfileExists) {
  const PlayCase& c = GetParam();
  SoundRig rig;
  if (c.profile != ProfileState::None) {
    Profile::Initialize();
    Profile::Sound(c.profile == ProfileState::SoundOn);
  }
  Sound::Play(SoundName::Click);
  Sound::Play(SoundName::Click);  // overlaps the first
  EXPECT_EQ(rig.device.PlayCount("click"), c.expectedPlays);
  // No frame has passed and the clips last 0.5 s, so two playing at once shows that the second
  // click did not cut off the first.
  EXPECT_EQ(rig.device.PlayingCount(), c.expectedPlays);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundPlayTest,
                         testing::Values(PlayCase{"NoProfile", ProfileState::None, 2},
                                         PlayCase{"SoundOn", ProfileState::SoundOn, 2},
                                         PlayCase{"SoundOff", ProfileState::SoundOff, 0}),
                         [](const auto& info) { return info.param.label; });

// The number of finds passed to PlayItem, and the clip it should pick.
struct ItemCase {
  int straightItems;
  const char* clip;
};

class SoundItemTest : public testing::TestWithParam<ItemCase> {};

// The count starts from zero and stops rising at the fifth sound: 0 gives item1, 4 gives item5,
// and 5 or 11 stay on item5.
TEST_P(SoundItemTest, FindsRiseThroughTheFiveItemSounds) {
  SoundRig rig;
  Sound::PlayItem(GetParam().straightItems);
  ASSERT_EQ(rig.device.Records().size(), 1u);
  EXPECT_EQ(rig.device.Records()[0].clip, GetParam().clip);
}

INSTANTIATE_TEST_SUITE_P(Finds, SoundItemTest,
                         testing::Values(ItemCase{0, "item1"}, ItemCase{1, "item2"},
                                         ItemCase{4, "item5"}, ItemCase{5, "item5"},
                                         ItemCase{11, "item5"}),
                         [](const auto& info) {
                           return "After" + test::CaseName(info.param.straightItems) + "Finds";
                         });

// One mix of profile, haptics setting and motor, with the number of vibrations expected.
struct VibroCase {
  const char* label;
  bool profile;
  bool haptics;
  bool hasVibrator;
  size_t expected;
};

class SoundVibroTest : public testing::TestWithParam<VibroCase> {};

// All three conditions are needed. Unlike the clicks, vibration stays off when no profile exists,
// even with a motor present.
TEST_P(SoundVibroTest, BuzzesOnlyWithVibrationOnAndAMotor) {
  const VibroCase& c = GetParam();
  SoundRig rig;
  RecordingDeviceBackend backend;
  backend.hasVibrator = c.hasVibrator;
  Device::SetBackend(&backend);
  if (c.profile) {
    Profile::Initialize();
    Profile::Haptics(c.haptics);
  }
  Sound::PlayFoundVibro();
  // An assertion rather than an expectation, because the lines below index the first vibration.
  ASSERT_EQ(backend.vibrations.size(), c.expected);
  if (c.expected) {
    EXPECT_EQ(backend.vibrations[0].durationMs, 25);
    EXPECT_EQ(backend.vibrations[0].amplitude, 128);
  }
  // The backend is a local declared after the rig and is destroyed before it, so it is detached
  // while still alive.
  Device::SetBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, SoundVibroTest,
                         testing::Values(VibroCase{"On", true, true, true, 1},
                                         VibroCase{"Off", true, false, true, 0},
                                         VibroCase{"NoMotor", true, true, false, 0},
                                         VibroCase{"NoProfile", false, true, true, 0}),
                         [](const auto& info) { return info.param.label; });

TEST(SoundTest, TableWithoutNineClipsIsReported) {
  // Capturing begins before the rig is built, because the error is logged while the component
  // wakes.
  LogCapture log;
  SoundRig rig(8);
  EXPECT_EQ(log.Count(LogLevel::Error, "Wrong clip count: 9"), 1);
  // Missclick is the ninth sound, at index 8, while eight clips fill only indexes 0 to 7.
  Sound::Play(SoundName::Missclick);  // beyond the table: nothing, and no crash
  EXPECT_TRUE(rig.device.Records().empty());
}

// Names from the table are joined to the sound folder; one that would lead out of it is refused by
// name and never opened, and its place stays empty so the others keep their positions.
TEST(SoundTest, TableNamesOutsideTheSoundFolderAreRefused) {
  AppFixture app;
  Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
  const std::vector<std::string> refused = {"../../../../etc/passwd",
                                            "/etc/passwd",
                                            "music/../../config/metagame.xml",
                                            "..",
                                            "a//b.wav",
                                            ""};
  std::vector<std::string> files = refused;
  // The one good name goes last, so the refused names keep the same indexes in files and clips.
  files.push_back(kClipNames[0] + std::string(".wav"));
  LogCapture log;
  const auto clips = SoundTable::LoadClips(files);
  // Refused names still take up a place, as null, so the result is as long as the input.
  ASSERT_EQ(clips.size(), files.size());
  for (size_t i = 0; i < refused.size(); ++i) {
    EXPECT_EQ(clips[i], nullptr) << refused[i];
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "Sound table: '" + refused[i] + "' is not a file of the sound folder; not opened"))
        << refused[i];
  }
  // The load failure message would show that a refused name had got as far as the loader.
  EXPECT_FALSE(log.ContainsSubstring("Cannot load audio clip")) << "nothing was opened";
  EXPECT_NE(clips.back(), nullptr) << "a name of the folder still loads";
}

TEST(SoundTest, BuiltTableGivesEveryEffectInOrder) {
  AppFixture app;
  SilentAudioDevice device;
  AudioDevice::SetCurrent(&device);
  Device::SetAssetDirectory(QUILLMERE_ASSET_DIR);
  LogCapture log;
  // The object is active and no clips are assigned, so the component has to fill its table itself;
  // the device and the asset folder are therefore set beforehand.
  Sound* sound = SceneObject::Create("Sound")->AddComponent<Sound>();
  ASSERT_EQ(sound->Clips.size(), 9u);
  for (int i = 0; i < SoundNameCount; ++i) {
    ASSERT_NE(sound->Clips[i], nullptr) << i;
    EXPECT_EQ(sound->Clips[i]->name(), kClipNames[i]);
  }
  // Neither a wrong count nor a failed load may be logged for the real table.
  EXPECT_TRUE(log.Lines().empty());
  // Shut down while the local device still exists, since it is destroyed before the app.
  app.engine.Shutdown();
  AudioDevice::SetCurrent(nullptr);
}

}  // namespace
}  // namespace quill
