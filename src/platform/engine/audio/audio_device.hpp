#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/engine/audio/audio_clip.hpp"

namespace quill {

// The sound output behind every AudioSource: the SDL_mixer device in windowed runs, the silent
// recording device in headless runs and tests. A voice is one playing instance of a clip; any
// number of voices may sound at once. Calls with a voice that has finished or never existed do
// nothing (IsPlaying answers false, Position 0). Main thread only.
class AudioDevice {
 public:
  using VoiceId = uint64_t;  // 0 is never a voice

  AudioDevice() = default;
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The device sources play through; null until the platform installs one (sources stay
  // silent meanwhile). The caller keeps ownership.
  static AudioDevice* Current() { return current_; }
  static void SetCurrent(AudioDevice* device) { current_ = device; }

  // Reads a WAV or OGG file into a clip; null (with an error logged) when it cannot.
  virtual std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& path) = 0;

  // Starts the clip at startSeconds into it. Answers 0 when nothing could be started.
  virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
                       float startSeconds) = 0;
  // A paused voice keeps its position and counts as not playing until resumed.
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Sounding now: started, not paused, not stopped and (unless looping) not past its end.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  // Seconds into the clip.
  virtual float Position(VoiceId voice) const = 0;

 private:
  static inline AudioDevice* current_ = nullptr;
};

}  // namespace quill
