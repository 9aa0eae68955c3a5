#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quill::test {

// The whole text of a file; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace quill::test
