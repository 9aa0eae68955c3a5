#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/event.hpp"

namespace quill {

class StorageIo;

// The persistent key-value store of strings, kept in storage.xml in the data directory.
// Writes are atomic: a crash at any moment leaves the old or the new file, never a torn one.
class Storage {
 public:
  // Loads path (missing: empty store). A file whose content does not read is first copied
  // aside as "storage.xml.unreadable" (or ".unreadable.1", ".2", ... when that name holds
  // something else), the copy verified, and the store starts empty. A file that cannot be read
  // at all, or whose copy cannot be made, is never written in this run: the store plays on in
  // memory and says why in ReadOnlyReason.
  static void Open(const std::filesystem::path& path);
  // Loads path for looking only: nothing is ever written, and a damaged file is left as it is
  // (not copied aside) and reads as an empty store, said in the log.
  static void OpenToRead(const std::filesystem::path& path);
  static void Close();
  // From here on the store lives in memory only: what it holds stays readable and writable,
  // nothing more reaches the file (what was pending is written first). For check scenes that
  // buy and watch for real but must leave the player's own store alone.
  static void KeepInMemory();
  static bool IsOpen() { return !path_.empty(); }

  // True when this run must not write the file (see Open); Flush then keeps the changes in
  // memory and returns false.
  static bool IsReadOnly() { return !readOnlyReason_.empty(); }
  // Why, in a few words (for the log and for a screen without the player's language); empty
  // when saving works.
  static const std::string& ReadOnlyReason() { return readOnlyReason_; }

  // What keeps the saves from the disk, by kind, so a screen can tell the player in their own
  // language.
  enum class Problem { None, StoreUnreadable, StoreDamaged, DiskFull, ReadOnlyFolder, WriteFailed };
  static Problem ReadOnlyProblem() { return readOnlyProblem_; }
  // The kind of SaveFailure; None once a write succeeds.
  static Problem SaveProblem() { return saveProblem_; }

  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  // Text XML cannot carry (invalid UTF-8, control characters) is replaced with U+FFFD, in the
  // key and in the value, with a warning; any other text is kept byte for byte.
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the store to disk if anything changed since the last flush; false on failure (the
  // changes stay pending and the next flush tries again). True when nothing was left to write:
  // the disk already holds every change.
  static bool Flush();
  // Raised after each write of the file a flush attempts, with whether it reached the disk.
  // Where the disk keeps a write only later (the browser's IndexedDB), success is raised once
  // it has, so a listener never takes a save for kept before it is.
  static inline Event<bool> FlushedEvent;
  // False while a write that succeeded is not kept for good yet; a caller that must not go on
  // before its save is kept (confirming a purchase to the store) waits for FlushedEvent instead.
  static bool IsKept() { return !keepPending_; }
  // Called by an io whose writes are kept later (StorageIo::KeepsAtOnce) once every write made
  // so far is kept: raises the success the flushes held back.
  static void Kept();
  // Why the last write failed, in a few words fit for the player's screen ("The disk is
  // full", "The data folder is read-only"); empty once a write succeeds.
  static const std::string& SaveFailure() { return saveFailure_; }

  // The text of a whole store document (always well-formed XML), and its reading; exposed for
  // tests and fuzzing.
  static std::string Serialize(const std::map<std::string, std::string>& entries);
  static bool Parse(const std::string& text, std::map<std::string, std::string>& entries,
                    std::string& error);
  // text with every invalid UTF-8 sequence, and every character XML 1.0 cannot hold (control
  // characters other than tab, line feed and carriage return; U+FFFE, U+FFFF), replaced with
  // U+FFFD. Valid text comes back unchanged.
  static std::string WellFormedText(std::string_view text);

  // Writes text to path atomically (temporary file, flush to disk, rename, flush the
  // directory); false, with the failing step logged, unless every step succeeded.
  static bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

  // The file calls the store makes; nullptr puts back the real ones. For tests and fuzzing.
  static void SetIo(StorageIo* io) { io_ = io; }

 private:
  static StorageIo& io();
  // WriteFileAtomically without the log line: the failing step comes back in error.
  static bool WriteAtomically(const std::filesystem::path& path, const std::string& text,
                              std::string& error);
  static void Load(const std::filesystem::path& path, bool toRead);
  static std::string SerializeWellFormed(const std::map<std::string, std::string>& entries);
  static void StopSaving(Problem problem, const std::string& shortReason,
                         const std::string& detail);

  static inline std::filesystem::path path_;
  static inline std::map<std::string, std::string> entries_;
  static inline bool dirty_ = false;
  static inline bool keepPending_ = false;
  static inline std::string readOnlyReason_;
  static inline std::string saveFailure_;
  static inline Problem readOnlyProblem_ = Problem::None;
  static inline Problem saveProblem_ = Problem::None;
  // The last failed write's log line, and how many have failed since one succeeded.
  static inline std::string lastError_;
  static inline int failedWrites_ = 0;
  static inline StorageIo* io_ = nullptr;
};

}  // namespace quill
