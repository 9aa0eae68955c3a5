/*
 * Keeps the configuration record in step with the remote settings service and finds products in
 * it. Initialize subscribes to the service's update event, and each update overwrites the fields
 * that have a remote key. ShutdownRemoteSettings ends the subscription, whose callback holds a
 * pointer to this record, so the record must not move or die before it.
 */
#include "app/config/metagame_config.hpp"

#include "platform/engine/log.hpp"
#include "platform/outside/remote_config.hpp"

namespace quill {

void MetagameConfig::Initialize() {
  InitializeRemoteSettings();
}

void MetagameConfig::InitializeRemoteSettings() {
  RemoteConfig* remote = RemoteConfig::Instance();
  // Calling again with the same service changes nothing, so the handler is not added twice; a
  // different service replaces the old subscription.
  if (!remote || remote_ == remote) return;
  ShutdownRemoteSettings();
  remote_ = remote;
  remoteToken_ = remote->UpdatedEvent.Add([this] { RemoteSettings_Updated(); });
}

void MetagameConfig::ShutdownRemoteSettings() {
  // The remembered pointer is only compared until it proves to be the current instance, since a
  // replaced service may already be gone.
  if (remote_ && remote_ == RemoteConfig::Instance()) remote_->UpdatedEvent.Remove(remoteToken_);
  remote_ = nullptr;
  remoteToken_ = 0;
}

void MetagameConfig::RemoteSettings_Updated() {
  Log::Message("Received remote settings");
  RemoteConfig* remote = RemoteConfig::Instance();
  if (!remote) return;
  const RemoteConfig& r = *remote;
  // Each field passes its own current value as the fallback, so a missing key leaves it alone: 5
  // stays 5. A key that disappears in a later update keeps the last value received, not the
  // authored one.
  RateFirstLevel = r.GetInt("RateFirstLevel", RateFirstLevel);
  RateEachLevel = r.GetInt("RateEachLevel", RateEachLevel);
  AddExtraTime = r.GetFloat("AddExtraTime", AddExtraTime);
  MissclickCount = r.GetInt("MissclickCount", MissclickCount);
  SubMissclickTime = r.GetFloat("SubMissclickTime", SubMissclickTime);
  MinBannerLevel = r.GetInt("MinBannerLevel", MinBannerLevel);
  LevelTime = r.GetFloat("LevelTime", LevelTime);
  LosesForAds = r.GetInt("LosesForAds", LosesForAds);
  FreeHint = r.GetInt("FreeHint", FreeHint);
  TutorialLevels = r.GetInt("TutorialLevels", TutorialLevels);
  // The published key has always been spelt with a doubled "e"; the services hold it so.
  TutorialLevelTime = r.GetFloat("TutorialLevelTimee", TutorialLevelTime);
  InterstitialConfig.MinPlayerLevel = r.GetInt("MinPlayerLevel", InterstitialConfig.MinPlayerLevel);
  DurationBetweenAds = r.GetFloat("DurationBetweenAds", DurationBetweenAds);
  StableVersionAppStore_ = r.GetString("StableVersionAppStore", StableVersionAppStore_);
  StableVersionGooglePlay_ = r.GetString("StableVersionGooglePlay", StableVersionGooglePlay_);
  LastContentVersionAppStore_ =
      r.GetString("LastContentVersionAppStore", LastContentVersionAppStore_);
  LastContentVersionGooglePlay_ =
      r.GetString("LastContentVersionGooglePlay", LastContentVersionGooglePlay_);
}

ProductConfig* MetagameConfig::GetProductConfig(const std::string& id) {
  for (ProductConfig& product : Products) {
    // Either the configured ID or the platform's matches, and the first hit in list order wins.
    // The pointer refers into Products, so it lasts only until that list changes.
    if (product.ID == id || product.GetPlatformID() == id) return &product;
  }
  Log::Error("Product not found <" + id + ">");
  return nullptr;
}

}  // namespace quill
