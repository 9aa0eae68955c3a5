#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quill {

enum class LogLevel { Message, Warning, Error };

// The development log. Every line names its level ("[error] ...") and goes to stderr and, once
// a data directory is known, to its log.txt. Game code reports data and programming problems here
// and carries on; it never throws.
class Log {
 public:
  static void Error(std::string_view text);
  static void Warning(std::string_view text);
  static void Message(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Opens (appends to) the log file; an unwritable file is reported on stderr and skipped.
  static void OpenFile(const std::filesystem::path& path);
  static void CloseFile();
  // Plain messages are chatty in tests; errors and warnings always reach stderr.
  static void SetEchoMessages(bool echo);

  static const char* LevelName(LogLevel level);
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line written while it lives, so tests can assert on exact log texts.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  bool ContainsSubstring(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
};

}  // namespace quill
