// AnalyticsBridge: the data singleton's analytics events handed to the platform's analytics client.
// The analytics wrapper of the services layer may replace it; it must send the same event.
#pragma once

#include "game/data/game_analytics.h"
#include "platform/analytics_client.h"

namespace sv {

class AnalyticsBridge : public IGameAnalytics {
 public:
  explicit AnalyticsBridge(AnalyticsClient* client = nullptr) : client_(client) {}
  void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view value) override {
    if (client_) client_->LogEvent(eventName, paramName, value);
  }

 private:
  AnalyticsClient* client_;
};

}  // namespace sv
