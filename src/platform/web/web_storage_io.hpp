#pragma once

#include <cstdint>

#include "platform/engine/storage_io.hpp"

namespace quill {

// The store's file calls in the browser: the data folder is a copy in memory of what IndexedDB
// holds, so every file the store renames into place (its atomic write) or removes is carried
// to IndexedDB afterwards, one sync at a time, in a single IndexedDB transaction each (a tab
// closed in the middle keeps the previous save whole). A failed sync is retried a second later.
// The store hears that a save succeeded (Storage::Kept) only once IndexedDB holds it.
class WebStorageIo : public StorageIo {
 public:
  int Rename(const char* from, const char* to) override;
  int Unlink(const char* path) override;
  // The store's writes are kept once a sync has carried them into IndexedDB.
  bool KeepsAtOnce() const override { return false; }

  // Starts carrying the latest changes to IndexedDB unless a sync is under way; called once a
  // frame.
  void Sync();
  // Called back when a sync has ended.
  void Synced(int64_t generation, bool ok);
  // True when IndexedDB holds everything the store has written.
  bool IsSaved() const { return !syncing_ && synced_ == written_; }

 private:
  int64_t written_ = 0;
  int64_t synced_ = 0;
  bool syncing_ = false;
  double retryAt_ = 0;
  bool failing_ = false;
};

}  // namespace quill
