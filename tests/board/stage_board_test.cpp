// Map games: the opening lines, extra lines from the end of the ring, a cleared stage, boss stages.
#include <nlohmann/json.hpp>

#include "tests/board/board_fixture.h"

namespace sv::test {
namespace {

// Each test calls Map first and Start second. Map only puts the map's JSON text into the fake
// resources and notes the stage number, so the board under test gets its content through its
// ordinary loading path. Tests then act by stepping rows, hitting bricks or switching them off,
// and read the rows and the result state.
class StageBoard : public BoardFixture {
 protected:
  // A 9-column map: line 0 holds a plain brick, a triangle and a ball item; `extraLines` lines enter
  // later, each with one brick of 4 in column 8.
  void Map(int stage, int extraLines, int mode = 0) {
    nlohmann::json cells = nlohmann::json::array();
    // 99 cells make 11 lines of 9. All start empty, and cells 0 to 2 are then replaced, so the
    // whole opening map holds just two breakable bricks, with 3 and 2 hits.
    for (int i = 0; i < 99; ++i)
      cells.push_back({{"mIdx", i}, {"type_", 0}, {"colorType", 0}, {"health", 0}, {"uType", 0}});
    cells[0] = {{"mIdx", 0}, {"type_", 1}, {"colorType", 2}, {"health", 3}, {"uType", 0}};
    cells[1] = {{"mIdx", 1}, {"type_", 3}, {"colorType", 1}, {"health", 2}, {"uType", 0}};
    cells[2] = {{"mIdx", 2}, {"type_", 12}, {"colorType", 0}, {"health", 0}, {"uType", 0}};
    // mIdx starts again at 0 in each extra line, so the index gives the column and the place in
    // the array gives the line: two lines are 18 entries, with the bricks at places 8 and 17.
    nlohmann::json add = nlohmann::json::array();
    for (int l = 0; l < extraLines; ++l)
      for (int c = 0; c < 9; ++c)
        add.push_back({{"mIdx", c},
                       {"type_", c == 8 ? 1 : 0},
                       {"colorType", 0},
                       {"health", c == 8 ? 4 : 0},
                       {"uType", 0}});
    nlohmann::json m = {
        {"curCol", 0},         {"curRow", 9},       {"StageIdx", stage},        {"MyGM", mode},
        {"BallCount", 3},      {"BossHPCount", 50}, {"StartArr", {10, 20, 30}}, {"myBlockDatas", cells},
        {"AddBlockDatas", add}};
    resources.texts["NewMapData/Stage/" + std::to_string(stage)] = m.dump();
    // The parameter hides the fixture's member of the same name, so this-> is needed for the
    // assignment to reach the fixture.
    this->stage = stage;
  }
};

TEST_F(StageBoard, OpeningLinesFillTheRowsInLayoutOrderWithTheirKindsAndItems) {
  Map(1, 2);
  Start(GameMode::STAGE);
  ASSERT_TRUE(board().isStage);
  BrickCount& r0 = row(0);
  EXPECT_EQ(r0.bricks_[0]->hitCnt, 3);
  EXPECT_EQ(r0.bricks_[0]->colorType, 2);
  EXPECT_EQ(r0.bricks_[1]->types_, BlockTypes::Triangle2);
  EXPECT_EQ(r0.bricks_[1]->ShapeCode(), 3);
  EXPECT_TRUE(r0.bricks_[1]->triBody->activeSelf());
  EXPECT_FALSE(r0.bricks_[1]->squareBody->activeSelf());
  EXPECT_EQ(r0.itemInt[2], static_cast<int>(ItemInfo::Ball));
  EXPECT_TRUE(r0.items_[2]->isOn());
  // Row 0 is the highest, and each later index lies 74 lower, so row 4 rests at 273 - 296 = -23.
  EXPECT_FLOAT_EQ(r0.TargetY(), 273);
  EXPECT_FLOAT_EQ(row(4).TargetY(), 273 - 4 * 74);
  EXPECT_EQ(volley().ballCnt, 3) << "the map's ball count";
  EXPECT_EQ(volley().ballList.size(), 3u);
  EXPECT_EQ(board().brickCount, 0) << "no row step before the first volley";
}

TEST_F(StageBoard, RowStepsRefillTheRingFromItsEndWithTheExtraLines) {
  Map(1, 2);
  Start(GameMode::STAGE);
  const int n = board().RowCount();
  // A row step ages the rows in use and takes the last ring slot for the new line: slot n - 1 gets
  // count 0 while row 0 goes from 0 to 1.
  board().SetUpCount(false);
  EXPECT_EQ(row(n - 1).countNum, 0);
  EXPECT_EQ(row(n - 1).brickInt[8], 4);
  EXPECT_EQ(board().addLineNumber, 1);
  EXPECT_EQ(row(0).countNum, 1);
  board().SetUpCount(false);
  EXPECT_EQ(row(n - 2).countNum, 0);
  EXPECT_EQ(row(n - 2).brickInt[8], 4);
  // Both extra lines are used up by now, so this step still runs but leaves addLineNumber at 2.
  board().SetUpCount(false);
  EXPECT_EQ(board().addLineNumber, 2) << "no third line";
  EXPECT_FALSE(board().isAddLineMore());
  EXPECT_EQ(board().increseCnt, 2) << "no growth in map modes";
  EXPECT_FALSE(store.HasKey("PosCnt")) << "no snapshot in map modes";
}

TEST_F(StageBoard, RingWrapsInMapModesBackToItsLastIndex) {
  Map(1, 0);
  Start(GameMode::STAGE);
  const int n = board().RowCount();
  // Steps take slots n - 1, n - 2 and so on down to 0, one for each pass.
  for (int i = 0; i < n; ++i) {
    board().SetUpCount(false);
    EXPECT_EQ(row(n - 1 - i).countNum, 0);
  }
  // The opening bricks were never broken, so the game is over by the end of the round. The ring
  // still turns: the next step takes slot n - 1 again.
  EXPECT_TRUE(board().isOver);
  board().SetUpCount(false);
  EXPECT_EQ(row(n - 1).countNum, 0);
}

TEST_F(StageBoard, ClearingAStageWithNoLinesLeftGreysOutAndShowsTheWonResult) {
  Map(1, 0);
  Start(GameMode::STAGE);
  row(0).bricks_[0]->FalseMySelf();
  EXPECT_FALSE(board().isClear);
  // This was the last brick. The ball item in column 2 is still there and does not hold up the
  // clear.
  row(0).bricks_[1]->FalseMySelf();
  EXPECT_TRUE(board().isClear);
  Frames(35);  // the recall after 0.5 s closes the volley
  // The result goes through two stages: it waits in pendingResult while the volley is in its
  // delay, then moves to resultNum when the result screen opens. Result 0 is the won one here.
  EXPECT_EQ(ui().pendingResult, 0);
  EXPECT_TRUE(volley().isDelay);
  Frames(65);
  EXPECT_EQ(ui().resultNum, 0);
  EXPECT_EQ(LobbyController::instance->uiState, UIState::ResultSuc);
}

TEST_F(StageBoard, AClearedBoardWithAnExtraLineLeftTakesARowStepInstead) {
  Map(1, 1);
  Start(GameMode::STAGE);
  row(0).bricks_[0]->FalseMySelf();
  row(0).bricks_[1]->FalseMySelf();
  Frames(35);
  EXPECT_EQ(board().brickCount, 1);
  EXPECT_EQ(board().addLineNumber, 1);
  // -1 means that no result is waiting, so the recall led to a row step and not to the end of the
  // stage.
  EXPECT_EQ(ui().pendingResult, -1);
  EXPECT_FALSE(board().isClear) << "the new line holds a brick";
}

TEST_F(StageBoard, ABossStageWhoseRowsAreAllEmptyDoesNotClear) {
  // The third argument is written as MyGM, and the boss rule needs both this 1 and a stage number
  // that is a multiple of ten. The second half of the test keeps the 1 and changes only the stage.
  Map(10, 0, 1);
  Start(GameMode::STAGE);
  row(0).bricks_[0]->FalseMySelf();
  row(0).bricks_[1]->FalseMySelf();
  EXPECT_FALSE(board().isClear);
  // A boss map played at a stage number that is not a tenth is a plain stage.
  Map(15, 0, 1);
  Start(GameMode::STAGE);
  row(0).bricks_[0]->FalseMySelf();
  row(0).bricks_[1]->FalseMySelf();
  EXPECT_TRUE(board().isClear);
}

TEST_F(StageBoard, BreakingABrickOnABossStageScoresNothing) {
  Map(10, 0, 1);
  Start(GameMode::STAGE);
  // The score is set to zero first, so the last check sees only what this hit would add.
  dm->SetCurrentScore(0);
  // A hit of 5 on a brick with 3 left ends at 0, not at -2.
  volley().ballHit = 5;
  row(0).bricks_[0]->SetCollider(volley().ballList.front()->gameObject());
  EXPECT_EQ(row(0).bricks_[0]->hitCnt, 0);
  EXPECT_EQ(dm->CurrentScore(), 0);
}

TEST_F(StageBoard, ABallHitLowersTheCountOrBreaksTheBrickAFiftiethOfASecondLater) {
  Map(1, 0);
  Start(GameMode::STAGE);
  Brick* b = row(0).bricks_[0];
  GameObject* ball = volley().ballList.front()->gameObject();
  volley().ballHit = 1;
  // 3 - 1 = 2, and the label follows within the same call.
  b->SetCollider(ball);
  EXPECT_EQ(b->hitCnt, 2);
  EXPECT_EQ(b->labelText, "2");
  EXPECT_GT(b->flash, 0.f);
  volley().ballHit = 5;
  b->SetCollider(ball);
  EXPECT_EQ(b->hitCnt, 0);
  // The count is 0 at once, but the brick stays on through the first step and is gone after three
  // in all. Its cell in the row's brickInt has been emptied by then too.
  Steps(1);
  EXPECT_TRUE(b->isOn()) << "it breaks 0.02 s after the hit";
  Steps(2);
  EXPECT_FALSE(b->isOn());
  EXPECT_EQ(row(0).brickInt[0], 0);
}

}  // namespace
}  // namespace sv::test
