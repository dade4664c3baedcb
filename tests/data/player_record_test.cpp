// The player record: absent-key defaults, list creation and padding, rising-only lists, whole-list
// rewrites and the trial lists.
#include <gtest/gtest.h>

#include "tests/data/data_fakes.h"

namespace sv::test {
namespace {

using RecordTest = PlayerDataFixture;

// These getters write on first read: the default of 1 is stored, so a later read finds a real
// value. The fixture hasn't called DataStart, which is why the keys are still absent.
TEST_F(RecordTest, AbsentLevelKeysReadOneAndWriteIt) {
  struct Case {
    const char* key;
    int (PlayerData::*get)();
  };
  for (const Case& c : {Case{"CurGameStage", &PlayerData::CurGameStage},
                        Case{"IngameRewardLevel", &PlayerData::IngameRewardLevel},
                        Case{"LobbyRewardLevel", &PlayerData::LobbyRewardLevel}}) {
    SCOPED_TRACE(c.key);
    ASSERT_FALSE(store.HasKey(c.key));
    EXPECT_EQ((data.*c.get)(), 1);
    EXPECT_TRUE(store.HasKey(c.key));
    // The fallback of -7 differs from the default, so a key that was never written can't pass for
    // a stored 1.
    EXPECT_EQ(store.GetInt(c.key, -7), 1);
    // A stored value wins over the default, including 0.
    store.SetInt(c.key, 0);
    EXPECT_EQ((data.*c.get)(), 0);
  }
}

TEST_F(RecordTest, OtherAbsentKeysReadTheirDefaultsWithoutWriting) {
  EXPECT_EQ(data.GetCoin(), 0);
  EXPECT_EQ(data.CurGameMode(), GameMode::STAGE);
  EXPECT_EQ(data.LobbyRewardTime(), "");
  EXPECT_EQ(data.DailyRewardTime(), "");
  EXPECT_EQ(data.DailyRewardCount(), 0);
  EXPECT_FALSE(data.DailyRewardAD());
  EXPECT_FALSE(data.GetAchievement(3));
  EXPECT_EQ(data.GetIngameRewardState(2), IngameRewardState::None);
  EXPECT_EQ(data.GetBrickPos(4), (Vec2{0, 0}));
  EXPECT_TRUE(data.GetSaveBlock(4).empty());
  // Unlike the level getters, none of these reads may leave a key behind; a stored default would
  // make HasKey report a value the player never set.
  EXPECT_TRUE(store.Keys().empty());
}

// Values are written by setter and read back by literal key, so a changed spelling fails here
// instead of silently losing a player's stored data. Numbered keys put the number straight after
// the name, except for achievements, which have an underscore.
TEST_F(RecordTest, KeysAreTheRecordsOwnSpelling) {
  data.SetCurrentScore(5);
  data.SetLobbyTutoStep(2);
  data.SetStartBall(3);
  data.SetFirePower(4);
  data.SetIngameRewardState(2, IngameRewardState::Achieve);
  data.SetAchievement(4);
  data.SetBrickPos(7, {1.5f, -2.f});
  data.SetSaveBlock({1, 2, 3}, 7);
  data.SetSaveItems({4}, 7);
  data.SetSaveSpecial({5}, 7);
  data.SetSaveBrickPosCnt(9);
  data.SetSaveBrickCount(10);
  data.SetOnemore(true);
  EXPECT_EQ(store.GetInt("CScore"), 5);
  EXPECT_EQ(store.GetInt("LobbyTipStep"), 2);
  EXPECT_EQ(store.GetInt("StartBalls"), 3);
  EXPECT_EQ(store.GetInt("FirePowers"), 4);
  EXPECT_EQ(store.GetInt("IngameRewardState2"), 1);
  EXPECT_TRUE(store.GetBool("Achievement_4"));
  EXPECT_EQ(store.GetVector2("BlockPos7"), (Vec2{1.5f, -2.f}));
  EXPECT_EQ(store.GetIntArray("blocks7"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(store.GetIntArray("Items7"), (std::vector<int>{4}));
  EXPECT_EQ(store.GetIntArray("Specials7"), (std::vector<int>{5}));
  EXPECT_EQ(store.GetInt("PosCnt"), 9);
  EXPECT_EQ(store.GetInt("SaveBrickCnt"), 10);
  EXPECT_TRUE(store.GetBool("SetOneMore"));
}

TEST_F(RecordTest, ListInitialisationByLayoutType) {
  struct Case {
    int type;
    std::vector<int> expected;
  };
  // The layout says how many entries get the first value, 7: type 0 the first one, type 1 the
  // first two, type 2 all four. The rest get 1. An unknown type gives an empty list, and its key
  // is written all the same.
  for (const Case& c : {Case{0, {7, 1, 1, 1}}, Case{1, {7, 7, 1, 1}}, Case{2, {7, 7, 7, 7}}, Case{9, {}}}) {
    SCOPED_TRACE(c.type);
    const std::string key = "list" + std::to_string(c.type);
    EXPECT_EQ(data.initUserLocalData(key, 4, 7, 1, c.type), c.expected);
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_EQ(store.GetIntArray(key), c.expected);
  }
}

TEST_F(RecordTest, StoredListsArePaddedWithZerosButNeverCut) {
  struct Case {
    size_t stored;
    size_t loaded;
    int writes;
  };
  // 600 entries grow to 1000 with one write, and a full or longer list is left alone with none. An
  // empty stored list is padded like a short one.
  for (const Case& c : {Case{600, 1000, 1}, Case{1000, 1000, 0}, Case{1200, 1200, 0}, Case{0, 1000, 1}}) {
    SCOPED_TRACE(c.stored);
    store.DeleteAll();
    store.SetIntArray("StageStar", std::vector<int>(c.stored, 3));
    // Drops the write made by the seeding, so the count covers loading alone.
    store.writes.clear();
    data.InitStageList();
    ASSERT_EQ(data.stageStarList.size(), c.loaded);
    EXPECT_EQ(store.WritesOf("StageStar"), c.writes);
    EXPECT_EQ(store.GetIntArray("StageStar").size(), c.loaded);
    // The last stored entry must survive and the first added one must be 0; the two guards keep
    // the checks off entry -1 and off entries past the end.
    if (c.stored > 0) {
      EXPECT_EQ(data.stageStarList[c.stored - 1], 3);
    }
    if (c.loaded > c.stored) {
      EXPECT_EQ(data.stageStarList[c.stored], 0);
    }
  }
}

TEST_F(RecordTest, NewStageListsHaveTheirStandardContents) {
  data.InitStageList();
  EXPECT_EQ(data.stageStarList, std::vector<int>(1000, 0));
  EXPECT_EQ(data.stageScoreList, std::vector<int>(1000, 0));
  EXPECT_EQ(data.stageLockList, std::vector<int>(1000, 0));
  ASSERT_EQ(data.stageChapterStateList.size(), 100u);
  EXPECT_EQ(data.stageChapterStateList[0], 0);
  // Chapter 0 starts at 0, open for collecting, and the others at -1, closed until the one before
  // them is done. The puzzles start the same way.
  EXPECT_EQ(data.stageChapterStateList[1], -1);
  EXPECT_EQ(data.stageChapterStateList[99], -1);
  EXPECT_EQ(data.PuzzleStateList, (std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(RecordTest, StarsAndProgressOnlyRise) {
  data.InitStageList();
  struct Case {
    int first, second, expectedStars;
  };
  for (const Case& c : {Case{3, 2, 3}, Case{1, 2, 2}, Case{2, 2, 2}, Case{0, 0, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.first << " then " << c.second);
    // The setter can't lower a value, so the entry is put back to 0 by hand, in memory and in the
    // store, to keep one case from leaking into the next.
    data.stageStarList[5] = 0;
    store.SetIntArray("StageStar", data.stageStarList);
    data.SetStageStarList(5, c.first);
    data.SetStageStarList(5, c.second);
    EXPECT_EQ(data.GetStageStarList(5), c.expectedStars);
    EXPECT_EQ(store.GetIntArray("StageStar")[5], c.expectedStars);
  }
  data.SetStageClearList(8, 2);
  // Going back from cleared to opened is ignored, so reopening a stage can't undo its clear.
  data.SetStageClearList(8, 1);
  EXPECT_EQ(data.GetStageProgress(8), 2);
  EXPECT_TRUE(data.GetStageClearList(8));
  EXPECT_FALSE(data.GetStageClearList(9));
  // A score is whatever the last clear made, lower or not.
  data.SetStageScoreList(8, 500);
  data.SetStageScoreList(8, 20);
  EXPECT_EQ(data.GetStageScoreList(8), 20);
}

TEST_F(RecordTest, EveryListChangeRewritesTheWholeArray) {
  data.InitGameData();
  store.writes.clear();
  data.SetMonsterList(4, ShopState::UnUse);
  data.SetBallPreViewList(24, 1);
  data.SetInstanceItemList(InstanceItem::Undo, 2);
  data.SetPuzzleStateList(9, 3);
  data.SetChapterStateList(99, StageStarState::getreward);
  EXPECT_EQ(store.GetIntArray("monsterList").size(), 18u);
  EXPECT_EQ(store.GetIntArray("monsterList")[4], 1);
  EXPECT_EQ(store.GetIntArray("ballPreViewList")[24], 1);
  // This setter adds to the stock rather than replacing it: 3 + 2 = 5. A caller passing the new
  // total would count the old stock twice.
  EXPECT_EQ(store.GetIntArray("InstanceItemList")[2], 3 + 2);  // first-start stock + 2
  EXPECT_EQ(store.GetIntArray("PuzzleStateList")[9], 3);
  EXPECT_EQ(store.GetIntArray("stageChapterState")[99], 1);
  for (const char* key :
       {"monsterList", "ballPreViewList", "InstanceItemList", "PuzzleStateList", "stageChapterState"}) {
    EXPECT_EQ(store.WritesOf(key), 1) << key;
  }
  // A list lives under a single key, so a write with an old copy of the list would overwrite its
  // other entries as well.
  for (const std::string& key : store.Keys()) {
    EXPECT_EQ(key.find("monsterList4"), std::string::npos) << "no per-entry keys";
  }
}

TEST_F(RecordTest, IndicesOutsideAListAreIgnored) {
  data.InitGameData();
  store.writes.clear();
  // Each index is the first one outside: the stage list ends at 999 and the monster list at 17,
  // while -1 falls before the start. A refused change must not write either, which the last check
  // confirms.
  data.SetStageStarList(1000, 3);
  data.SetStageStarList(-1, 3);
  data.SetMonsterList(18, ShopState::Use);
  data.SetInstanceItemList(InstanceItem::AdBall, 1);
  EXPECT_EQ(data.GetStageStarList(1000), 0);
  // Reads outside a list give 0 or none, so a caller can't tell a bad index from an empty entry.
  EXPECT_EQ(data.GetInstanceItemList(InstanceItem::PlusBall), 0);
  EXPECT_EQ(data.GetChapterStateList(100), StageStarState::none);
  EXPECT_TRUE(store.writes.empty());
}

TEST_F(RecordTest, CoinsHaveNoFloor) {
  data.SetCoin(150);
  // SetCoin takes a change and not a balance: 0 + 150 - 200 = -50. Whether the player can pay has
  // to be checked before the call.
  data.SetCoin(-200);
  EXPECT_EQ(data.GetCoin(), -50);
  EXPECT_EQ(store.GetInt("Money"), -50);
}

TEST_F(RecordTest, ClearingTrialsTouchesOnlyTheFirstTrial) {
  data.InitShopList();
  store.writes.clear();
  // With no trial running, the lists are left unwritten.
  data.ClearPreviewMonsterList();
  data.ClearPreviewBallList();
  EXPECT_EQ(store.WritesOf("monsterList"), 0);
  EXPECT_EQ(store.WritesOf("ballList"), 0);

  data.SetMonsterList(3, ShopState::PreUse);
  data.SetMonsterList(7, ShopState::PreUse);
  // Entries 3 and 7 are both on trial; the search stops at the first, so 7 is still on trial
  // afterwards. An ended trial goes back to Buy, which is not owned.
  data.ClearPreviewMonsterList();
  EXPECT_EQ(data.GetMonsterList(3), ShopState::Buy);
  EXPECT_EQ(data.GetMonsterList(7), ShopState::PreUse);
  // Ending the trial of a game ends every one of them and the trial selection.
  data.SetPreSelectMoster(7);
  data.SetBallList(2, ShopState::PreUse);
  data.SetPreBallSprite(2);
  data.ResetPreviewMonster();
  data.ResetPreviewBall();
  EXPECT_EQ(data.GetMonsterList(7), ShopState::Buy);
  EXPECT_EQ(data.GetBallList(2), ShopState::Buy);
  EXPECT_EQ(data.PreSelectMoster(), 0);
  EXPECT_EQ(data.PreBallSprite(), 0);
  // Buy is stored as 0, so the reset has reached the store and not just the list in memory.
  EXPECT_EQ(store.GetIntArray("ballList")[2], 0);
}

TEST_F(RecordTest, OversizedOwnershipListsAreRecreatedWithTheirTrialLists) {
  std::vector<int> monsters(20, 2);
  // Two entries more than the standard 18. This list is rebuilt, unlike the stage lists, which
  // keep extra entries; the player's ownership in it is lost.
  store.SetIntArray("monsterList", monsters);
  store.SetIntArray("shopMonsterPreViewList", std::vector<int>(18, 1));
  store.SetIntArray("ballList", std::vector<int>(25, 2));         // standard size: kept
  store.SetIntArray("ballPreViewList", std::vector<int>(30, 1));  // long trial list alone: kept
  data.InitShopList();
  std::vector<int> fresh(18, 0);
  // In a fresh list entry 0 is owned but not in use, and the rest are still to be bought.
  fresh[0] = 1;
  EXPECT_EQ(data.monsterList, fresh);
  EXPECT_EQ(data.monsterPreViewList, fresh);
  // The trial list had the right length but is rebuilt together with its ownership list, so the
  // two keep matching.
  EXPECT_EQ(store.GetIntArray("shopMonsterPreViewList"), fresh);
  EXPECT_EQ(data.ballList, std::vector<int>(25, 2));
  // The length of the ball list decides for both, so a long trial list beside a standard ball list
  // is left as it is.
  EXPECT_EQ(data.ballPreViewList.size(), 30u);
}

TEST_F(RecordTest, BestScoresByModeAndTheirReports) {
  struct Case {
    GameMode mode;
    const char* key;
    int score;
    std::vector<std::pair<int, int>> boards;
    std::vector<int> achievements;
  };
  // The pairs of scores lie on both sides of an achievement: 4999 sends none and 6000 sends number
  // 0, 9999 sends none and 10000 sends number 1. BALL100 has no leaderboard, and the two stage
  // modes share a key and report nothing.
  const Case cases[] = {
      {GameMode::CLASSIC, "ClassicScore", 6000, {{0, 6000}}, {0}},
      {GameMode::CLASSIC, "ClassicScore", 4999, {{0, 4999}}, {}},
      {GameMode::SHOOTING, "ShootingScore", 800, {{3, 800}}, {}},
      {GameMode::BALL100, "Ball100Score", 10000, {}, {1}},
      {GameMode::BALL100, "Ball100Score", 9999, {}, {}},
      {GameMode::STAGE, "Score", 70, {}, {}},
      {GameMode::STAGEBOSS, "Score", 90, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << EnumName(c.mode) << " " << c.score);
    games.scores.clear();
    games.achievements.clear();
    data.SetCurGameMode(c.mode);
    data.SetCurrentScore(c.score);
    // Stores the current score without comparing it: the second case replaces 6000 with 4999. A
    // caller that wants to keep the higher score has to compare first.
    data.SetBestScore();
    EXPECT_EQ(store.GetInt(c.key), c.score);
    // -1 asks for the mode being played, while any valid mode number asks for that mode.
    EXPECT_EQ(data.GetBestScore(-1), c.score);
    EXPECT_EQ(data.GetBestScore(ToInt(c.mode)), c.score);
    EXPECT_EQ(games.scores, c.boards);
    EXPECT_EQ(games.achievements, c.achievements);
  }
  EXPECT_EQ(data.GetBestScore(0), data.GetBestScore(1));
  // 5 is one past the last mode and -2 is no mode either; both give -1, which callers must not
  // take for a score.
  EXPECT_EQ(data.GetBestScore(5), -1);
  EXPECT_EQ(data.GetBestScore(-2), -1);
}

TEST_F(RecordTest, InGameRewardScoreAddsOrResets) {
  data.SetIngameRewardScore(40, false);
  // With false the points add up, 40 + 15 = 55; with true the 7 replaces them.
  data.SetIngameRewardScore(15, false);
  EXPECT_EQ(data.GetIngameRewardScore(), 55);
  data.SetIngameRewardScore(7, true);
  EXPECT_EQ(data.GetIngameRewardScore(), 7);
}

TEST_F(RecordTest, BallSpriteComesFromTheCatalogue) {
  // Until a catalogue lookup is connected the name is empty, so the record can be used without
  // one.
  EXPECT_EQ(data.GetBall(3), "");
  data.ballSpriteOf = [](int i) { return "Ball_" + std::to_string(i); };
  EXPECT_EQ(data.GetBall(3), "Ball_3");
}

}  // namespace
}  // namespace sv::test
