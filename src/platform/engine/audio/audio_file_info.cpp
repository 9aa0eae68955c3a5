#include "platform/engine/audio/audio_file_info.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace quill {

namespace {

uint32_t U32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}

std::optional<AudioFileInfo> ParseWav(const std::string& b, std::string& why) {
  int channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const uint64_t size = U32(b, at + 4);
    const size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) break;
      channels = U16(b, body + 2);
      rate = static_cast<int>(U32(b, body + 4));
      bits = U16(b, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) {
        why = "data before format";
        return std::nullopt;
      }
      if (channels <= 0 || rate <= 0 || bits <= 0 || bits % 8 != 0) {
        why = "unsupported format";
        return std::nullopt;
      }
      // A writer that was cut off leaves a size past the end: count what is there.
      const uint64_t bytes = std::min<uint64_t>(size, b.size() - body);
      const double frames = static_cast<double>(bytes) / (channels * (bits / 8));
      return AudioFileInfo{rate, channels, static_cast<float>(frames / rate), size - bytes};
    }
    at = body + size + (size & 1);
  }
  why = haveFormat ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

std::optional<AudioFileInfo> ParseOgg(const std::string& b, std::string& why) {
  const size_t ident = b.find("\x01vorbis");
  if (ident == std::string::npos || ident + 16 > b.size()) {
    why = "no Vorbis identification header";
    return std::nullopt;
  }
  const int channels = static_cast<unsigned char>(b[ident + 11]);
  const int rate = static_cast<int>(U32(b, ident + 12));
  if (channels <= 0 || rate <= 0) {
    why = "bad Vorbis header";
    return std::nullopt;
  }
  // The last page's granule position is the stream's length in samples.
  const size_t last = b.rfind("OggS");
  if (last == std::string::npos || last + 14 > b.size()) {
    why = "no Ogg page";
    return std::nullopt;
  }
  const uint64_t granule =
      static_cast<uint64_t>(U32(b, last + 6)) | static_cast<uint64_t>(U32(b, last + 10)) << 32;
  if (granule == ~uint64_t{0}) {
    why = "unfinished last page";
    return std::nullopt;
  }
  return AudioFileInfo{rate, channels, static_cast<float>(static_cast<double>(granule) / rate)};
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Parse(const std::string& bytes, std::string& why) {
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
    return ParseWav(bytes, why);
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return ParseOgg(bytes, why);
  why = "neither WAV nor Ogg";
  return std::nullopt;
}

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::filesystem::path& path,
                                                 std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot open";
    return std::nullopt;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(bytes, why);
}

}  // namespace quill
