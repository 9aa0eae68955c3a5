// wav2ogg IN.wav OUT.ogg [QUALITY]: encodes a 16-bit PCM WAV (what sfxgen writes) as Ogg
// Vorbis, for the browser build, whose first download must stay small. QUALITY is Vorbis's
// -0.1 to 1 (0.4 by default: music that stays clean at about 128 kbit/s stereo).
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// samples holds frames times channels values: three stereo frames make six entries, left and right
// alternating.
struct Pcm {
  int channels = 0;
  long rate = 0;
  std::vector<int16_t> samples;  // interleaved
};

// Building the value byte by byte works for any host byte order and alignment: 44 AC 00 00 gives
// 0xAC44, which is 44100. Each byte is widened first so the shift by 24 stays unsigned.
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// Walks the chunks until the first data chunk, skipping kinds it does not use. A file that cannot
// be opened yields no bytes and so fails the header test.
bool ReadWav(const char* path, Pcm& pcm, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    why = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = Le32(&b[at + 4]);
    const size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap, whereas body
    // + size could where size_t has 32 bits.
    if (size > b.size() - body) {
      why = "a chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
      if (Le16(&b[body]) != 1 || Le16(&b[body + 14]) != 16) {
        why = "not 16-bit PCM";
        return false;
      }
      pcm.channels = Le16(&b[body + 2]);
      pcm.rate = long(Le32(&b[body + 4]));
      haveFormat = pcm.channels > 0 && pcm.rate > 0;
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      if (!haveFormat) {
        why = "samples before a format";
        return false;
      }
      // An odd last byte is dropped: a size of 5 gives two samples.
      pcm.samples.resize(size / 2);
      for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = int16_t(Le16(&b[body + 2 * i]));
      return true;
    }
    // RIFF pads chunks to even lengths: a 5-byte body starting at 20 puts the next chunk at 26.
    at = body + size + (size & 1);
  }
  why = haveFormat ? "no samples" : "no format";
  return false;
}

bool WriteOgg(const Pcm& pcm, float quality, const char* path) {
  std::FILE* out = std::fopen(path, "wb");
  if (!out) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, pcm.channels, pcm.rate, quality) != 0) {
    std::fclose(out);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "quillmere wav2ogg");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // A fixed serial number: the same WAV gives the same file, as the rest of the build does.
  ogg_stream_init(&os, 0x51554c4c);
  ogg_packet header, comments, codes;
  // A Vorbis stream must open with these three packets in this order, before any audio.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codes);
  ogg_page og;
  bool ok = true;
  // Once a write fails, ok stays false and later writes are skipped, while encoding runs on to the
  // shared cleanup.
  auto write = [&](const ogg_page& page) {
    ok = ok && std::fwrite(page.header, 1, size_t(page.header_len), out) == size_t(page.header_len);
    ok = ok && std::fwrite(page.body, 1, size_t(page.body_len), out) == size_t(page.body_len);
  };
  // Flushing forces the headers out now, so the first audio packet begins on a fresh page, as Ogg
  // Vorbis requires.
  while (ogg_stream_flush(&os, &og) != 0)
    write(og);

  // ReadWav accepts only a positive channel count, so the division is defined; an incomplete last
  // frame is left out.
  const size_t frames = pcm.samples.size() / size_t(pcm.channels);
  constexpr size_t kChunk = 4096;
  // 10000 frames go in as 4096, 4096 and 1808, then a pass with n = 0 signals the end. That last
  // pass must still drain the encoder below before the loop breaks, or the final blocks would be
  // lost.
  for (size_t done = 0;;) {
    const size_t n = std::min(kChunk, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i) {
        // Splits the interleaved samples into one float array per channel; dividing by 32768 maps
        // -32768 to exactly -1 and 32767 to just under 1.
        for (int c = 0; c < pcm.channels; ++c)
          buffer[c][i] = pcm.samples[(done + i) * size_t(pcm.channels) + size_t(c)] / 32768.0f;
      }
    }
    vorbis_analysis_wrote(&vd, int(n));  // 0 marks the end
    done += n;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      // No packet is taken here because the bitrate manager hands them out through the flush loop
      // below.
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0)
          write(og);
      }
    }
    if (n == 0) break;
  }
  while (ogg_stream_flush(&os, &og) != 0)
    write(og);
  // vi goes last because the encoder state in vd was set up from it and refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // fclose comes first so the file is closed even when ok is false, and data that fails to reach
  // the disk on closing also counts as failure.
  return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: wav2ogg IN.wav OUT.ogg [QUALITY]\n");
    return 2;
  }
  const float quality = argc == 4 ? std::strtof(argv[3], nullptr) : 0.4f;
  Pcm pcm;
  std::string why;
  if (!ReadWav(argv[1], pcm, why)) {
    std::fprintf(stderr, "wav2ogg: %s: %s\n", argv[1], why.c_str());
    return 1;
  }
  if (!WriteOgg(pcm, quality, argv[2])) {
    std::remove(argv[2]);  // no half file for the build to pack
    std::fprintf(stderr, "wav2ogg: %s could not be written\n", argv[2]);
    return 1;
  }
  return 0;
}
