#pragma once

#include <filesystem>
#include <string_view>

namespace quill {

// Appending to a file line by line, each line whole or not at all: a disk that fills up
// halfway through a line would otherwise leave it cut short, with the next one run into it.
class FileAppend {
 public:
  // Opens path for appending (created if missing); -1 and errno on failure.
  static int Open(const std::filesystem::path& path);
  // Appends text to the open fd; on failure the file is cut back to where it ended and the
  // errno comes back (0 when everything was written).
  static int Whole(int fd, std::string_view text);
};

}  // namespace quill
