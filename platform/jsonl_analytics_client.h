// JsonlAnalyticsClient: appends each event as one JSON line to a file (analytics.jsonl in the data
// directory): {"time": "YYYY-MM-DD HH:MM:SS", "event": name, "params": {paramName: value}}. Events
// sent while the network is unreachable are dropped, as a phone offline would lose them.
#pragma once

#include <functional>
#include <string>

#include "platform/analytics_client.h"
#include "platform/trusted_clock.h"

namespace sv {

class JsonlAnalyticsClient : public AnalyticsClient {
 public:
  JsonlAnalyticsClient(std::string path, const TrustedClock& clock, std::function<bool()> networkReachable);
  void LogEvent(std::string_view name, std::string_view paramName, std::string_view value) override;

  int Dropped() const { return dropped_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  const TrustedClock& clock_;
  std::function<bool()> networkReachable_;
  int dropped_ = 0;
};

}  // namespace sv
