// sfxgen's WAV files and the looping of its music.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tools/sfxgen/wav_file.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kSoundDir = fs::path(QUILLMERE_ASSET_DIR) / "sound";

TEST(SfxgenWav, EncodedSamplesReadBackWithinOneStep) {
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.25f, -1.0f, 0.999f, 1e-4f};
  const auto wav = sfxgen::DecodeWav(sfxgen::EncodeWav(samples, 22050));
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->SampleRate, 22050);
  EXPECT_EQ(wav->Channels, 1);
  ASSERT_EQ(wav->Samples.size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    EXPECT_NEAR(wav->Samples[i], samples[i], 1.0 / 16384) << i;
}

TEST(SfxgenWav, OutOfRangeSamplesSaturateInsteadOfWrapping) {
  const auto wav = sfxgen::DecodeWav(sfxgen::EncodeWav({1.7f, -3.0f}, 44100));
  ASSERT_TRUE(wav.has_value());
  EXPECT_GT(wav->Samples[0], 0.99f);
  EXPECT_LT(wav->Samples[1], -0.99f);
}

TEST(SfxgenWav, RejectsDamagedFiles) {
  const std::string good = sfxgen::EncodeWav({0.1f, 0.2f, 0.3f}, 44100);
  std::string notPcm = good;
  notPcm[20] = 3;  // format tag: IEEE float
  std::string eightBit = good;
  eightBit[34] = 8;
  struct Case {
    const char* Name;
    std::string Bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not riff", "RIFX" + good.substr(4)},
      {"truncated data", good.substr(0, good.size() - 3)},
      {"header only", good.substr(0, 12)},
      {"not pcm", notPcm},
      {"eight bit", eightBit},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(sfxgen::DecodeWav(c.Bytes, &error).has_value()) << c.Name;
    EXPECT_FALSE(error.empty()) << c.Name;
  }
}

std::vector<fs::path> MusicFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kSoundDir))
    if (entry.path().filename().string().rfind("music", 0) == 0) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Played in a loop, the last samples run straight into the first. A clean seam bends the
// waveform no more than the music itself does almost everywhere; a cut or a click bends it
// far more. The bend is the second difference across three neighbouring samples.
TEST(SfxgenMusic, LoopSeamBendsNoMoreThanTheMusicItself) {
  const auto files = MusicFiles();
  ASSERT_GE(files.size(), 3u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const auto wav = sfxgen::ReadWav(path.string());
    ASSERT_TRUE(wav.has_value());
    const auto& s = wav->Samples;
    ASSERT_GT(s.size(), 1000u);
    auto bend = [](float a, float b, float c) { return std::abs(c - 2 * b + a); };
    std::vector<float> bends;
    for (std::size_t i = 2; i < s.size(); ++i)
      bends.push_back(bend(s[i - 2], s[i - 1], s[i]));
    const std::size_t rank = bends.size() * 9 / 10;
    std::nth_element(bends.begin(), bends.begin() + rank, bends.end());
    const float usual = bends[rank];
    const std::size_t n = s.size();
    EXPECT_LE(bend(s[n - 2], s[n - 1], s[0]), usual);
    EXPECT_LE(bend(s[n - 1], s[0], s[1]), usual);
  }
}

// A loop that fades out or trails off into silence is heard as a gap every time it comes
// round. The first and last half second carry the music on, a rest in the tune at most.
TEST(SfxgenMusic, NeitherEndOfTheLoopFadesAway) {
  for (const auto& path : MusicFiles()) {
    SCOPED_TRACE(path.filename().string());
    const auto wav = sfxgen::ReadWav(path.string());
    ASSERT_TRUE(wav.has_value());
    const auto& s = wav->Samples;
    auto rms = [&](std::size_t from, std::size_t count) {
      double sum = 0;
      for (std::size_t i = from; i < from + count; ++i)
        sum += double(s[i]) * s[i];
      return std::sqrt(sum / count);
    };
    const std::size_t half = std::size_t(wav->SampleRate) / 2;
    const double track = rms(0, s.size());
    EXPECT_GT(20 * std::log10(rms(0, half) / track), -12.0);
    EXPECT_GT(20 * std::log10(rms(s.size() - half, half) / track), -12.0);
  }
}

}  // namespace
