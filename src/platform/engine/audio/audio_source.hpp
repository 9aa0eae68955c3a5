#pragma once

#include <memory>
#include <vector>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/audio/audio_device.hpp"
#include "platform/engine/component.hpp"

namespace quill {

// A sound output on a scene object: one main voice for its clip (music, a ticking loop) and any
// number of overlapping one-shot effects. Everything it plays stops when it is destroyed.
class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Takes effect at the next Play.
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

  float volume() const { return volume_; }
  // Applies at once to the main voice; one-shots keep the volume they started with.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake = false;

  // (Re)starts the clip from the start, or from the time set while stopped.
  void Play();
  // The clip once, over whatever is playing; volumeScale multiplies the source volume.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  void Pause();
  void UnPause();
  // Stops the main voice and every one-shot.
  void Stop();

  // The main voice is sounding (not paused, not finished).
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip of the main voice.
  float time() const;
  // Moves the main voice; while stopped, sets where the next Play starts.
  void SetTime(float seconds);
  // Number of one-shots still sounding.
  int OneShotCount() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ForgetFinishedOneShots() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  float startAt_ = 0;
  AudioDevice::VoiceId voice_ = 0;
  mutable std::vector<AudioDevice::VoiceId> oneShots_;
};

}  // namespace quill
