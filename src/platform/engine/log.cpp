/*
 * Sends a log line first to the live captures, then to stderr, then to the file if a path is set.
 * One shared LogState holds the descriptor, the path, the count of lost lines and the registered
 * captures. The path outlives a failed descriptor, and that is what lets a later Write open the
 * file again.
 */
#include "platform/engine/log.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/engine/file_append.hpp"

namespace quill {
namespace {

struct LogState {
  int fd = -1;
  std::filesystem::path path;
  // Lines that could not be written to the file since it last took one.
  long lost = 0;
  bool echoMessages = true;
  std::vector<LogCapture*> captures;
};

// Built on first use, so a log call or a capture during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

void CloseFileOf(LogState& s) {
  if (s.fd >= 0) ::close(s.fd);
  s.fd = -1;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "error";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Message:
      break;
  }
  return "log";
}

void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Message(std::string_view text) {
  Write(LogLevel::Message, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  for (LogCapture* c : s.captures)
    c->lines_.push_back({level, std::string(text)});
  // Echo off silences plain messages on stderr only; captures and the file still get them.
  if (level != LogLevel::Message || s.echoMessages) {
    std::cerr << '[' << LevelName(level) << "] " << text << '\n';
  }
  if (s.path.empty()) return;
  // After a failed write (a full disk) the file is opened afresh, so the log picks up again
  // once there is room.
  if (s.fd < 0) s.fd = FileAppend::Open(s.path);
  std::string line;
  // The notice and the new line go out in one Whole call, so the count is cleared only once both
  // are in the file.
  if (s.lost > 0) {
    line = "[warning] " + std::to_string(s.lost) + (s.lost == 1 ? " line" : " lines") +
           " of the log could not be written here\n";
  }
  line += '[' + std::string(LevelName(level)) + "] " + std::string(text) + '\n';
  if (s.fd >= 0 && FileAppend::Whole(s.fd, line) == 0) {
    s.lost = 0;
    return;
  }
  CloseFileOf(s);
  // Only the first loss in a row warns on stderr; later ones are just counted.
  if (s.lost++ == 0) std::cerr << "[warning] cannot write the log file " << s.path.string() << '\n';
}

void Log::OpenFile(const std::filesystem::path& path) {
  auto& s = State();
  CloseFileOf(s);
  s.path = path;
  s.lost = 0;
  s.fd = FileAppend::Open(path);
  if (s.fd < 0) std::cerr << "[warning] cannot open log file " << path.string() << '\n';
}

void Log::CloseFile() {
  CloseFileOf(State());
  // With the path empty, Write stops before it would reopen the file.
  State().path.clear();
}

void Log::SetEchoMessages(bool echo) {
  State().echoMessages = echo;
}

LogCapture::LogCapture() {
  // The list holds this object's address, so the destructor must take it out again.
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return Count(level, text) > 0;
}

// Matches the whole text as passed to Write, without the "[error] " prefix.
int LogCapture::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text == text;
  }));
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

}  // namespace quill
