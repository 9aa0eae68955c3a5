#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/outside/analytics_sink.hpp"

namespace quill {

// Keeps every call in memory, for tests that check what a service was sent and in which order.
class AnalyticsSinkRecording : public AnalyticsSink {
 public:
  enum class Kind { Event, Profile, Revenue, Flush };
  struct Entry {
    Kind kind = Kind::Event;
    std::string name;
    Params params;      // events; a text profile attribute as {"value", text}
    double number = 0;  // a number profile attribute; a revenue's price
    Revenue revenue;    // revenues
  };

  void LogEvent(std::string_view name, const Params& params) override {
    Add(Kind::Event, name).params = params;
  }
  void SetProfileAttribute(std::string_view key, double value) override {
    Add(Kind::Profile, key).number = value;
  }
  void SetProfileAttribute(std::string_view key, std::string_view value) override {
    Add(Kind::Profile, key).params = {{"value", std::string(value)}};
  }
  void LogRevenue(const Revenue& revenue) override {
    Entry& e = Add(Kind::Revenue, revenue.ProductId);
    e.number = revenue.Price;
    e.revenue = revenue;
  }
  void Flush() override { Add(Kind::Flush, {}); }

  // The events only, in order.
  std::vector<Entry> Events() const {
    std::vector<Entry> out;
    for (const Entry& e : entries)
      if (e.kind == Kind::Event) out.push_back(e);
    return out;
  }

  std::vector<Entry> entries;

 private:
  Entry& Add(Kind kind, std::string_view name) {
    Entry& e = entries.emplace_back();
    e.kind = kind;
    e.name = std::string(name);
    return e;
  }
};

}  // namespace quill
