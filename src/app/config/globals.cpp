/*
 * Derives shared time and screen values from the device.
 */
#include "app/config/globals.hpp"

#include "platform/engine/device.hpp"

namespace quill {

float Globals::GetGlobalTime() {
  return static_cast<float>(Device::LocalNow() - InitialTime());
}

void Globals::MeasureScreen() {
  const int height = Device::screenHeight();
  // Zero height gives 0, not wide; 1920 by 1080 equals the limit and counts as wide.
  ScreenAspect = height > 0 ? static_cast<float>(Device::screenWidth()) / height : 0.0f;
  WideScreen = ScreenAspect >= WideAspectRatio;
}

}  // namespace quill
