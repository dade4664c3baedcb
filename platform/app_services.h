// AppServices: what the game asks of the application around it: open a web link, quit, whether the
// network is reachable, keep the screen on, and the device language. The frame loop calls Pump once
// per frame.
#pragma once

#include <string>
#include <string_view>

namespace sv {

class AppServices {
 public:
  virtual ~AppServices() = default;
  // Only https links open; anything else is refused and logged. False when refused or not started.
  virtual bool OpenURL(std::string_view url) = 0;
  virtual void Quit() = 0;
  virtual bool QuitRequested() const = 0;
  virtual bool IsNetworkReachable() const = 0;
  virtual void SetNetworkReachable(bool reachable) = 0;
  virtual void SetKeepScreenOn(bool on) = 0;
  // The device language by the term table's names ("English", "Korean", "Chinese_Simplified", ...),
  // or another language's English name ("German").
  virtual std::string DeviceLanguage() const = 0;
  virtual void Pump(double realSeconds) { (void)realSeconds; }
};

}  // namespace sv
