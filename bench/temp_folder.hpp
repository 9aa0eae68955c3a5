#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace quill::bench {

// A folder of its own under the temporary directory, removed with everything in it when it
// goes: two benchmarks running at once never share (or delete) each other's data.
class TempFolder {
 public:
  explicit TempFolder(const std::string& what) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("quillmere-" + what + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // A sub-folder, made empty.
  std::filesystem::path Fresh(const std::string& name) const {
    std::error_code ec;
    std::filesystem::remove_all(path_ / name, ec);
    std::filesystem::create_directories(path_ / name, ec);
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace quill::bench
