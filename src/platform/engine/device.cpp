/*
 * Holds the device facts the game reads as static state and passes its requests to the installed
 * backend. Settings such as full screen are stored first, so their getters answer even without a
 * backend; a request that returns a result reports false then. The calendar is read from the
 * system once and afterwards moves only with the frame loop, which makes a run with a given clock
 * repeatable.
 */
#include "platform/engine/device.hpp"

#include <chrono>
#include <ctime>

#include "platform/engine/log.hpp"
#include "platform/engine/number_format.hpp"
#include "platform/engine/system_language.hpp"

namespace quill {

void RecordingDeviceBackend::OpenUrl(const std::string& url) {
  openedUrls.push_back(url);
  Log::Message("open url " + url);
}

bool RecordingDeviceBackend::Vibrate(int durationMs, int amplitude) {
  if (!hasVibrator) return false;
  vibrations.push_back({durationMs, amplitude});
  return true;
}

std::string DeviceBackend::PreferredLocale() {
  return SystemLanguage::EnvironmentLocale();
}

std::string DeviceBackend::FormatsLocale() {
  return SystemLanguage::EnvironmentFormatsLocale();
}

void Device::DetectLocale() {
  const std::string named =
      backend_ ? backend_->FormatsLocale() : SystemLanguage::EnvironmentFormatsLocale();
  const std::string locale = NormaliseLocale(named);
  // An empty result means the name gave no usable locale; the log line still shows the name as
  // found.
  locale_ = locale.empty() ? "en_US" : locale;
  Log::Message("Number format " + locale_ + " (locale '" + named + "')");
}

void Device::DetectSystemLanguage() {
  const std::string locale =
      backend_ ? backend_->PreferredLocale() : SystemLanguage::EnvironmentLocale();
  language_ = SystemLanguage::FromLocale(locale);
  Log::Message("System language " + language_ + " (locale '" + locale + "')");
}

void Device::SetScreenSize(int width, int height) {
  // Zero or negative sizes become 1, so a ratio of the two never divides by zero.
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
}

namespace {
DateTime SystemLocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // The calendar fields hold whole seconds, so the fraction is worked out apart and added to them.
  const double frac =
      std::chrono::duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
  return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec + frac);
}
}  // namespace

DateTime Device::LocalNow() {
  // The first call fixes the base and drops any offset gathered before it. With a base of 10:00:00
  // and 90 seconds of frames, the result is 10:01:30.
  if (!clockSet_) {
    clockBase_ = SystemLocalNow();
    clockOffset_ = 0;
    clockSet_ = true;
  }
  return clockBase_.AddSeconds(clockOffset_);
}

void Device::SetLocalNow(DateTime now) {
  clockBase_ = now;
  clockOffset_ = 0;
  clockSet_ = true;
}

void Device::SetFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  if (backend_) backend_->SetFullScreen(fullScreen);
}

void Device::SetSleepTimeout(int seconds) {
  sleepTimeout_ = seconds;
  if (backend_) backend_->SetSleepTimeout(seconds);
}

void Device::OpenUrl(const std::string& url) {
  if (backend_) {
    backend_->OpenUrl(url);
  } else {
    Log::Warning("no device to open " + url);
  }
}

void Device::MoveToBackground() {
  if (backend_) backend_->MoveToBackground();
}

bool Device::Vibrate(int durationMs, int amplitude) {
  return backend_ ? backend_->Vibrate(durationMs, amplitude) : false;
}

bool Device::SetClipboardText(const std::string& text) {
  return backend_ ? backend_->SetClipboardText(text) : false;
}

// Clearing clockSet_ is enough to make the next LocalNow read the system clock again. The data and
// asset folders keep their values.
void Device::Reset() {
  width_ = 540;
  height_ = 960;
  dpi_ = 160;
  language_ = "English";
  locale_ = "en_US";
  clockSet_ = false;
  clockOffset_ = 0;
  version_ = "0.1.0";
  identifier_ = "com.quillmere.game";
  fullScreen_ = false;
  sleepTimeout_ = 0;
  targetFrameRate_ = 60;
  backend_ = nullptr;
}

}  // namespace quill
