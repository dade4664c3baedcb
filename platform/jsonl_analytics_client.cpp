/*
 * Turns each analytics event into one line of JSON and appends it to a file that is opened and
 * closed per event, so nothing stays buffered between calls.
 */
#include "platform/jsonl_analytics_client.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/platform_log.h"

namespace sv {

JsonlAnalyticsClient::JsonlAnalyticsClient(std::string path, const TrustedClock& clock,
                                           std::function<bool()> networkReachable)
    : path_(std::move(path)), clock_(clock), networkReachable_(std::move(networkReachable)) {}

void JsonlAnalyticsClient::LogEvent(std::string_view name, std::string_view paramName,
                                    std::string_view value) {
  if (!networkReachable_()) {
    // Each lost event is counted, while the log gets one line per cause.
    ++dropped_;
    PlatformLog::LogOnce("analytics.offline", "analytics: network unreachable; events are dropped");
    return;
  }
  nlohmann::json line = {{"time", clock_.NowText()},
                         {"event", std::string(name)},
                         {"params", {{std::string(paramName), std::string(value)}}}};
  // Invalid UTF-8 from a caller must not cost the event (or throw): it is replaced.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::FILE* f = std::fopen(path_.c_str(), "ae");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Buffered bytes may reach the file only in fclose, so a full disk can show up here. The call
  // stands left of && so the file is closed even after a failed write.
  if (f) ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    ++dropped_;
    PlatformLog::LogOnce("analytics.write",
                         "analytics: could not append to " + path_ + "; events are dropped");
  }
}

}  // namespace sv
