/*
 * Drives a sound source with fixed engine ticks against a silent device, then checks how sound
 * headers are read. The playback tests act on one source and compare its state with the device's
 * count of playing sounds and its list of recorded actions. The header tests assemble WAV and Ogg
 * bytes with a little-endian helper and hand them to the parser directly, or through a temporary
 * file to the header reader and the clip loader. The last test loads the game's own sound table. A
 * device has to be current while sources play, and is cleared again before it goes away.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_file_info.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/audio/silent_audio_device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;
using Action = SilentAudioDevice::Action;
// An eighth of a second is exact in binary, so sums of ticks carry no rounding error: 4 ticks are
// exactly the click's 0.5 s and 8 are exactly 1 s.
constexpr float kStep = 0.125f;

// Members are built in the order they are declared, so the engine exists before the scene object
// that holds the source, and the device outlives both it and the engine. SetUp runs after that,
// which means the source is already there when the device becomes current.
struct AudioSourceTest : ::testing::Test {
  void SetUp() override { AudioDevice::SetCurrent(&device); }
  void TearDown() override { AudioDevice::SetCurrent(nullptr); }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i)
      engine.Tick(kStep);
  }
  SilentAudioDevice device;
  Engine engine;
  AudioSource* source = SceneObject::Create("Sound")->AddComponent<AudioSource>();
  std::shared_ptr<AudioClip> click = std::make_shared<AudioClip>("click", 0.5f, 44100, 1);
  std::shared_ptr<AudioClip> music = std::make_shared<AudioClip>("music1", 4.0f, 44100, 2);
};

// The click lasts 4 ticks. The first starts at 0 and the second at 0.125 s, so after 1 + 3 ticks
// the first has reached 0.5 s and is gone while the second stands at 0.375 s; one more tick ends
// that too.
TEST_F(AudioSourceTest, OneShotsOverlap) {
  source->PlayOneShot(click, 0.5f);
  Ticks(1);
  source->PlayOneShot(click);
  EXPECT_EQ(source->OneShotCount(), 2);
  EXPECT_EQ(device.PlayingCount(), 2);
  EXPECT_EQ(device.PlayCount("click"), 2);
  EXPECT_FLOAT_EQ(device.Records()[0].volume, 0.5f);
  EXPECT_DOUBLE_EQ(device.Records()[1].time - device.Records()[0].time, kStep);
  Ticks(3);  // the first has played its half second, the second has not
  EXPECT_EQ(source->OneShotCount(), 1);
  Ticks(1);
  EXPECT_EQ(source->OneShotCount(), 0);
}

TEST_F(AudioSourceTest, PauseAndResumeKeepThePosition) {
  source->SetClip(music);
  source->Play();
  Ticks(8);
  EXPECT_FLOAT_EQ(source->time(), 1);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  Ticks(8);
  EXPECT_FLOAT_EQ(source->time(), 1) << "time stands still while paused";
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Ticks(4);
  EXPECT_FLOAT_EQ(source->time(), 1.5f);
  // 20 ticks add 2.5 s to the 1.5 s already played, which lands exactly on the clip's 4 s length.
  Ticks(20);
  EXPECT_FALSE(source->isPlaying()) << "a clip that does not loop runs out";
  // Running out by itself leaves no record, so the list ends with the resume.
  const std::vector<Action> actions{Action::Play, Action::Pause, Action::Resume};
  ASSERT_EQ(device.Records().size(), actions.size());
  for (size_t i = 0; i < actions.size(); ++i)
    EXPECT_EQ(device.Records()[i].action, actions[i]) << i;
  // Device time runs on through the pause: the 8 ticks between the two records make 1 s, though
  // the source's own time did not move.
  EXPECT_DOUBLE_EQ(device.Records()[2].time - device.Records()[1].time, 1.0);
}

// From 3.5 s, 8 ticks lead to 4.5 s, which is 0.5 s into the second round of the 4 s clip.
// Changing the volume during play reaches the device at once, as its newest record shows.
TEST_F(AudioSourceTest, VolumeTimeAndStop) {
  source->SetClip(music);
  source->SetLoop(true);
  source->SetTime(3.5f);
  source->Play();
  Ticks(8);
  EXPECT_FLOAT_EQ(source->time(), 0.5f) << "a loop wraps";
  source->SetVolume(0.2f);
  EXPECT_FLOAT_EQ(device.Records().back().volume, 0.2f);
  source->PlayOneShot(click);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(device.PlayingCount(), 0) << "stop silences the one-shots too";
  EXPECT_FLOAT_EQ(source->time(), 0);
}

// One tick is far shorter than either clip, so a count of zero can only come from the destruction
// and not from the sounds running out.
TEST_F(AudioSourceTest, DestroyingTheSourceSilencesIt) {
  source->SetClip(music);
  source->Play();
  source->PlayOneShot(click);
  SceneObject::Destroy(&source->gameObject());
  Ticks(1);
  EXPECT_EQ(device.PlayingCount(), 0);
}

// Writes the lowest byte first, as WAV and Ogg store numbers: Le(8000, 4) gives 40 1F 00 00 in
// hex. At most 8 bytes may be asked for, since a wider shift of a 64-bit value is undefined.
std::string Le(uint64_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

// Headers as the encoders write them, with the samples left out where only sizes matter.
TEST(AudioFileInfoTest, ReadsLengthFromWavAndOggHeaders) {
  struct Case {
    const char* what;
    std::string bytes;
    int frequency, channels;
    float length;
    uint64_t missingBytes;
  };
  // The fields in order: PCM, 2 channels, 8000 frames a second, 32000 bytes a second, 4 bytes a
  // frame, 16 bits a sample.
  const std::string fmt =
      "fmt " + Le(16, 4) + Le(1, 2) + Le(2, 2) + Le(8000, 4) + Le(32000, 4) + Le(4, 2) + Le(16, 2);
  // A chunk of odd size is followed by a padding byte, here the zero after "abc"; a reader that
  // did not skip it would miss the format chunk. The 16000 bytes of samples at 32000 a second make
  // 0.5 s.
  const std::string wav = "RIFF" + Le(0, 4) + "WAVE" + "LIST" + Le(3, 4) + "abc" + '\0' + fmt +
                          "data" + Le(16000, 4) + std::string(16000, '\0');
  // The header still promises 16000 bytes but 8000 are left, hence 0.25 s and 8000 missing.
  const std::string cut = wav.substr(0, wav.size() - 8000);
  // The length of an Ogg stream comes from the position in its last page: 55125 samples at 22050 a
  // second are 2.5 s.
  const std::string ogg = "OggS" + std::string(2, '\0') + Le(0, 8) + std::string(13, '\0') +
                          "\x01vorbis" + Le(0, 4) + Le(1, 1) + Le(22050, 4) + std::string(20, 'x') +
                          "OggS" + std::string(1, '\0') + "\x04" + Le(55125, 8);
  const Case cases[] = {
      {"stereo WAV behind an odd-sized chunk", wav, 8000, 2, 0.5f, 0},
      {"WAV cut short", cut, 8000, 2, 0.25f, 8000},
      {"mono Ogg Vorbis", ogg, 22050, 1, 2.5f, 0},
  };
  for (const auto& c : cases) {
    std::string why;
    const auto info = AudioFileInfo::Parse(c.bytes, why);
    ASSERT_TRUE(info.has_value()) << c.what << ": " << why;
    EXPECT_EQ(info->frequency, c.frequency) << c.what;
    EXPECT_EQ(info->channels, c.channels) << c.what;
    EXPECT_FLOAT_EQ(info->length, c.length) << c.what;
    EXPECT_EQ(info->missingBytes, c.missingBytes) << c.what;
  }
}

// A sound file cut off by its writer still plays what it holds, and loading it says so once,
// naming the file; a whole file loads without a word.
TEST(AudioFileInfoTest, ACutShortWavIsLoggedWhenLoaded) {
  // Mono at 16000 bytes a second, so 8000 bytes last 0.5 s, and each 4000 cut from the end takes
  // away 0.25 s.
  const std::string fmt =
      "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(16000, 4) + Le(2, 2) + Le(16, 2);
  const std::string whole =
      "RIFF" + Le(0, 4) + "WAVE" + fmt + "data" + Le(8000, 4) + std::string(8000, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    float length;
    const char* warning;  // nullptr: none
  };
  const Case cases[] = {
      {"whole.wav", whole, 0.5f, nullptr},
      {"half.wav", whole.substr(0, whole.size() - 4000), 0.25f,
       "is truncated: 4000 bytes of its samples are missing, it plays for 0.25 s"},
      {"headonly.wav", whole.substr(0, whole.size() - 8000), 0.0f,
       "is truncated: 8000 bytes of its samples are missing, it plays for 0 s"},
  };
  const fs::path dir = fs::temp_directory_path() / ("quill_wav_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  SilentAudioDevice device;
  for (const Case& c : cases) {
    const fs::path file = dir / c.name;
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // clip is loaded.
    std::ofstream(file, std::ios::binary) << c.bytes;
    // A fresh capture for each file keeps the warning of one from counting against the next.
    LogCapture log;
    const auto clip = device.LoadClip(file);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_FLOAT_EQ(clip->length(), c.length) << c.name;
    if (c.warning) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio clip " + file.string() + " " + c.warning))
          << c.name;
    } else {
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(log.Lines().empty()) << c.name << ": " << log.Lines().front().text;
    }
  }
  fs::remove_all(dir);
}

TEST(AudioFileInfoTest, RejectsWhatIsNotSound) {
  struct Case {
    std::string bytes;
    const char* why;
  };
  // The strings with zero bytes inside give their length, because a plain literal would end at the
  // first zero.
  const Case cases[] = {
      {"", "neither WAV nor Ogg"},
      {std::string("RIFF\x04\0\0\0WAVE", 12), "no format chunk"},
      {std::string("RIFF\x24\0\0\0WAVEdata\0\0\0\0", 20), "data before format"},
      {"OggS garbage", "no Vorbis identification header"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(AudioFileInfo::Parse(c.bytes, why).has_value()) << c.why;
    EXPECT_EQ(why, c.why);
  }
  SilentAudioDevice device;
  LogCapture log;
  EXPECT_EQ(device.LoadClip("/nonexistent/clip.wav"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("Cannot load audio clip /nonexistent/clip.wav: cannot open"));
}

// Read takes only the header bytes from the file, yet must agree with Parse of the whole file:
// a chunk far larger than the head before the samples, an Ogg stream longer than its last
// page, a file cut inside its header.
TEST(AudioFileInfoTest, ReadingTheHeaderFromTheFileAgreesWithTheWholeFile) {
  const std::string fmt =
      "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(16000, 4) + Le(2, 2) + Le(16, 2);
  // 20001 is odd, so the padding rule applies to the large chunk as well.
  const std::string bigList = "LIST" + Le(20001, 4) + std::string(20001, 'x') + '\0';
  const std::string samples = std::string(48000, '\0');
  // 441000 samples at 44100 a second make 10 s, and the long filler keeps the last page far from
  // the head.
  const std::string ogg = "OggS" + std::string(2, '\0') + Le(0, 8) + std::string(13, '\0') +
                          "\x01vorbis" + Le(0, 4) + Le(2, 1) + Le(44100, 4) +
                          std::string(200000, 'y') + "OggS" + std::string(1, '\0') + "\x04" +
                          Le(441000, 8) + std::string(3000, 'z');
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"behind_a_big_chunk.wav",
       "RIFF" + Le(0, 4) + "WAVE" + bigList + fmt + "data" + Le(48000, 4) + samples},
      {"cut_behind_a_big_chunk.wav",
       "RIFF" + Le(0, 4) + "WAVE" + bigList + fmt + "data" + Le(96000, 4) + samples},
      {"long.ogg", ogg},
      {"cut_in_format.wav", "RIFF" + Le(0, 4) + "WAVE" + fmt.substr(0, 12)},
  };
  const fs::path dir = fs::temp_directory_path() / ("quill_head_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& c : cases) {
    const fs::path file = dir / c.name;
    std::ofstream(file, std::ios::binary) << c.bytes;
    std::string whyWhole, whyRead;
    const auto whole = AudioFileInfo::Parse(c.bytes, whyWhole);
    const auto read = AudioFileInfo::Read(file, whyRead);
    ASSERT_EQ(read.has_value(), whole.has_value()) << c.name << ": " << whyRead;
    // The reasons are compared too, so a rejected file must fail for the same cause both ways.
    EXPECT_EQ(whyRead, whyWhole) << c.name;
    if (!whole) continue;
    EXPECT_EQ(read->frequency, whole->frequency) << c.name;
    EXPECT_EQ(read->channels, whole->channels) << c.name;
    EXPECT_FLOAT_EQ(read->length, whole->length) << c.name;
    EXPECT_EQ(read->missingBytes, whole->missingBytes) << c.name;
  }
  // Agreement alone would hold if both ways were wrong alike, so two results are also checked
  // against known numbers: 10 s, and 96000 promised bytes less 48000 present.
  std::string why;
  const auto longOgg = AudioFileInfo::Read(dir / "long.ogg", why);
  ASSERT_TRUE(longOgg.has_value()) << why;
  EXPECT_FLOAT_EQ(longOgg->length, 10.0f);
  const auto cut = AudioFileInfo::Read(dir / "cut_behind_a_big_chunk.wav", why);
  ASSERT_TRUE(cut.has_value()) << why;
  EXPECT_EQ(cut->missingBytes, 48000u);
  fs::remove_all(dir);
}

// The nine effects of the game's sound table, in table order, through the loader the game uses.
TEST(SoundTableLoadTest, NineClipsLoadFromTheBuiltSoundFolder) {
  const fs::path dir = fs::path(QUILLMERE_ASSET_DIR) / "sound";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((dir / "sounds.xml").c_str()));
  SilentAudioDevice device;
  // AudioClip::Load is given no device, so one is made current first.
  AudioDevice::SetCurrent(&device);
  std::vector<std::string> names;
  for (auto s : doc.child("SoundTable").child("Clips").children("string")) {
    auto clip = AudioClip::Load(dir / s.text().as_string());
    ASSERT_NE(clip, nullptr) << s.text().as_string();
    // The bounds catch a clip that loads but is practically empty, or a long tune put in an
    // effect's place.
    EXPECT_GT(clip->length(), 0.02f) << clip->name();
    EXPECT_LT(clip->length(), 5.0f) << clip->name() << " is an effect, not a tune";
    EXPECT_GT(clip->frequency(), 0);
    names.push_back(clip->name());
  }
  AudioDevice::SetCurrent(nullptr);
  const std::vector<std::string> expected{"click", "hint",  "hog_end", "item1",    "item2",
                                          "item3", "item4", "item5",   "missclick"};
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace quill
