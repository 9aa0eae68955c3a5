/*
 * Passes each call straight to the operating system, result and errno untouched, so short counts
 * and EINTR are the caller's to handle.
 */
#include "platform/engine/storage_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace quill {

int StorageIo::Open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

ssize_t StorageIo::Read(int fd, void* buffer, size_t size) {
  return ::read(fd, buffer, size);
}

ssize_t StorageIo::Write(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}

int StorageIo::Fsync(int fd) {
  return ::fsync(fd);
}

int StorageIo::Close(int fd) {
  return ::close(fd);
}

// Replaces an existing target file in one step, but fails with EXDEV across file systems.
int StorageIo::Rename(const char* from, const char* to) {
  return std::rename(from, to);
}

int StorageIo::Unlink(const char* path) {
  return ::unlink(path);
}

int StorageIo::Stat(const char* path, struct stat* info) {
  return ::stat(path, info);
}

int StorageIo::Fchmod(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}

// Built on the first call and shared afterwards; callers must not delete it.
StorageIo& StorageIo::Real() {
  static StorageIo real;
  return real;
}

}  // namespace quill
