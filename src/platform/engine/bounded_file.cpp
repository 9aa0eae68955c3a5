/*
 * Reads a file in chunks up to a byte limit, and words that limit for the error message. The
 * length is judged by the bytes that arrive, not by a size asked for beforehand.
 */
#include "platform/engine/bounded_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace quill {

std::string SizeText(size_t bytes) {
  // Only exact multiples get the larger unit: 1536 stays "1536 bytes". The lower bound keeps 0
  // from becoming "0 MiB".
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (size_t{1} << 10) && bytes % (size_t{1} << 10) == 0)
    return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

bool ReadBoundedFile(const std::filesystem::path& path, size_t maxBytes, std::string& text,
                     std::string& why) {
  text.clear();
  // A directory opens like a file and fails only when read, so the read's own error tells.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    why = std::strerror(errno);
    return false;
  }
  char chunk[16 * 1024];
  while (text.size() <= maxBytes) {
    // The extra byte tells a full file from an oversized one: with a limit of 10, reaching 11
    // means too long.
    const size_t wanted = std::min(sizeof chunk, maxBytes + 1 - text.size());
    const size_t n = std::fread(chunk, 1, wanted, file.get());
    if (n == 0) break;
    text.append(chunk, n);
  }
  // fread returns 0 at the end and on an error alike.
  if (std::ferror(file.get())) {
    why = std::strerror(errno);
    text.clear();
    return false;
  }
  if (text.size() > maxBytes) {
    why = "larger than the limit of " + SizeText(maxBytes);
    text.clear();
    return false;
  }
  return true;
}

}  // namespace quill
