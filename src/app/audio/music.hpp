#pragma once

#include <memory>
#include <vector>

#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

class AudioSource;

// The background playlist: each track fades in and out, with a silent gap between tracks. It
// follows the profile's music setting, and advertisements pause it. Needs the profile loaded
// before it starts.
class Music : public Component, public SingleInstance<Music> {
 public:
  // The playlist. Left empty before the component wakes, it is loaded from the built sound table.
  std::vector<std::shared_ptr<AudioClip>> BackgroundAudioClips;
  // Where the music plays; without one from the scene, a child object gets its own.
  AudioSource* BackgroundAudioSource = nullptr;
  float PauseTime = 3;
  float FadeTime = 5;
  float MaxVolume = 0.2f;

  // true holds the music where it is, false lets it go on from there.
  void Pause(bool value);

  bool Off() const { return Off_; }
  int CurrentTrack() const { return CurrentTrack_; }
  bool InGap() const { return MusicPaused_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void MusicChangedHandler(bool on);

  bool MusicPaused_ = false;
  int CurrentTrack_ = 0;
  float PauseTimePassed_ = 0;
  bool Off_ = false;
  bool Subscribed_ = false;
};

}  // namespace quill
