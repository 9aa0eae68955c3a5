#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace quill::test {

// A path in the temporary folder that no other test, and no other run of this one, uses at
// the same time: ctest runs the cases of one suite side by side, and several checkouts may test
// on one machine at once.
inline std::filesystem::path TempPath(const std::string& stem) {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = stem;
  if (info) name += std::string("_") + info->test_suite_name() + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

}  // namespace quill::test
