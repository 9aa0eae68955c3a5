/*
 * Plays one main voice and a list of one-shots through the current device, which is looked up
 * afresh in each call and may be null. Voices are held only as ids, so whether one still sounds is
 * asked of the device. A start time set while stopped waits in startAt_ until the next Play uses
 * it up.
 */
#include "platform/engine/audio/audio_source.hpp"

#include <algorithm>

namespace quill {

namespace {
AudioDevice* Out() {
  return AudioDevice::Current();
}
}  // namespace

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
  Stop();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ && Out()) Out()->SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  AudioDevice* out = Out();
  if (!out || !clip_) return;
  // Once voice_ is overwritten the old voice could no longer be stopped from here.
  if (voice_) out->Stop(voice_);
  voice_ = out->Play(clip_, volume_, loop_, startAt_);
  startAt_ = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  AudioDevice* out = Out();
  if (!out || !clip) return;
  ForgetFinishedOneShots();
  // The product is clamped: volume 0.5 with scale 3 gives 1.5, played at 1. An id of 0 means
  // nothing started and is not kept.
  if (const auto v = out->Play(clip, std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false, 0))
    oneShots_.push_back(v);
}

void AudioSource::Pause() {
  if (voice_ && Out()) Out()->Pause(voice_);
}

void AudioSource::UnPause() {
  if (voice_ && Out()) Out()->Resume(voice_);
}

void AudioSource::Stop() {
  // Reset before the device check, so Stop rewinds even without a device.
  startAt_ = 0;
  AudioDevice* out = Out();
  if (!out) return;
  if (voice_) out->Stop(voice_);
  voice_ = 0;
  for (auto v : oneShots_)
    out->Stop(v);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  return voice_ && Out() && Out()->IsPlaying(voice_);
}

bool AudioSource::isPaused() const {
  return voice_ && Out() && Out()->IsPaused(voice_);
}

float AudioSource::time() const {
  // A voice that played out keeps its id, so the device is asked; once finished, startAt_ answers
  // instead.
  if (voice_ && Out() && (Out()->IsPlaying(voice_) || Out()->IsPaused(voice_)))
    return Out()->Position(voice_);
  return startAt_;
}

void AudioSource::SetTime(float seconds) {
  const float length = clip_ ? clip_->length() : 0;
  // Without a clip the length is 0, so any time becomes 0.
  seconds = std::clamp(seconds, 0.0f, length);
  AudioDevice* out = Out();
  if (out && voice_ && (out->IsPlaying(voice_) || out->IsPaused(voice_))) {
    // Read before Stop, which ends the voice; its replacement starts out playing and must be
    // paused again.
    const bool paused = out->IsPaused(voice_);
    out->Stop(voice_);
    voice_ = out->Play(clip_, volume_, loop_, seconds);
    if (paused && voice_) out->Pause(voice_);
    return;
  }
  startAt_ = seconds;
}

int AudioSource::OneShotCount() const {
  ForgetFinishedOneShots();
  return static_cast<int>(oneShots_.size());
}

void AudioSource::ForgetFinishedOneShots() const {
  AudioDevice* out = Out();
  std::erase_if(oneShots_, [out](auto v) { return !out || !out->IsPlaying(v); });
}

}  // namespace quill
