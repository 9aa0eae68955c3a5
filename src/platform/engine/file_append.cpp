/*
 * Writes text to an append-only descriptor with raw POSIX calls, and uses the file size taken
 * beforehand to undo a partial write.
 */
#include "platform/engine/file_append.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quill {

int FileAppend::Open(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

int FileAppend::Whole(int fd, std::string_view text) {
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so EIO stands in; returning 0 would read as success.
      const int error = n < 0 ? errno : EIO;
      if (written > 0 && sized) (void)!::ftruncate(fd, before.st_size);
      return error;
    }
    written += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace quill
