#include "platform/engine/audio/audio_file_info.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>

namespace quill {

namespace {

// The head of a file is all a WAV header needs unless a large chunk comes before the samples;
// Ogg also needs its last page, which is never longer than this tail.
constexpr size_t kHeadBytes = 4096;
constexpr size_t kOggTailBytes = 27 + 255 + 255 * 255 + 4;

// Bytes of a sound file by offset, without holding the file: a string in memory, or the file
// itself read a window at a time (a music file is megabytes of samples the header never needs).
class Bytes {
 public:
  explicit Bytes(const std::string& whole) : whole_(&whole), size_(whole.size()) {}
  Bytes(std::ifstream& file, uint64_t size) : file_(&file), size_(size) {}

  uint64_t size() const { return size_; }
  // Up to n bytes at offset (fewer at the end of the file).
  std::string_view At(uint64_t offset, size_t n) {
    if (offset >= size_) return {};
    n = size_t(std::min<uint64_t>(n, size_ - offset));
    if (whole_) return std::string_view(*whole_).substr(size_t(offset), n);
    if (offset < windowAt_ || offset + n > windowAt_ + window_.size()) {
      window_.resize(std::max(n, size_t(std::min<uint64_t>(kHeadBytes, size_ - offset))));
      file_->clear();
      file_->seekg(std::streamoff(offset));
      file_->read(window_.data(), std::streamsize(window_.size()));
      window_.resize(size_t(std::max<std::streamsize>(0, file_->gcount())));
      windowAt_ = offset;
      if (window_.size() < n) n = window_.size();
    }
    return std::string_view(window_).substr(size_t(offset - windowAt_), n);
  }

 private:
  const std::string* whole_ = nullptr;
  std::ifstream* file_ = nullptr;
  uint64_t size_;
  std::string window_;
  uint64_t windowAt_ = 0;
};

uint32_t U32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}

std::optional<AudioFileInfo> ParseWav(Bytes& b, std::string& why) {
  int channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  uint64_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view head = b.At(at, 8);
    if (head.size() < 8) break;
    const std::string_view id = head.substr(0, 4);
    const uint64_t size = U32(head, 4);
    const uint64_t body = at + 8;
    if (id == "fmt ") {
      const std::string_view f = b.At(body, 16);
      if (size < 16 || f.size() < 16) break;
      channels = U16(f, 2);
      rate = static_cast<int>(U32(f, 4));
      bits = U16(f, 14);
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

std::optional<AudioFileInfo> ParseOgg(Bytes& b, std::string& why) {
  // The identification header is the first packet of the first page.
  constexpr std::string_view kIdent("\x01vorbis", 7);
  std::string_view head = b.At(0, kHeadBytes);
  size_t ident = head.find(kIdent);
  if (ident == std::string_view::npos && b.size() > head.size()) {
    // A damaged stream may carry it later; only then is the whole file looked at.
    head = b.At(0, size_t(b.size()));
    ident = head.find(kIdent);
  }
  if (ident == std::string_view::npos || ident + 16 > head.size()) {
    why = "no Vorbis identification header";
    return std::nullopt;
  }
  const int channels = static_cast<unsigned char>(head[ident + 11]);
  const int rate = static_cast<int>(U32(head, ident + 12));
  if (channels <= 0 || rate <= 0) {
    why = "bad Vorbis header";
    return std::nullopt;
  }
  // The last page's granule position is the stream's length in samples; that page starts
  // within the file's last page length.
  const uint64_t tailAt = b.size() > kOggTailBytes ? b.size() - kOggTailBytes : 0;
  const std::string tail(b.At(tailAt, size_t(b.size() - tailAt)));
  const size_t last = tail.rfind("OggS");
  if (last == std::string::npos || last + 14 > tail.size()) {
    why = "no Ogg page";
    return std::nullopt;
  }
  const uint64_t granule = static_cast<uint64_t>(U32(tail, last + 6)) |
                           static_cast<uint64_t>(U32(tail, last + 10)) << 32;
  if (granule == ~uint64_t{0}) {
    why = "unfinished last page";
    return std::nullopt;
  }
  return AudioFileInfo{rate, channels, static_cast<float>(static_cast<double>(granule) / rate)};
}

std::optional<AudioFileInfo> ParseAny(Bytes& b, std::string& why) {
  const std::string_view head = b.At(0, 12);
  if (head.size() >= 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WAVE")
    return ParseWav(b, why);
  if (head.size() >= 4 && head.substr(0, 4) == "OggS") return ParseOgg(b, why);
  why = "neither WAV nor Ogg";
  return std::nullopt;
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Parse(const std::string& bytes, std::string& why) {
  Bytes b(bytes);
  return ParseAny(b, why);
}

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::filesystem::path& path,
                                                 std::string& why) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    why = "cannot open";
    return std::nullopt;
  }
  const std::streamoff size = in.tellg();
  if (size < 0) {
    why = "cannot open";
    return std::nullopt;
  }
  Bytes b(in, uint64_t(size));
  return ParseAny(b, why);
}

}  // namespace quill
