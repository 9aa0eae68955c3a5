// sfxgen OUTDIR: synthesises the game's sound effects and music as 16-bit PCM WAV files and
// writes sounds.xml, the table that lists them in the order the game indexes them.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "effect_composer.hpp"
#include "music_composer.hpp"
#include "sound_table_writer.hpp"
#include "wav_file.hpp"

namespace fs = std::filesystem;

// Writes the audio first and the table last, so the table lists only clips whose writing
// succeeded. The first failure ends the run with code 1 and leaves the earlier files in place.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sfxgen OUTDIR\n";
    return 2;
  }
  const fs::path outDir = argv[1];
  std::error_code ec;
  fs::create_directories(outDir, ec);
  // The error code is tested rather than the return value, which is also false when the directory
  // already exists.
  if (ec) {
    std::cerr << "sfxgen: cannot create " << outDir.string() << ": " << ec.message() << "\n";
    return 1;
  }

  auto write = [&](const std::string& name, const std::vector<float>& samples, int rate) {
    std::string error;
    if (!sfxgen::WriteWav((outDir / name).string(), samples, rate, &error)) {
      std::cerr << "sfxgen: " << error << "\n";
      return false;
    }
    return true;
  };

  sfxgen::EffectComposer effects;
  sfxgen::SoundTableWriter table;
  // The game indexes clips by position, so table order must follow the order returned here.
  for (const auto& clip : effects.TableEffects()) {
    if (!write(clip.FileName, clip.Samples, sfxgen::EffectComposer::kSampleRate)) return 1;
    table.Clips.push_back(clip.FileName);
  }
  const auto tick = effects.Tick();
  if (!write(tick.FileName, tick.Samples, sfxgen::EffectComposer::kSampleRate)) return 1;
  table.TimerClip = tick.FileName;

  sfxgen::MusicComposer composer;
  std::string error;
  // All tracks are composed before the first is written, so a composing error leaves no music
  // files from this run.
  const auto tracks = composer.ComposeAll(&error);
  if (!tracks) {
    std::cerr << "sfxgen: music: " << error << "\n";
    return 1;
  }
  for (const auto& track : *tracks) {
    if (!write(track.FileName, track.Samples, sfxgen::MusicComposer::kSampleRate)) return 1;
    table.BackgroundAudioClips.push_back(track.FileName);
  }

  const fs::path tablePath = outDir / "sounds.xml";
  std::ofstream xml(tablePath, std::ios::binary | std::ios::trunc);
  xml << table.ToXml();
  // A failed open also leaves the stream in a failed state, so this test covers opening and
  // writing.
  if (!xml) {
    std::cerr << "sfxgen: cannot write " << tablePath.string() << "\n";
    return 1;
  }
  return 0;
}
