#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/storage.hpp"
#include "support/read_all.hpp"

namespace quill::test {

// The entries of a store file, read back as the next run would see them.
inline std::map<std::string, std::string> StoredEntries(const std::filesystem::path& file) {
  std::map<std::string, std::string> entries;
  std::string error;
  EXPECT_TRUE(Storage::Parse(ReadAll(file), entries, error)) << error;
  return entries;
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
