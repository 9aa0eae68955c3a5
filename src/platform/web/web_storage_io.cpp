/*
 * Counts the store's successful renames and removals, hands the count to a sync and gets it back
 * with the result. Comparing it with the present count tells whether anything is still owed.
 */
#include "platform/web/web_storage_io.hpp"

#include <emscripten.h>

#include "platform/engine/log.hpp"
#include "platform/engine/storage.hpp"

// From page/library.js: FS.syncfs into IndexedDB, then quillmere_web_synced.
extern "C" void quillmere_web_sync(quill::WebStorageIo* io, double generation);

namespace quill {

int WebStorageIo::Rename(const char* from, const char* to) {
  const int r = StorageIo::Rename(from, to);
  if (r == 0) ++written_;
  return r;
}

int WebStorageIo::Unlink(const char* path) {
  const int r = StorageIo::Unlink(path);
  if (r == 0) ++written_;
  return r;
}

void WebStorageIo::Sync() {
  if (syncing_ || synced_ == written_ || emscripten_get_now() < retryAt_) return;
  syncing_ = true;
  // The count crosses JavaScript as a double, which is exact for whole numbers up to 2^53.
  quillmere_web_sync(this, double(written_));
}

void WebStorageIo::Synced(int64_t generation, bool ok) {
  syncing_ = false;
  if (!ok) {
    if (!failing_) Log::Warning("The browser did not keep the saved data: trying again");
    failing_ = true;
    retryAt_ = emscripten_get_now() + 1000;
    return;
  }
  if (failing_) Log::Message("The browser keeps the saved data again");
  failing_ = false;
  // Takes the count the sync set out with: if written_ went from 5 to 6 meanwhile, synced_ becomes
  // 5 and Sync starts another.
  synced_ = generation;
  // Writes made while this sync ran wait for the next one.
  if (synced_ == written_) Storage::Kept();
}

}  // namespace quill

extern "C" EMSCRIPTEN_KEEPALIVE void quillmere_web_synced(quill::WebStorageIo* io,
                                                          double generation, int ok) {
  io->Synced(int64_t(generation), ok != 0);
}
