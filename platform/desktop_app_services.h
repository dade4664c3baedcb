// DesktopAppServices: AppServices on a Linux desktop. Links open with xdg-open, started directly
// (no shell) with the link as its one argument, after the link has passed the https check. With
// launching off (headless runs, tests) an accepted link is only recorded and logged. The device
// language comes from LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the first one set to a real locale.
// Keeping the screen on means nothing on a desktop.
#pragma once

#include <functional>
#include <vector>

#include "platform/app_services.h"

namespace sv {

class DesktopAppServices : public AppServices {
 public:
  DesktopAppServices(bool launchLinks, bool networkReachable);

  bool OpenURL(std::string_view url) override;
  void Quit() override { quitRequested_ = true; }
  bool QuitRequested() const override { return quitRequested_; }
  bool IsNetworkReachable() const override { return networkReachable_; }
  void SetNetworkReachable(bool reachable) override { networkReachable_ = reachable; }
  void SetKeepScreenOn(bool on) override { keepScreenOn_ = on; }
  bool KeepScreenOn() const { return keepScreenOn_; }
  std::string DeviceLanguage() const override;
  void Pump(double realSeconds) override;

  const std::vector<std::string>& OpenedLinks() const { return opened_; }

  static bool IsAllowedLink(std::string_view url);
  // "ko_KR.UTF-8" -> "Korean", "zh_TW" -> "Chinese_Traditional", "C" -> "" (not a language).
  static std::string LanguageFromLocale(std::string_view locale);
  // The first of LANGUAGE, LC_ALL, LC_MESSAGES, LANG naming a language, read through `getenv`.
  static std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& getenv);

 private:
  bool launchLinks_;
  bool networkReachable_;
  bool keepScreenOn_ = false;
  bool quitRequested_ = false;
  std::vector<std::string> opened_;
  std::vector<int> children_;  // xdg-open processes not yet reaped
};

}  // namespace sv
