#pragma once

#include <map>

#include "platform/engine/audio/audio_device.hpp"

namespace quill {

// SDL_mixer output: every voice, music included, plays on a mixer channel, so effects overlap
// freely and music can pause, resume and report its position the same way. Positions are kept
// by the real-time clock, since the mixer does not report a channel's position.
class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

  // Opens the mixer; false (with a warning logged) when there is no sound output, in which
  // case every voice is silent but still keeps its time.
  bool Open();
  bool IsOpen() const { return open_; }

  std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& path) override;
  VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop,
               float startSeconds) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  float Position(VoiceId voice) const override;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<void> partial;  // the chunk tail when started part-way in
    int channel;
    bool loop;
    double startedAt;
    double pausedAt;
    bool paused = false;
  };
  static double Now();
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  bool Finished(const Voice& v) const;

  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 0;
  bool open_ = false;
};

}  // namespace quill
