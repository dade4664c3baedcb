// AnalyticsClient: named events with one named text parameter. Fire-and-forget: an event that cannot
// be sent is dropped (logged), never retried and never reported to the caller.
#pragma once

#include <string_view>

namespace sv {

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void LogEvent(std::string_view name, std::string_view paramName, std::string_view value) = 0;
};

}  // namespace sv
