#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace quill {

// The file calls the key-value store makes, one virtual per call so a test can make any single
// step fail the way a full disk or a dying card would. Each behaves as the POSIX call it is
// named after: -1 (and errno) on failure. The base class makes the real calls.
class StorageIo {
 public:
  virtual ~StorageIo() = default;

  virtual int Open(const char* path, int flags, mode_t mode);
  virtual ssize_t Read(int fd, void* buffer, size_t size);
  virtual ssize_t Write(int fd, const void* data, size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Unlink(const char* path);
  virtual int Stat(const char* path, struct stat* info);
  virtual int Fchmod(int fd, mode_t mode);
  // False where a write these calls completed is not yet kept for good: a browser's data
  // folder is a copy in memory that reaches IndexedDB later. Such an io calls Storage::Kept
  // once everything written so far is kept.
  virtual bool KeepsAtOnce() const { return true; }

  // The real calls, used unless a test installs its own.
  static StorageIo& Real();
};

}  // namespace quill
