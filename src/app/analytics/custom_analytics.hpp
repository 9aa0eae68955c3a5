#pragma once

#include <string>
#include <vector>

#include "platform/engine/event.hpp"

namespace quill {

// The one way game code reports analytics: a named event with text parameters. Events are
// dropped while there is no profile or nobody listens (before the dispatcher subscribes).
class CustomAnalytics {
 public:
  // Alternating parameter names and values.
  using Arguments = std::vector<std::string>;

  // Raised once per logged event with its name and parameters (empty for none).
  static inline Event<const std::string&, const Arguments&> LogEvent;

  static void Log(const std::string& eventName);
  static void Log(const std::string& eventName, const std::string& parameterName,
                  const std::string& parameterValue);
  static void Log(const std::string& eventName, const Arguments& arguments);

  // Whether an event sent now would go anywhere.
  static bool CanLog();
};

}  // namespace quill
