#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/date_time.hpp"

namespace quill {

// What the running device can do for the game. The desktop and headless backends each
// implement it; headless runs record every request so tests can check them.
class DeviceBackend {
 public:
  virtual ~DeviceBackend() = default;
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void MoveToBackground() = 0;
  // durationMs of vibration at amplitude 1..255; false when the device has no motor.
  virtual bool Vibrate(int durationMs, int amplitude) = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  virtual void SetSleepTimeout(int seconds) { (void)seconds; }
  // Puts text on the system clipboard; false when there is none or it refused.
  virtual bool SetClipboardText(const std::string& text) {
    (void)text;
    return false;
  }
  // The user's preferred locale ("ru_RU.UTF-8", "pt-BR"); by default the one the process
  // environment names, empty when it names none.
  virtual std::string PreferredLocale();
  // The locale numbers and prices are written in; by default the one the environment names
  // for numbers (LC_ALL, LC_NUMERIC, LANG), empty when it names none.
  virtual std::string FormatsLocale();
};

// A backend that does nothing but remember what it was asked; headless runs and tests use it.
class RecordingDeviceBackend : public DeviceBackend {
 public:
  struct Vibration {
    int durationMs;
    int amplitude;
  };
  void OpenUrl(const std::string& url) override;
  void MoveToBackground() override { ++backgroundRequests; }
  bool Vibrate(int durationMs, int amplitude) override;
  void SetFullScreen(bool fs) override { fullScreen = fs; }
  void SetSleepTimeout(int seconds) override { sleepTimeout = seconds; }
  bool SetClipboardText(const std::string& text) override {
    clipboard.push_back(text);
    return true;
  }

  std::vector<std::string> openedUrls;
  std::vector<Vibration> vibrations;
  // Every text put on the clipboard, in order.
  std::vector<std::string> clipboard;
  int backgroundRequests = 0;
  bool fullScreen = false;
  int sleepTimeout = 0;
  bool hasVibrator = true;
};

// Device and application facts and services, settable for headless runs.
class Device {
 public:
  enum class Platform { Desktop, Android, IPhone };

  static int screenWidth() { return width_; }
  static int screenHeight() { return height_; }
  static void SetScreenSize(int width, int height);
  static float dpi() { return dpi_; }
  static void SetDpi(float dpi) { dpi_ = dpi; }

  // The system language by its English name ("English", "Russian", "ChineseSimplified", ...).
  static const std::string& systemLanguage() { return language_; }
  static void SetSystemLanguage(std::string language) { language_ = std::move(language); }
  // Takes the system language from the backend's preferred locale (the environment's without
  // a backend), for a run that was not told one.
  static void DetectSystemLanguage();
  // The device locale ("en_US", "de_CH"): how numbers and prices are written.
  static const std::string& locale() { return locale_; }
  static void SetLocale(std::string locale) { locale_ = std::move(locale); }
  // Takes the locale from the backend (the environment without a backend); a system that
  // names none, or only its built-in "C" locale, keeps en_US. The language is not touched.
  static void DetectLocale();

  // Local date and time now. It follows the engine's unscaled clock from the moment it was set,
  // so a headless run that is given a clock keeps a deterministic calendar.
  static DateTime LocalNow();
  static void SetLocalNow(DateTime now);
  // Called by the frame loop with the unscaled seconds that passed.
  static void AdvanceClock(double seconds) { clockOffset_ += seconds; }

  static const std::string& version() { return version_; }
  static void SetVersion(std::string v) { version_ = std::move(v); }
  static const std::string& identifier() { return identifier_; }
  static void SetIdentifier(std::string id) { identifier_ = std::move(id); }
  static Platform platform() { return Platform::Desktop; }
  static bool IsDesktop() { return true; }

  static const std::filesystem::path& dataDirectory() { return dataDir_; }
  static std::filesystem::path cacheDirectory() { return dataDir_ / "cache"; }
  static void SetDataDirectory(std::filesystem::path dir) { dataDir_ = std::move(dir); }
  static const std::filesystem::path& assetDirectory() { return assetDir_; }
  static void SetAssetDirectory(std::filesystem::path dir) { assetDir_ = std::move(dir); }

  static bool fullScreen() { return fullScreen_; }
  static void SetFullScreen(bool fullScreen);
  static int sleepTimeout() { return sleepTimeout_; }
  static void SetSleepTimeout(int seconds);
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  static void OpenUrl(const std::string& url);
  static void MoveToBackground();
  static bool Vibrate(int durationMs, int amplitude);
  // False without a backend or when the clipboard refused.
  static bool SetClipboardText(const std::string& text);

  static void SetBackend(DeviceBackend* backend) { backend_ = backend; }
  static DeviceBackend* backend() { return backend_; }
  // Back to the defaults of a fresh run (tests).
  static void Reset();

 private:
  static inline int width_ = 540;
  static inline int height_ = 960;
  static inline float dpi_ = 160;
  static inline std::string language_ = "English";
  static inline std::string locale_ = "en_US";
  static inline DateTime clockBase_{};
  static inline double clockOffset_ = 0;
  static inline bool clockSet_ = false;
  static inline std::string version_ = "0.1.0";
  static inline std::string identifier_ = "com.quillmere.game";
  static inline std::filesystem::path dataDir_ = ".";
  static inline std::filesystem::path assetDir_ = "assets";
  static inline bool fullScreen_ = false;
  static inline int sleepTimeout_ = 0;
  static inline int targetFrameRate_ = 60;
  static inline DeviceBackend* backend_ = nullptr;
};

}  // namespace quill
