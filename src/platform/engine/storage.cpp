#include "platform/engine/storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

#include "platform/engine/log.hpp"
#include "platform/engine/storage_io.hpp"

namespace quill {
namespace fs = std::filesystem;

namespace {

// How many numbered copies of damaged stores may pile up beside the store before a new one is
// refused (and the store is then left alone).
constexpr int kMaxAsideCopies = 100;

// The errno of the last step that failed in a write, for the player's short reason.
int lastWriteError = 0;

std::string Failure(const std::string& what, const fs::path& path, int error) {
  lastWriteError = error;
  return what + " " + path.string() + ": " + std::strerror(error);
}

// The kind of problem behind a write's error number.
Storage::Problem ProblemOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return Storage::Problem::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return Storage::Problem::ReadOnlyFolder;
    default:
      return Storage::Problem::WriteFailed;
  }
}

// A few words on why a write failed.
std::string ShortReason(int error) {
  switch (ProblemOf(error)) {
    case Storage::Problem::DiskFull:
      return "The disk is full";
    case Storage::Problem::ReadOnlyFolder:
      return "The data folder is read-only";
    default:
      return std::strerror(error);
  }
}

fs::path DirectoryOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

enum class ReadResult { Read, Missing, Failed };

// The whole content of path. A missing file is told apart from one that is there but cannot be
// read (permissions, a directory in its place, an I/O error), which must never be overwritten.
ReadResult ReadWholeFile(StorageIo& io, const fs::path& path, std::string& text,
                         std::string& error) {
  text.clear();
  const int fd = io.Open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::Missing;
    error = std::strerror(errno);
    return ReadResult::Failed;
  }
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = io.Read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      io.Close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  // Nothing was written through this descriptor, so a failing close loses nothing.
  io.Close(fd);
  return ReadResult::Read;
}

// Writes text to a new file at tmp and flushes it to disk. On failure error says which step
// failed and no file is left at tmp. With a mode, the file takes exactly it (the umask aside).
bool WriteTemporary(StorageIo& io, const fs::path& tmp, const std::string& text, std::string& error,
                    std::optional<mode_t> mode = std::nullopt) {
  const int fd = io.Open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Failure("cannot write", tmp, errno);
    return false;
  }
  // A file that cannot take the mode is still worth saving; only its permissions differ.
  if (mode && io.Fchmod(fd, *mode) != 0)
    Log::Warning(Failure("cannot set the permissions of", tmp, errno));
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = io.Write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = Failure("cannot write", tmp, errno);
      io.Close(fd);
      io.Unlink(tmp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The data must be on disk before a rename makes it the current file.
  const bool synced = io.Fsync(fd) == 0;
  const int syncError = errno;
  const bool closed = io.Close(fd) == 0;
  if (!synced || !closed) {
    error = Failure("cannot flush", tmp, synced ? errno : syncError);
    io.Unlink(tmp.c_str());
    return false;
  }
  return true;
}

// A rename lasts through a power cut only once its directory is on disk too.
bool SyncDirectory(StorageIo& io, const fs::path& dir, std::string& error) {
  const int fd = io.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    error = Failure("cannot open the directory", dir, errno) + " to flush it";
    return false;
  }
  const bool synced = io.Fsync(fd) == 0;
  const int syncError = errno;
  io.Close(fd);
  if (!synced) {
    error = Failure("cannot flush the directory", dir, syncError);
    return false;
  }
  return true;
}

// Puts a faithful copy of bytes (the content of the damaged store at path) beside it, or finds
// one already there. Existing copies are never replaced: a name holding anything else (an
// older store, a copy cut short) makes the copy take the next numbered name. The copy goes
// through a temporary file that is read back and compared before it takes its name, so a full
// disk leaves no copy at all rather than an empty or partial one.
bool KeepAside(StorageIo& io, const fs::path& path, const std::string& bytes, fs::path& keptAs,
               std::string& error) {
  const std::string base = path.string() + ".unreadable";
  fs::path name;
  for (int i = 0; i < kMaxAsideCopies && name.empty(); ++i) {
    const fs::path candidate = i == 0 ? fs::path(base) : fs::path(base + "." + std::to_string(i));
    std::string existing, ignored;
    switch (ReadWholeFile(io, candidate, existing, ignored)) {
      case ReadResult::Missing:
        name = candidate;
        break;
      case ReadResult::Read:
        if (existing == bytes) {
          keptAs = candidate;
          return true;
        }
        break;
      case ReadResult::Failed:  // something unreadable holds the name: leave it be
        break;
    }
  }
  if (name.empty()) {
    error = std::to_string(kMaxAsideCopies) + " copies are already kept beside it";
    return false;
  }
  const fs::path tmp = base + ".tmp";
  if (!WriteTemporary(io, tmp, bytes, error)) return false;
  std::string back, readError;
  if (ReadWholeFile(io, tmp, back, readError) != ReadResult::Read) {
    error = "cannot read back " + tmp.string() + ": " + readError;
    io.Unlink(tmp.c_str());
    return false;
  }
  if (back != bytes) {
    error = "the copy " + tmp.string() + " does not match the original";
    io.Unlink(tmp.c_str());
    return false;
  }
  if (io.Rename(tmp.c_str(), name.c_str()) != 0) {
    error = Failure("cannot rename " + tmp.string() + " to", name, errno);
    io.Unlink(tmp.c_str());
    return false;
  }
  // The copy is complete from here on and stays; it only counts once it lasts.
  if (!SyncDirectory(io, DirectoryOf(path), error)) return false;
  keptAs = name;
  return true;
}

// The length of the character starting at text[i], and whether XML can hold it. A sequence cut
// short counts as one bad character, and reading goes on at the byte that broke it.
size_t ScanCharacter(std::string_view text, size_t i, bool& good) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    good = lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r';
    return 1;
  }
  // The length of the sequence and the range its second byte must fall in, which rules out
  // overlong forms, surrogates and code points beyond U+10FFFF.
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (length == 0) {
    good = false;
    return 1;
  }
  uint32_t codePoint = lead & (0xFF >> (length + 1));
  size_t n = 1;
  while (n < length && i + n < text.size()) {
    const auto next = static_cast<unsigned char>(text[i + n]);
    if (next < low || next > high) break;
    codePoint = (codePoint << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
    ++n;
  }
  good = n == length && codePoint != 0xFFFE && codePoint != 0xFFFF;
  return n;
}

bool IsPlainAscii(unsigned char c) {
  return c >= 0x20 && c < 0x80;
}

bool IsWellFormed(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    if (IsPlainAscii(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    bool good = false;
    i += ScanCharacter(text, i, good);
    if (!good) return false;
  }
  return true;
}

// entries with their keys and values made well-formed; of keys that become the same, the first
// (in key order) is kept. changed counts the entries that were altered.
std::map<std::string, std::string> WellFormedEntries(std::map<std::string, std::string> entries,
                                                     int& changed) {
  changed = 0;
  for (const auto& [key, value] : entries)
    changed += IsWellFormed(key) && IsWellFormed(value) ? 0 : 1;
  if (changed == 0) return entries;
  std::map<std::string, std::string> clean;
  for (auto& [key, value] : entries)
    clean.try_emplace(Storage::WellFormedText(key), Storage::WellFormedText(value));
  return clean;
}

}  // namespace

StorageIo& Storage::io() {
  return io_ ? *io_ : StorageIo::Real();
}

std::string Storage::WellFormedText(std::string_view text) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  bool changed = false;
  size_t kept = 0;  // text before this offset is in out
  for (size_t i = 0; i < text.size();) {
    if (IsPlainAscii(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    bool good = false;
    const size_t n = ScanCharacter(text, i, good);
    if (!good) {
      if (!changed) out.reserve(text.size() + 8);
      changed = true;
      out.append(text.substr(kept, i - kept));
      out.append(kReplacement);
      kept = i + n;
    }
    i += n;
  }
  if (!changed) return std::string(text);
  out.append(text.substr(kept));
  return out;
}

std::string Storage::Serialize(const std::map<std::string, std::string>& entries) {
  int changed = 0;
  const std::map<std::string, std::string> clean = WellFormedEntries(entries, changed);
  return SerializeWellFormed(clean);
}

std::string Storage::SerializeWellFormed(const std::map<std::string, std::string>& clean) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  auto root = doc.append_child("storage");
  for (const auto& [key, value] : clean) {
    auto e = root.append_child("entry");
    e.append_attribute("key") = key.c_str();
    e.append_child(pugi::node_pcdata).set_value(value.c_str());
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

bool Storage::Parse(const std::string& text, std::map<std::string, std::string>& entries,
                    std::string& error) {
  entries.clear();
  pugi::xml_document doc;
  // Whitespace inside values is data: keep it exactly, carriage returns included (the writer
  // leaves them as they are, so line-end folding would change the value).
  auto res = doc.load_buffer(
      text.data(), text.size(),
      (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol, pugi::encoding_utf8);
  if (!res) {
    error = std::string(res.description()) + " at offset " + std::to_string(res.offset);
    return false;
  }
  auto root = doc.child("storage");
  if (!root) {
    error = "no <storage> element";
    return false;
  }
  for (auto e : root.children("entry")) {
    auto key = e.attribute("key");
    if (!key) continue;
    entries[key.value()] = e.text().get();
  }
  return true;
}

bool Storage::WriteFileAtomically(const fs::path& path, const std::string& text) {
  std::string error;
  if (WriteAtomically(path, text, error)) return true;
  Log::Error(error);
  return false;
}

bool Storage::WriteAtomically(const fs::path& path, const std::string& text, std::string& error) {
  StorageIo& files = io();
  const fs::path tmp = path.string() + ".tmp";
  // The file that is replaced keeps its permissions (a player who made the store read-only for
  // other programs, a system that gave it group access); a new one gets a new file's.
  struct stat old {};
  std::optional<mode_t> mode;
  if (files.Stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
  if (!WriteTemporary(files, tmp, text, error, mode)) return false;
  if (files.Rename(tmp.c_str(), path.c_str()) != 0) {
    error = Failure("cannot replace", path, errno);
    files.Unlink(tmp.c_str());
    return false;
  }
  if (!SyncDirectory(files, DirectoryOf(path), error)) {
    error += "; " + path.string() + " may not last a power cut";
    return false;
  }
  return true;
}

void Storage::StopSaving(Problem problem, const std::string& shortReason,
                         const std::string& detail) {
  readOnlyProblem_ = problem;
  readOnlyReason_ = shortReason;
  Log::Error("Storage: " + detail + "; not saving " + path_.string() +
             " in this run, the game plays on in memory");
}

void Storage::Open(const fs::path& path) {
  Load(path, /*toRead=*/false);
}

void Storage::OpenToRead(const fs::path& path) {
  Load(path, /*toRead=*/true);
  if (readOnlyReason_.empty()) {
    readOnlyReason_ = "opened for reading only";
    readOnlyProblem_ = Problem::ReadOnlyFolder;
  }
}

void Storage::Load(const fs::path& path, bool toRead) {
  path_ = path;
  entries_.clear();
  dirty_ = false;
  readOnlyReason_.clear();
  saveFailure_.clear();
  readOnlyProblem_ = Problem::None;
  saveProblem_ = Problem::None;
  lastError_.clear();
  failedWrites_ = 0;
  std::string text, error;
  switch (ReadWholeFile(io(), path, text, error)) {
    case ReadResult::Missing:
      return;
    case ReadResult::Failed:
      StopSaving(Problem::StoreUnreadable, path.filename().string() + " cannot be read: " + error,
                 "cannot read " + path.string() + " (" + error + ")");
      return;
    case ReadResult::Read:
      break;
  }
  // A file with no bytes at all holds nothing to keep.
  if (text.empty()) {
    Log::Warning("Storage: " + path.string() + " is empty, starting empty");
    return;
  }
  std::map<std::string, std::string> parsed;
  if (Parse(text, parsed, error)) {
    int changed = 0;
    entries_ = WellFormedEntries(std::move(parsed), changed);
    if (changed > 0) {
      Log::Warning("Storage: " + std::to_string(changed) + " entries of " + path.string() +
                   " held invalid UTF-8 or control characters; replaced with U+FFFD");
      // The next save point writes the file well-formed, whether or not anything else changes.
      dirty_ = true;
    }
    return;
  }
  if (toRead) {
    // Whoever only looks must not move anything: the next real run keeps the file aside.
    readOnlyReason_ = path.filename().string() + " is unreadable";
    readOnlyProblem_ = Problem::StoreUnreadable;
    Log::Error("Storage: " + path.string() + " is unreadable (" + error + "); left as it is");
    return;
  }
  fs::path keptAs;
  std::string copyError;
  if (KeepAside(io(), path, text, keptAs, copyError)) {
    Log::Error("Storage: " + path.string() + " is unreadable (" + error + "); kept as " +
               keptAs.string() + ", starting empty");
    return;
  }
  StopSaving(Problem::StoreDamaged,
             path.filename().string() + " is damaged and cannot be copied aside",
             path.string() + " is unreadable (" + error + ") and cannot be kept aside (" +
                 copyError + ")");
}

void Storage::KeepInMemory() {
  Flush();
  path_.clear();
  dirty_ = false;
}

void Storage::Close() {
  Flush();
  path_.clear();
  entries_.clear();
  dirty_ = false;
  readOnlyReason_.clear();
  saveFailure_.clear();
  readOnlyProblem_ = Problem::None;
  saveProblem_ = Problem::None;
  lastError_.clear();
  failedWrites_ = 0;
}

std::string Storage::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = entries_.find(IsWellFormed(key) ? key : WellFormedText(key));
  return it == entries_.end() ? defaultValue : it->second;
}

void Storage::SetString(const std::string& key, const std::string& value) {
  const auto put = [](const std::string& k, const std::string& v) {
    auto [it, inserted] = entries_.try_emplace(k, v);
    if (!inserted) {
      if (it->second == v) return;
      it->second = v;
    }
    dirty_ = true;
  };
  if (IsWellFormed(key) && IsWellFormed(value)) {
    put(key, value);
    return;
  }
  const std::string cleanKey = WellFormedText(key);
  Log::Warning("Storage: the entry \"" + cleanKey +
               "\" held invalid UTF-8 or control characters; replaced with U+FFFD");
  put(cleanKey, WellFormedText(value));
}

bool Storage::HasKey(const std::string& key) {
  return entries_.count(IsWellFormed(key) ? key : WellFormedText(key)) > 0;
}

void Storage::DeleteKey(const std::string& key) {
  if (entries_.erase(IsWellFormed(key) ? key : WellFormedText(key)) > 0) dirty_ = true;
}

void Storage::DeleteAll() {
  if (!entries_.empty()) dirty_ = true;
  entries_.clear();
}

bool Storage::Flush() {
  if (!dirty_ || path_.empty()) return true;
  // The reason was told once, when the store was opened.
  if (IsReadOnly()) return false;
  std::error_code ec;
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
  // Everything that came in was made well-formed on the way.
  lastWriteError = 0;
  std::string error;
  const bool written = WriteAtomically(path_, SerializeWellFormed(entries_), error);
  if (written) {
    dirty_ = false;
    saveFailure_.clear();
    saveProblem_ = Problem::None;
    if (failedWrites_ > 0) {
      Log::Message("Storage: " + path_.string() + " written again after " +
                   std::to_string(failedWrites_) + " failed writes");
    }
    failedWrites_ = 0;
    lastError_.clear();
  } else {
    saveFailure_ = ShortReason(lastWriteError != 0 ? lastWriteError : EIO);
    saveProblem_ = ProblemOf(lastWriteError != 0 ? lastWriteError : EIO);
    // Told once while the same failure goes on: flushes are retried while a disk is full.
    if (error != lastError_) Log::Error(error);
    lastError_ = error;
    ++failedWrites_;
  }
  if (written && !io().KeepsAtOnce()) {
    keepPending_ = true;
  } else {
    FlushedEvent.Invoke(written);
  }
  return written;
}

void Storage::Kept() {
  if (!keepPending_) return;
  keepPending_ = false;
  FlushedEvent.Invoke(true);
}

}  // namespace quill
