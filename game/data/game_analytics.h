// IGameAnalytics: the analytics client as the data singleton sends to it: one named event with one
// named text parameter. Sending is fire-and-forget.
#pragma once

#include <string_view>

namespace sv {

class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;
  virtual void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view value) = 0;
};

}  // namespace sv
