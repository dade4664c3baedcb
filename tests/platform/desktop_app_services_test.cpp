#include "platform/desktop_app_services.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/platform/temp_dir.h"

namespace sv {
namespace {

TEST(DesktopAppServicesTest, OnlyPlainHttpsLinksAreAccepted) {
  test::LogCapture log;
  DesktopAppServices app(false, true);
  const struct {
    const char* url;
    bool ok;
  } rows[] = {
      {"https://play.example.com/store/apps/details?id=com.sugarvolley", true},
      {"https://example.com", true},
      {"http://example.com", false},
      {"HTTPS://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/a b", false},
      {"https://example.com/$(reboot)", true},  // harmless: no shell ever sees it
      {"https://example.com/\n--help", false},
      {"https://-flag.example.com", false},
      {"https://example.com/\xea\xb2\x8c", false},
      {" https://example.com", false},
  };
  for (const auto& r : rows) EXPECT_EQ(app.OpenURL(r.url), r.ok) << r.url;
  // Of the 14 rows 3 are accepted and 11 refused. Each accepted link must be recorded and each
  // refused one logged, so a new row changes one of these two counts.
  EXPECT_EQ(app.OpenedLinks().size(), 3u);
  EXPECT_EQ(log.Count("refused to open"), 11);
}

// LANGUAGE wins over LC_ALL, and LC_ALL and LC_MESSAGES win over LANG. Empty values, "C" and
// "POSIX" name no language and are passed over, and English is the answer when nothing is left. A
// locale that does name a language, but not a supported one, gives "Unknown" instead.
TEST(DesktopAppServicesTest, DeviceLanguageComesFromTheFirstLocaleVariableThatNamesOne) {
  using Env = std::map<std::string, std::string>;
  const struct {
    Env env;
    const char* language;
  } rows[] = {
      {{}, "English"},
      {{{"LANG", "ko_KR.UTF-8"}}, "Korean"},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "German"},
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "zh_TW.UTF-8"}}, "Chinese_Traditional"},
      {{{"LANGUAGE", "zh_CN:en"}, {"LC_ALL", "ko_KR.UTF-8"}}, "Chinese_Simplified"},
      {{{"LANGUAGE", ""}, {"LC_ALL", "C"}, {"LANG", "zh_HK.UTF-8"}}, "Chinese_Traditional"},
      {{{"LC_ALL", "POSIX"}, {"LANG", "C.UTF-8"}}, "English"},
      {{{"LANG", "zh"}}, "Chinese_Simplified"},
      {{{"LANG", "sr_RS@latin"}}, "Unknown"},
  };
  for (const auto& r : rows) {
    // Returns null for an unset variable, as getenv does, which keeps it apart from one that is
    // set but empty.
    auto get = [&](const char* name) -> const char* {
      auto it = r.env.find(name);
      return it == r.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DesktopAppServices::LanguageFromEnvironment(get), r.language);
  }
}

TEST(DesktopAppServicesTest, NetworkQuitAndScreenStateAreKept) {
  DesktopAppServices app(false, false);
  EXPECT_FALSE(app.IsNetworkReachable());
  app.SetNetworkReachable(true);
  EXPECT_TRUE(app.IsNetworkReachable());
  EXPECT_FALSE(app.QuitRequested());
  // Quit only records the request and returns, which leaves the caller to end its loop when it
  // sees QuitRequested.
  app.Quit();
  EXPECT_TRUE(app.QuitRequested());
  app.SetKeepScreenOn(true);
  EXPECT_TRUE(app.KeepScreenOn());
}

}  // namespace
}  // namespace sv
