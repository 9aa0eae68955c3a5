/*
 * Clears the current-device pointer when that device is destroyed; destroying any other leaves it
 * alone.
 */
#include "platform/engine/audio/audio_device.hpp"

namespace quill {

AudioDevice::~AudioDevice() {
  if (current_ == this) current_ = nullptr;
}

}  // namespace quill
