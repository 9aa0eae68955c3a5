// The built sound folder: the table that the audio services load, and the clips it names.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "../../tools/sfxgen/wav_file.hpp"

namespace {

namespace fs = std::filesystem;

// Points into the built assets rather than the source tree, so the sounds must have been generated
// before these tests run.
const fs::path kSoundDir = fs::path(QUILLMERE_ASSET_DIR) / "sound";

// File names as listed in sounds.xml, relative to kSoundDir. The order of Clips carries meaning,
// as tests below pick clips by index.
struct SoundTable {
  std::vector<std::string> Clips;
  std::vector<std::string> Music;
  std::string Timer;
};

std::vector<std::string> Strings(pugi::xml_node list) {
  std::vector<std::string> out;
  for (auto s : list.children("string"))
    out.push_back(s.text().as_string());
  return out;
}

SoundTable LoadTable() {
  pugi::xml_document doc;
  const auto result = doc.load_file((kSoundDir / "sounds.xml").c_str());
  EXPECT_TRUE(result) << result.description();
  const auto root = doc.child("SoundTable");
  // The values are matched to the fields of SoundTable by position, so reordering those fields
  // would swap the lists.
  return {Strings(root.child("Clips")), Strings(root.child("BackgroundAudioClips")),
          root.child("TimerClip").text().as_string()};
}

// A clip that cannot be read is recorded as a failure and replaced by an empty WavData, so callers
// can go on without testing for it.
sfxgen::WavData Load(const std::string& name) {
  std::string error;
  auto wav = sfxgen::ReadWav((kSoundDir / name).string(), &error);
  EXPECT_TRUE(wav.has_value()) << name << ": " << error;
  return wav ? *wav : sfxgen::WavData{};
}

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s)
    peak = std::max(peak, std::abs(v));
  return peak;
}

double Decibels(double rms) {
  // The floor keeps digital silence finite: 1e-9 comes out as -180 dB instead of minus infinity.
  return 20.0 * std::log10(std::max(rms, 1e-9));
}

// RMS of the loudest 100 ms: what a short clip sounds like while it plays.
double LoudestWindowRms(const sfxgen::WavData& wav) {
  // A tenth of the sample rate, so 4410 samples at 44100 Hz. A clip shorter than that is measured
  // over its full length.
  const std::size_t window = std::min<std::size_t>(wav.SampleRate / 10, wav.Samples.size());
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < wav.Samples.size(); ++i) {
    sum += double(wav.Samples[i]) * wav.Samples[i];
    // Drops the sample that has just left the window, which gives the sum for each position in a
    // single pass. Until the window is full the sum only grows, so those partial sums never beat
    // the first full one.
    if (i >= window) sum -= double(wav.Samples[i - window]) * wav.Samples[i - window];
    best = std::max(best, sum);
  }
  return std::sqrt(best / double(window));
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s)
    sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// The semitone (MIDI number) with the most energy in the clip's first 150 ms, searched from
// C4 to C8 with a Goertzel filter per semitone.
int DominantSemitone(const sfxgen::WavData& wav) {
  // 3/20 of a second in integer arithmetic: 6615 samples at 44100 Hz.
  const std::size_t n = std::min<std::size_t>(wav.SampleRate * 3 / 20, wav.Samples.size());
  int best = -1;
  double bestPower = -1;
  for (int midi = 60; midi <= 108; ++midi) {
    // MIDI note 69 is A4 at 440 Hz, with twelve equal steps to the octave; note 60 gives about
    // 261.6 Hz.
    const double f = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    const double w = 2 * std::numbers::pi * f / wav.SampleRate;
    double s1 = 0, s2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // The Goertzel recurrence. s1 and s2 hold the last two outputs and must start at zero for
      // each semitone.
      const double s = wav.Samples[i] + 2 * std::cos(w) * s1 - s2;
      s2 = s1;
      s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    // The strict comparison keeps the lower semitone on a tie, so a silent clip reports 60.
    if (power > bestPower) {
      bestPower = power;
      best = midi;
    }
  }
  return best;
}

TEST(SoundTable, ListsTheNineEffectsInSoundNameOrder) {
  // Click, Hint, HogEnd, Item1..Item5, Missclick.
  const std::vector<std::string> expected = {"click.wav", "hint.wav",  "hog_end.wav",
                                             "item1.wav", "item2.wav", "item3.wav",
                                             "item4.wav", "item5.wav", "missclick.wav"};
  EXPECT_EQ(LoadTable().Clips, expected);
}

TEST(SoundTable, HasAPlaylistOfAtLeastThreeTracksAndATimerTick) {
  const auto table = LoadTable();
  EXPECT_GE(table.Music.size(), 3u);
  EXPECT_FALSE(table.Timer.empty());
}

TEST(SoundTable, EveryClipIsMonoSixteenBitPcmOfSaneLength) {
  const auto table = LoadTable();
  struct Expect {
    std::string Name;
    double MinSeconds, MaxSeconds;
  };
  // Effects, music and the timer tick differ only in their allowed length; the format checks are
  // shared by all of them.
  std::vector<Expect> cases;
  for (const auto& c : table.Clips)
    cases.push_back({c, 0.03, 3.0});
  for (const auto& m : table.Music)
    cases.push_back({m, 60.0, 120.0});
  cases.push_back({table.Timer, 0.2, 2.0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto wav = Load(c.Name);
    EXPECT_EQ(wav.Channels, 1);
    EXPECT_EQ(wav.BitsPerSample, 16);
    EXPECT_TRUE(wav.SampleRate == 22050 || wav.SampleRate == 44100) << wav.SampleRate;
    EXPECT_GE(wav.Seconds(), c.MinSeconds);
    EXPECT_LE(wav.Seconds(), c.MaxSeconds);
  }
}

TEST(SoundTable, NoClipClipsOrIsSilent) {
  const auto table = LoadTable();
  std::vector<std::string> names = table.Clips;
  names.insert(names.end(), table.Music.begin(), table.Music.end());
  names.push_back(table.Timer);
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const float peak = Peak(Load(name).Samples);
    // Samples are on a scale where 1.0 is full, so this leaves a little headroom. A clip that
    // failed to load has a peak of 0 and fails the lower bound as well.
    EXPECT_LT(peak, 0.99f);
    EXPECT_GT(peak, 0.1f);
  }
}

TEST(SoundTable, EffectsAreLoudnessMatchedAndMusicSitsBelowThem) {
  const auto table = LoadTable();
  std::vector<double> levels;
  for (const auto& c : table.Clips)
    levels.push_back(Decibels(LoudestWindowRms(Load(c))));
  std::vector<double> sorted = levels;
  std::sort(sorted.begin(), sorted.end());
  // The median rather than the mean, so one clip that is far too loud does not shift the reference
  // for the others.
  const double median = sorted[sorted.size() / 2];
  for (std::size_t i = 0; i < levels.size(); ++i)
    EXPECT_NEAR(levels[i], median, 6.0) << table.Clips[i];
  // Music is measured over the whole track instead of its loudest window. With the same median of
  // -20 dB it must stay below -23 dB.
  for (const auto& m : table.Music)
    EXPECT_LT(Decibels(Rms(Load(m).Samples)), median - 3.0) << m;
}

TEST(SoundTable, FindSoundsClimbWithEachFind) {
  const auto table = LoadTable();
  ASSERT_EQ(table.Clips.size(), 9u);
  // Below the lowest semitone the search can return, so the first clip passes this comparison.
  int previous = 0;
  // Positions 3 to 7 are item1.wav to item5.wav in the order checked above. Two clips on the same
  // semitone fail, as the pitch must rise strictly.
  for (int i = 3; i <= 7; ++i) {
    const int semitone = DominantSemitone(Load(table.Clips[i]));
    EXPECT_GT(semitone, previous) << table.Clips[i];
    previous = semitone;
  }
}

}  // namespace
