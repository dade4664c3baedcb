/*
 * Runs WidgetAdPresenter between a real engine and a HouseAdNetwork: showing an ad brings up the
 * AdPanel widgets, and a tap on their close button ends the ad and reaches the listener. The
 * fixture counts rewards, closes and presses on a game button under the panel. Tests load an ad,
 * let frames pass, show it, and run more frames before they inspect or tap the panel.
 */
#include "platform/widget_ad_presenter.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/house_ad_network.h"
#include "tests/platform/temp_dir.h"
#include "ui/button.h"
#include "ui/event_system.h"
#include "ui/label.h"
#include "ui/sprite.h"
#include "ui/ui_dump.h"

namespace sv {
namespace {

class WidgetAdPresenterTest : public ::testing::Test {
 protected:
  WidgetAdPresenterTest() {
    EventSystem::Ensure(engine);
    random.Seed(3);
    ads.SetPresenter(&presenter);
    ads.Initialize(nullptr);
    AdListener l;
    // Both units get this listener, so the counters run across formats and across several ads in
    // one test.
    l.onEarnedReward = [this](const std::string&, int) { ++rewards; };
    l.onClosed = [this] { ++closed; };
    ads.CreateUnit("inter", AdFormat::kInterstitial, l);
    ads.CreateUnit("reward", AdFormat::kRewarded, l);
    // A game button right under the close button: the panel must cover it.
    GameObject* game = engine.CreateObject("Game");
    GameObject* button = engine.CreateObject("Button", game->transform());
    button->transform()->localPosition = Vec3(290, 580, 0);
    auto* w = button->AddComponent<Widget>();
    w->SetDimensions(200, 200);
    button->AddComponent<Button>()->onClick.push_back([this] { ++gameClicks; });
    Frames(1);
  }
  void Frames(int n) {
    // The ad network keeps its own time, fed only by Pump, so it is stepped along with the engine:
    // 60 frames are one second of countdown.
    for (int i = 0; i < n; ++i) {
      engine.RunFrame(16'667);
      ads.Pump(1.0 / 60);
    }
  }
  Label* CountdownLabel() { return engine.Find("AdPanel/Countdown")->GetComponent<Label>(); }

  test::LogCapture log;
  Engine engine;
  RandomSource random;
  HouseAdNetwork ads{[] { return true; }, random, {"HouseAd_Classic"}};
  // Built from engine and ads, so it has to stay declared after them.
  WidgetAdPresenter presenter{engine, ads};
  int rewards = 0, closed = 0, gameClicks = 0;
};

TEST_F(WidgetAdPresenterTest, TheInterstitialPanelCoversTheGameAndClosesAfterItsCountdown) {
  ads.Load("inter");
  Frames(30);
  ASSERT_TRUE(ads.Show("inter"));
  Frames(1);
  GameObject* panel = engine.Find("AdPanel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(engine.Find("AdPanel/Creative")->GetComponent<Sprite>()->spriteName, "HouseAd_Classic");
  EXPECT_EQ(CountdownLabel()->text, "5");
  EXPECT_FALSE(Tap(engine, "AdPanel/Close")) << "close is disabled during the countdown";
  EXPECT_FALSE(Tap(engine, "Game/Button")) << "the game below cannot be tapped";
  EXPECT_EQ(gameClicks, 0);
  // With the first frame this makes about four of the five seconds; the second or less that
  // remains shows as 1, and 60 frames later the label is empty.
  Frames(4 * 60);
  EXPECT_EQ(CountdownLabel()->text, "1");
  Frames(60);
  EXPECT_EQ(CountdownLabel()->text, "");
  ASSERT_TRUE(Tap(engine, "AdPanel/Close"));
  Frames(10);
  EXPECT_FALSE(ads.Screen().visible);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(Tap(engine, "Game/Button")) << "the game takes presses again";
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(WidgetAdPresenterTest, ARewardedPanelCanBeClosedEarlyForNoRewardOrWatchedForOne) {
  ads.Load("reward");
  Frames(30);
  ASSERT_TRUE(ads.Show("reward"));
  Frames(60);
  // Unlike the interstitial, a rewarded ad accepts the close button after one second, at the price
  // of the reward.
  ASSERT_TRUE(Tap(engine, "AdPanel/Close"));
  Frames(10);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(closed, 1);

  ads.Load("reward");
  Frames(30);
  ASSERT_TRUE(ads.Show("reward"));
  Frames(1);
  EXPECT_TRUE(engine.Find("AdPanel")->activeSelf()) << "the panel comes back for the next ad";
  // Just over ten seconds, enough to earn the reward before closing.
  Frames(10 * 60 + 5);
  ASSERT_TRUE(Tap(engine, "AdPanel/Close"));
  Frames(10);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace sv
