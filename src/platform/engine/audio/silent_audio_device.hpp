#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio/audio_device.hpp"

namespace quill {

// The audio device of headless runs: plays nothing, but keeps each voice's position by the
// frame clock (unscaled game time) and records every request with the time it was made, so
// tests can tell what was heard and when.
class SilentAudioDevice : public AudioDevice {
 public:
  enum class Action { Play, Pause, Resume, Stop, Volume };
  struct Record {
    Action action;
    VoiceId voice;
    std::string clip;
    float volume;
    bool loop;
    double time;  // Time::unscaledTimeAsDouble() when asked
  };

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

  const std::vector<Record>& Records() const { return records_; }
  void ClearRecords() { records_.clear(); }
  // Plays of the named clip recorded so far.
  int PlayCount(const std::string& clip) const;
  // Voices sounding now.
  int PlayingCount() const;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float volume;
    bool loop;
    double startedAt;  // clock time at which the clip's position would have been 0
    double pausedAt;   // clock time of the pause, while paused
    bool paused = false;
    bool stopped = false;
  };
  static double Now();
  const Voice* Find(VoiceId voice) const;
  void Note(Action action, VoiceId voice);

  std::map<VoiceId, Voice> voices_;
  std::vector<Record> records_;
  VoiceId next_ = 0;
};

}  // namespace quill
