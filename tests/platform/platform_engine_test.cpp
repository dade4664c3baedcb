// The platform attached to a running engine: its screens drawn with widgets and its dump section.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/platform_services.h"
#include "tests/platform/temp_dir.h"
#include "ui/event_system.h"
#include "ui/label.h"
#include "ui/ui_dump.h"

namespace sv {
namespace {

const std::string kContent = std::string(SV_TEST_SOURCE_DIR) + "/platform/fixtures/content";

// Holds an engine with an event system and a seeded platform attached to it. Members are destroyed
// in reverse order, so the platform goes before the engine it is attached to and before the
// directory that holds its data.
class PlatformEngineTest : public ::testing::Test {
 protected:
  PlatformEngineTest() {
    EventSystem::Ensure(engine);
    std::string error;
    platform = PlatformServices::Create({dir.Path(), kContent, 5, true, false}, &error);
    // gtest's ASSERT macros cannot be used in a constructor, so a failed creation is recorded with
    // EXPECT.
    EXPECT_TRUE(platform) << error;
    platform->AttachEngine(engine);
  }
  // Keeps one order per frame: the engine runs, the platform is pumped, then its frame ends. 1.0 /
  // 60 of a second is about 16'667 microseconds, so both advance by the same step.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(16'667);
      platform->Pump(1.0 / 60);
      platform->EndFrame();
    }
  }
  nlohmann::json Dump() { return engine.dump.Build()["platform"]; }

  test::LogCapture log;
  test::TempDir dir;
  Engine engine;
  std::unique_ptr<PlatformServices> platform;
};

TEST_F(PlatformEngineTest, LeaderboardAndAchievementScreensListTheirEntriesAndClose) {
  GameServicesClient& games = platform->Games();
  games.SignIn(nullptr);
  // Sign-in is finished by pumping, not by the call itself, so half a second of frames passes
  // before the result is checked.
  Frames(30);
  ASSERT_TRUE(games.IsSignedIn());
  games.SubmitScore(games.LeaderboardIds()[0], 6000, nullptr);
  games.UnlockAchievement(games.AchievementIds()[2], nullptr);
  Frames(30);
  games.ShowLeaderboards();
  Frames(1);
  auto d = Dump();
  EXPECT_EQ(d["games"]["screen"]["kind"], "leaderboards");
  EXPECT_EQ(d["games"]["screen"]["rows"][0]["score"], 6000);
  // Only one score was submitted, yet the screen has a row for each of the four leaderboards.
  EXPECT_EQ(d["games"]["screen"]["rows"].size(), 4u);
  EXPECT_EQ(engine.Find("GamesScreen/Title")->GetComponent<Label>()->text, "Leaderboards");
  EXPECT_EQ(engine.Find("GamesScreen/Row0")->GetComponent<Label>()->text,
            games.LeaderboardIds()[0] + "   6000");
  ASSERT_TRUE(Tap(engine, "GamesScreen/Close"));
  Frames(1);
  EXPECT_EQ(Dump()["games"]["screen"]["kind"], "none");
  EXPECT_FALSE(engine.Find("GamesScreen"));  // inactive objects are not found

  games.ShowAchievements();
  Frames(1);
  EXPECT_EQ(engine.Find("GamesScreen/Title")->GetComponent<Label>()->text, "Achievements");
  // Rows follow the order of AchievementIds: index 2 was unlocked above, so Row2 says so while
  // Row1 stays locked.
  EXPECT_EQ(engine.Find("GamesScreen/Row2")->GetComponent<Label>()->text,
            games.AchievementIds()[2] + "   unlocked");
  EXPECT_EQ(engine.Find("GamesScreen/Row1")->GetComponent<Label>()->text,
            games.AchievementIds()[1] + "   locked");
}

TEST_F(PlatformEngineTest, TheDumpFollowsTheAdPanelTheNetworkAndTheClock) {
  AdNetwork& ads = platform->Ads();
  ads.Initialize(nullptr);
  ads.CreateUnit("u", AdFormat::kRewarded, {});
  // Initialising and loading both need frames to complete, so frames run after each before the
  // next step relies on it.
  Frames(10);
  ads.Load("u");
  Frames(30);
  ASSERT_TRUE(ads.Show("u"));
  Frames(1);
  auto d = Dump();
  EXPECT_EQ(d["ads"]["screen"]["visible"], true);
  EXPECT_EQ(d["ads"]["screen"]["format"], "rewarded");
  // The panel has been up for a single frame, far too short to count as watched.
  EXPECT_EQ(d["ads"]["screen"]["watchedToEnd"], false);
  ASSERT_TRUE(Tap(engine, "AdPanel/Close"));
  Frames(1);
  EXPECT_EQ(Dump()["ads"]["screen"]["visible"], false);

  platform->App().SetNetworkReachable(false);
  // Setting the clock from text also freezes it, so the dump can be compared with the exact same
  // time.
  platform->Clock().SetFromText("2026-12-24 09:00:00");
  d = Dump();
  EXPECT_EQ(d["network"], false);
  EXPECT_EQ(d["clock"], "2026-12-24 09:00:00");
  EXPECT_EQ(d["clockFrozen"], true);
  EXPECT_EQ(d["language"], "English");
}

TEST_F(PlatformEngineTest, DetachingRemovesTheDumpSection) {
  // Checked first so that the absence after detaching is a change and not the state from the
  // start.
  EXPECT_TRUE(engine.dump.Build().contains("platform"));
  platform->DetachEngine();
  EXPECT_FALSE(engine.dump.Build().contains("platform"));
}

}  // namespace
}  // namespace sv
