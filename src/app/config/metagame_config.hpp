#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "app/config/interstitial_config.hpp"
#include "app/config/level_config.hpp"
#include "app/config/product_config.hpp"
#include "platform/engine/xml/xml_field.hpp"

namespace quill {

class RemoteConfig;

// Every tunable rule of the game. Parts read it through DataBase::MetagameConfig() each time
// and never keep a copy, so a remote override takes effect at the next read.
struct MetagameConfig {
  float LevelTime = 120;
  float AddExtraTime = 60;
  int MissclickCount = 1;
  float SubMissclickTime = 30;
  int MinBannerLevel = 1;
  int LosesForAds = 3;
  int FreeHint = 3;
  int TutorialLevels = 3;
  float TutorialLevelTime = 600;
  int MaxInvite = 5;
  int HintForInvite = 5;
  float DurationBetweenAds = 60;
  std::string StableVersionAppStore_;
  std::string StableVersionGooglePlay_;
  std::string LastContentVersionAppStore_;
  std::string LastContentVersionGooglePlay_;
  quill::InterstitialConfig InterstitialConfig;
  std::vector<ProductConfig> Products;
  std::vector<LevelConfig> Levels;
  int RateFirstLevel = 5;
  int RateEachLevel = 10;

  // The versions of the store this build is made for (the desktop build stands in for the
  // Android one). Empty, or a text that converts to 0, disables the prompt.
  const std::string& StableVersion() const { return StableVersionGooglePlay_; }
  const std::string& LastContentVersion() const { return LastContentVersionGooglePlay_; }

  // Subscribes RemoteSettings_Updated to the remote configuration service's update
  // notification. Called once by the holder.
  void Initialize();
  void InitializeRemoteSettings();
  // Drops the subscription; the holder calls it when it goes away.
  void ShutdownRemoteSettings();
  // Copies every overridable key the remote service holds into the record.
  void RemoteSettings_Updated();

  // Puts every number the rules cannot work with (not finite, negative where a count or a time
  // is meant, longer than a day, more invitations than the dialog's row of stars) back to the
  // record's default, with a warning naming the field and origin. Answers whether it changed any.
  // Each level's kinds are read into its Mix here: a word that is not kind=count, or a mix
  // naming more differences than the level draws, is left out with a warning too. A kind the
  // game does not know passes: the level assembly says so when it meets it.
  bool ClampToValidRanges(const std::string& origin);
  static constexpr int MaxInviteLimit = 10;

  // The first product whose ID or store identifier equals id exactly, or nullptr (logged).
  ProductConfig* GetProductConfig(const std::string& id);

  static constexpr const char* XmlName = "MetagameConfig";
  static constexpr auto XmlFields() {
    using R = MetagameConfig;
    return std::tuple{XmlField{"LevelTime", &R::LevelTime},
                      XmlField{"AddExtraTime", &R::AddExtraTime},
                      XmlField{"MissclickCount", &R::MissclickCount},
                      XmlField{"SubMissclickTime", &R::SubMissclickTime},
                      XmlField{"MinBannerLevel", &R::MinBannerLevel},
                      XmlField{"LosesForAds", &R::LosesForAds},
                      XmlField{"FreeHint", &R::FreeHint},
                      XmlField{"TutorialLevels", &R::TutorialLevels},
                      XmlField{"TutorialLevelTime", &R::TutorialLevelTime},
                      XmlField{"MaxInvite", &R::MaxInvite},
                      XmlField{"HintForInvite", &R::HintForInvite},
                      XmlField{"DurationBetweenAds", &R::DurationBetweenAds},
                      XmlField{"_StableVersionAppStore", &R::StableVersionAppStore_},
                      XmlField{"_StableVersionGooglePlay", &R::StableVersionGooglePlay_},
                      XmlField{"_LastContentVersionAppStore", &R::LastContentVersionAppStore_},
                      XmlField{"_LastContentVersionGooglePlay", &R::LastContentVersionGooglePlay_},
                      XmlField{"InterstitialConfig", &R::InterstitialConfig},
                      XmlField{"Products", &R::Products},
                      XmlField{"Levels", &R::Levels},
                      XmlField{"RateFirstLevel", &R::RateFirstLevel},
                      XmlField{"RateEachLevel", &R::RateEachLevel}};
  }

 private:
  bool CheckLevel(LevelConfig& level, size_t index, const std::string& origin);

  // The service subscribed to and the subscription, so the record subscribes only once.
  RemoteConfig* remote_ = nullptr;
  unsigned long long remoteToken_ = 0;
};

}  // namespace quill
