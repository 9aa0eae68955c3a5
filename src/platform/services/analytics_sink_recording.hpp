#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics_sink.hpp"

namespace quill {

// Keeps every call in memory, for tests that check what a service was sent and in which order.
class AnalyticsSinkRecording : public AnalyticsSink {
 public:
  enum class Kind { Event, Profile, Revenue, Flush };
  struct Entry {
    Kind kind;
    std::string name;
    Params params;      // events; a text profile attribute as {"value", text}
    double number = 0;  // a number profile attribute; a revenue's price
    Revenue revenue;    // revenues
  };

  void LogEvent(std::string_view name, const Params& params) override {
    entries.push_back({Kind::Event, std::string(name), params});
  }
  void SetProfileAttribute(std::string_view key, double value) override {
    entries.push_back({Kind::Profile, std::string(key), {}, value});
  }
  void SetProfileAttribute(std::string_view key, std::string_view value) override {
    entries.push_back({Kind::Profile, std::string(key), {{"value", std::string(value)}}});
  }
  void LogRevenue(const Revenue& revenue) override {
    entries.push_back({Kind::Revenue, revenue.ProductId, {}, revenue.Price, revenue});
  }
  void Flush() override { entries.push_back({Kind::Flush, {}, {}}); }

  // The events only, in order.
  std::vector<Entry> Events() const {
    std::vector<Entry> out;
    for (const Entry& e : entries)
      if (e.kind == Kind::Event) out.push_back(e);
    return out;
  }

  std::vector<Entry> entries;
};

}  // namespace quill
