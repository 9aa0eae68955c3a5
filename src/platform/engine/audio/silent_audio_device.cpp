/*
 * Simulates playback by arithmetic on the unscaled game clock, with no sound output. A voice
 * stores the clock time at which its position would have been 0, so position and end are worked
 * out when asked, and nothing has to be updated per frame. Requests that take effect are also
 * logged with the voice's state at that moment.
 */
#include "platform/engine/audio/silent_audio_device.hpp"

#include <cmath>

#include "platform/engine/time.hpp"

namespace quill {

double SilentAudioDevice::Now() {
  return Time::unscaledTimeAsDouble();
}

std::shared_ptr<AudioClip> SilentAudioDevice::LoadClip(const std::filesystem::path& path) {
  return AudioClip::FromFileHeader(path);
}

AudioDevice::VoiceId SilentAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, float volume,
                                             bool loop, float startSeconds) {
  if (!clip) return 0;
  // Voices that ran out are dropped only here, so until the next Play they stay in the map. Paused
  // voices are spared because their clock difference keeps growing while their position stands
  // still.
  std::erase_if(voices_, [](const auto& e) {
    return !e.second.paused && !e.second.loop &&
           Now() - e.second.startedAt >= e.second.clip->length();
  });
  const VoiceId id = ++next_;
  // Back-dating the start gives the offset: at clock 10 with startSeconds 3 it is 7, so the
  // position reads 3 at once.
  voices_[id] = Voice{clip, volume, loop, Now() - startSeconds, 0};
  Note(Action::Play, id);
  return id;
}

void SilentAudioDevice::Pause(VoiceId voice) {
  if (!IsPlaying(voice)) return;
  Voice& v = voices_.at(voice);
  v.paused = true;
  v.pausedAt = Now();
  Note(Action::Pause, voice);
}

void SilentAudioDevice::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused || it->second.stopped) return;
  // Shifts the start by the length of the pause. Started at 10, paused at 12 and resumed at 15, it
  // becomes 13, and the position is still 2.
  it->second.startedAt += Now() - it->second.pausedAt;
  it->second.paused = false;
  Note(Action::Resume, voice);
}

void SilentAudioDevice::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.stopped) return;
  // Must come before the erase, since Note looks the voice up with at(), which throws for a
  // missing id.
  Note(Action::Stop, voice);
  voices_.erase(it);
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.volume == volume) return;
  it->second.volume = volume;
  Note(Action::Volume, voice);
}

const SilentAudioDevice::Voice* SilentAudioDevice::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v || v->paused || v->stopped) return false;
  return v->loop || Now() - v->startedAt < v->clip->length();
}

bool SilentAudioDevice::IsPaused(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && v->paused;
}

float SilentAudioDevice::Position(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return 0;
  const double length = v->clip->length();
  const double t = (v->paused ? v->pausedAt : Now()) - v->startedAt;
  // Also keeps a zero length out of fmod, which would give NaN.
  if (length <= 0) return 0;
  if (v->loop) return static_cast<float>(std::fmod(t, length));
  return static_cast<float>(t < length ? t : length);
}

void SilentAudioDevice::Note(Action action, VoiceId voice) {
  const Voice& v = voices_.at(voice);
  records_.push_back({action, voice, v.clip->name(), v.volume, v.loop, Now()});
}

int SilentAudioDevice::PlayCount(const std::string& clip) const {
  int n = 0;
  for (const auto& r : records_)
    n += r.action == Action::Play && r.clip == clip;
  return n;
}

int SilentAudioDevice::PlayingCount() const {
  int n = 0;
  for (const auto& [id, v] : voices_)
    n += IsPlaying(id);
  return n;
}

}  // namespace quill
