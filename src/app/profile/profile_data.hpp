#pragma once

#include <string>
#include <tuple>

#include "app/localization/language_type.hpp"
#include "app/profile/social_network_type.hpp"
#include "platform/engine/xml/xml_field.hpp"

namespace quill {

// Everything the game remembers about the player, saved as one XML text. The constructor gives
// what a text without an element leaves in place: Sound and Music off, Haptics on, three hints.
// So an old save written before Haptics existed loads with vibration on. Fresh records come from
// Profile, which also resets the rest.
struct ProfileData {
  int VersionInt = 0;
  std::string PlayerID;
  std::string Segment;
  std::string Region;
  std::string LastUpdated;
  int interstitial_ads_watched = 0;
  int rewarded_ads_watched = 0;
  int Level = 0;
  LanguageType Language = LanguageType::En;
  bool Sound = false;
  bool Music = false;
  bool Haptics = true;
  float FirstLaunch = 0;
  bool FirstOpenShop = false;
  int InviteCount = 0;
  float LastTime = 0;
  float TimestampLocal = 0;
  bool Rated = false;
  bool RemoveAds = false;
  bool BuyedHintsPack = false;
  int FreeHint = 3;
  bool HasInviteHint = false;
  int NextFreeHintTimer = 0;
  quill::SocialNetworkType SocialNetworkType = quill::SocialNetworkType::None;
  bool IsFirstStart = false;
  double PaidTotal = 0;
  std::string Currency;
  // Levels without the countdown. Last in the record: a text saved before it existed has no
  // element for it and loads with it off.
  bool Relaxed = false;
  // The player's record (PlayerRecord), after the rest: a text saved before it loads with none.
  // Times are seconds of play; the best means nothing until a level is won.
  int LevelsWon = 0;
  int DifferencesFound = 0;
  int HintsUsed = 0;
  float BestLevelTime = 0;
  double TotalLevelTime = 0;
  // The daily picture: days in a row won, the longest such run, and the local day (days since
  // 1 January 1970) of the last daily won. Last in the record; older saves read them as none.
  int DailyStreak = 0;
  int DailyBestStreak = 0;
  int DailyLastDay = 0;

  static constexpr const char* XmlName = "ProfileData";
  static constexpr auto XmlFields() {
    using R = ProfileData;
    return std::tuple{XmlField{"VersionInt", &R::VersionInt},
                      XmlField{"PlayerID", &R::PlayerID},
                      XmlField{"Segment", &R::Segment},
                      XmlField{"Region", &R::Region},
                      XmlField{"LastUpdated", &R::LastUpdated},
                      XmlField{"interstitial_ads_watched", &R::interstitial_ads_watched},
                      XmlField{"rewarded_ads_watched", &R::rewarded_ads_watched},
                      XmlField{"Level", &R::Level},
                      XmlField{"Language", &R::Language},
                      XmlField{"Sound", &R::Sound},
                      XmlField{"Music", &R::Music},
                      XmlField{"Haptics", &R::Haptics},
                      XmlField{"FirstLaunch", &R::FirstLaunch},
                      XmlField{"FirstOpenShop", &R::FirstOpenShop},
                      XmlField{"InviteCount", &R::InviteCount},
                      XmlField{"LastTime", &R::LastTime},
                      XmlField{"TimestampLocal", &R::TimestampLocal},
                      XmlField{"Rated", &R::Rated},
                      XmlField{"RemoveAds", &R::RemoveAds},
                      XmlField{"BuyedHintsPack", &R::BuyedHintsPack},
                      XmlField{"FreeHint", &R::FreeHint},
                      XmlField{"HasInviteHint", &R::HasInviteHint},
                      XmlField{"NextFreeHintTimer", &R::NextFreeHintTimer},
                      XmlField{"SocialNetworkType", &R::SocialNetworkType},
                      XmlField{"IsFirstStart", &R::IsFirstStart},
                      XmlField{"PaidTotal", &R::PaidTotal},
                      XmlField{"Currency", &R::Currency},
                      XmlField{"Relaxed", &R::Relaxed},
                      XmlField{"LevelsWon", &R::LevelsWon},
                      XmlField{"DifferencesFound", &R::DifferencesFound},
                      XmlField{"HintsUsed", &R::HintsUsed},
                      XmlField{"BestLevelTime", &R::BestLevelTime},
                      XmlField{"TotalLevelTime", &R::TotalLevelTime},
                      XmlField{"DailyStreak", &R::DailyStreak},
                      XmlField{"DailyBestStreak", &R::DailyBestStreak},
                      XmlField{"DailyLastDay", &R::DailyLastDay}};
  }
};

}  // namespace quill
