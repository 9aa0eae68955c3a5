#pragma once

#include <memory>
#include <vector>

#include "app/audio/sound_name.hpp"
#include "platform/engine/audio/audio_clip.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/single_instance.hpp"

namespace quill {

class AudioSource;

// Short effects by name, obeying the player's sound setting, and the vibration of a find.
class Sound : public Component, public SingleInstance<Sound> {
 public:
  static constexpr int FoundVibroMs = 25;
  static constexpr int FoundVibroAmplitude = 128;

  // One clip per SoundName, in order. Left empty before the component wakes, they are loaded
  // from the built sound table when it does.
  std::vector<std::shared_ptr<AudioClip>> Clips;

  // Once, over any effect still sounding; silent when the profile has sound off. Before a
  // profile exists effects always play.
  static void Play(SoundName sound);
  // The find sound for the number of differences already found: Item1 for none. The table has
  // five, so later finds keep the highest one.
  static void PlayItem(int straightItems);
  // A short buzz when vibration is on and the device has a motor for it.
  static void PlayFoundVibro();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  AudioSource* Source_ = nullptr;
};

}  // namespace quill
