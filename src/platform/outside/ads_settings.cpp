/*
 * Turns the ads XML into four checked strings. Current() fills a process-wide slot through
 * LoadFile, which passes the file's bytes to LoadString, and that pulls each child of <ads>
 * through ReadSetting with the format check for its kind. Failures are logged and end as empty
 * strings rather than exceptions.
 */
#include "platform/outside/ads_settings.hpp"

#include <fstream>
#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "platform/engine/device.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

// The optional tells "not read yet" apart from "read, but every setting is empty".
std::optional<AdsSettings>& CurrentSlot() {
  static std::optional<AdsSettings> current;
  return current;
}

// Takes the first child called name. An element without text yields "", which fails the length
// checks, so it is logged as not well formed rather than missing. Spaces around the value are not
// trimmed and fail the check too.
std::string ReadSetting(const pugi::xml_node& root, const char* name,
                        bool (*wellFormed)(std::string_view), const std::string& origin) {
  const pugi::xml_node node = root.child(name);
  if (!node) {
    Log::Error(origin + ": ads setting <" + name + "> is missing");
    return {};
  }
  std::string value = node.text().get();
  if (!wellFormed(value)) {
    Log::Error(origin + ": ads setting <" + name + "> is not well formed: '" + value + "'");
    return {};
  }
  return value;
}

}  // namespace

bool AdsSettings::IsWellFormedSdkKey(std::string_view key) {
  if (key.size() != 86) return false;
  for (char c : key) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool AdsSettings::IsWellFormedAdUnitId(std::string_view id) {
  if (id.size() != 16) return false;
  for (char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

AdsSettings AdsSettings::LoadString(std::string_view text, const std::string& origin) {
  AdsSettings settings;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    Log::Error(origin + ": ads settings are not XML: " + parsed.description());
    return settings;
  }
  const pugi::xml_node root = doc.child("ads");
  if (!root) {
    Log::Error(origin + ": ads settings have no <ads> element");
    return settings;
  }
  settings.SdkKey = ReadSetting(root, "sdk-key", &IsWellFormedSdkKey, origin);
  settings.InterstitialAdUnitId =
      ReadSetting(root, "interstitial-unit", &IsWellFormedAdUnitId, origin);
  settings.RewardedAdUnitId = ReadSetting(root, "rewarded-unit", &IsWellFormedAdUnitId, origin);
  settings.BannerAdUnitId = ReadSetting(root, "banner-unit", &IsWellFormedAdUnitId, origin);
  return settings;
}

AdsSettings AdsSettings::LoadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Ads settings not found: " + path.string());
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadString(text.str(), path.string());
}

const AdsSettings& AdsSettings::Current() {
  auto& slot = CurrentSlot();
  // A failed load fills the slot as well, so its errors are not logged again on later calls.
  if (!slot) slot = LoadFile(Device::assetDirectory() / "config" / "ads.xml");
  return *slot;
}

// Destroys the stored settings, so references obtained from Current() before this call must not be
// used afterwards.
void AdsSettings::ResetCurrent() {
  CurrentSlot().reset();
}

}  // namespace quill
