// wav2ogg turns sfxgen's WAV music into the browser build's Ogg Vorbis: the result must be an
// Ogg file the game's reader takes, with the WAV's rate, channels and length; a file that is
// not 16-bit PCM is refused with a reason and leaves nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_file_info.hpp"

#ifdef QUILLMERE_WAV2OGG

namespace quill {
namespace {

namespace fs = std::filesystem;

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s += char((v >> (8 * i)) & 0xff);
}
void Put16(std::string& s, uint16_t v) {
  s += char(v & 0xff);
  s += char(v >> 8);
}

// A WAV of a sine tone; bits other than 16 make one wav2ogg must refuse.
std::string Wav(int rate, int channels, float seconds, int bits = 16) {
  const uint32_t frames = uint32_t(rate * seconds);
  std::string data;
  for (uint32_t i = 0; i < frames; ++i) {
    const auto v = int16_t(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    for (int c = 0; c < channels; ++c)
      Put16(data, uint16_t(v));
  }
  std::string w = "RIFF";
  Put32(w, uint32_t(36 + data.size()));
  w += "WAVEfmt ";
  Put32(w, 16);
  Put16(w, 1);
  Put16(w, uint16_t(channels));
  Put32(w, uint32_t(rate));
  Put32(w, uint32_t(rate * channels * bits / 8));
  Put16(w, uint16_t(channels * bits / 8));
  Put16(w, uint16_t(bits));
  w += "data";
  Put32(w, uint32_t(data.size()));
  return w + data;
}

struct Wav2Ogg : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("quillmere-wav2ogg-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  int Run(const std::string& wav, const fs::path& ogg) {
    const fs::path in = dir / "in.wav";
    std::ofstream(in, std::ios::binary) << wav;
    const std::string command = std::string(QUILLMERE_WAV2OGG) + " '" + in.string() + "' '" +
                                ogg.string() + "' 2>" + (dir / "err.txt").string();
    return std::system(command.c_str());
  }
};

TEST_F(Wav2Ogg, KeepsRateChannelsAndLength) {
  struct Case {
    int rate, channels;
    float seconds;
  };
  for (const Case c : {Case{44100, 2, 1.5f}, Case{22050, 1, 0.25f}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
    const std::string wav = Wav(c.rate, c.channels, c.seconds);
    const fs::path ogg = dir / "out.ogg";
    ASSERT_EQ(Run(wav, ogg), 0);
    std::string why;
    const auto info = AudioFileInfo::Read(ogg, why);
    ASSERT_TRUE(info) << why;
    EXPECT_EQ(info->frequency, c.rate);
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_NEAR(info->length, c.seconds, 0.01);
    // The point of it, past the 4 KB of headers every Vorbis stream starts with.
    if (c.seconds >= 1) {
      EXPECT_LT(fs::file_size(ogg), wav.size() / 4);
    }
  }
}

TEST_F(Wav2Ogg, RefusesWhatIsNotSixteenBitPcm) {
  for (const std::string& bad :
       {Wav(44100, 2, 0.1f, 8), std::string("RIFF\x04\0\0\0WAVE", 12), std::string("not a wav")}) {
    const fs::path ogg = dir / "bad.ogg";
    EXPECT_NE(Run(bad, ogg), 0);
    EXPECT_FALSE(fs::exists(ogg));
    std::ifstream err(dir / "err.txt");
    const std::string reason((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(reason.find("wav2ogg: "), std::string::npos) << reason;
  }
}

}  // namespace
}  // namespace quill

#endif
