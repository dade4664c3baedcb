// Going back on the board: undo of a volley, the continue, the one more turn and resuming a
// classic game from the stored rows.
#include <algorithm>
#include <vector>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "game/board/side_wall.h"
#include "tests/board/board_fixture.h"
#include "ui/button.h"

namespace sv::test {
namespace {

// What a row shows, by column: enough to tell a resumed row from the one that was stored.
struct RowState {
  // One entry per column. A brick that is off reads 0 in both hits and shapes, and a column
  // without a live item reads -1, so leftovers in hidden objects do not count.
  std::vector<int> hits, shapes, items;
  float y = 0;
  // Compares y exactly as well, so a restored row has to land on precisely the stored height with
  // its slide finished.
  bool operator==(const RowState&) const = default;
};

// GoogleTest finds this through argument-dependent lookup and uses it to print a failed comparison
// as readable values instead of raw bytes.
void PrintTo(const RowState& s, std::ostream* os) {
  *os << "{hits " << ::testing::PrintToString(s.hits) << " shapes " << ::testing::PrintToString(s.shapes)
      << " items " << ::testing::PrintToString(s.items) << " y " << s.y << "}";
}

// Compares the visible board before and after it is taken back or rebuilt. Undo tests save with
// SaveUndo, change the board and go back within one game. Resume tests store rows, set the save
// flag and call Start again, relying on the store outliving the game. Continue tests report a
// bottom touch through TouchBottom and follow the result panel. Rows are addressed by ring index,
// and RingAt translates from the step a row stands at.
class Snapshot : public BoardFixture {
 protected:
  // Reads the brick and item objects instead of the row's brickInt and itemInt, so a record that
  // was restored while its object was not still shows up as a difference.
  RowState State(int r) {
    BrickCount& rw = row(r);
    RowState s;
    for (int c = 0; c < board().bCount; ++c) {
      Brick* b = rw.BrickAt(c);
      const bool on = b && b->isOn();
      s.hits.push_back(on ? b->hitCnt : 0);
      s.shapes.push_back(on ? b->ShapeCode() : 0);
      Items* it = rw.ItemAt(c);
      s.items.push_back(it && it->isOn() ? static_cast<int>(it->itemType) : -1);
    }
    s.y = rw.transform()->localPosition.y;
    return s;
  }
  // Ordered by ring index, not by height, so two boards compare row for row even after the ring
  // has wrapped.
  std::vector<RowState> Board() {
    std::vector<RowState> out;
    for (int r = 0; r < board().RowCount(); ++r) out.push_back(State(r));
    return out;
  }
  // Gives -1 when no row stands at that step, which must not be passed on to row(). The answer
  // goes stale with the next row step.
  int RingAt(int step) {
    for (int r = 0; r < board().RowCount(); ++r)
      if (row(r).countNum == step) return r;
    return -1;
  }
  // A generated game a few turns in, with a growing brick and a triangle so the shapes show.
  void PlayRowSteps(int steps) {
    for (int i = 0; i < steps; ++i) board().SetUpCount(false);
    Frames(30);  // the slides finish
  }
  // A brick of the row touching the bottom line.
  void TouchBottom(Brick* b) {
    // Calls the wall's trigger directly, so the touch is reported wherever the brick's row really
    // stands.
    board().wallCheck->OnTriggerEnter2D(b->squareBody->GetComponent<BoxCollider2D>());
  }
  Collider2D* BallCollider() {
    return volley().ballList.front()->gameObject()->GetComponent<CircleCollider2D>();
  }
};

TEST_F(Snapshot, UndoBringsBackTheBricksItemsAndScoreButNotTheCollectedBall) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  PlaceBrick(0, 1, 1);
  PlaceBrick(0, 4, 1);
  PlaceBrick(1, 7, 1);
  PlaceBrick(2, 0, 6);  // stays, so the board does not empty
  Items* ball = PlaceItem(1, 3, ItemInfo::Ball);
  Items* coin = PlaceItem(2, 5, ItemInfo::Coin);
  // Undo returns to this point, so the rows, the score and the launch position are put in place
  // before the first hit, and `before` is read from the same state.
  for (BrickCount* r : board().bundleList) r->SaveUndo();
  dm->SetCurrentScore(200);
  board().undoScore = 200;
  const std::vector<RowState> before = Board();
  const int balls = volley().ballCnt;
  // The volley left from x = -120; its first ball has landed at 200 since.
  volley().undoPosX = -120;
  volley().ballPosX = 200;
  const int turn = board().brickCount;

  // Five damage breaks each one-point brick; three breaks in a row pay 10, 20 and 30 and take 200
  // to 260.
  row(0).BrickAt(1)->OnLaser(5);
  row(0).BrickAt(4)->OnLaser(5);
  row(1).BrickAt(7)->OnLaser(5);
  ball->OnTriggerEnter2D(BallCollider());
  const int coins = dm->GetCoin();
  coin->OnTriggerEnter2D(BallCollider());
  ASSERT_EQ(dm->GetCoin(), coins + 1);
  EXPECT_EQ(dm->CurrentScore(), 200 + 10 + 20 + 30);
  EXPECT_FALSE(ball->isOn());

  board().BottomUndoBtn();
  Frames(30);
  // RowState includes items, so this also demands that the used ball and coin items are back on
  // the board, even though the coin they paid is kept.
  EXPECT_EQ(Board(), before);
  EXPECT_EQ(dm->CurrentScore(), 200);
  EXPECT_EQ(dm->GetCoin(), coins + 1) << "coins from coin items stay";
  EXPECT_EQ(volley().ballCnt, balls) << "the ball collected in the undone volley is lost";
  EXPECT_EQ(volley().ballList.size(), static_cast<size_t>(balls));
  EXPECT_EQ(board().brickCount, turn) << "an undo takes no row step";
  // Back to where the undone volley was launched, not to the landing point at 200.
  EXPECT_FLOAT_EQ(volley().ballPosX, -120);
  for (BallMove* b : volley().ballList) {
    EXPECT_FLOAT_EQ(b->transform()->localPosition.x, -120);
    EXPECT_FALSE(b->isMove);
  }
  // The rows' own records have to return together with the objects that Board() reads; later steps
  // and saves work from them.
  EXPECT_EQ(row(0).brickInt[1], 1);
  EXPECT_EQ(row(1).itemInt[3], static_cast<int>(ItemInfo::Ball));
  EXPECT_FALSE(board().isClear);
}

TEST_F(Snapshot, UndoOfAVolleyThatEmptiedTheBoardKeepsTheBoardAndTakesNoStep) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  PlaceBrick(3, 2, 1);
  for (BrickCount* r : board().bundleList) r->SaveUndo();
  const int turn = board().brickCount;
  row(3).BrickAt(2)->OnLaser(1);
  // Breaking the single brick marks the board as cleared and asks for a recall that would close
  // the volley and step the rows. The undo has to cancel that request too.
  ASSERT_TRUE(board().isClear);
  board().BottomUndoBtn();
  Frames(60);  // past the recall the emptied board had asked for
  EXPECT_EQ(board().brickCount, turn);
  EXPECT_EQ(State(3).hits[2], 1);
  EXPECT_TRUE(board().isEndGame[3]);
}

TEST_F(Snapshot, ContinueBombsAndScoresTheThreeLowestRowsOnly) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  struct Case {
    int step;
    bool bombed;
  };
  // Steps 7, 8 and 9 are bombed, while 5 and 6 check where the bombing stops. Each row gets a
  // strong and a weak brick, so a bomb that merely took off a few points would leave the 40
  // behind.
  const Case cases[] = {{5, false}, {6, false}, {7, true}, {8, true}, {9, true}};
  for (const Case& c : cases) {
    const int r = RingAt(c.step);
    ASSERT_GE(r, 0) << "a row stands at step " << c.step;
    PlaceBrick(r, 0, 40);
    PlaceBrick(r, 5, 3);
  }
  dm->SetCurrentScore(100);
  board().ResetScore();
  board().continueThisStage = false;
  board().deleteBrickToContinue();
  for (const Case& c : cases) {
    const RowState s = State(RingAt(c.step));
    const int left =
        static_cast<int>(std::count_if(s.hits.begin(), s.hits.end(), [](int h) { return h > 0; }));
    EXPECT_EQ(left, c.bombed ? 0 : 2) << "step " << c.step;
  }
  // Six bricks broken in one go: 10 + 20 + ... + 60.
  EXPECT_EQ(dm->CurrentScore(), 100 + 210);
  // undoScore moves along with the score; otherwise an undo after the continue would take the 210
  // points back.
  EXPECT_EQ(board().undoScore, dm->CurrentScore());
  EXPECT_TRUE(board().continueThisStage);
  EXPECT_FALSE(board().wallCheck->isFirst);
  EXPECT_EQ(board().scoreMutiple, 0) << "the next volley scores from 10 again";
}

TEST_F(Snapshot, AfterAContinueTheNextBottomTouchEndsTheGameWithoutAnOffer) {
  Start(GameMode::CLASSIC);
  // SetCoin adds its argument, as the 299 - GetCoin() in the next test shows, so the balance is
  // read back and not assumed to be 1000.
  dm->SetCoin(1000);
  const int coins = dm->GetCoin();
  ClearBoard();
  Brick* low = PlaceBrick(RingAt(9), 2, 5);
  // Stands above the three bombed rows, so the continue does not empty the board and clear it.
  PlaceBrick(RingAt(3), 2, 5);
  TouchBottom(low);
  EXPECT_EQ(ui().resultNum, 3) << "the first touch offers the continue";
  EXPECT_TRUE(ui().isContinueGame);
  ui().ClickContinueCoinBtn();
  EXPECT_EQ(dm->GetCoin(), coins - 300);
  EXPECT_FALSE(ui().isContinueGame);
  EXPECT_EQ(ui().resultNum, -1);
  EXPECT_NE(LobbyController::instance->uiState, UIState::ReStartGame);
  EXPECT_TRUE(board().continueThisStage);
  EXPECT_FALSE(volley().isDelay) << "the player aims again";
  EXPECT_FALSE(LobbyController::instance->isResult);

  Brick* next = PlaceBrick(RingAt(9), 4, 5);
  TouchBottom(next);
  Frames(90);  // the grey-out and the result delay
  EXPECT_EQ(ui().resultNum, 2) << "the endless game ends on its score panel";
  EXPECT_FALSE(ui().isContinueGame);
  // The row that touched is remembered, because OnemoreSet empties the row lastMoreCheck points
  // to.
  EXPECT_EQ(board().lastMoreCheck, &row(RingAt(9)));
}

TEST_F(Snapshot, ContinueWithTooFewCoinsDoesNothingAndTheCountdownEndsTheGame) {
  Start(GameMode::CLASSIC);
  // Adding the difference leaves exactly 299, one short of the price of 300.
  dm->SetCoin(299 - dm->GetCoin());
  ClearBoard();
  TouchBottom(PlaceBrick(RingAt(9), 2, 5));
  ASSERT_EQ(ui().resultNum, 3);
  ui().ClickContinueCoinBtn();
  EXPECT_EQ(dm->GetCoin(), 299);
  EXPECT_TRUE(ui().isContinueGame);
  // The countdown in frames at 60 a second, plus two seconds for it to run out and the score panel
  // to open.
  Frames(static_cast<int>(layout.continueTime * 60) + 120);
  EXPECT_FALSE(ui().isContinueGame);
  EXPECT_EQ(ui().resultNum, 2);
  EXPECT_FALSE(board().continueThisStage);
}

TEST_F(Snapshot, AContinueThatEmptiesTheClassicBoardPlaysOnWithTheNextRow) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  // Step 8 lies in the bombed range, so the continue takes the last brick on the board.
  PlaceBrick(RingAt(8), 3, 12);
  const int turn = board().brickCount;
  board().deleteBrickToContinue();
  EXPECT_TRUE(board().isClear);
  Frames(90);  // the recall of the emptied board closes the volley
  // Closing the volley takes exactly one row step, and that step brings the new bricks.
  EXPECT_EQ(board().brickCount, turn + 1);
  EXPECT_GT(board().BricksLeft(), 0);
  EXPECT_EQ(ui().resultNum, -1) << "an endless game is not won by an empty board";
  EXPECT_EQ(ui().pendingResult, -1);
}

TEST_F(Snapshot, ABossStageOffersNoContinue) {
  struct Case {
    int stage;
    int result;  // what the first bottom touch opens
  };
  // A boss map counts as one on every tenth stage only.
  for (Case c : {Case{10, 1}, Case{15, 3}}) {
    // Both maps carry the boss flag and the same plain bricks, so the stage number alone decides
    // between a loss and the offer.
    StageMap(c.stage, {{0, 0, 1, 5}, {0, 4, 1, 5}}, 1);
    Start(GameMode::STAGE);
    dm->SetCoin(1000);
    TouchBottom(row(0).bricks_[0]);
    Frames(90);
    EXPECT_EQ(ui().resultNum, c.result) << "stage " << c.stage;
    EXPECT_EQ(ui().isContinueGame, c.result == 3) << "stage " << c.stage;
  }
}

TEST_F(Snapshot, AnItemTakenByTheBottomLineIsGoneFromTheStoredRow) {
  Start(GameMode::CLASSIC);
  const int r = RingAt(9);
  Items* coin = PlaceItem(r, 6, ItemInfo::Coin);
  // The item is stored first and checked, so the -1 at the end has to come from the wall updating
  // the store and not from a key that was missing.
  row(r).SetSaveItem();
  ASSERT_EQ(dm->GetSaveItems(r)[6], static_cast<int>(ItemInfo::Coin));
  board().wallCheck->OnTriggerEnter2D(coin->gameObject()->GetComponent<CircleCollider2D>());
  EXPECT_FALSE(coin->isOn());
  EXPECT_EQ(dm->GetSaveItems(r)[6], -1);
}

TEST_F(Snapshot, OneMoreEmptiesTheTouchingRowAndTheNextClassicGameResumesEveryOtherRow) {
  Start(GameMode::CLASSIC);
  PlayRowSteps(5);
  // Shapes and items the generator may not have drawn this time.
  Brick* grow = PlaceBrick(2, 3, 17);
  grow->SetSpecialBrick(1);
  PlaceBrick(3, 6, 9)->SetSpecialBrick(4);
  PlaceItem(4, 0, ItemInfo::Cross);
  // The row steps have already stored the rows, but the pieces placed by hand came later and have
  // to be stored again.
  for (BrickCount* r : board().bundleList) {
    r->SetSaveBlock();
    r->SetSaveItem();
  }
  const int touching = 1;
  // Without a brick here, finding the row empty afterwards would prove nothing.
  ASSERT_TRUE(row(touching).HasBrick());
  board().lastMoreCheck = &row(touching);
  const int score = 1234;
  dm->SetCurrentScore(score);
  // Taken before OnemoreSet, so it still holds the touching row's bricks. That row is therefore
  // left out of the comparison and checked against `emptied` for its height and items alone.
  std::vector<RowState> want = Board();
  const RowState emptied = State(touching);

  board().OnemoreSet();
  EXPECT_TRUE(dm->GetSaveFile());
  EXPECT_TRUE(dm->GetOneMoreBool());
  EXPECT_TRUE(dm->isGameClear);
  EXPECT_EQ(board().lastMoreCheck, nullptr);
  EXPECT_FALSE(ui().oneMoreBtn->GetComponent<Button>()->isEnabled);
  EXPECT_FALSE(row(touching).HasBrick());
  const int turn = board().brickCount;
  // The ring index to be filled next. Before the ring wraps, rows from here on hold nothing to
  // restore.
  const int next = board().counts_;

  // With the save flag set, this Start rebuilds the board from the stored rows instead of
  // beginning a new game.
  Start(GameMode::CLASSIC);
  EXPECT_EQ(board().brickCount, turn);
  EXPECT_EQ(board().counts_, next);
  EXPECT_TRUE(board().isOneMore);
  EXPECT_EQ(dm->CurrentScore(), score);
  std::vector<RowState> got = Board();
  for (int r = 0; r < board().RowCount(); ++r) {
    if (r == touching) continue;
    // Rows the ring has not reached yet are empty and stay where the layout puts them.
    if (r >= next) got[static_cast<size_t>(r)].y = want[static_cast<size_t>(r)].y;
    EXPECT_EQ(got[static_cast<size_t>(r)], want[static_cast<size_t>(r)]) << "row " << r;
  }
  const RowState& e = got[static_cast<size_t>(touching)];
  EXPECT_TRUE(std::all_of(e.hits.begin(), e.hits.end(), [](int h) { return h == 0; }));
  EXPECT_EQ(e.y, emptied.y);
  // OnemoreSet takes the bricks and leaves the items, so they come back at the same height without
  // them.
  EXPECT_EQ(e.items, emptied.items);
  // A second brick on the bottom line forgets the stored flags; the turn stays used in this game.
  ui().Result();
  ui().Continue(2);
  EXPECT_FALSE(ui().oneMoreBtn->GetComponent<Button>()->isEnabled) << "the one more is used";
}

TEST_F(Snapshot, AWrappedRingRestoresEveryRowNotOnlyTheFirstNine) {
  Start(GameMode::CLASSIC);
  const int n = board().RowCount();
  ASSERT_GT(n, 9);
  // More steps than rows, so the ring passes its end and begins to reuse rows; isOver records
  // that.
  PlayRowSteps(n + 3);
  ASSERT_TRUE(board().isOver);
  // Content on the rows past the ninth, wherever they stand now.
  for (int r = 9; r < n; ++r) {
    // With 13 rows these are hits 109 to 112 in columns 0 to 3. Each row differs, so content
    // restored into the wrong row is noticed.
    PlaceBrick(r, r % 9, 100 + r);
    row(r).SetSaveBlock();
  }
  const std::vector<RowState> want = Board();
  dm->SetSaveFile(true);
  Start(GameMode::CLASSIC);
  EXPECT_EQ(Board(), want);
  for (int r = 9; r < n; ++r) EXPECT_TRUE(board().isEndGame[static_cast<size_t>(r)]) << "row " << r;
}

TEST_F(Snapshot, AResumeRestoresOnlyTheRowsTheSnapshotReached) {
  struct Case {
    int posCnt;
    bool wrapped;
    int restored;  // rows 0 .. restored - 1 come back
  };
  // posCnt is how far the ring had been filled: 2 restores rows 0 and 1, while zero or a negative
  // number restores none. Once the ring has wrapped each row holds content, so 0 with the flag set
  // brings back all 13.
  for (Case c : {Case{0, false, 0}, Case{-3, false, 0}, Case{2, false, 2}, Case{0, true, 13}}) {
    Start(GameMode::CLASSIC, false);
    const int n = board().RowCount();
    ASSERT_EQ(n, 13);
    for (int r = 0; r < n; ++r) {
      std::vector<int> hits(9, 0), shapes(9, 0), items(9, -1);
      // Brick and item sit in different columns and the hits grow with the row: row 12 gets 19 in
      // column 3 and a coin in column 7.
      hits[static_cast<size_t>(r % 9)] = 7 + r;
      items[static_cast<size_t>((r + 4) % 9)] = static_cast<int>(ItemInfo::Coin);
      dm->SetSaveBlock(hits, r);
      dm->SetSaveSpecial(shapes, r);
      dm->SetSaveItems(items, r);
      // Above the bottom line, which would take the items of a lower row.
      dm->SetBrickPos(r, {0, 273.f - 74.f * static_cast<float>(r % 8)});
    }
    dm->SetSaveBrickPosCnt(c.posCnt);
    dm->SetSaveBrickBool(c.wrapped);
    // Has to come back unchanged; a row step during the resume would make it 31.
    dm->SetSaveBrickCount(30);
    dm->SetSaveFile(true);
    Start(GameMode::CLASSIC);
    for (int r = 0; r < n; ++r) {
      const RowState s = State(r);
      const bool back = r < c.restored;
      EXPECT_EQ(s.hits[static_cast<size_t>(r % 9)], back ? 7 + r : 0)
          << "PosCnt " << c.posCnt << " row " << r;
      EXPECT_EQ(s.items[static_cast<size_t>((r + 4) % 9)], back ? static_cast<int>(ItemInfo::Coin) : -1)
          << "PosCnt " << c.posCnt << " row " << r;
    }
    EXPECT_EQ(board().brickCount, 30) << "no row step on a resume";
  }
}

TEST_F(Snapshot, MissingRowKeysRestoreAnEmptyRow) {
  Start(GameMode::CLASSIC, false);
  // Row 0 gets bricks and a position but no shapes or items, and row 1 gets nothing. The ring
  // position of 2 makes the resume read both.
  dm->SetSaveBlock({0, 0, 5, 0, 0, 0, 0, 0, 0}, 0);
  dm->SetBrickPos(0, {0, 199});
  dm->SetSaveBrickPosCnt(2);
  dm->SetSaveBrickBool(false);
  dm->SetSaveFile(true);
  Start(GameMode::CLASSIC);
  EXPECT_EQ(State(0).hits[2], 5);
  EXPECT_EQ(State(0).items, std::vector<int>(9, -1)) << "no item key";
  const RowState one = State(1);
  EXPECT_EQ(one.hits, std::vector<int>(9, 0));
  EXPECT_EQ(one.items, std::vector<int>(9, -1));
  // The row was within the restored range, yet without bricks it must not be marked as holding
  // any.
  EXPECT_FALSE(board().isEndGame[1]);
}

TEST_F(Snapshot, EveryRowStepStoresTheRowsAndTheRingPositionInClassicAndShooting) {
  for (GameMode mode : {GameMode::CLASSIC, GameMode::SHOOTING}) {
    Start(mode);
    for (int i = 0; i < 3; ++i) board().SetUpCount(false);
    for (int r = 0; r < board().RowCount(); ++r) {
      BrickCount& rw = row(r);
      EXPECT_EQ(dm->GetSaveBlock(r), rw.brickInt) << EnumName(mode) << " row " << r;
      EXPECT_EQ(dm->GetSaveSpecial(r), rw.brickSpecial) << EnumName(mode) << " row " << r;
      EXPECT_EQ(dm->GetSaveItems(r), rw.itemInt) << EnumName(mode) << " row " << r;
      // No frames run after the steps, so the rows may still be sliding. The stored height is
      // where the row is going, which is why TargetY is compared and not the current position.
      EXPECT_FLOAT_EQ(dm->GetBrickPos(r).y, rw.TargetY()) << EnumName(mode) << " row " << r;
    }
    // Storing before the refill would leave this row's record a step behind, and a resumed game
    // would lack its newest bricks.
    EXPECT_TRUE(row(3).HasBrick()) << "the last refill is stored with its bricks";
    // The turn number, ring position and wrapped flag are read by their key names, so renaming a
    // key, which would orphan existing saves, fails here.
    EXPECT_EQ(store.GetInt("SaveBrickCnt"), board().brickCount);
    EXPECT_EQ(store.GetInt("PosCnt"), board().counts_);
    EXPECT_EQ(store.GetBool("PosBool"), board().isOver);
  }
}

}  // namespace
}  // namespace sv::test
