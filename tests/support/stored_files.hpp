#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/profile/profile_data.hpp"
#include "platform/engine/storage.hpp"
#include "platform/engine/xml/xml.hpp"
#include "support/read_all.hpp"

namespace quill::test {

// The entries of a store file, read back as the next run would see them.
inline std::map<std::string, std::string> StoredEntries(const std::filesystem::path& file) {
  std::map<std::string, std::string> entries;
  std::string error;
  EXPECT_TRUE(Storage::Parse(ReadAll(file), entries, error)) << error;
  return entries;
}

// Writes a store file holding a profile that has completed `level` levels, as a run leaves it.
inline void WriteProfileStore(const std::filesystem::path& file, int level,
                              LanguageType language = LanguageType::En) {
  ProfileData profile;
  profile.Language = language;
  profile.VersionInt = 1;
  profile.PlayerID = "guest";
  profile.Level = level;
  profile.IsFirstStart = true;
  profile.Segment = "A";
  std::ofstream(file) << Storage::Serialize({{"ProfileData", XML::SerializeToString(profile)}});
}

// The levels the --autoplay bot reports won in a log, in order, by their picture scene.
inline std::vector<std::string> WonLevels(const std::string& log) {
  std::vector<std::string> won;
  const std::regex line(R"(autoplay: level \d+ \((\w+)\) won in)");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator();
       ++it)
    won.push_back((*it)[1]);
  return won;
}

}  // namespace quill::test
