/*
 * Checks how PlatformSettings merges settings.json over its built-in defaults. Each key is judged
 * by itself: a usable value replaces the default, an unusable one leaves it. A file that cannot be
 * parsed gives the defaults as a whole, and secrets must stay out of the log in either case.
 */
#include "platform/platform_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/temp_dir.h"

namespace sv {
namespace {

TEST(PlatformSettingsTest, TheFileOverridesOnlyWhatItNamesCorrectly) {
  test::LogCapture log;
  test::TempDir dir;
  auto defaults = PlatformSettings::Defaults();
  EXPECT_EQ(PlatformSettings::Load(dir.Path()).storeSecretKeys, defaults.storeSecretKeys)
      << "no file: defaults";
  EXPECT_EQ(defaults.leaderboardIds.size(), 4u);
  EXPECT_TRUE(log.Lines().empty());

  std::ofstream(dir.File("settings.json")) << R"({
    "storeSecretKeys": ["mine"],
    "networkReachable": false,
    "adUnits": {"banner": "my-banner"},
    "leaderboardIds": "not a list",
    "achievementIds": [1, 2]
  })";
  auto s = PlatformSettings::Load(dir.Path());
  EXPECT_EQ(s.storeSecretKeys, std::vector<std::string>{"mine"});
  EXPECT_FALSE(s.networkReachable);
  EXPECT_EQ(s.AdUnit("banner"), "my-banner");
  // Ad units are merged by name, so giving only the banner leaves the others at their defaults.
  EXPECT_EQ(s.AdUnit("interstitial"), defaults.AdUnit("interstitial"));
  EXPECT_EQ(s.leaderboardIds, defaults.leaderboardIds);
  EXPECT_EQ(s.achievementIds, defaults.achievementIds);
  // Two lists keep their defaults, but the log holds a single line, and it names leaderboardIds.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("leaderboardIds"), std::string::npos);
  EXPECT_EQ(log.Lines()[0].find("mine"), std::string::npos) << "a secret reached the log";
}

TEST(PlatformSettingsTest, AMalformedFileMeansDefaultsAndIsLogged) {
  test::LogCapture log;
  test::TempDir dir;
  // Cut off inside a string, so not even the secret that was begun may be used.
  std::ofstream(dir.File("settings.json")) << R"({"storeSecretKeys": ["half)";
  auto s = PlatformSettings::Load(dir.Path());
  EXPECT_EQ(s.storeSecretKeys, PlatformSettings::Defaults().storeSecretKeys);
  EXPECT_EQ(log.Count("not a JSON object"), 1);
}

}  // namespace
}  // namespace sv
