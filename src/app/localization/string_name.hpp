/*
 * Ties each row of the string table to a compile-time identifier and to its name as text. The
 * enumeration fixes the row positions, its last member sizes the name array, and ToString reads a
 * name back by position. Enumerators, name array and table rows must keep the same order: a member
 * inserted in only one of them shifts the rows after it, and lookups then give another row's text.
 */
#pragma once

#include <array>
#include <string_view>

namespace quill {

// Row identifiers of the string table; a member's value is its row's position.
enum class StringName {
  // Values run from 0 without gaps, which indexing by position depends on: Hint is row 0, Level
  // row 1.
  Hint,
  Level,
  Lvl,
  LevelComplete,
  Pause,
  Sounds,
  Music,
  PrivacyPolicy,
  CheckInternet,
  VideoNotAvailable,
  AskFriend,
  TimeIsUp,
  AddExtraTime,
  RestartLevel,
  RateAppTitle,
  RateAppMessage,
  RateOK,
  RateLater,
  FriendHelpSubject,
  FriendHelpMessage,
  Congratulations,
  AllLevelsComplete,
  PlayRandomLevel,
  GameTitle,
  LocalPush1,
  LocalPush2,
  TapToContinue,
  Ok,
  ErrorTitle,
  PrivacyPolicyLink,
  ComingSoonTitle,
  ComingSoonSubTitle,
  Next,
  VideoNoRewardMessage,
  ExitDialogueDescription,
  Yes,
  No,
  RestorePurchases,
  Shop,
  RemoveAds,
  Invite,
  Haptics,
  NewVersionTitle,
  NewVersionDescription,
  UpdateButton,
  Free,
  Claim,
  ShowMe,
  RelaxedMode,
  NoLevelsTitle,
  NoLevelsUnreadable,
  NoLevelsRefused,
  // Must stay last, as its value is the number of rows.
  Count
};

// The array below has one entry more, for Count itself. Too many names do not compile, but too few
// do, leaving empty names at the end.
inline constexpr int StringNameCount = static_cast<int>(StringName::Count);

// Member names by value; a row's ID must equal the name of its position.
inline constexpr std::array<std::string_view, StringNameCount + 1> StringNameNames = {
    "Hint",
    "Level",
    "Lvl",
    "LevelComplete",
    "Pause",
    "Sounds",
    "Music",
    "PrivacyPolicy",
    "CheckInternet",
    "VideoNotAvailable",
    "AskFriend",
    "TimeIsUp",
    "AddExtraTime",
    "RestartLevel",
    "RateAppTitle",
    "RateAppMessage",
    "RateOK",
    "RateLater",
    "FriendHelpSubject",
    "FriendHelpMessage",
    "Congratulations",
    "AllLevelsComplete",
    "PlayRandomLevel",
    "GameTitle",
    "LocalPush1",
    "LocalPush2",
    "TapToContinue",
    "Ok",
    "ErrorTitle",
    "PrivacyPolicyLink",
    "ComingSoonTitle",
    "ComingSoonSubTitle",
    "Next",
    "VideoNoRewardMessage",
    "ExitDialogueDescription",
    "Yes",
    "No",
    "RestorePurchases",
    "Shop",
    "RemoveAds",
    "Invite",
    "Haptics",
    "NewVersionTitle",
    "NewVersionDescription",
    "UpdateButton",
    "Free",
    "Claim",
    "ShowMe",
    "RelaxedMode",
    "NoLevelsTitle",
    "NoLevelsUnreadable",
    "NoLevelsRefused",
    "Count"};

// The member name of a value; values outside the enumeration have none ("").
constexpr std::string_view ToString(StringName name) {
  const int i = static_cast<int>(name);
  // The upper bound is inclusive because Count has a name too.
  return i >= 0 && i <= StringNameCount ? StringNameNames[i] : std::string_view{};
}

}  // namespace quill
