// The stage catalogue as a game start sees it: map loading and bad maps, star ratings, board sets,
// cells by line and the added-line count.
#include <gtest/gtest.h>

#include "tests/data/data_fakes.h"

namespace sv::test {
namespace {

// Starts games on small JSON maps placed in the fake resources and checks what the player data
// derives from them. StartStage() stores a map under its stage's path, selects the stage and
// starts the game, which loads the map into curMapDataList. The star, board, line and cell queries
// then work from that record together with the current mode and score. Several tests fill the
// record by hand instead, to reach widths and modes without a map for each.
class CatalogueTest : public PlayerDataFixture {
 protected:
  // DataStart() has to run before a test touches the record, since on a new store it wipes and
  // grants. Its log output is dropped so that it does not mix with a test's own.
  void SetUp() override {
    PlayerDataFixture::SetUp();
    data.DataStart();
    logged.clear();
  }
  void StartStage(int stage, const std::string& json) {
    // The text must be in place before GameStartCall(), which reads the map for the stage selected
    // just before it.
    resources.texts["NewMapData/Stage/" + std::to_string(stage)] = json;
    data.SetCurGameStage(stage);
    data.GameStartCall(ToInt(GameMode::STAGE));
  }
  // The log lines written while `fn` runs, from every logger (the engine's and the content parsers').
  template <typename Fn>
  static std::string LogOf(Fn fn) {
    ::testing::internal::CaptureStderr();
    fn();
    return ::testing::internal::GetCapturedStderr();
  }
  static size_t Count(const std::string& text, const std::string& needle) {
    size_t n = 0;
    // The search resumes one character further on, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
    return n;
  }
};

TEST_F(CatalogueTest, StarsByScoreAgainstTheFullThreshold) {
  StartStage(3, MapJson(0, 20, 1000));
  struct Case {
    int score, stars;
  };
  // Stars follow the score's share of the full 1000. 600 is 0.6 and gives two stars while 590
  // gives one; 999 still misses the third, any score above zero earns the first, and a negative
  // score earns none.
  for (const Case& c : {Case{1000, 3}, Case{1500, 3}, Case{600, 2}, Case{999, 2}, Case{590, 1}, Case{1, 1},
                        Case{0, 0}, Case{-5, 0}}) {
    SCOPED_TRACE(c.score);
    data.SetCurrentScore(c.score);
    EXPECT_EQ(data.GetStageStarCount(true), c.stars);
    EXPECT_EQ(data.GetStageStarCount(false), c.stars);
  }
  data.SetCurrentScore(250);
  EXPECT_FLOAT_EQ(data.GetStageStarValue(), 0.25f);
}

TEST_F(CatalogueTest, ABookedClearOfAThreeStarStageKeepsThreeStars) {
  StartStage(3, MapJson(0, 20, 1000));
  // The list is indexed from zero, so entry 2 belongs to stage 3.
  data.SetStageStarList(2, 3);
  data.SetCurrentScore(10);
  EXPECT_EQ(data.GetStageStarCount(false), 3);
  EXPECT_EQ(data.GetStageStarCount(true), 1);  // the play screen rates the score
  // A booked two is not kept like a booked three: with 10 points out of 1000 the result falls back
  // to the one star of the score.
  data.stageStarList[2] = 2;
  EXPECT_EQ(data.GetStageStarCount(false), 1);
}

TEST_F(CatalogueTest, AMapWithoutAFullScoreNeverDividesByZero) {
  StartStage(4, MapJson(0, 20, 0));
  data.SetCurrentScore(0);
  // Zero over zero would give NaN, which compares unequal to everything and would fail this check.
  EXPECT_EQ(data.GetStageStarValue(), 0.f);
  EXPECT_EQ(data.GetStageStarCount(true), 0);
  data.SetCurrentScore(10);
  // With a full score of zero, any positive score is already past the threshold and earns all
  // three stars.
  EXPECT_EQ(data.GetStageStarCount(true), 3);
}

TEST_F(CatalogueTest, BoardSetByModeAndMapWidth) {
  struct Case {
    GameMode mode;
    int curRow;
    int set;
    int correction;
  };
  // In stage mode only widths 15 and 21 change the board; 12 falls back to set 0. Shooting takes
  // set 1 whatever the width, and the other two modes stay on set 0 even with a wide map.
  const Case cases[] = {
      {GameMode::STAGE, 9, 0, 0},    {GameMode::STAGE, 15, 1, 220},   {GameMode::STAGE, 21, 2, 455},
      {GameMode::STAGE, 12, 0, 0},   {GameMode::SHOOTING, 0, 1, 220}, {GameMode::BALL100, 15, 0, 0},
      {GameMode::CLASSIC, 21, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << EnumName(c.mode) << " " << c.curRow);
    data.SetCurGameMode(c.mode);
    data.curMapDataList.curRow = c.curRow;
    // A value that no case expects, so a correction of 0 must have been written by the call and
    // not left from the case before.
    data.stagePosCorrection = -1;
    EXPECT_EQ(data.SetStageSetIndex(), c.set);
    EXPECT_EQ(data.stageSetIndex, c.set);
    EXPECT_EQ(data.stagePosCorrection, c.correction);
  }
}

TEST_F(CatalogueTest, AddedLineCounts) {
  struct Case {
    int cells, curRow, lines;
  };
  // Whole lines only: 44 cells at width 9 make 4 lines and 8 cells make none. A width of zero
  // gives 0 instead of dividing, while a negative width is divided as it stands, so 7 over -1 is
  // -7.
  for (const Case& c : {Case{45, 9, 5}, Case{45, 0, 0}, Case{44, 9, 4}, Case{30, 15, 2}, Case{7, -1, -7},
                        Case{0, 9, 0}, Case{8, 9, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.cells << "/" << c.curRow);
    data.curMapDataList.AddBlockDatas.assign(c.cells, BlockShow{});
    data.curMapDataList.curRow = c.curRow;
    EXPECT_EQ(data.GetCurStageAddLineCount(), c.lines);
  }
}

TEST_F(CatalogueTest, CellsByLineAndMode) {
  MapDataList& map = data.curMapDataList;
  map.curRow = 3;
  for (int i = 0; i < 6; ++i) map.myBlockDatas.push_back(BlockShow{i, 1, 0, 10 + i, 1});
  for (int i = 0; i < 3; ++i) map.AddBlockDatas.push_back(BlockShow{i, 6, 2, 50 + i, 1});
  struct Case {
    GameMode mode;
    int line, pos;
    bool isAdd;
    int health;  // 0: a Blank cell
  };
  const Case cases[] = {
      {GameMode::STAGE, 1, 2, false, 15},  {GameMode::STAGE, 0, 1, true, 51},
      {GameMode::BALL100, 0, 1, true, 11},  // always the start lines
      {GameMode::CLASSIC, 0, 0, false, 0}, {GameMode::SHOOTING, 0, 0, false, 0},
      {GameMode::STAGE, 2, 0, false, 0},  // past the end
      {GameMode::STAGE, 1, 0, true, 0},    {GameMode::STAGE, -1, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << EnumName(c.mode) << " " << c.line << "," << c.pos << " " << c.isAdd);
    data.SetCurGameMode(c.mode);
    const BlockShow cell = data.GetBlockShowData(c.line, c.pos, c.isAdd);
    EXPECT_EQ(cell.health, c.health);
    if (c.health == 0) {
      // The whole cell is compared, since a health of 0 alone would not show that the other fields
      // are blank.
      EXPECT_EQ(cell, BlockShow{});
    }
  }
}

TEST_F(CatalogueTest, EffectiveModeForTheBoard) {
  // Set by hand, because a hundred-ball start resets this field, as the boss test below shows.
  data.curMapDataList.MyGM = 1;
  struct Case {
    GameMode mode, board;
  };
  for (const Case& c :
       {Case{GameMode::CLASSIC, GameMode::CLASSIC}, Case{GameMode::SHOOTING, GameMode::CLASSIC},
        Case{GameMode::STAGE, GameMode::STAGEBOSS}, Case{GameMode::BALL100, GameMode::STAGEBOSS}}) {
    data.SetCurGameMode(c.mode);
    EXPECT_EQ(data.GetCurStageMode(), c.board) << EnumName(c.mode);
  }
}

TEST_F(CatalogueTest, OnlyEveryTenthStagePlaysItsBoss) {
  struct Case {
    int stage;
    int myGM;
    bool boss;
  };
  // A boss needs both a stage divisible by ten and a map marked 1. Stage 15 has the mark but loses
  // it on loading, and stage 20 has the number but not the mark.
  for (const Case& c : {Case{10, 1, true}, Case{15, 1, false}, Case{20, 0, false}, Case{1000, 1, true}}) {
    SCOPED_TRACE(c.stage);
    StartStage(c.stage, MapJson(c.myGM, 20, 100));
    EXPECT_EQ(data.CheckBossStage(), c.boss);
    EXPECT_EQ(data.curMapDataList.MyGM, c.boss ? 1 : 0);
  }
  resources.texts["NewMapData/Ball/1"] = MapJson(1, 5, 100);
  // Stage 10 would allow a boss in stage mode, so the false below comes from the mode.
  data.SetCurGameStage(10);
  data.GameStartCall(ToInt(GameMode::BALL100));
  EXPECT_FALSE(data.CheckBossStage());
  EXPECT_EQ(data.curMapDataList.MyGM, 0);
}

TEST_F(CatalogueTest, BadMapsLeaveTheEmptyRecordAndAreLoggedOnce) {
  struct Case {
    const char* name;
    const char* json;  // nullptr: no asset
  };
  for (const Case& c :
       {Case{"missing", nullptr}, Case{"not json", "{\"curRow\": 9,"}, Case{"array", "[1,2]"}}) {
    SCOPED_TRACE(c.name);
    // Removes the text of the case before, so that the missing case really has no asset.
    resources.texts.erase("NewMapData/Stage/5");
    if (c.json) resources.texts["NewMapData/Stage/5"] = c.json;
    // Stale data from an earlier map; the comparison below fails if a failed load leaves it in
    // place.
    data.curMapDataList.BallCount = 99;
    data.SetCurGameStage(5);
    const std::string log = LogOf([&] { data.GameStartCall(ToInt(GameMode::STAGE)); });
    EXPECT_EQ(data.curMapDataList, MapDataList{});
    EXPECT_EQ(data.maxStageBall, 0);
    EXPECT_EQ(data.curStageStarScoreList, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Count(log, "NewMapData/Stage/5"), 1u) << log;
    EXPECT_EQ(host.loads.back(), SceneType::Ingame);  // the game goes on
    // All cases use the same path, so the once-only record is cleared or the next case would log
    // nothing.
    ResetLogOnce();
  }
}

TEST_F(CatalogueTest, AMemberOfTheWrongTypeKeepsItsDefault) {
  const std::string log = LogOf([&] {
    StartStage(
        6,
        R"({"curRow":9,"BallCount":"lots","StartArr":[10,20,30],"myBlockDatas":[{"type_":1,"health":2}]})");
  });
  // Only BallCount falls back to zero. The star scores and the block list in the same object are
  // still read, so one bad member does not discard the map.
  EXPECT_EQ(data.maxStageBall, 0);
  EXPECT_EQ(data.curStageStarScoreList, (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(data.GetBlockShowData(0, 0, false).health, 2);
  EXPECT_EQ(Count(log, "NewMapData/Stage/6"), 1u) << log;
}

}  // namespace
}  // namespace sv::test
