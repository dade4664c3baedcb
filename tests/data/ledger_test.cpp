// The progress and reward ledger: booking a game end, the in-game reward track, the star gift, the
// timers, the daily cycle, chapters and puzzles.
#include <gtest/gtest.h>

#include "tests/data/data_fakes.h"

namespace sv::test {
namespace {

// Plays game ends, reward claims and clock changes through PlayerData and reads the results back
// from the record and from the fake store, host and games service. Each test starts from a record
// already loaded by DataStart. ClearStage prepares a finished game in a fixed order: map text,
// stage number, start call, then score and clear flag; SaveGameData afterwards turns that into
// stars, progress and the next stage. Timer and daily tests move the fake clock by hand, so no
// check depends on real time.
class LedgerTest : public PlayerDataFixture {
 protected:
  // The tests index into the loaded lists at once, so loading belongs here. A test that changes
  // the stored data or the resource texts afterwards must call Restart to have them read again.
  void SetUp() override {
    PlayerDataFixture::SetUp();
    data.DataStart();
  }
  // A cleared stage game at `stage` with `score`, the map a boss map or not (full score 900).
  void ClearStage(int stage, int score, bool bossMap) {
    // The text is registered under the stage's own number before the start call. With a full score
    // of 900, the tests get three stars for 900, two for 600 and one for 300.
    resources.texts["NewMapData/Stage/" + std::to_string(stage)] = MapJson(bossMap ? 1 : 0, 30, 900);
    data.SetCurGameStage(stage);
    data.GameStartCall(ToInt(GameMode::STAGE));
    data.SetCurrentScore(score);
    // No board is played here, so the flag is set by hand; without it SaveGameData books no stage.
    data.isGameClear = true;
  }
};

TEST_F(LedgerTest, BookingAClearedStage) {
  struct Case {
    const char* name;
    int stage, score;
    bool boss, isNext;
    int stars, nextStage, total;
  };
  const Case cases[] = {
      {"three stars, next", 5, 900, false, true, 3, 6, 3},
      {"two stars, next", 5, 600, false, true, 2, 6, 2},
      {"boss with no score", 10, 0, true, true, 3, 10, 3},
      {"last stage", 1000, 900, false, true, 3, 1000, 3},
      // Leaving without the next-stage booking moves on exactly one stage.
      {"not booked with next", 5, 900, false, false, 3, 6, 3},
      {"last stage, not booked with next", 1000, 900, false, false, 3, 1001, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty record followed by a fresh load. Otherwise the star total would run
    // on from case to case, and stars kept from stage 5 at 900 would hide the two stars expected
    // at 600.
    store.DeleteAll();
    Restart();
    host.booked = 0;
    ClearStage(c.stage, c.score, c.boss);
    data.SaveGameData(c.isNext);
    // Stages count from 1 and the lists from 0, so stage 5 is entry 4. Progress 2 means cleared
    // and 1 means opened.
    EXPECT_EQ(data.GetStageStarList(c.stage - 1), c.stars);
    EXPECT_EQ(data.GetStageProgress(c.stage - 1), 2);
    EXPECT_EQ(data.GetStageScoreList(c.stage - 1), c.score);
    EXPECT_EQ(data.CurGameStage(), c.nextStage);
    EXPECT_EQ(data.TotalStarCount(), c.total);
    EXPECT_EQ(host.booked, 1);
    // Stage 1000 is entry 999, the end of the list, so there is no following entry to open.
    if (c.stage < 1000) {
      EXPECT_EQ(data.GetStageProgress(c.stage), 1);
    }
  }
  // The final case left the current stage at 1001, so this also shows that a number past 1000
  // still counts as the last stage.
  EXPECT_TRUE(data.isLastStage());
}

TEST_F(LedgerTest, ABossClearOpensTheNextChapter) {
  // A chapter is ten stages: the boss at stage 10 closes chapter 0 and opens chapter 1, and the
  // one at stage 20 would open chapter 2. The score of 0 doesn't stop a boss clear from counting.
  ClearStage(10, 0, true);
  ASSERT_EQ(data.GetChapterStateList(1), StageStarState::none);
  data.SaveGameData(true);
  EXPECT_EQ(data.GetChapterStateList(1), StageStarState::collect);
  // A chapter already further along stays where it is.
  data.SetChapterStateList(2, StageStarState::complete);
  ClearStage(20, 100, true);
  data.SaveGameData(true);
  EXPECT_EQ(data.GetChapterStateList(2), StageStarState::complete);
}

TEST_F(LedgerTest, NothingIsBookedWithoutAClearOrAScore) {
  ClearStage(5, 0, false);  // cleared with no score, not a boss map
  data.SaveGameData(true);
  EXPECT_EQ(data.GetStageProgress(4), 0);
  // The stage number stays put even though the next stage was asked for, because there was no
  // clear to book.
  EXPECT_EQ(data.CurGameStage(), 5);
  ClearStage(5, 800, false);
  data.isGameClear = false;
  data.SaveGameData(true);
  EXPECT_EQ(data.GetStageProgress(4), 0);
  // The clear flag goes back on and the mode changes, so here it is the mode that keeps the stage
  // from being booked.
  data.SetCurGameMode(GameMode::CLASSIC);
  data.isGameClear = true;
  data.SaveGameData(true);
  EXPECT_EQ(data.GetStageProgress(4), 0);
  EXPECT_EQ(host.booked, 3);  // every end is marked booked
}

TEST_F(LedgerTest, AReplayWithFewerStarsKeepsThemAndCountsTheStoredStarsAgain) {
  ClearStage(7, 900, false);
  data.SaveGameData(true);
  ClearStage(7, 300, false);
  data.SaveGameData(true);
  EXPECT_EQ(data.GetStageStarList(6), 3);
  // The second clear earns one star, but the three kept for the stage are what is added: 3 + 3 =
  // 6. TotalStarCount is therefore a running count and can differ from the sum of the star list.
  EXPECT_EQ(data.TotalStarCount(), 6);
  EXPECT_EQ(data.GetStageScoreList(6), 300);
}

TEST_F(LedgerTest, TheStarLeaderboardHearsOnlyARise) {
  // Filled directly in memory, well away from stage 7, so that a single clear moves the sum across
  // 500: 166 * 3 = 498.
  for (int i = 0; i < 166; ++i) data.stageStarList[500 + i] = 3;  // 498 stars
  ClearStage(7, 300, false);                                      // 1 star
  data.SaveGameData(true);
  // The figure reported to board 2 is the sum of the star list, 498 + 1, not the running total of
  // booked stars.
  EXPECT_EQ(games.scores, (std::vector<std::pair<int, int>>{{2, 499}}));
  EXPECT_TRUE(games.achievements.empty());
  ClearStage(7, 900, false);  // 3 stars: 501
  data.SaveGameData(true);
  // The three stars replace the earlier one for the same stage, giving 498 + 3 = 501. Achievement
  // 3 was not sent at 499 and is sent now.
  EXPECT_EQ(games.scores.back(), (std::pair<int, int>{2, 501}));
  EXPECT_EQ(games.achievements, (std::vector<int>{3}));
  ClearStage(7, 900, false);  // no rise
  data.SaveGameData(true);
  EXPECT_EQ(games.scores.size(), 2u);
}

TEST_F(LedgerTest, ACleanBookingWithAutoSaveSavesToTheCloud) {
  data.SetAutoSave(true);
  ClearStage(3, 900, false);
  // The three bookings differ in one thing at a time: without the next-stage booking there is no
  // cloud save, with it there is one, and with the network off the count stays at one.
  data.SaveGameData(false);
  EXPECT_EQ(games.saves, 0);
  data.SaveGameData(true);
  EXPECT_EQ(games.saves, 1);
  host.network = false;
  data.SaveGameData(true);
  EXPECT_EQ(games.saves, 1);
}

TEST_F(LedgerTest, CurrentStageIsTheLastOpenedOne) {
  // With no stage marked as opened, the answer falls back to the stored current stage.
  data.SetCurGameStage(77);
  EXPECT_EQ(data.curStageIdx(), 77);
  data.SetStageClearList(3, 1);
  data.SetStageClearList(8, 1);
  data.SetStageClearList(12, 2);
  // Entries 3 and 8 are opened and the later one wins, giving stage 8 + 1 = 9. Entry 12 is further
  // along but already cleared, so it is passed over.
  EXPECT_EQ(data.curStageIdx(), 9);
}

TEST_F(LedgerTest, CurrentChapterIsOnItsMapPage) {
  EXPECT_EQ(data.GetCurrentChapterIdx(), 0);
  data.SetChapterStateList(0, StageStarState::complete);
  EXPECT_EQ(data.GetCurrentChapterIdx(), 0);  // none collecting
  data.SetChapterStateList(5, StageStarState::collect);
  data.SetChapterStateList(23, StageStarState::collect);
  // Chapters 5 and 23 are both collecting and the later one decides. The result is its place on
  // the map page, 3, and not the chapter index, so it can't be used on the chapter list.
  EXPECT_EQ(data.GetCurrentChapterIdx(), 3);
}

TEST_F(LedgerTest, RewardTrackTargetsAndLevels) {
  // Level 1 needs 100 for target 1 and 200 for target 2.
  data.SetCurrentScore(150);
  // Each check adds the current score to the collected points before comparing with the targets,
  // so checking twice with the same score counts it twice.
  data.CheckIngameReward();
  EXPECT_EQ(data.GetIngameRewardState(1), IngameRewardState::Achieve);
  EXPECT_EQ(data.GetIngameRewardState(2), IngameRewardState::None);
  // The value is the filled share of target 2: 150 / 200 = 0.75.
  EXPECT_FLOAT_EQ(data.GetIngameRewardItemValue_2(), 0.75f);
  data.SetCurrentScore(0);
  data.CheckIngameReward();  // a game start adds nothing
  EXPECT_EQ(data.GetIngameRewardScore(), 150);
  // 150 + 60 = 210, which passes the 200 of target 2.
  data.SetCurrentScore(60);
  data.CheckIngameReward();
  EXPECT_EQ(data.GetIngameRewardState(2), IngameRewardState::Achieve);
  // Taking one is not enough; both rewarded moves the level on and restarts the collection.
  data.SetIngameRewardState(1, IngameRewardState::Rewarded);
  data.CheckIngameReward();
  EXPECT_EQ(data.IngameRewardLevel(), 1);
  data.SetIngameRewardState(2, IngameRewardState::Rewarded);
  data.CheckIngameReward();
  EXPECT_EQ(data.IngameRewardLevel(), 2);
  // The collection is back at 0 although 60 was the last score set, so points from the check that
  // raises the level are not carried over.
  EXPECT_EQ(data.GetIngameRewardScore(), 0);
  EXPECT_EQ(data.GetIngameRewardState(1), IngameRewardState::None);
  EXPECT_EQ(data.GetIngameRewardState(2), IngameRewardState::None);
}

TEST_F(LedgerTest, RewardTrackStaysAtLevelTwenty) {
  data.SetIngameRewardLevel(20);
  // True replaces the collected points where false would add to them.
  data.SetIngameRewardScore(5000, true);
  data.SetIngameRewardState(1, IngameRewardState::Rewarded);
  data.SetIngameRewardState(2, IngameRewardState::Rewarded);
  // A score of 0 keeps the coming check from adding points, so the zero seen afterwards comes from
  // the restart of the track.
  data.SetCurrentScore(0);
  data.CheckIngameReward();
  EXPECT_EQ(data.IngameRewardLevel(), 20);
  EXPECT_EQ(data.GetIngameRewardScore(), 0);
  EXPECT_EQ(data.GetIngameRewardState(1), IngameRewardState::None);
  // Level 20 needs 2000 / 4000 and keeps cycling.
  data.SetCurrentScore(2500);
  data.CheckIngameReward();
  EXPECT_EQ(data.GetIngameRewardState(1), IngameRewardState::Achieve);
  EXPECT_EQ(data.GetIngameRewardState(2), IngameRewardState::None);
}

TEST_F(LedgerTest, ARewardLevelTheTableLacksIsNeverReached) {
  // Three good rows and one that can't be read as numbers; the bad row is dropped and the others
  // are kept. The table is read again by Restart.
  resources.texts["IngameRewardData"] = RewardTable(3) + "4,oops,5\n";
  Restart();
  EXPECT_EQ(data.IngameRewardList.size(), 3u);
  data.SetIngameRewardLevel(5);
  data.SetCurrentScore(100000);
  // A missing row must not read as a target of 0, or every score would reach it. Level 5 has no
  // row, so even 100000 points leave the state at None, and the filled share is 0 with nothing to
  // divide by.
  data.CheckIngameReward();
  EXPECT_EQ(data.GetIngameRewardState(1), IngameRewardState::None);
  EXPECT_EQ(data.GetIngameRewardItemValue_1(), 0.f);
}

TEST_F(LedgerTest, TimerCoolDowns) {
  struct Case {
    const char* key;
    int64_t elapsed;
    bool available;
  };
  const Case cases[] = {
      {"LobbyRewardTime", 30 * 60, true},
      {"LobbyRewardTime", 30 * 60 - 1, false},
      {"LobbyRewardTime", 29 * 60 + 1, false},
      {"LobbyRewardTime", 31 * 60, true},
      {"LobbyRewardTime", 5 * 3600, true},
      {"LobbyGetCoinAds", 10 * 60, true},
      {"LobbyGetCoinAds", 10 * 60 - 1, false},
      {"LobbyGetCoinAds", 3 * 60, false},
      // Only the minutes and seconds of the span left count: a clock set back by whole hours
      // gives the timer back.
      {"LobbyGetCoinAds", 10 * 60 - 2 * 3600, true},
      {"LobbyGetCoinAds", 9 * 60 - 2 * 3600, false},
  };
  // Worked from the last two rows: the cool-down is 600 s and the clock is 6600 s back, so 7200 s
  // are left, two hours with no minutes or seconds, and the timer is ready. At 6660 s back, 7260 s
  // are left, and the odd minute keeps it closed. A lone 59 s left, as at 29 min 1 s, also keeps
  // it closed.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " +" << c.elapsed << "s");
    // Advance moves the shared clock, so each case sets it back before stamping the start time.
    clock.Set("2026-03-05 12:00:00");
    store.SetString(c.key, clock.now.ToText());
    clock.Advance(c.elapsed);
    const bool got =
        std::string(c.key) == "LobbyRewardTime" ? data.GetLobbyRewardTime() : data.GetLobbyGetCoinAdsTime();
    EXPECT_EQ(got, c.available);
  }
  // An absent or unreadable time counts as ready, so a new or damaged record can't lock the player
  // out of the timer.
  store.DeleteKey("LobbyRewardTime");
  EXPECT_TRUE(data.GetLobbyRewardTime());
  store.SetString("LobbyRewardTime", "garbage");
  EXPECT_TRUE(data.GetLobbyRewardTime());
}

TEST_F(LedgerTest, StarGiftNeedsItsStarsAndStartsTheCoolDown) {
  EXPECT_EQ(data.GetLobbyRewardCount(), 100);
  // One star short refuses the gift and leaves the coins at their starting 300.
  data.SetTotalStarCount(99);
  EXPECT_FALSE(data.TakeStarGift());
  EXPECT_EQ(data.GetCoin(), 300);
  data.SetTotalStarCount(100);
  EXPECT_TRUE(data.TakeStarGift());
  EXPECT_EQ(data.GetCoin(), 330);
  // A taken gift pays 30 coins, raises the level and stamps the time. The stars needed grow by 50
  // a level: 100, 150, 200.
  EXPECT_EQ(data.LobbyRewardLevel(), 2);
  EXPECT_EQ(data.GetLobbyRewardCount(), 150);
  EXPECT_FALSE(data.GetLobbyRewardTime());
  clock.Advance(30 * 60);
  EXPECT_TRUE(data.GetLobbyRewardTime());
  data.SetLobbyRewardLevel(3);
  EXPECT_EQ(data.GetLobbyRewardCount(), 200);
}

TEST_F(LedgerTest, DailyRewardCycle) {
  struct Step {
    int coins, bomb, undo, doubleBall;
  };
  // Rewards for counts 0..5 and round again.
  const Step expected[] = {{300, 4, 3, 3}, {350, 4, 3, 3}, {350, 4, 4, 3}, {450, 4, 4, 3},
                           {450, 4, 4, 4}, {600, 4, 4, 4}, {600, 5, 4, 4}};
  std::vector<int> counts;
  // The rows are running totals, so a reward is the difference from the row before. Coins start at
  // 300 and each item at 3: count 0 gives a bomb, 1 gives 50 coins, 2 an undo, 3 gives 100 coins,
  // 4 a double ball and 5 gives 150 coins.
  for (const Step& s : expected) {
    EXPECT_TRUE(data.GetDailyRewardTime());
    data.TakeDailyReward();
    counts.push_back(data.DailyRewardCount());
    EXPECT_EQ(data.GetCoin(), s.coins);
    EXPECT_EQ(data.GetInstanceItemList(InstanceItem::AllBlockDamage), s.bomb);
    EXPECT_EQ(data.GetInstanceItemList(InstanceItem::Undo), s.undo);
    EXPECT_EQ(data.GetInstanceItemList(InstanceItem::DoubleBall), s.doubleBall);
    // Taking the reward stamps the day, so the next one has to wait until the clock has moved on.
    EXPECT_FALSE(data.GetDailyRewardTime());
    clock.Advance(24 * 3600);
  }
  // The sixth reward wraps the count to 0, and the seventh day pays a bomb again.
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
}

TEST_F(LedgerTest, DailyRewardComparesOnlyTheDayOfMonth) {
  store.SetString("DailyRewardTime", "2026-02-05 09:00:00");
  clock.Set("2026-03-05 10:00:00");
  // February 5 and March 5 share day 5, so the reward counts as taken.
  EXPECT_FALSE(data.GetDailyRewardTime());
  // Fourteen hours after the check before it, yet the day number has changed; no full 24 hours are
  // needed.
  clock.Set("2026-03-06 00:00:00");
  EXPECT_TRUE(data.GetDailyRewardTime());
}

TEST_F(LedgerTest, ChaptersFillTheirPuzzle) {
  for (int s = 0; s < 10; ++s) data.SetStageStarList(s, 3);
  // Entry 10 belongs to chapter 1, so its stars must not count for chapter 0.
  data.SetStageStarList(10, 3);
  data.CheckChapterStars(0);
  // Ten stages with three stars each make the 30 a chapter needs. Filling it also opens the
  // following chapter.
  EXPECT_EQ(data.GetChapterStateList(0), StageStarState::getreward);
  EXPECT_EQ(data.GetChapterStateList(1), StageStarState::collect);
  data.CheckChapterStars(1);  // 3 of 30
  EXPECT_EQ(data.GetChapterStateList(1), StageStarState::collect);
  data.TakeChapterReward(0);
  EXPECT_EQ(data.GetChapterStateList(0), StageStarState::complete);
  EXPECT_EQ(data.GetPuzzleStateList(0), 1);
  // A puzzle not yet started gets its first piece.
  data.TakeChapterReward(10);
  // Chapter 10 belongs to puzzle 1, ten chapters to a puzzle. That puzzle stood at -1, so adding
  // one piece would give 0; it has to come out at 1.
  EXPECT_EQ(data.GetPuzzleStateList(1), 1);
  EXPECT_EQ(data.GetChapterStateList(11), StageStarState::collect);
}

TEST_F(LedgerTest, PuzzleStatesAndRewards) {
  struct Case {
    int stored;
    PuzzleState state;
  };
  // One stored number is both state and piece count: -1 is closed, 0 to 9 are pieces collected, 10
  // is full and 11 means the reward was taken.
  for (const Case& c :
       {Case{-1, PuzzleState::none}, Case{0, PuzzleState::collect}, Case{9, PuzzleState::collect},
        Case{10, PuzzleState::getreward}, Case{11, PuzzleState::complete}}) {
    data.SetPuzzleStateList(4, c.stored);
    EXPECT_EQ(data.GetPuzzleState(4), c.state) << c.stored;
  }
  data.SetPuzzleStateList(0, 10);
  // Taking the reward moves 10 to 11, opens the next puzzle from -1 to 0, hands out the monster as
  // owned but not in use, and saves to the cloud once.
  data.TakePuzzleReward(0);
  EXPECT_EQ(data.GetPuzzleStateList(0), 11);
  EXPECT_EQ(data.GetPuzzleStateList(1), 0);
  EXPECT_EQ(data.GetMonsterList(ToInt(Monster::normalEgg)), ShopState::UnUse);
  EXPECT_EQ(games.saves, 1);
  // The ball rewards, and a reward the player already uses stays in use.
  data.SetBallList(23, ShopState::Use);
  data.PuzzleRewardCheck(1);
  data.PuzzleRewardCheck(2);
  EXPECT_EQ(data.GetBallList(23), ShopState::Use);
  EXPECT_EQ(data.GetBallList(10), ShopState::UnUse);
  data.SetPuzzleStateList(2, 5);
  data.TakePuzzleReward(1);
  EXPECT_EQ(data.GetPuzzleStateList(2), 5);  // an open next puzzle is not reset
}

TEST_F(LedgerTest, UpgradeCostsByLevel) {
  data.upgradeStartBallCoins = {10, 20, 30};
  data.upgradeFireBallCoins = {5, 6};
  data.SetStartBall(3);
  data.SetFirePower(1);
  // The price is entry level - 1, so level 3 reads the third price. A level past the list costs 0
  // and doesn't read beyond its end.
  EXPECT_EQ(data.ReturenStartBallCoin(), 30);
  EXPECT_EQ(data.ReturenFireBallCoin(), 5);
  data.SetFirePower(100);
  EXPECT_EQ(data.ReturenFireBallCoin(), 0);
}

TEST_F(LedgerTest, ChristmasIsDecember) {
  clock.Set("2026-12-01 00:00:00");
  EXPECT_TRUE(data.isChristmasDays());
  clock.Set("2026-11-30 23:59:59");
  EXPECT_FALSE(data.isChristmasDays());
}

}  // namespace
}  // namespace sv::test
