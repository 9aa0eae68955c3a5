#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace quill {

// Reads a whole file that came from outside the game (a path on the command line, a file in the
// data folder), refusing one longer than maxBytes after reading at most one byte more, so a
// device such as /dev/zero or a runaway file cannot fill the memory. On failure why holds the
// reason: the system's, or "larger than the limit of ..." for the bound, and text is left empty.
bool ReadBoundedFile(const std::filesystem::path& path, size_t maxBytes, std::string& text,
                     std::string& why);

// The bound as a person reads it: "1 MiB", "64 KiB", "300 bytes".
std::string SizeText(size_t bytes);

}  // namespace quill
