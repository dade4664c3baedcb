// The board's turn cycle: scoring, the ring, growth, generated rows, colours, combos, occupancy.
#include <set>

#include "tests/board/board_fixture.h"

namespace sv::test {
namespace {

using BoardTurn = BoardFixture;

// Each case plays one volley: ResetScore puts the multiplier back to its start, then every UpScore
// call stands for one broken brick.
TEST_F(BoardTurn, KthBrickOfAVolleyScoresTenTimesKAndANewVolleyStartsAgainAtTen) {
  Start(GameMode::CLASSIC);
  dm->SetCurrentScore(0);
  struct Case {
    int bricks;
    int score;
  };
  // The k-th brick adds 10 * k, so n bricks add 5 * n * (n + 1): three give 10 + 20 + 30 = 60. The
  // label shows the last addition alone, +30 in that case.
  for (Case c : {Case{1, 10}, Case{2, 30}, Case{3, 60}, Case{5, 150}, Case{10, 550}}) {
    dm->SetCurrentScore(0);
    board().ResetScore();
    for (int k = 0; k < c.bricks; ++k) board().UpScore(false);
    EXPECT_EQ(dm->CurrentScore(), c.score) << c.bricks << " bricks";
    EXPECT_EQ(ui().volumeScoreText, "+" + std::to_string(10 * c.bricks));
  }
  // The last case left 550 on the score. ResetScore restarts the multiplier but keeps the score,
  // so the next brick adds 10 and gives 560; a running multiplier would have added 110.
  board().ResetScore();
  board().UpScore(false);
  EXPECT_EQ(dm->CurrentScore(), 560);
}

// Four bricks give 4 * 10 = 40; the growing multiplier of the classic game would give 10 + 20 + 30
// + 40 = 100.
TEST_F(BoardTurn, ShootingModeScoresTenPerBrick) {
  Start(GameMode::SHOOTING, false);
  dm->SetCurrentScore(0);
  for (int k = 0; k < 4; ++k) board().UpScore(false);
  EXPECT_EQ(dm->CurrentScore(), 40);
}

// Two bricks raise 500 by 10 and 20 to 530. UpScore(true) first puts undoScore back and then
// scores as usual; the ResetScore before it makes that addition 10 and not 30.
TEST_F(BoardTurn, UndoScoreReturnsToTheVolleyStart) {
  Start(GameMode::CLASSIC);
  dm->SetCurrentScore(500);
  board().undoScore = 500;
  board().UpScore(false);
  board().UpScore(false);
  EXPECT_EQ(dm->CurrentScore(), 530);
  board().ResetScore();
  board().UpScore(true);
  EXPECT_EQ(dm->CurrentScore(), 510);  // the restored score plus this call's own 10
}

// counts_ is the ring index that the next step refills, and a refilled row starts again at
// countNum 0. After n steps counts_ is back at 0 and isOver records that the ring has wrapped.
TEST_F(BoardTurn, ClassicRingWrapsAfterNStepsAndStoresPosBool) {
  Start(GameMode::CLASSIC);
  const int n = board().RowCount();
  ASSERT_EQ(n, layout.rowsPerBoard[0]);
  ASSERT_EQ(board().brickCount, 1) << "one row step at the start";
  // One step has been taken at the start: ring index 0 was refilled.
  EXPECT_EQ(board().counts_, 1);
  EXPECT_EQ(row(0).countNum, 0);
  EXPECT_FALSE(store.GetBool("PosBool"));
  // Start already took the first step, so the loop takes steps 2 to n and refills indexes 1 to n -
  // 1.
  for (int i = 1; i < n; ++i) {
    board().SetUpCount(false);
    EXPECT_EQ(row(i).countNum, 0) << "step " << i + 1 << " refills ring index " << i;
  }
  EXPECT_EQ(board().counts_, 0);
  EXPECT_TRUE(board().isOver);
  EXPECT_TRUE(store.GetBool("PosBool"));
  EXPECT_EQ(store.GetInt("PosCnt"), 0);
  EXPECT_EQ(store.GetInt("SaveBrickCnt"), n);
  // Index 0 is filled a second time, which leaves index 1 as the oldest row at n - 1. Index 5 was
  // filled by step 6, so it now stands at n - 5; each step lowers the target by 74 from 273.
  board().SetUpCount(false);  // the (N+1)-th step
  EXPECT_EQ(row(0).countNum, 0);
  EXPECT_EQ(row(1).countNum, n - 1);
  EXPECT_FLOAT_EQ(row(0).TargetY(), 273 - 74 * 0.f);
  EXPECT_FLOAT_EQ(row(5).TargetY(), 273 - 74 * static_cast<float>(row(5).countNum));
}

// Only the layout is read, so no scene is started. A row is refilled on every n-th step, so n - 1
// is the highest step it reaches. bCount is 9, 15 and 21 for the three sets, and both checks
// together ask for at least 11, 17 and 24 rows.
TEST_F(BoardTurn, EveryRowReachesTheBottomLineBeforeItsRefill) {
  // The ring is long enough: a refilled row takes bIndex + bCount steps to the line.
  for (int b = 0; b < 3; ++b) {
    const int n = layout.rowsPerBoard[static_cast<size_t>(b)];
    const int bCount = 6 * b + 9;
    EXPECT_GE(n - 1, b + bCount) << "board set " << b;
    EXPECT_GE(n - 1, bCount + 1) << "the grey-out start row exists on set " << b;
  }
}

// The growth goes by the turn the step arrives at: from 49 it reaches 50 and grows, from 50 it
// reaches 51 and does not.
TEST_F(BoardTurn, IncreseCntGrowsAtTurnFiftyAndHundredOutsideMaps) {
  Start(GameMode::CLASSIC);
  struct Case {
    int before;
    int grows;
  };
  for (Case c : {Case{48, 0}, Case{49, 1}, Case{50, 0}, Case{99, 1}, Case{149, 1}}) {
    board().brickCount = c.before;
    // increseCnt carries over from case to case, so each case compares with the value just before
    // its own step.
    const int was = board().increseCnt;
    board().SetUpCount(false);
    EXPECT_EQ(board().increseCnt - was, c.grows) << "turn " << c.before + 1;
  }
}

// A brick column holds a count above 0 in brickInt; an item column holds a kind of 0 or more in
// itemInt, where -1 means none. Reseeding before each row makes a failing seed repeatable.
TEST_F(BoardTurn, GeneratedRowAtTurnOneHoldsOneToEightBricksOfOneAndABallItemInAnEmptyColumn) {
  Start(GameMode::CLASSIC);
  std::set<int> counts;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    Seed(seed);
    board().brickCount = 1;
    BrickCount& r = row(3);
    r.SetBrick();
    int bricks = 0;
    std::set<int> brickCols;
    for (int col = 0; col < 9; ++col)
      if (r.brickInt[static_cast<size_t>(col)] > 0) {
        ++bricks;
        brickCols.insert(col);
        EXPECT_EQ(r.brickInt[static_cast<size_t>(col)], 1);
      }
    EXPECT_GE(bricks, 1);
    EXPECT_LE(bricks, 8);
    counts.insert(bricks);
    int ballItems = 0;
    for (int col = 0; col < 9; ++col)
      if (r.itemInt[static_cast<size_t>(col)] == static_cast<int>(ItemInfo::Ball)) {
        ++ballItems;
        EXPECT_EQ(brickCols.count(col), 0u) << "ball item on a brick, seed " << seed;
      }
    EXPECT_EQ(ballItems, 1) << "seed " << seed;
    for (int col = 0; col < 9; ++col)
      if (r.itemInt[static_cast<size_t>(col)] >= 0) {
        EXPECT_EQ(brickCols.count(col), 0u) << "item on a brick";
      }
  }
  // Sixty seeds must produce at least five of the eight possible counts.
  EXPECT_GE(counts.size(), 5u) << "the count is drawn, not fixed";
}

// At most eight bricks leaves one of the nine columns open. Turns 99, 100 and 101 stand around the
// point from which the lower bound of four is checked.
TEST_F(BoardTurn, GeneratedRowsFromTurnHundredHoldAtLeastFourAndNeverFillTheRow) {
  Start(GameMode::CLASSIC);
  for (int turn : {1, 99, 100, 101, 250}) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      Seed(seed * 7 + static_cast<uint64_t>(turn));
      board().brickCount = turn;
      row(2).SetBrick();
      int bricks = 0;
      for (int col = 0; col < 9; ++col) bricks += row(2).brickInt[static_cast<size_t>(col)] > 0;
      EXPECT_LE(bricks, 8) << "turn " << turn;
      if (turn >= 100) {
        EXPECT_GE(bricks, 4) << "turn " << turn;
      }
    }
  }
}

// With turn 12 and currentMutiple 2 a brick holds 12 or 24. Comparing whole sets demands that both
// values turn up over the 30 seeds and that no third one does.
TEST_F(BoardTurn, GeneratedHitCountsAreTheTurnOrTheMultipliedTurn) {
  Start(GameMode::CLASSIC);
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    Seed(seed);
    board().brickCount = 12;
    row(4).currentMutiple = 2;
    row(4).SetBrick();
    for (int v : row(4).brickInt)
      if (v > 0) seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{12, 24}));
}

// The cases sit on both sides of each limit, and a limit belongs to the weaker family: 91 of 100
// is family 1 but 90 is family 2, and 50 is family 4 while 51 is family 3. A count above the turn
// is family 0.
TEST_F(BoardTurn, ColourFamilyByRatioOfHitCountToTurn) {
  struct Case {
    int hit, turn, family;
  };
  for (Case c : {Case{20, 10, 0}, Case{10, 10, 1}, Case{11, 10, 0}, Case{91, 100, 1}, Case{90, 100, 2},
                 Case{76, 100, 2}, Case{75, 100, 3}, Case{51, 100, 3}, Case{50, 100, 4}, Case{26, 100, 4},
                 Case{25, 100, 5}, Case{1, 100, 5}})
    EXPECT_EQ(BrickManager::FamilyByRatio(c.hit, c.turn), c.family) << c.hit << "/" << c.turn;
}

TEST_F(BoardTurn, StageBrickShadeBySizeOfHitCount) {
  Start(GameMode::CLASSIC);
  dm->blockColorLists.clear();
  // The palette encodes its own indexes: body red is family * 10, body green and outline blue are
  // shade * 100. A hit count of 50 in family 3 must therefore read (30, 100, 0).
  for (int f = 0; f < 6; ++f) {
    BlockColorItem item;
    item.myBColorType = f;
    for (int s = 0; s < 3; ++s)
      item.BlockColorList.push_back({Color::RGBA8(f * 10, s * 100, 0), Color::RGBA8(0, 0, s * 100)});
    dm->blockColorLists.push_back(item);
  }
  dm->SetCurGameMode(GameMode::STAGE);
  struct Case {
    int hit, shade;
  };
  for (Case c : {Case{1, 0}, Case{49, 0}, Case{50, 1}, Case{99, 1}, Case{100, 2}, Case{500, 2}}) {
    Brick* b = row(5).bricks_[0];
    b->StageSetting(c.hit, BlockTypes::Normal, 3, &row(5), 5);
    EXPECT_EQ(b->bodyColor, Color::RGBA8(30, c.shade * 100, 0)) << c.hit;
    EXPECT_EQ(b->outlineColor, Color::RGBA8(0, 0, c.shade * 100)) << c.hit;
  }
  Brick* none = row(5).bricks_[1];
  none->StageSetting(5, BlockTypes::Normal, -1, &row(5), 5);
  EXPECT_EQ(none->bodyColor, Color::RGBA8(0, 0, 0)) << "colour -1 draws as family 0";
}

// Up to 9 the number names its own trigger. From 10 on the cases show even numbers using 8 and odd
// ones 7, so 24 saves 8 and 11 saves 7. The banner is 1 for even numbers and 0 for odd ones.
TEST_F(BoardTurn, ComboTriggersAndBanners) {
  Start(GameMode::CLASSIC);
  struct Case {
    int num;
    const char* trigger;
    int banner;
    int saved;
  };
  for (Case c : {Case{1, "1Combo", 0, 1}, Case{2, "2Combo", 1, 2}, Case{9, "9Combo", 0, 9},
                 Case{10, "8Combo", 1, 8}, Case{11, "7Combo", 0, 7}, Case{24, "8Combo", 1, 8}}) {
    board().ComboAnim(c.num);
    EXPECT_EQ(board().lastComboTrigger, c.trigger);
    EXPECT_EQ(board().lastComboBanner, c.banner);
    EXPECT_EQ(board().saveComboNum, c.saved);
    EXPECT_TRUE(board().lastComboBlend == 0.f || board().lastComboBlend == 1.f);
  }
}

TEST_F(BoardTurn, ARowThatEmptiesDuringPlayRaisesTheComboOnceWithItsText) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  board().brickCombo = 0;
  Brick* a = PlaceBrick(2, 1, 1);
  Brick* b = PlaceBrick(2, 4, 1);
  // This brick keeps the board from being empty once row 2 is, so isClear stays false and only the
  // row's combo is seen.
  PlaceBrick(6, 0, 5);
  a->FalseMySelf();
  EXPECT_EQ(board().brickCombo, 0) << "the row still holds a brick";
  b->FalseMySelf();
  EXPECT_EQ(board().brickCombo, 1);
  EXPECT_EQ(row(2).comboText, "1x");
  EXPECT_FALSE(board().isEndGame[2]);
  EXPECT_FALSE(board().isClear);
}

TEST_F(BoardTurn, AnEmptiedBoardRecallsTheBallsHalfASecondLater) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  Brick* last = PlaceBrick(4, 3, 1);
  last->FalseMySelf();
  EXPECT_TRUE(board().isClear);
  EXPECT_TRUE(board().isAutoResetBall);
  const int volleys = volley().volleys;
  Frames(25);  // 0.42 s
  EXPECT_EQ(volley().volleys, volleys);
  // Now 35 frames have run, about 0.58 s, which is past the half second.
  Frames(10);
  EXPECT_EQ(volley().volleys, volleys + 1) << "the recall closes the volley";
}

TEST_F(BoardTurn, WarningOnWhenARowWithBricksMovesToTheLastStepBeforeTheLine) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  // After the opening step ring index 6 stands at step 7; the next step takes it to 8 = bCount - 1.
  BrickCount& r = row(6);
  ASSERT_EQ(r.countNum, 7);
  PlaceBrick(6, 2, 3);
  // This step refills ring index 1, so row 6 moves down with its brick untouched.
  board().SetUpCount(false);
  EXPECT_EQ(r.countNum, 8);
  EXPECT_TRUE(board().warningOn());
  // Breaking its last brick there switches it off again.
  r.BrickAt(2)->FalseMySelf();
  EXPECT_FALSE(board().warningOn());
}

TEST_F(BoardTurn, AResumedGameRestoresEveryRowOfAWrappedRing) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  const int last = board().RowCount() - 1;
  PlaceBrick(last, 3, 7);
  PlaceBrick(2, 5, 9);
  row(last).SetSaveBlock();
  row(2).SetSaveBlock();
  // No step of the 273 - 74 * countNum grid falls on -400 (step 9 is -393), so finding it later
  // proves the position came from the save.
  dm->SetBrickPos(last, {0, -400});
  dm->SetSaveBrickCount(30);
  dm->SetSaveBrickPosCnt(2);
  dm->SetSaveBrickBool(true);
  dm->SetSaveFile(true);
  // The store belongs to the fixture and outlives the engine, so the second scene reads what the
  // first one saved.
  Start(GameMode::CLASSIC);
  EXPECT_EQ(board().brickCount, 30) << "restored, no row step taken";
  EXPECT_EQ(board().counts_, 2);
  EXPECT_TRUE(board().isOver);
  // The last ring index is beyond the first nine rows: it must come back too.
  EXPECT_EQ(row(last).brickInt[3], 7);
  EXPECT_FLOAT_EQ(row(last).transform()->localPosition.y, -400);
  EXPECT_EQ(row(2).brickInt[5], 9);
  EXPECT_TRUE(board().isEndGame[static_cast<size_t>(last)]);
}

}  // namespace
}  // namespace sv::test
