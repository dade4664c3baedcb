/*
 * Sends each message to the replaceable sink or, without one, to the engine log; LogOnce filters
 * by key first.
 */
#include "platform/platform_log.h"

#include <set>

#include "engine/log.h"

namespace sv {

namespace {
// A static inside the function is built at first use, so logging works even during another file's
// static initialization.
PlatformLog::Sink& CurrentSink() {
  static PlatformLog::Sink sink;
  return sink;
}
std::set<std::string, std::less<>>& SeenKeys() {
  static std::set<std::string, std::less<>> seen;
  return seen;
}
}  // namespace

void PlatformLog::Log(std::string_view message) {
  std::string line(message);
  if (CurrentSink()) {
    CurrentSink()(line);
  } else {
    sv::Log(LogLevel::kWarn, "%s", line.c_str());
  }
}

void PlatformLog::LogOnce(std::string_view onceKey, std::string_view message) {
  if (!SeenKeys().emplace(onceKey).second) return;
  Log(message);
}

void PlatformLog::SetSink(Sink sink) {
  CurrentSink() = std::move(sink);
}

void PlatformLog::ResetOnce() {
  SeenKeys().clear();
}

}  // namespace sv
