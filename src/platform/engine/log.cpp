#include "platform/engine/log.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace quill {
namespace {

struct LogState {
  std::ofstream file;
  std::filesystem::path path;
  // Lines that could not be written to the file since it last took one.
  long lost = 0;
  bool echoMessages = true;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  static LogState state;
  return state;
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
  if (level != LogLevel::Message || s.echoMessages) {
    std::cerr << '[' << LevelName(level) << "] " << text << '\n';
  }
  if (s.path.empty()) return;
  // A write that failed (a full disk) leaves the stream refusing every later one: it is
  // opened afresh, so the log picks up again once there is room.
  if (!s.file.is_open() || !s.file.good()) {
    s.file.close();
    s.file.clear();
    s.file.open(s.path, std::ios::app);
  }
  if (s.file.is_open()) {
    if (s.lost > 0) {
      s.file << "[warning] " << s.lost << (s.lost == 1 ? " line" : " lines")
             << " of the log could not be written here\n";
    }
    s.file << '[' << LevelName(level) << "] " << text << '\n';
    s.file.flush();
  }
  if (s.file.is_open() && s.file.good()) {
    s.lost = 0;
    return;
  }
  if (s.lost++ == 0) std::cerr << "[warning] cannot write the log file " << s.path.string() << '\n';
}

void Log::OpenFile(const std::filesystem::path& path) {
  auto& s = State();
  s.file.close();
  s.file.clear();
  s.path = path;
  s.lost = 0;
  s.file.open(path, std::ios::app);
  if (!s.file.is_open()) {
    std::cerr << "[warning] cannot open log file " << path.string() << '\n';
  }
}

void Log::CloseFile() {
  State().file.close();
  State().path.clear();
}

void Log::SetEchoMessages(bool echo) {
  State().echoMessages = echo;
}

LogCapture::LogCapture() {
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  auto& c = State().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return Count(level, text) > 0;
}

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
