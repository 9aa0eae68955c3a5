#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace quill {

// The persistent key-value store of strings, kept in storage.xml in the data directory.
// Writes are atomic: a crash at any moment leaves the old or the new file, never a torn one.
class Storage {
 public:
  // Loads path (missing: empty store). An unreadable file is kept aside as
  // "storage.xml.unreadable" (oldest copy wins), reported, and the store starts empty.
  static void Open(const std::filesystem::path& path);
  static void Close();
  static bool IsOpen() { return !path_.empty(); }

  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the store to disk if anything changed since the last flush; false on failure.
  static bool Flush();

  // The text of a whole store document, and its reading; exposed for tests and fuzzing.
  static std::string Serialize(const std::map<std::string, std::string>& entries);
  static bool Parse(const std::string& text, std::map<std::string, std::string>& entries,
                    std::string& error);

  // Writes text to path atomically (temporary file, flush to disk, rename).
  static bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text);

 private:
  static inline std::filesystem::path path_;
  static inline std::map<std::string, std::string> entries_;
  static inline bool dirty_ = false;
};

}  // namespace quill
