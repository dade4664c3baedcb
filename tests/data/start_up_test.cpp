// Preparing the record at start-up: the first start, the day change, the returning-player reset and
// the game starts.
#include <gtest/gtest.h>

#include "tests/data/data_fakes.h"

namespace sv::test {
namespace {

using StartUpTest = PlayerDataFixture;

// Runs the player data's start-up and game-start calls on a fake store, clock and host, and checks
// both the values in memory and the keys left behind. DataStart() prepares the record and must
// come before most of the other calls, while Restart() repeats the start on the same store, which
// shows what persists. GameResetReward() then rebuilds the record for a returning player. The
// later tests start games in the four modes and check which fields a start resets, which map it
// asks for and what it requests from the host.
TEST_F(StartUpTest, FirstStartWipesAndGrantsTheStartingValues) {
  store.SetInt("Money", 999);
  store.SetString("leftover", "from an older install");
  data.DataStart();
  EXPECT_FALSE(store.HasKey("leftover"));
  EXPECT_EQ(data.GetCoin(), 300);
  EXPECT_EQ(data.StartBall(), 1);
  EXPECT_EQ(data.FirePower(), 1);
  EXPECT_TRUE(store.GetBool("firstLogin"));
  EXPECT_EQ(data.instanceItemList, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(data.FirstLoginTime(), "2026-03-05 12:00:00");
  EXPECT_EQ(data.IngameRewardList.size(), 20u);
  EXPECT_EQ(data.FireBaseMsgList.size(), 19u);

  // The second start grants nothing more.
  Restart();
  EXPECT_EQ(data.GetCoin(), 300);
  EXPECT_EQ(data.instanceItemList, (std::vector<int>{3, 3, 3}));
}

TEST_F(StartUpTest, TrialsEndWhenTheDayOfMonthChanges) {
  struct Case {
    const char* last;
    const char* now;
    bool reset;
  };
  // Only the day of the month is compared, not the order of the times or the distance between
  // them. February 5 to March 5 therefore counts as the same day, and an earlier time on the same
  // date changes nothing.
  const Case cases[] = {
      {"2026-03-05 23:59:59", "2026-03-05 00:00:01", false},  // same day
      {"2026-02-05 10:00:00", "2026-03-05 09:00:00", false},  // a month later, same day of month
      {"2026-03-05 23:59:59", "2026-03-06 00:00:00", true},
      {"2025-12-31 12:00:00", "2026-01-01 12:00:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.last << " -> " << c.now);
    store.DeleteAll();
    clock.Set(c.last);
    // Builds the data anew after the wipe, so lists held in memory from the case before cannot
    // leak into this one.
    data = PlayerData(Deps());
    // Stamps the first login time with the clock's c.last; the Restart() below compares that stamp
    // with c.now.
    data.DataStart();
    data.SetMonsterPreviewList(4, 1);
    data.SetBallPreViewList(6, 1);
    data.SetMonsterList(4, ShopState::PreUse);
    data.SetPreSelectMoster(4);
    data.SetPreBallSprite(6);

    clock.Set(c.now);
    Restart();
    EXPECT_EQ(data.GetMonsterPreviewList(4), c.reset ? 0 : 1);
    EXPECT_EQ(data.GetBallPreViewList(6), c.reset ? 0 : 1);
    EXPECT_EQ(data.PreSelectMoster(), c.reset ? 0 : 4);
    EXPECT_EQ(data.PreBallSprite(), c.reset ? 0 : 6);
    // The stamp moves together with the reset. On the same day it keeps the old time, even though
    // the clock has changed.
    EXPECT_EQ(data.FirstLoginTime(), c.reset ? c.now : c.last);
    // The trial itself runs until the next game ends it.
    EXPECT_EQ(data.GetMonsterList(4), ShopState::PreUse);
    // Fresh trial lists come back with their defaults.
    EXPECT_EQ(data.GetMonsterPreviewList(0), 1);
  }
}

TEST_F(StartUpTest, AnUnreadableFirstLoginTimeIsRestartedWithoutEndingTrials) {
  data.DataStart();
  data.SetMonsterPreviewList(2, 1);
  data.SetFirstLoginTime("yesterday-ish");
  Restart();
  // Text that cannot be read as a time gives no day to compare, so the stamp is replaced by the
  // clock's time and the preview set above survives.
  EXPECT_EQ(data.FirstLoginTime(), "2026-03-05 12:00:00");
  EXPECT_EQ(data.GetMonsterPreviewList(2), 1);
}

TEST_F(StartUpTest, ReturningPlayerResetGrantsAndMigrates) {
  data.DataStart();
  data.SetStageStarList(4, 3);
  data.SetStageClearList(4, 2);
  data.SetChapterStateList(0, StageStarState::complete);
  data.SetBallSprite(5);
  data.SetPreBallSprite(5);
  data.SetCurGameStage(42);
  store.SetInt("StartTutorial", 12);
  store.SetIntArray("ShopBallPreViewList", {1, 1});
  // Older ownership format: 2 meant selected; six entries map onto the hip series.
  store.SetIntArray("ShopBallList", {2, 0, 1, 0, 1, 0, 1});
  // Two days after the first start, so the new login time can be told from the old one.
  clock.Set("2026-03-07 08:30:00");

  data.GameResetReward();

  // 300 from the first start plus the 3000 grant: the reset adds to the balance and does not clear
  // it first.
  EXPECT_EQ(data.GetCoin(), 3300);
  EXPECT_EQ(data.CurGameStage(), 1);
  EXPECT_EQ(data.FirstLoginTime(), "2026-03-07 08:30:00");
  EXPECT_EQ(data.GetStageStarList(4), 0);
  EXPECT_EQ(data.GetStageProgress(4), 0);
  EXPECT_EQ(data.GetChapterStateList(0), StageStarState::collect);
  // The store is asked for the key itself, because a getter could return a default and hide a key
  // that was left behind.
  EXPECT_FALSE(store.HasKey("BallSprite"));
  EXPECT_FALSE(store.HasKey("PreBallSprite"));
  EXPECT_FALSE(store.HasKey("StartTutorial"));
  EXPECT_FALSE(store.HasKey("ShopBallPreViewList"));
  EXPECT_FALSE(store.HasKey("ShopBallList"));
  EXPECT_EQ(data.GetMonsterList(ToInt(Monster::hipBlue)), ShopState::UnUse);
  EXPECT_EQ(data.GetMonsterList(ToInt(Monster::hipPink)), ShopState::Buy);
  EXPECT_EQ(data.GetMonsterList(ToInt(Monster::hipChoco)), ShopState::UnUse);
  EXPECT_EQ(data.GetMonsterList(ToInt(Monster::hipEgg)), ShopState::UnUse);
  EXPECT_EQ(data.GetMonsterList(ToInt(Monster::hipOrange)), ShopState::Buy);
  EXPECT_EQ(data.instanceItemList, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(host.loads, (std::vector<SceneType>{SceneType::Lobby}));
  // An assertion that stops the test, since the lines below index the first event.
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0].name, "new_user");
  EXPECT_EQ(analytics.events[0].param, "new_user");
  EXPECT_EQ(analytics.events[0].value, "msg0");
  // Not signed in: the grant is settled at once.
  EXPECT_TRUE(data.longtimeUserReward());
}

TEST_F(StartUpTest, ReturningPlayerResetTakesCloudCoinsOnlyWhenLocalIsEmpty) {
  struct Case {
    int local, cloud, expected;
  };
  // The grant of 3000 is added to one balance, not to both: with 0 local and 500 in the cloud the
  // result is 3500, but with 100 local the cloud's 500 is ignored and the result is 3100.
  for (const Case& c : {Case{0, 500, 3500}, Case{100, 500, 3100}, Case{0, 0, 3000}}) {
    SCOPED_TRACE(::testing::Message() << c.local << " " << c.cloud);
    store.DeleteAll();
    // DataStart() is not called here, so the balance is exactly what the case stores, without the
    // 300 starting coins.
    store.SetBool("firstLogin", true);
    store.SetInt("Money", c.local);
    GameData cloud;
    cloud.coin = c.cloud;
    data = PlayerData(Deps());
    data.myCloudData = cloud;
    data.GameResetReward();
    EXPECT_EQ(data.GetCoin(), c.expected);
  }
}

TEST_F(StartUpTest, SignedInPlayersSettleTheGrantInTheLobby) {
  data.DataStart();
  // With this flag on, the reset leaves the grant unsettled, so that the lobby can settle it and
  // save it to the cloud.
  store.SetBool("GoogleLogin_", true);
  data.GameResetReward();
  EXPECT_FALSE(data.longtimeUserReward());
  // The lobby's start: flag set; a cloud save only with a cloud record.
  data.LongTimeUserCheckAndGameSave();
  EXPECT_TRUE(data.longtimeUserReward());
  EXPECT_EQ(games.saves, 0);
  // An empty record is enough: the save depends on a record being there, not on what it contains.
  data.myCloudData = GameData{};
  data.LongTimeUserCheckAndGameSave();
  EXPECT_EQ(games.saves, 1);
  // A development run makes no cloud save even with a record present, so the count stays at 1.
  host.dev = true;
  data.LongTimeUserCheckAndGameSave();
  EXPECT_EQ(games.saves, 1);
}

TEST_F(StartUpTest, PuzzleTakenWithoutItsChaptersIsRepairedAtStart) {
  data.DataStart();
  // Puzzle 1 rests on the ten chapters 10 to 19. Seven of them are complete, so its state of 11 is
  // brought back to 7. Puzzle 2 has all ten, 20 to 29, and keeps its 11.
  for (int c = 10; c < 17; ++c) data.SetChapterStateList(c, StageStarState::complete);
  data.SetPuzzleStateList(1, 11);
  for (int c = 20; c < 30; ++c) data.SetChapterStateList(c, StageStarState::complete);
  data.SetPuzzleStateList(2, 11);
  data.SetPuzzleStateList(3, 9);  // in progress: left alone
  Restart();
  EXPECT_EQ(data.GetPuzzleStateList(1), 7);
  EXPECT_EQ(data.GetPuzzleStateList(2), 11);
  EXPECT_EQ(data.GetPuzzleStateList(3), 9);
}

class GameStartTest : public PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    resources.texts["NewMapData/Stage/1"] = MapJson(0, 30, 900);
    resources.texts["NewMapData/Stage/10"] = MapJson(1, 45, 900, 9, 0, 77);
    // The map offers 5 balls, so the 100 expected in hundred-ball mode cannot have come from it.
    resources.texts["NewMapData/Ball/7"] = MapJson(0, 5, 100, 9, 18);
    data.DataStart();
  }
};

TEST_F(GameStartTest, EachModeSetsItsBallsAndLoadsTheGame) {
  struct Case {
    GameMode mode;
    int balls;
    bool loadsMap;
  };
  for (const Case& c : {Case{GameMode::STAGE, 30, true}, Case{GameMode::BALL100, 100, true},
                        Case{GameMode::CLASSIC, 0, false}, Case{GameMode::SHOOTING, 10, false}}) {
    SCOPED_TRACE(EnumName(c.mode));
    resources.asked.clear();
    host.loads.clear();
    // Makes the hundred-ball draw pick map 7, one of the maps set up for this fixture.
    random.draws = {7};
    // This and the next lines leave values from a finished game behind, so the checks show that
    // the start itself resets them. Classic mode must bring 55 balls down to 0 without a map.
    data.maxStageBall = 55;
    data.isGameClear = true;
    data.BossHPCount = 9;
    data.curBossSpeed = 2.f;
    data.curBossType = StageBossType::twin;
    data.SetCurrentScore(1234);
    data.GameStartCall(ToInt(c.mode));
    EXPECT_EQ(data.CurGameMode(), c.mode);
    EXPECT_EQ(data.maxStageBall, c.balls);
    EXPECT_FALSE(data.isGameClear);
    EXPECT_EQ(data.BossHPCount, 0);
    EXPECT_EQ(data.curBossSpeed, 0.f);
    EXPECT_EQ(data.curBossType, StageBossType::normal);
    EXPECT_EQ(data.CurrentScore(), 0);
    EXPECT_EQ(!resources.asked.empty(), c.loadsMap);
    EXPECT_EQ(host.loads, (std::vector<SceneType>{SceneType::Ingame}));
  }
  EXPECT_EQ(host.interstitials, 4);
  // Hundred-ball maps are drawn from 1..30.
  EXPECT_EQ(random.ranges.back(), (std::pair<int, int>{1, 31}));
}

TEST_F(GameStartTest, StageZeroIsCorrectedBeforeTheMapLoads) {
  data.SetCurGameStage(0);
  data.GameStartCall(ToInt(GameMode::STAGE));
  EXPECT_EQ(data.CurGameStage(), 1);
  // The path is built from the corrected stage; with the 0 it would have asked for a map that was
  // not set up.
  EXPECT_EQ(resources.asked.back(), "NewMapData/Stage/1");
  EXPECT_EQ(data.maxStageBall, 30);
  EXPECT_EQ(data.curStageStarScoreList, (std::vector<int>{300, 450, 900}));
}

TEST_F(GameStartTest, BossMapsCarryTheirHitPoints) {
  data.SetCurGameStage(10);
  data.GameStartCall(ToInt(GameMode::STAGE));
  // The hit points come from the last argument given to MapJson for stage 10.
  EXPECT_EQ(data.BossHPCount, 77);
  EXPECT_EQ(data.maxStageBall, 45);
}

TEST_F(GameStartTest, NextStageKeepsTheStartFieldsAndRequestsNoInterstitial) {
  data.SetCurGameStage(1);
  data.GameStartCall(ToInt(GameMode::STAGE));
  data.isGameClear = true;
  data.curBossSpeed = 3.f;
  data.SetCurrentScore(40);
  data.SetCurGameStage(10);
  data.NextStagePlay();
  // A next stage keeps the clear flag and the boss speed, where GameStartCall() would have reset
  // them. The score is cleared either way, and the map's balls and boss hit points are loaded
  // again.
  EXPECT_TRUE(data.isGameClear);
  EXPECT_EQ(data.curBossSpeed, 3.f);
  EXPECT_EQ(data.BossHPCount, 77);
  EXPECT_EQ(data.maxStageBall, 45);
  EXPECT_EQ(data.CurrentScore(), 0);
  // The single request comes from the GameStartCall() at the top.
  EXPECT_EQ(host.interstitials, 1);
  EXPECT_EQ(host.timeScales, (std::vector<double>{1.0}));
  EXPECT_EQ(host.loads.back(), SceneType::Ingame);
  // Replays in the other modes load a map too (a new hundred-ball draw).
  data.SetCurGameMode(GameMode::BALL100);
  random.draws = {7};
  data.NextStagePlay();
  EXPECT_EQ(resources.asked.back(), "NewMapData/Ball/7");
  EXPECT_EQ(data.maxStageBall, 100);
}

TEST_F(GameStartTest, CallLobbyLogsOnlyOutsideADevelopmentRun) {
  data.CallLobby();
  host.dev = true;
  data.CallLobby();
  EXPECT_EQ(host.loads, (std::vector<SceneType>{SceneType::Lobby, SceneType::Lobby}));
  // Both calls load the lobby, but only the first one, made outside a development run, sends an
  // event.
  EXPECT_EQ(analytics.events.size(), 1u);
  // No network: the event is dropped.
  host.dev = false;
  host.network = false;
  data.CallLobby();
  EXPECT_EQ(analytics.events.size(), 1u);
}

TEST_F(StartUpTest, TestModeWipesAndKeepsTheStarsEarned) {
  data.DataStart();
  data.SetStageStarList(0, 3);
  data.SetStageStarList(1, 2);
  data.SetTotalStarCount(5);
  data.CheckTestModeStart(true, false);
  EXPECT_TRUE(data.isTestMode);
  EXPECT_EQ(data.TotalStarCount(), 5);  // the wipe cleared 5, the stars in memory gave 5 back
  EXPECT_EQ(data.GetCoin(), 300);
  EXPECT_TRUE(data.LobbyTutorial());
  // No stage was cleared after the wipe, so this true comes from test mode, which opens even the
  // last index tried here.
  EXPECT_TRUE(data.GetStageClearList(999));

  data.SetCoin(50);
  data.CheckTestModeStart(false, false);
  // The 300 starting coins are added to the 50 just set, because the record was not wiped first.
  EXPECT_EQ(data.GetCoin(), 350);  // no wipe without the reset toggle
  EXPECT_FALSE(data.isTestMode);
  // The second argument wipes the record without test mode: coins go back to exactly 300 instead
  // of growing to 650, and the lobby tutorial flag is off again.
  data.CheckTestModeStart(false, true);
  EXPECT_EQ(data.GetCoin(), 300);
  EXPECT_FALSE(data.LobbyTutorial());
}

}  // namespace
}  // namespace sv::test
