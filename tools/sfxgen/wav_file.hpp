/*
 * Converts between float samples and WAV bytes, in memory or on disk. WriteWav encodes through
 * EncodeWav, which produces mono only; ReadWav loads the whole file and hands it to DecodeWav,
 * which accepts any channel count of at least one and leaves the samples interleaved. Failures
 * come back as false or an empty optional, with the reason in the error string if one was passed.
 */
#pragma once

// Mono/stereo 16-bit PCM WAV reading and writing. Header-only so the content tests can
// read what sfxgen wrote without linking the generator.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace sfxgen {

struct WavData {
  int SampleRate = 0;
  int Channels = 0;
  int BitsPerSample = 0;
  // Interleaved samples scaled to [-1, 1).
  std::vector<float> Samples;

  // Samples counts every channel, so two seconds of stereo at 22050 Hz hold 88200 samples but
  // 44100 frames.
  std::size_t FrameCount() const { return Channels > 0 ? Samples.size() / Channels : 0; }
  double Seconds() const { return SampleRate > 0 ? double(FrameCount()) / SampleRate : 0.0; }
};

namespace wav_detail {

// WAV numbers are little-endian. Shifting byte by byte gives that order whatever the host's own
// byte order is.
inline void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(char((v >> (8 * i)) & 0xff));
}
inline void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char((v >> 8) & 0xff));
}
inline std::uint32_t GetU32(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
inline std::uint16_t GetU16(const unsigned char* p) {
  return std::uint16_t(p[0] | (p[1] << 8));
}

}  // namespace wav_detail

// Rounds to 16 bits with saturation; anything out of range is clamped rather than wrapped,
// so an over-loud mix is audible as flat tops instead of loud crackle.
inline std::int16_t ToPcm16(float v) {
  // Scaling by 32767 keeps both ends within 16 bits, so -32768 is never written. Decoding divides
  // by 32768, so 1.0 comes back as about 0.99997.
  const float scaled = std::round(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
  return std::int16_t(scaled);
}

inline std::string EncodeWav(const std::vector<float>& mono, int sampleRate) {
  using namespace wav_detail;
  // The size fields have 32 bits, so the samples and header must fit in that range.
  const std::uint32_t dataBytes = std::uint32_t(mono.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // This size leaves out the first eight bytes of the 44-byte header, hence 36.
  PutU32(out, 36 + dataBytes);
  out += "WAVE";
  out += "fmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, 1);  // mono
  PutU32(out, std::uint32_t(sampleRate));
  // Bytes per second, then bytes per frame: one channel of two bytes. Both must change if the
  // channel count or sample width does.
  PutU32(out, std::uint32_t(sampleRate * 2));
  PutU16(out, 2);
  PutU16(out, 16);
  out += "data";
  PutU32(out, dataBytes);
  for (float s : mono)
    PutU16(out, std::uint16_t(ToPcm16(s)));
  return out;
}

inline bool WriteWav(const std::string& path, const std::vector<float>& mono, int sampleRate,
                     std::string* error = nullptr) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    if (error) *error = "cannot open " + path + " for writing";
    return false;
  }
  const std::string bytes = EncodeWav(mono, sampleRate);
  file.write(bytes.data(), std::streamsize(bytes.size()));
  if (!file) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

// Parses a RIFF/WAVE file with a PCM 16-bit "fmt " chunk; other chunks are skipped.
inline std::optional<WavData> DecodeWav(const std::string& bytes, std::string* error = nullptr) {
  using namespace wav_detail;
  auto fail = [&](const char* why) -> std::optional<WavData> {
    if (error) *error = why;
    return std::nullopt;
  };
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");
  WavData wav;
  bool haveFormat = false;
  bool haveData = false;
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const std::uint32_t chunkSize = GetU32(p + pos + 4);
    const std::size_t body = pos + 8;
    // Subtracting from size cannot wrap, since the loop condition keeps body within it, whereas
    // adding a huge chunkSize to body might overflow where size_t has 32 bits.
    if (chunkSize > size - body) return fail("chunk runs past the end of the file");
    if (std::memcmp(p + pos, "fmt ", 4) == 0) {
      // The fields read below end at byte 16 of the chunk; longer format chunks are accepted and
      // their extra bytes ignored.
      if (chunkSize < 16) return fail("format chunk too short");
      if (GetU16(p + body) != 1) return fail("not PCM");
      wav.Channels = GetU16(p + body + 2);
      wav.SampleRate = int(GetU32(p + body + 4));
      wav.BitsPerSample = GetU16(p + body + 14);
      if (wav.BitsPerSample != 16) return fail("not 16-bit");
      if (wav.Channels < 1 || wav.SampleRate <= 0) return fail("bad channel count or rate");
      haveFormat = true;
    } else if (std::memcmp(p + pos, "data", 4) == 0) {
      // The frame check needs the channel count, so the format has to come first. If there are
      // several data chunks, the last one replaces the others.
      if (!haveFormat) return fail("data chunk before format chunk");
      if (chunkSize % (2 * wav.Channels) != 0) return fail("data chunk not whole frames");
      wav.Samples.resize(chunkSize / 2);
      for (std::size_t i = 0; i < wav.Samples.size(); ++i)
        wav.Samples[i] = float(std::int16_t(GetU16(p + body + 2 * i))) / 32768.0f;
      haveData = true;
    }
    // Chunks are padded to an even length and the padding is not counted in their size: a body of
    // 3 bytes at 20 puts the next chunk at 24.
    pos = body + chunkSize + (chunkSize & 1);
  }
  if (!haveFormat) return fail("no format chunk");
  if (!haveData) return fail("no data chunk");
  return wav;
}

inline std::optional<WavData> ReadWav(const std::string& path, std::string* error = nullptr) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  // The extra parentheses around the first iterator stop this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return DecodeWav(bytes, error);
}

}  // namespace sfxgen
