#pragma once

#include "platform/engine/device.hpp"

struct SDL_Window;
struct _SDL_GameController;

namespace quill {

// The desktop's device services: the browser for addresses, minimising for "move to the
// background", a game controller's rumble as the vibration motor when one is plugged in, the
// desktop's preferred language.
class SdlDeviceBackend : public DeviceBackend {
 public:
  explicit SdlDeviceBackend(SDL_Window* window) : window_(window) {}
  ~SdlDeviceBackend() override;

  void OpenUrl(const std::string& url) override;
  void MoveToBackground() override;
  bool Vibrate(int durationMs, int amplitude) override;
  void SetFullScreen(bool fullScreen) override;
  bool SetClipboardText(const std::string& text) override;
  // The first of the user's preferred locales as SDL reports them, "de_CH" style.
  std::string PreferredLocale() override;
  // The same: the desktop's preferred locale also writes its numbers.
  std::string FormatsLocale() override;

 private:
  SDL_Window* window_;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace quill
