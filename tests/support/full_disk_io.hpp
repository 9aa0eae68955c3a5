#pragma once

#include <fcntl.h>

#include <cerrno>

#include "platform/engine/storage.hpp"
#include "platform/engine/storage_io.hpp"

namespace quill::test {

// The store's file calls on a disk that can fill up: while full, every write fails with
// ENOSPC (after the first half of it went through, as a disk filling up mid-write does) and
// stays failing until space is freed. While read-only, no file can be created (EROFS).
// Installed for its lifetime.
class FullDiskIo : public StorageIo {
 public:
  FullDiskIo() { Storage::SetIo(this); }
  ~FullDiskIo() override { Storage::SetIo(nullptr); }
  FullDiskIo(const FullDiskIo&) = delete;
  FullDiskIo& operator=(const FullDiskIo&) = delete;

  bool full = false;
  bool readOnly = false;
  int failedWrites = 0;

  int Open(const char* path, int flags, mode_t mode) override {
    if (readOnly && (flags & O_CREAT)) {
      errno = EROFS;
      return -1;
    }
    return StorageIo::Open(path, flags, mode);
  }

  ssize_t Write(int fd, const void* data, size_t size) override {
    if (!full) return StorageIo::Write(fd, data, size);
    ++failedWrites;
    StorageIo::Write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
  }
};

}  // namespace quill::test
