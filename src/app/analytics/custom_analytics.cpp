/*
 * Both short forms of Log build an argument list and pass it to the last overload, the one place
 * that checks CanLog and raises LogEvent. Nothing is queued, so a dropped event is not sent later.
 */
#include "app/analytics/custom_analytics.hpp"

#include "app/profile/profile.hpp"

namespace quill {

bool CustomAnalytics::CanLog() {
  return Profile::Instance() != nullptr && !LogEvent.Empty();
}

void CustomAnalytics::Log(const std::string& eventName) {
  Log(eventName, Arguments{});
}

void CustomAnalytics::Log(const std::string& eventName, const std::string& parameterName,
                          const std::string& parameterValue) {
  Log(eventName, Arguments{parameterName, parameterValue});
}

void CustomAnalytics::Log(const std::string& eventName, const Arguments& arguments) {
  if (!CanLog()) return;
  LogEvent.Invoke(eventName, arguments);
}

}  // namespace quill
