#include "platform/sdl/sdl_device_backend.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/log.hpp"

namespace quill {

SdlDeviceBackend::~SdlDeviceBackend() {
  if (controller_) SDL_GameControllerClose(controller_);
}

void SdlDeviceBackend::OpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Address " + url + " couldn't be opened: " + SDL_GetError());
  }
}

void SdlDeviceBackend::MoveToBackground() {
  SDL_MinimizeWindow(window_);
}

bool SdlDeviceBackend::Vibrate(int durationMs, int amplitude) {
  // A controller pulled out since the last call is closed here, so that the search below can pick
  // up another one.
  if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  if (!controller_) {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
  }
  if (!controller_ || !SDL_GameControllerHasRumble(controller_)) return false;
  // Multiplying by 257 stretches 1..255 over the motor's 16 bits: 1 becomes 257, 128 becomes 32896
  // and 255 becomes 65535. An amplitude of 0 or less counts as 1.
  const Uint16 strength = Uint16(std::clamp(amplitude, 1, 255) * 257);
  return SDL_GameControllerRumble(controller_, strength, strength,
                                  Uint32(std::max(0, durationMs))) == 0;
}

bool SdlDeviceBackend::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  Log::Warning(std::string("The clipboard refused the text: ") + SDL_GetError());
  return false;
}

void SdlDeviceBackend::SetFullScreen(bool fullScreen) {
  SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

namespace {
std::string FirstPreferredLocale() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string locale;
  if (locales && locales[0].language) {
    locale = locales[0].language;
    if (locales[0].country) locale += std::string("_") + locales[0].country;
  }
  SDL_free(locales);
  return locale;
}
}  // namespace

// Where the environment names a locale (every Unix desktop session does), it decides, in the
// usual priority, as it does headless; SDL reads only LANG and LANGUAGE there, so LC_ALL=de_DE
// over LANG=en_US would give English. SDL answers for systems that keep the choice elsewhere.
std::string SdlDeviceBackend::PreferredLocale() {
  const std::string locale = DeviceBackend::PreferredLocale();
  return locale.empty() ? FirstPreferredLocale() : locale;
}

std::string SdlDeviceBackend::FormatsLocale() {
  const std::string locale = DeviceBackend::FormatsLocale();
  return locale.empty() ? FirstPreferredLocale() : locale;
}

}  // namespace quill
