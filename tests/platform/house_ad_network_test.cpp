/*
 * Plays the life of an ad unit against simulated time: create, load, show, count down, close.
 * Requests are answered through listener callbacks while Pump runs, so a test has to pump before
 * it can expect an event. One log of events is shared by the units of a test, which makes the
 * order between callbacks checkable. The fill and network switches decide whether a load succeeds,
 * and the screen state tells what a player would see.
 */
#include "platform/house_ad_network.h"

#include <gtest/gtest.h>

#include "tests/platform/temp_dir.h"

namespace sv {
namespace {

// Records every listener call of every unit, in order.
class HouseAdNetworkTest : public ::testing::Test {
 protected:
  // Initialisation is answered during Run, so "init ok" is already in the log when a test body
  // starts. Most tests therefore begin with Take() to drop it. The fixed seed makes random choices
  // repeatable.
  HouseAdNetworkTest() {
    random.Seed(1);
    ads.Initialize([this](bool ok) { events.push_back(ok ? "init ok" : "init failed"); });
    Run(0.2);
  }
  // The label is copied into each callback and need not be the unit's id. The replacement test
  // uses this to tell the old listener from the new one under a single id.
  AdListener Recorder(const std::string& unit) {
    AdListener l;
    l.onLoaded = [this, unit] { events.push_back(unit + " loaded"); };
    l.onFailedToLoad = [this, unit](const std::string& why) { events.push_back(unit + " failed: " + why); };
    l.onOpened = [this, unit] { events.push_back(unit + " opened"); };
    l.onEarnedReward = [this, unit](const std::string&, int) { events.push_back(unit + " reward"); };
    l.onClosed = [this, unit] { events.push_back(unit + " closed"); };
    return l;
  }
  // Pumps in 60 fps frames.
  void Run(double seconds) {
    // Steps in whole frames, so it can run up to about a frame past the time asked for. Tests
    // should stay clear of exact limits, as with 9.5 and 10.5 seconds around a 10 second
    // countdown.
    for (double t = 0; t < seconds; t += 1.0 / 60) ads.Pump(1.0 / 60);
  }
  // Empties the log as it hands it over, so each check sees only what happened since the one
  // before.
  std::vector<std::string> Take() {
    auto e = events;
    events.clear();
    return e;
  }

  test::LogCapture log;
  bool network = true;
  RandomSource random;
  // Declared after network and random, because members are initialised in declaration order and
  // ads is given both.
  HouseAdNetwork ads{[this] { return network; }, random, {"HouseAd_Classic", "HouseAd_Stage"}};
  std::vector<std::string> events;
};

TEST_F(HouseAdNetworkTest, ARewardedAdWatchedToTheEndEarnsItsRewardThenCloses) {
  EXPECT_EQ(Take(), std::vector<std::string>{"init ok"});
  ads.CreateUnit("relay", AdFormat::kRewarded, Recorder("relay"));
  ads.Load("relay");
  EXPECT_FALSE(ads.IsLoaded("relay"));
  EXPECT_TRUE(events.empty()) << "no answer inside the request";
  Run(0.5);
  EXPECT_EQ(Take(), std::vector<std::string>{"relay loaded"});
  ASSERT_TRUE(ads.IsLoaded("relay"));
  ASSERT_TRUE(ads.Show("relay"));
  EXPECT_FALSE(ads.IsLoaded("relay")) << "a shown creative is used up";
  const AdScreen& s = ads.Screen();
  EXPECT_TRUE(s.visible);
  EXPECT_EQ(s.unitId, "relay");
  EXPECT_TRUE(s.creative == "HouseAd_Classic" || s.creative == "HouseAd_Stage") << s.creative;
  EXPECT_DOUBLE_EQ(s.secondsLeft, 10);
  // 9.5 of the 10 seconds have passed: the ad has opened, but the reward must not come yet.
  Run(9.5);
  EXPECT_EQ(Take(), std::vector<std::string>{"relay opened"});
  EXPECT_GT(ads.Screen().secondsLeft, 0);
  EXPECT_FALSE(ads.Screen().watchedToEnd);
  Run(1.0);
  EXPECT_TRUE(ads.Screen().watchedToEnd);
  // Compared with exactly 0 after 10.5 seconds, so the countdown has to stop there and not run
  // below zero.
  EXPECT_EQ(ads.Screen().secondsLeft, 0);
  EXPECT_EQ(Take(), std::vector<std::string>{"relay reward"});
  ads.PressClose();
  EXPECT_FALSE(ads.Screen().visible);
  // The panel goes at once on PressClose, but the closed event is only looked for after more
  // pumping.
  Run(0.1);
  EXPECT_EQ(Take(), std::vector<std::string>{"relay closed"});
}

TEST_F(HouseAdNetworkTest, ARewardedAdClosedEarlyEarnsNothing) {
  Take();
  ads.CreateUnit("daily", AdFormat::kRewarded, Recorder("daily"));
  ads.Load("daily");
  Run(0.5);
  ASSERT_TRUE(ads.Show("daily"));
  Run(3);
  ads.PressClose();
  // Runs well past the 10 second mark, so a reward still waiting from the closed ad would show up
  // in the log.
  Run(15);
  EXPECT_EQ(Take(), (std::vector<std::string>{"daily loaded", "daily opened", "daily closed"}));
}

TEST_F(HouseAdNetworkTest, AnInterstitialClosesOnlyAfterItsCountdown) {
  Take();
  ads.CreateUnit("inter", AdFormat::kInterstitial, Recorder("inter"));
  ads.Load("inter");
  Run(0.5);
  ASSERT_TRUE(ads.Show("inter"));
  EXPECT_FALSE(ads.Screen().closeEnabled);
  // Two seconds fall inside the countdown, so the press must be ignored and not remembered. At 5.5
  // seconds in all the button works, and a second press is needed.
  Run(2);
  ads.PressClose();
  EXPECT_TRUE(ads.Screen().visible) << "close does not answer during the countdown";
  Run(3.5);
  EXPECT_TRUE(ads.Screen().closeEnabled);
  ads.PressClose();
  Run(0.1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"inter loaded", "inter opened", "inter closed"}));
  EXPECT_FALSE(ads.Show("inter")) << "nothing loaded any more";
}

TEST_F(HouseAdNetworkTest, NoFillOrNoNetworkFailsLoadsAndNothingShows) {
  Take();
  ads.CreateUnit("main", AdFormat::kRewarded, Recorder("main"));
  ads.SetFill(false);
  ads.Load("main");
  Run(0.5);
  EXPECT_FALSE(ads.IsLoaded("main"));
  EXPECT_FALSE(ads.Show("main"));
  ads.SetFill(true);
  // The network stays down from the request until its answer is due, so the test holds whichever
  // moment the check is made at. It comes back only after Run.
  network = false;
  ads.Load("main");
  Run(0.5);
  network = true;
  ads.Load("main");
  Run(0.5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"main failed: no fill", "main failed: network unreachable",
                                              "main loaded"}));
}

TEST_F(HouseAdNetworkTest, OnlyOneFullScreenAdIsUpAtATime) {
  Take();
  ads.CreateUnit("a", AdFormat::kRewarded, Recorder("a"));
  ads.CreateUnit("b", AdFormat::kInterstitial, Recorder("b"));
  ads.Load("a");
  ads.Load("b");
  Run(0.5);
  ASSERT_TRUE(ads.Show("a"));
  // The refusal must leave "b" untouched, so that it can still be shown once "a" is gone.
  EXPECT_FALSE(ads.Show("b"));
  EXPECT_TRUE(ads.IsLoaded("b")) << "a refused show keeps the creative";
}

TEST_F(HouseAdNetworkTest, BannersShowOnceLoadedAndHide) {
  Take();
  ads.CreateUnit("banner", AdFormat::kBanner, Recorder("banner"));
  ads.CreateUnit("mrect", AdFormat::kMediumRectangle, Recorder("mrect"));
  // Unlike a full-screen ad, a banner may be shown before it has loaded. The wish is kept and
  // takes effect when the load arrives, while "mrect", loaded but not yet asked for, stays hidden.
  ads.Show("banner");
  EXPECT_FALSE(ads.IsVisible("banner"));
  ads.Load("banner");
  ads.Load("mrect");
  Run(0.5);
  EXPECT_TRUE(ads.IsVisible("banner")) << "a banner asked for before its load appears once loaded";
  EXPECT_FALSE(ads.IsVisible("mrect"));
  ads.Show("mrect");
  ads.Hide("banner");
  EXPECT_FALSE(ads.IsVisible("banner"));
  EXPECT_TRUE(ads.IsVisible("mrect"));
  EXPECT_TRUE(ads.IsLoaded("banner")) << "hiding keeps the banner loaded";
  EXPECT_FALSE(ads.Screen().visible) << "banners are not full-screen";
}

TEST_F(HouseAdNetworkTest, AReplacedOrDestroyedUnitHearsNothingFromItsOldLoad) {
  Take();
  ads.CreateUnit("inter", AdFormat::kInterstitial, Recorder("old"));
  ads.Load("inter");
  // Creating a unit under an existing id replaces it and drops the load in progress. Neither
  // listener hears of that load, and the new unit starts out unloaded.
  ads.CreateUnit("inter", AdFormat::kInterstitial, Recorder("new"));
  ads.CreateUnit("gone", AdFormat::kRewarded, Recorder("gone"));
  ads.Load("gone");
  ads.DestroyUnit("gone");
  Run(0.5);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ads.IsLoaded("inter"));
  // A load for an unknown id is logged and otherwise ignored, as there is no listener to tell.
  ads.Load("nowhere");
  EXPECT_EQ(log.Count("unknown unit \"nowhere\""), 1);
}

// Repeated updates are folded into one entry, so the expected list does not depend on the number
// of frames pumped.
TEST_F(HouseAdNetworkTest, APresenterSeesThePanelComeCountDownAndGo) {
  struct Presenter : AdPresenter {
    std::vector<std::string> calls;
    void ShowAd(const AdScreen& s) override { calls.push_back("show " + s.creative); }
    void UpdateAd(const AdScreen& s) override {
      if (calls.empty() || calls.back() != "update") calls.push_back("update");
      last = s.secondsLeft;
    }
    void HideAd() override { calls.push_back("hide"); }
    // Starts at a value the countdown never reaches, so the later 0 proves that an update arrived.
    double last = -1;
  } presenter;
  ads.SetPresenter(&presenter);
  ads.CreateUnit("r", AdFormat::kRewarded, Recorder("r"));
  ads.Load("r");
  Run(0.5);
  // The creative is already chosen once the load is done, so it can be read before Show and must
  // be the one presented.
  std::string creative = ads.CreativeOf("r");
  ASSERT_FALSE(creative.empty());
  ads.Show("r");
  Run(10.5);
  EXPECT_EQ(presenter.last, 0);
  ads.PressClose();
  EXPECT_EQ(presenter.calls, (std::vector<std::string>{"show " + creative, "update", "hide"}));
}

TEST(HouseAdNetworkInitTest, LoadsBeforeInitialisationOrWithoutNetworkFail) {
  test::LogCapture log;
  RandomSource random;
  bool network = false;
  HouseAdNetwork ads([&] { return network; }, random, {"HouseAd_Classic"});
  std::vector<std::string> events;
  AdListener l;
  l.onFailedToLoad = [&](const std::string& why) { events.push_back(why); };
  ads.CreateUnit("u", AdFormat::kRewarded, l);
  ads.Load("u");
  ads.Initialize([&](bool ok) { events.push_back(ok ? "init ok" : "init failed"); });
  ads.Pump(1);
  // Both answers come in the single Pump, initialisation first although the load was asked for
  // earlier. The load's reason is "not initialised" even though the network is down too, so that
  // check takes precedence.
  EXPECT_EQ(events, (std::vector<std::string>{"init failed", "not initialised"}));
  EXPECT_FALSE(ads.IsInitialized());
}

}  // namespace
}  // namespace sv
