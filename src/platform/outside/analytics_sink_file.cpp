/*
 * Writes every analytics call as one line of JSON to a file named after the service, under the
 * data directory. The public methods gather the parameters, Line adds time and kind, Text makes
 * the string, and Append opens the file, writes and closes it, so no line waits in a buffer here.
 * A failed write is counted and logged, not reported to the caller.
 */
#include "platform/outside/analytics_sink_file.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/device.hpp"
#include "platform/engine/file_append.hpp"
#include "platform/engine/log.hpp"

namespace quill {
namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps keys as inserted, which preserves the order of the game's
// parameters.
Json Line(double t, const char* kind, std::string_view name, Json params) {
  Json line;
  line["t"] = t;
  line["kind"] = kind;
  line["name"] = std::string(name);
  line["params"] = std::move(params);
  return line;
}

// Parameters may carry text from outside (store fields, device names); bad UTF-8 is replaced
// rather than losing the line.
std::string Text(const Json& line) {
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

AnalyticsSinkFile::AnalyticsSinkFile(std::string service, std::function<double()> clock)
    : service_(std::move(service)), clock_(std::move(clock)) {}

std::filesystem::path AnalyticsSinkFile::FilePath() const {
  return Device::dataDirectory() / "analytics" / (service_ + ".jsonl");
}

void AnalyticsSinkFile::LogEvent(std::string_view name, const Params& params) {
  Json p = Json::object();
  // A repeated key keeps its first place but takes the last value.
  for (const auto& [key, value] : params)
    p[key] = value;
  Append(Text(Line(clock_(), "event", name, std::move(p))));
}

void AnalyticsSinkFile::SetProfileAttribute(std::string_view key, double value) {
  Append(Text(Line(clock_(), "profile", key, Json{{"value", value}})));
}

void AnalyticsSinkFile::SetProfileAttribute(std::string_view key, std::string_view value) {
  Append(Text(Line(clock_(), "profile", key, Json{{"value", std::string(value)}})));
}

void AnalyticsSinkFile::LogRevenue(const Revenue& revenue) {
  Json p = Json::object();
  p["price"] = revenue.Price;
  p["currency"] = revenue.Currency;
  // If either field is present both are written, so one may be empty.
  if (!revenue.ReceiptData.empty() || !revenue.ReceiptSignature.empty()) {
    p["receipt"] = revenue.ReceiptData;
    p["signature"] = revenue.ReceiptSignature;
  }
  Append(Text(Line(clock_(), "revenue", revenue.ProductId, std::move(p))));
}

void AnalyticsSinkFile::Append(const std::string& line) {
  const std::filesystem::path path = FilePath();
  std::error_code ec;
  // The error is not looked at here, because a missing folder makes the open below fail and is
  // reported there.
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::string text = line + '\n';
  int error = 0;
  const int fd = FileAppend::Open(path);
  if (fd < 0) {
    error = errno;
  } else {
    error = FileAppend::Whole(fd, text);
    ::close(fd);
  }
  if (error != 0) {
    // Only the first loss in a row is logged: three failed writes give one error, and the next
    // success warns of 3 lost lines and resets the count.
    if (lostLines_++ == 0) {
      Log::Error("analytics " + service_ + ": cannot write " + path.string() + " (" +
                 std::strerror(error) + "); its lines are lost until it can be written");
    }
    return;
  }
  if (lostLines_ > 0) {
    Log::Warning("analytics " + service_ + ": " + std::to_string(lostLines_) +
                 (lostLines_ == 1 ? " line was" : " lines were") + " lost before " + path.string() +
                 " could be written again");
    lostLines_ = 0;
  }
}

}  // namespace quill
