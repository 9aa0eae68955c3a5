#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/outside/analytics_sink.hpp"

namespace quill {

// The local stand-in for an analytics service: every call appends one JSON object on its own
// line to analytics/<service>.jsonl in the data directory, parameters in the order sent:
//   {"t": <clock>, "kind": "event" | "profile" | "revenue", "name": ..., "params": {...}}
// A profile attribute is written as name = key, params {"value": ...}; a revenue as name = the
// product identifier, params {"price", "currency"[, "receipt", "signature"]}. The file is opened
// per line so a crash loses at most the line being written, and a line the disk had no room
// for is taken back whole rather than left cut short. An unwritable file is logged once, and
// how many lines it cost once it takes lines again.
class AnalyticsSinkFile : public AnalyticsSink {
 public:
  // clock stamps every line ("t"); the game passes its global time.
  AnalyticsSinkFile(std::string service, std::function<double()> clock);

  void LogEvent(std::string_view name, const Params& params) override;
  void SetProfileAttribute(std::string_view key, double value) override;
  void SetProfileAttribute(std::string_view key, std::string_view value) override;
  void LogRevenue(const Revenue& revenue) override;

  // Where the lines go now: it follows the data directory.
  std::filesystem::path FilePath() const;

 private:
  void Append(const std::string& line);

  std::string service_;
  std::function<double()> clock_;
  // Lines lost since the file last took one.
  long lostLines_ = 0;
};

}  // namespace quill
