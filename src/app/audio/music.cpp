#include "app/audio/music.hpp"

#include "app/audio/sound_table.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/time.hpp"

namespace quill {

void Music::Awake() {
  if (!ClaimSoleInstance("Music")) return;
  if (BackgroundAudioClips.empty()) {
    BackgroundAudioClips = SoundTable::LoadClips(SoundTable::Load().BackgroundAudioClips);
  }
  // An output of its own: stopping the music must not cut effects sharing an object with it.
  if (!BackgroundAudioSource) {
    BackgroundAudioSource =
        SceneObject::Create("MusicSource", &gameObject())->AddComponent<AudioSource>();
  }
}

void Music::OnDestroy() {
  if (!OwnsInstance()) return;
  if (Subscribed_) Profile::MusicChangedEvent.Remove(this, &Music::MusicChangedHandler);
  Subscribed_ = false;
  ReleaseInstance();
}

void Music::Start() {
  if (!Profile::Instance()) {
    Log::Error("Music started before the profile was loaded");
    MusicChangedHandler(false);
    return;
  }
  Profile::MusicChangedEvent.Add(this, &Music::MusicChangedHandler);
  Subscribed_ = true;
  MusicChangedHandler(Profile::Music());
}

void Music::MusicChangedHandler(bool on) {
  if (!on) {
    Off_ = true;
    BackgroundAudioSource->Stop();
    return;
  }
  Off_ = false;
  // A full gap already waited: the next track starts as soon as the gap is seen.
  PauseTimePassed_ = PauseTime;
}

void Music::Pause(bool value) {
  if (value) {
    BackgroundAudioSource->Pause();
  } else {
    BackgroundAudioSource->UnPause();
  }
  Off_ = value;
}

void Music::Update() {
  if (Off_ || !Profile::Instance() || !Profile::Music()) return;
  AudioSource& source = *BackgroundAudioSource;
  if (source.isPlaying()) {
    const float t = source.time();
    const float length = source.clip() ? source.clip()->length() : 0.0f;
    if (t <= FadeTime) {
      source.SetVolume(MaxVolume * t / FadeTime);
    } else if (t >= length - FadeTime) {
      source.SetVolume(MaxVolume * (length - t) / FadeTime);
    } else if (source.volume() != MaxVolume) {
      source.SetVolume(MaxVolume);
    }
    return;
  }
  if (!MusicPaused_) {
    MusicPaused_ = true;
    return;
  }
  PauseTimePassed_ += Time::deltaTime();
  if (PauseTimePassed_ <= PauseTime || BackgroundAudioClips.empty()) return;
  MusicPaused_ = false;
  PauseTimePassed_ = 0;
  // Advanced before playing: a playlist starts with its second track and ends with its first.
  CurrentTrack_ = (CurrentTrack_ + 1) % static_cast<int>(BackgroundAudioClips.size());
  source.SetClip(BackgroundAudioClips[CurrentTrack_]);
  source.SetVolume(0);
  source.Play();
}

}  // namespace quill
