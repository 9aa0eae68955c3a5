/*
 * Plays one-shot effects through a single audio source and triggers the short vibration of a find.
 * Waking fills the clip list from the sound table unless it was already set, then creates the
 * source on a child object. The static calls go through the instance and check the profile's
 * settings each time, so a changed setting applies to the next effect.
 */
#include "app/audio/sound.hpp"

#include <algorithm>
#include <string>

#include "app/audio/sound_table.hpp"
#include "app/profile/profile.hpp"
#include "platform/engine/audio/audio_source.hpp"
#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"

namespace quill {

void Sound::Awake() {
  if (!ClaimSoleInstance("Sound")) return;
  if (Clips.empty()) Clips = SoundTable::LoadClips(SoundTable::Load().Clips);
  // A wrong count is logged but does not stop the component: Play checks the index against the
  // real size.
  if (Clips.size() != static_cast<size_t>(SoundNameCount)) {
    Log::Error("Wrong clip count: " + std::to_string(SoundNameCount));
  }
  Source_ = SceneObject::Create("SoundSource", &gameObject())->AddComponent<AudioSource>();
}

void Sound::OnDestroy() {
  ReleaseInstance();
}

void Sound::Play(SoundName sound) {
  if (!Instance() || !Instance()->Source_) return;
  if (Profile::Instance() && !Profile::Sound()) return;
  const int index = static_cast<int>(sound);
  if (index < 0 || index >= static_cast<int>(Instance()->Clips.size())) return;
  // A null entry marks a file that could not be used; that effect stays silent.
  if (const auto& clip = Instance()->Clips[index]) Instance()->Source_->PlayOneShot(clip);
}

void Sound::PlayItem(int straightItems) {
  const int first = static_cast<int>(SoundName::Item1);
  const int last = static_cast<int>(SoundName::Item5);
  // With Item1 at 3 and Item5 at 7, 2 gives 5 (Item3), while 10 gives 13, cut to 7 (Item5).
  Play(static_cast<SoundName>(std::clamp(first + straightItems, first, last)));
}

void Sound::PlayFoundVibro() {
  if (!Profile::Instance() || !Profile::Haptics()) return;
  // A device without a motor for short effects answers false and stays still.
  Device::Vibrate(FoundVibroMs, FoundVibroAmplitude);
}

}  // namespace quill
