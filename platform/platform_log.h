// PlatformLog: the platform's debug log. Failures of outside services and files are written here and
// otherwise skipped. LogOnce keeps a repeated fault (the same bad key every frame) to one line.
// Messages never carry secrets. Tests replace the sink to see what was logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sv {

class PlatformLog {
 public:
  using Sink = std::function<void(const std::string&)>;

  static void Log(std::string_view message);
  // Logs the message only the first time `onceKey` is seen (until ResetOnce).
  static void LogOnce(std::string_view onceKey, std::string_view message);
  // nullptr restores the default sink: the engine's log, as warnings.
  static void SetSink(Sink sink);
  static void ResetOnce();
};

}  // namespace sv
