// The cloud record: its text form, what a save carries, and how a read record is applied by load
// reason, including the full restore and its merge rules.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/data/data_fakes.h"

namespace sv::test {
namespace {

// Records travel as text here. A test takes a fresh record from the data object, edits the parsed
// copy, writes it back to text and hands that to GetGameDataChange. What happens next depends on
// the login type held by the fake play services, so that type has to be set before the call.
class CloudTest : public PlayerDataFixture {
 protected:
  // The base SetUp wires the fakes that DataStart works with, so it has to come first. The lobby
  // scene keeps the start-up continuation out of the way, and tests that want it switch to Preload
  // themselves.
  void SetUp() override {
    PlayerDataFixture::SetUp();
    data.DataStart();
    host.scene = SceneType::Lobby;
  }
  void Restore(const std::string& text) {
    // A finished restore puts the type back to none, so it is set again for each call. Without
    // this a second restore in the same test would only store the record.
    games.type = GpgsLoginType::save;
    data.GetGameDataChange(text);
  }
  // A record as the game writes it, from an edited copy of a fresh player's record.
  GameData FreshRecord() { return *ParseGameData(data.SaveGameDataChange()); }
};

TEST_F(CloudTest, TheTextHasEveryMemberInOrder) {
  const std::string text = data.SaveGameDataChange();
  // The ordered variant keeps members in the order of the text. The plain json type sorts its keys
  // and would hide a change of order.
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
  std::vector<std::string> names;
  for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
  const std::vector<std::string> expected = {"UId",
                                             "UName",
                                             "coin",
                                             "ball100Score",
                                             "ClassicScore",
                                             "ShootingScore",
                                             "LobbyRewardLevel",
                                             "IngameRewardLevel",
                                             "IngameRewardScore",
                                             "TotalStarCount",
                                             "longtimeUserReward",
                                             "ZindleAim",
                                             "UseNoAds",
                                             "SelectBall",
                                             "SelectMonster",
                                             "CurGameStage",
                                             "GiftGetTime",
                                             "GetCoinADsState",
                                             "isGiftTime",
                                             "isGetCoinTime",
                                             "DailyTime",
                                             "DailyCount",
                                             "isDailyAds",
                                             "isDailyRewardGet",
                                             "isDailyAdd",
                                             "ingameItems",
                                             "stageStars",
                                             "stageScores",
                                             "stageLocks",
                                             "stageChapterList",
                                             "monsterList",
                                             "ballList",
                                             "puzzleStateList",
                                             "Achievements"};
  // Comparing the whole lists catches a missing, an added and a moved member alike.
  EXPECT_EQ(names, expected);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(j["UId"], "player-1");
  EXPECT_EQ(j["coin"], 300);
  EXPECT_EQ(j["isDailyAdd"], true);
  EXPECT_EQ(j["Achievements"].size(), 5u);
  EXPECT_EQ(j["stageStars"].size(), 1000u);
  // Parsing, writing and parsing again must give an equal record, so no member is lost on the way.
  EXPECT_EQ(ParseGameData(text), ParseGameData(WriteGameData(*ParseGameData(text))));
}

TEST_F(CloudTest, ASaveCarriesNoTrials) {
  // PreUse is the trial state, stored as 3.
  data.SetMonsterList(3, ShopState::PreUse);
  data.SetBallList(4, ShopState::PreUse);
  // Stage indexes start at 0, so clearing index 11 moves the current stage to 12.
  data.SetStageClearList(11, 1);
  // Building the record is what ends the trials. It writes 0 for them and also changes the lists
  // in memory, while the store still holds 3 because no list write has followed.
  const GameData d = FreshRecord();
  EXPECT_EQ(d.monsterList[3], 0);
  EXPECT_EQ(d.ballList[4], 0);
  EXPECT_EQ(d.CurGameStage, 12);
  // The trial ends in memory now and reaches the store with the list's next write.
  EXPECT_EQ(data.GetMonsterList(3), ShopState::Buy);
  EXPECT_EQ(store.GetIntArray("monsterList")[3], 3);
}

TEST_F(CloudTest, UnreadableRecordsAreNoRecord) {
  // The array and the quoted string are valid JSON but not objects, and they are turned down like
  // the broken texts.
  for (const char* text : {"", "not json", "[1,2,3]", "\"text\"", "{\"coin\":"}) {
    SCOPED_TRACE(text);
    host.scene = SceneType::Preload;
    // The counter is cleared for each text, so the check for 1 below speaks for this text alone.
    host.longTimeChecks = 0;
    games.type = GpgsLoginType::first;
    data.GetGameDataChange(text);
    EXPECT_FALSE(data.myCloudData.has_value());
    EXPECT_EQ(data.GetCoin(), 300);
    EXPECT_EQ(host.longTimeChecks, 1);  // start-up goes on with the local record
  }
}

TEST_F(CloudTest, MembersOfTheWrongTypeKeepTheirDefaults) {
  // Each wrong member falls back by itself and leaves the others readable. A fraction is cut, so
  // 12.9 gives 12. A wrong array element becomes 0 or false in its own place, which keeps the
  // later elements at their indexes.
  const auto d = ParseGameData(R"({"coin":"many","TotalStarCount":12.9,"stageStars":[3,"x",2],
                                  "Achievements":[true,1,false],"GiftGetTime":null,"UName":7})");
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->coin, 0);
  EXPECT_EQ(d->TotalStarCount, 12);
  EXPECT_EQ(d->stageStars, (std::vector<int>{3, 0, 2}));
  EXPECT_EQ(d->Achievements, (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(d->GiftGetTime.has_value());
  EXPECT_EQ(d->UName, "");
  // Numbers outside the int range stop at its ends and do not wrap round.
  const auto big = ParseGameData(R"({"coin":99999999999,"DailyCount":-99999999999})");
  EXPECT_EQ(big->coin, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
  // sign would have a wider type.
  EXPECT_EQ(big->DailyCount, -2147483647 - 1);
}

TEST_F(CloudTest, AutomaticSignInTakesCoinsFlagAndStock) {
  host.scene = SceneType::Preload;
  // SetCoin adds to the balance, so the local coins are 300 + 5000 = 5300 when the record with 120
  // arrives.
  data.SetCoin(5000);
  GameData r = FreshRecord();
  r.coin = 120;
  r.longtimeUserReward = true;
  r.ingameItems = {7, 8};  // short: padded
  // Every stage has three stars in the record and none locally, which shows below whether a value
  // comes from the record or from the player's own lists.
  r.stageStars.assign(1000, 3);
  games.type = GpgsLoginType::first;
  data.GetGameDataChange(WriteGameData(r));
  EXPECT_EQ(data.GetCoin(), 120);  // even below the local coins
  EXPECT_TRUE(data.longtimeUserReward());
  EXPECT_EQ(data.instanceItemList, (std::vector<int>{7, 8, 0}));
  EXPECT_EQ(store.GetIntArray("InstanceItemList"), (std::vector<int>{7, 8, 0}));
  EXPECT_EQ(data.GetStageStarList(0), 0);  // nothing else is taken
  EXPECT_EQ(host.longTimeChecks, 1);
  // The cloud total is counted from the kept record, 1000 * 3 = 3000, although the local stars
  // stay at 0.
  EXPECT_EQ(data.GetTotalCloudStarCount(), 3000);
  // Outside the preload screen there is no start-up to continue.
  host.scene = SceneType::Lobby;
  data.GetGameDataChange(WriteGameData(r));
  EXPECT_EQ(host.longTimeChecks, 1);
}

TEST_F(CloudTest, ASignInFromTheOptionsOnlyShowsTheRecord) {
  GameData r = FreshRecord();
  r.coin = 1;
  // With this reason the record is kept in myCloudData for display and the options popup is
  // refreshed, but the player's own values stay as they are.
  games.type = GpgsLoginType::login;
  data.GetGameDataChange(WriteGameData(r));
  EXPECT_EQ(data.GetCoin(), 300);
  EXPECT_EQ(host.optionRefreshes, 1);
  ASSERT_TRUE(data.myCloudData.has_value());
  EXPECT_EQ(data.myCloudData->coin, 1);
  // With no reason set the newer record still replaces the shown one, and the coins again stay at
  // 300.
  games.type = GpgsLoginType::none;
  r.coin = 2;
  data.GetGameDataChange(WriteGameData(r));
  EXPECT_EQ(data.GetCoin(), 300);
  EXPECT_EQ(data.myCloudData->coin, 2);
}

TEST_F(CloudTest, RestoreReplacesValuesAndReports) {
  // The in-game score is the one value here that adds up: these 40 and the record's 60 give 100.
  // The other restored values are replaced.
  data.SetIngameRewardScore(40, true);
  data.SetPreBallSprite(4);
  data.SetPreSelectMoster(4);
  GameData r = FreshRecord();
  r.coin = 777;
  r.ball100Score = 11;
  r.ClassicScore = 22;
  r.ShootingScore = 33;
  r.IngameRewardLevel = 6;
  r.LobbyRewardLevel = 4;
  r.IngameRewardScore = 60;
  r.ZindleAim = true;
  r.UseNoAds = true;
  r.CurGameStage = 55;
  r.ingameItems = {1, 2, 3, 4};  // long: cut
  r.Achievements = {true, false, true, false, false, true};
  // This flag marks achievement 2 as reported. Of the record's true entries 0, 2 and 5, only 0 is
  // left to report.
  store.SetBool("Achievement_2", true);
  store.SetInt("Score", 999);
  Restore(WriteGameData(r));
  EXPECT_EQ(data.GetCoin(), 777);
  EXPECT_EQ(data.GetBestScore(2), 11);
  EXPECT_EQ(data.GetBestScore(3), 22);
  EXPECT_EQ(data.GetBestScore(4), 33);
  EXPECT_EQ(data.GetBestScore(0), 999);  // the stage best is not restored
  EXPECT_EQ(data.IngameRewardLevel(), 6);
  EXPECT_EQ(data.LobbyRewardLevel(), 4);
  EXPECT_EQ(data.GetIngameRewardScore(), 100);  // local + record
  EXPECT_TRUE(data.ZindleAimUse());
  EXPECT_TRUE(data.NoAdsUse());
  EXPECT_EQ(data.CurGameStage(), 55);
  // The previews chosen above are dropped, so no ball or monster from before the restore stays on
  // trial.
  EXPECT_EQ(data.PreBallSprite(), 0);
  EXPECT_EQ(data.PreSelectMoster(), 0);
  EXPECT_EQ(data.instanceItemList, (std::vector<int>{1, 2, 3}));
  // Pairs are leaderboard and score: the ball100 best goes to board 1 and the classic best to
  // board 0. The shooting best is restored but not sent.
  EXPECT_EQ(games.scores, (std::vector<std::pair<int, int>>{{1, 11}, {0, 22}}));
  EXPECT_EQ(games.achievements, (std::vector<int>{0}));  // 2 was already reported, 5 is no achievement
  EXPECT_TRUE(data.LobbyTipView());
  // Clearing the reason makes a later record display-only until a new reason is set.
  EXPECT_EQ(games.type, GpgsLoginType::none);
  EXPECT_EQ(host.optionRefreshes, 1);
}

TEST_F(CloudTest, RestoredTimers) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool availableAtSave;
    std::string restored;  // "now" for the restore time
  };
  // A timer that was still running at the save starts again from the restore, since its old start
  // time says nothing about the time now. One that had already run out keeps its stored text and
  // stays available.
  const Case cases[] = {
      {"absent", std::nullopt, false, ""},
      {"available at save", "2026-01-01 10:00:00", true, "2026-01-01 10:00:00"},
      {"cooling down at save", "2026-01-01 10:00:00", false, "now"},
  };
  clock.Set("2026-03-05 12:00:00");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData r = FreshRecord();
    // Both timers get the same input, so one expected value serves the gift and the coin
    // advertisement.
    r.GiftGetTime = c.stored;
    r.isGiftTime = c.availableAtSave;
    r.GetCoinADsState = c.stored;
    r.isGetCoinTime = c.availableAtSave;
    Restore(WriteGameData(r));
    // The fake clock does not move by itself, so reading it after the restore gives exactly the
    // time the restore used.
    const std::string want = c.restored == "now" ? clock.now.ToText() : c.restored;
    EXPECT_EQ(data.LobbyRewardTime(), want);
    EXPECT_EQ(data.LobbyGetCoinAds(), want);
    if (c.restored == "now") {
      // A fresh cool-down from the restore.
      EXPECT_FALSE(data.GetLobbyRewardTime());
      // The kept record is changed along with the player's data, so both show the same start time.
      EXPECT_EQ(data.myCloudData->GiftGetTime, want);
      clock.Advance(30 * 60);
      EXPECT_TRUE(data.GetLobbyRewardTime());
      // Puts the clock back, so that a case placed after this one would start from the same time.
      clock.Set("2026-03-05 12:00:00");
    }
  }
}

TEST_F(CloudTest, RestoredDailyReward) {
  GameData r = FreshRecord();
  r.DailyTime = "2026-03-05 08:00:00";
  r.DailyCount = 4;
  r.isDailyAds = true;
  Restore(WriteGameData(r));
  EXPECT_EQ(data.DailyRewardCount(), 4);
  EXPECT_TRUE(data.DailyRewardAD());
  // The restore time is taken and not the record's 08:00, so the daily reward is not available
  // right away.
  EXPECT_EQ(data.DailyRewardTime(), clock.now.ToText());
  EXPECT_FALSE(data.GetDailyRewardTime());
  // An older record without the daily members: available, no advertisement bonus.
  Restore(R"({"coin":5})");
  // Absent members do not leave the earlier restore's values behind: the count goes from 4 to 0
  // and the advertisement flag from true to false.
  EXPECT_EQ(data.DailyRewardTime(), "");
  EXPECT_TRUE(data.GetDailyRewardTime());
  EXPECT_FALSE(data.DailyRewardAD());
  EXPECT_EQ(data.DailyRewardCount(), 0);
}

TEST_F(CloudTest, RestoredStageListsAreBroughtToTheirSizes) {
  GameData r = FreshRecord();
  // The four lists cover the size cases: stars and chapters too short, locks too long and scores
  // empty.
  r.stageStars = {3, 3, 2};
  r.stageLocks = std::vector<int>(1200, 2);
  r.stageScores.clear();
  r.stageChapterList = {2, 0};
  r.TotalStarCount = 1;
  Restore(WriteGameData(r));
  ASSERT_EQ(data.stageStarList.size(), 1000u);
  EXPECT_EQ(data.GetStageStarList(2), 2);
  EXPECT_EQ(data.GetStageStarList(3), 0);
  EXPECT_EQ(data.stageLockList.size(), 1000u);
  EXPECT_EQ(data.stageScoreList, std::vector<int>(1000, 0));
  ASSERT_EQ(data.stageChapterStateList.size(), 100u);
  // The record's own 0 for chapter 1 reads as collect, but chapter 2, which the record lacks,
  // reads as none. Padding for chapters is therefore not a plain 0, unlike the stars and scores.
  EXPECT_EQ(data.GetChapterStateList(1), StageStarState::collect);
  EXPECT_EQ(data.GetChapterStateList(2), StageStarState::none);
  EXPECT_EQ(store.GetIntArray("StageStar").size(), 1000u);
  // Star total: the larger of the record's count and the restored stars.
  EXPECT_EQ(data.TotalStarCount(), 8);
  r.TotalStarCount = 40;
  Restore(WriteGameData(r));
  EXPECT_EQ(data.TotalStarCount(), 40);
}

TEST_F(CloudTest, PuzzlesMergeByTheLargerValueThenFollowTheirChapters) {
  // A puzzle covers ten chapters, so puzzle 3 owns chapters 30 to 39, and eight of them are
  // complete here.
  for (int c = 30; c < 38; ++c) data.SetChapterStateList(c, StageStarState::complete);
  data.SetPuzzleStateList(0, 11);
  data.SetPuzzleStateList(1, 4);
  GameData r = FreshRecord();
  // The copy is made after the chapters were set, so the record carries the eight complete ones
  // too.
  r.stageChapterList = data.stageChapterStateList;
  // All ten chapters of puzzle 0 are done, which lets it keep 11. The next loop does four of
  // puzzle 1, which agrees with its local 4.
  for (int c = 0; c < 10; ++c) r.stageChapterList[c] = 2;
  for (int c = 10; c < 14; ++c) r.stageChapterList[c] = 2;
  r.puzzleStateList = {3, 2, -1, 11};
  Restore(WriteGameData(r));
  EXPECT_EQ(data.GetPuzzleStateList(0), 11);  // local 11 beats the record's 3; its chapters are all done
  EXPECT_EQ(data.GetPuzzleStateList(1), 4);   // local 4 beats 2
  EXPECT_EQ(data.GetPuzzleStateList(2), -1);
  // Record 11 with only 8 chapters done: its reward is granted, then it follows its chapters.
  EXPECT_EQ(data.GetPuzzleStateList(3), 8);
  // This is puzzle 3's reward. It has to be granted before the puzzle falls back from 11 to 8,
  // because afterwards nothing would show that it had been taken.
  EXPECT_EQ(data.GetMonsterList(ToInt(Monster::normalLemon)), ShopState::UnUse);
  EXPECT_EQ(data.GetMonsterList(ToInt(Monster::normalEgg)), ShopState::UnUse);  // puzzle 0's reward
  EXPECT_EQ(store.GetIntArray("PuzzleStateList")[3], 8);
  // A taken puzzle whose chapters the record does not show done falls back to them.
  r.stageChapterList[5] = 1;
  // The merge gives 11 again, but with chapter 5 at 1 only nine of the ten chapters count as done,
  // so the puzzle ends at 9.
  Restore(WriteGameData(r));
  EXPECT_EQ(data.GetPuzzleStateList(0), 9);
}

TEST_F(CloudTest, RestoredCollectionsFollowTheSelection) {
  struct Case {
    const char* name;
    std::vector<int> monsters;
    int selectedMonster;
    std::vector<int> expectedMonsters;
  };
  std::vector<int> base(18, 0);
  // Builds a full list of 18 from just the entries that matter. It starts from a copy of base, so
  // the cases do not affect each other.
  auto with = [&](std::initializer_list<std::pair<int, int>> e) {
    std::vector<int> l = base;
    for (auto [i, v] : e) l[i] = v;
    return l;
  };
  // In these lists 0 is not owned, 1 owned, 2 in use and 3 on trial. The rules shown are that only
  // the selected entry may be 2, that other entries in use drop to 1, that trials end at 0, and
  // that entry 0 is owned in every case.
  const Case cases[] = {
      {"two in use", with({{0, 1}, {5, 2}, {2, 2}}), 5, with({{0, 1}, {5, 2}, {2, 1}})},
      {"first entry owned when another is selected", with({{3, 1}}), 3, with({{0, 1}, {3, 2}})},
      {"trials end", with({{0, 2}, {7, 3}}), 0, with({{0, 2}})},
      {"empty", {}, 4, with({{0, 1}})},
      {"short", {1, 0, 2}, 2, with({{0, 1}, {2, 2}})},
      {"long", std::vector<int>(30, 1), 0,
       [&] {
         std::vector<int> l(18, 1);
         l[0] = 2;
         return l;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData r = FreshRecord();
    r.monsterList = c.monsters;
    r.SelectMonster = c.selectedMonster;
    Restore(WriteGameData(r));
    EXPECT_EQ(data.monsterList, c.expectedMonsters);
    // The corrected list has to reach the store as well, or the next start would bring back the
    // record's raw one.
    EXPECT_EQ(store.GetIntArray("monsterList"), c.expectedMonsters);
    // The selection is taken as it stands: in the empty case it is 4, although entry 4 is not
    // owned.
    EXPECT_EQ(data.SelectMoster(), c.selectedMonster);
  }
}

TEST_F(CloudTest, AnOlderRecordWithoutBallsOwnsThemAll) {
  GameData r = FreshRecord();
  r.ballList.clear();
  r.SelectBall = 6;
  Restore(WriteGameData(r));
  // An empty ball list means all 25 are owned, while an empty monster list leaves just entry 0.
  // The selected ball 6 also stays at 1 here and is not marked as in use.
  EXPECT_EQ(data.ballList, std::vector<int>(25, 1));
  EXPECT_EQ(data.BallSprite(), 6);
  r.ballList = std::vector<int>(25, 1);
  // A trial on the selected ball turns into Use, whereas an unselected trial would end.
  r.ballList[6] = 3;
  Restore(WriteGameData(r));
  EXPECT_EQ(data.GetBallList(6), ShopState::Use);
}

TEST_F(CloudTest, NonsenseLevelsAreKeptInRange) {
  Restore(R"({"IngameRewardLevel":0,"LobbyRewardLevel":-3})");
  EXPECT_EQ(data.IngameRewardLevel(), 1);
  EXPECT_EQ(data.LobbyRewardLevel(), 1);
  Restore(R"({"IngameRewardLevel":400})");
  // Levels are held between 1 and 20. The fixture's reward table has twenty levels as well.
  EXPECT_EQ(data.IngameRewardLevel(), 20);
}

TEST_F(CloudTest, AfterASuccessfulWriteTheShownRecordFollows) {
  data.CloudSaveGameDataSetup();  // no record yet: nothing
  EXPECT_FALSE(data.myCloudData.has_value());
  // An empty record stands for one read earlier, which is what the call needs before it updates
  // anything.
  data.myCloudData = GameData{};
  data.SetStageStarList(0, 2);
  data.SetStageClearList(1, 1);
  data.SetCoin(5);
  data.CloudSaveGameDataSetup();
  // 300 + 5 = 305, as SetCoin adds. Clearing stage index 1 likewise gives current stage 2.
  EXPECT_EQ(data.myCloudData->coin, 305);
  EXPECT_EQ(data.myCloudData->CurGameStage, 2);
  EXPECT_EQ(data.myCloudData->stageStars, data.stageStarList);
  EXPECT_EQ(data.GetTotalCloudStarCount(), 2);
}

TEST_F(CloudTest, CloudSavesNeedTheNetworkAndAReleaseRun) {
  data.CallGameDataSave();
  EXPECT_EQ(games.saves, 1);
  host.network = false;
  data.CallGameDataSave();
  // The network comes back before the development flag is set, so each refused call has exactly
  // one cause. The count stays at 1 from the first call.
  host.network = true;
  host.dev = true;
  data.CallGameDataSave();
  EXPECT_EQ(games.saves, 1);
}

}  // namespace
}  // namespace sv::test
