#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill {

// One outside analytics service as the game's adapters see it (the engine's analytics, the
// metrics service, the attribution service, the social network's app events).
//
// Contract:
// - Calls come from the main thread and return at once; delivery, buffering and retries are the
//   service's business. Nothing reports back, and a service that cannot deliver drops silently
//   (a local one logs the reason once).
// - Parameters arrive in the order the game sent them and are kept in that order.
// - Flush() asks for buffered items to go out now; a service without a buffer ignores it.
// - A service keeps nothing the game relies on: the game never reads analytics back.
class AnalyticsSink {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  // What one purchase brought in; the receipt fields are empty without a store receipt.
  struct Revenue {
    double Price = 0;
    std::string Currency;
    std::string ProductId;
    std::string ReceiptData;
    std::string ReceiptSignature;
  };

  virtual ~AnalyticsSink() = default;

  virtual void LogEvent(std::string_view name, const Params& params) = 0;
  // Sets one attribute of the player's profile at the service.
  virtual void SetProfileAttribute(std::string_view key, double value) = 0;
  virtual void SetProfileAttribute(std::string_view key, std::string_view value) = 0;
  virtual void LogRevenue(const Revenue& revenue) = 0;
  virtual void Flush() {}
};

}  // namespace quill
