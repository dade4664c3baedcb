// Bombs, speakers, dynamite, the monster-skill area damage and the all-brick damage.
#include <set>
#include <utility>

#include "engine/physics/box_collider2d.h"
#include "tests/board/board_fixture.h"

namespace sv::test {
namespace {

using Cells = std::set<std::pair<int, int>>;  // (ring row, column)

// Helpers for whole-board damage checks: fill the board with one count, set something off, then
// compare the cells that changed and the number of bricks scored. The two answer different
// questions, since a brick scored twice changes its cell only once.
class SpecialBombs : public BoardFixture {
 protected:
  // Every cell of the board holds a plain brick of `hit`.
  void FillBoard(int hit) {
    // Clearing first drops leftover items, pending brick calls and a pending recall, which
    // PlaceBrick does not touch.
    ClearBoard();
    for (int r = 0; r < board().RowCount(); ++r)
      for (int c = 0; c < 9; ++c) PlaceBrick(r, c, hit);
  }
  Brick* PlaceKind(int r, int col, int hit, BlockTypes kind) {
    Brick* b = PlaceBrick(r, col, hit);
    // The kind is set after PlaceBrick because that call makes every brick Normal.
    b->types_ = kind;
    return b;
  }
  // Cells whose count moved away from `hit`.
  Cells Changed(int hit) {
    Cells out;
    for (int r = 0; r < board().RowCount(); ++r)
      for (int c = 0; c < 9; ++c)
        if (row(r).brickInt[static_cast<size_t>(c)] != hit) out.insert({r, c});
    return out;
  }
  // Bricks scored since the last reset (each score raises the multiplier by one).
  int Scored() const { return BrickManager::instance->scoreMutiple; }
  // Call this after the board is laid out and before the hit, so that Scored counts that hit's
  // bricks alone.
  void ResetScoring() {
    dm->SetCurrentScore(0);
    board().ResetScore();
  }
  // Passing a ball's object to SetCollider delivers a hit directly, without flying a ball to the
  // brick.
  GameObject* Ball() { return volley().ballList.front()->gameObject(); }
};

// The cases put the bomb in the middle, at both edges and alone in its row. At column 8 with three
// others the total is 1 + 3 = 4, the bomb itself included.
TEST_F(SpecialBombs, AHorizontalBombScoresEveryOtherBrickOfItsRowOnce) {
  Start(GameMode::CLASSIC);
  struct Case {
    int bombCol;
    std::vector<int> others;  // other filled columns of the row
    int scoredMore;
  };
  const Case cases[] = {
      {4, {0, 1, 2, 3, 5, 6, 7, 8}, 8},
      {0, {1, 2, 3, 4, 5, 6, 7, 8}, 8},
      {8, {0, 3, 5}, 3},
      {2, {}, 0},
  };
  for (const Case& c : cases) {
    ClearBoard();
    PlaceBrick(6, 0, 50);  // another row keeps the board from clearing
    Brick* bomb = PlaceKind(3, c.bombCol, 2, BlockTypes::BombNormal_Hor);
    for (int col : c.others) PlaceBrick(3, col, 500);
    ResetScoring();
    bomb->OnLaser(5);
    EXPECT_EQ(Scored(), 1 + c.scoredMore) << "bomb at " << c.bombCol;
    EXPECT_FALSE(row(3).HasBrick()) << "a bomb breaks whatever the count";
    EXPECT_EQ(row(6).brickInt[0], 50) << "other rows untouched";
  }
}

// Expected cells are built as sets, so a cell reached by two arms, such as the centre of the
// cross, is listed once. The cross therefore has 9 + n - 1 cells, and the score must match that
// number.
TEST_F(SpecialBombs, BombPatternsAndChainsBreakEachBrickOnce) {
  Start(GameMode::CLASSIC);
  const int n = board().RowCount();
  auto stepOf = [&](int r) { return row(r).countNum; };
  struct Bomb {
    int r, c;
    BlockTypes kind;
  };
  struct Case {
    const char* name;
    std::vector<Bomb> bombs;  // the first is set off; the others wait in its reach
    Cells cells;
  };
  Cells hor, ver, cro, box, diag, chain, twoHor;
  for (int c = 0; c < 9; ++c) hor.insert({4, c});
  for (int r = 0; r < n; ++r) ver.insert({r, 3});
  cro = hor;
  cro.insert(ver.begin(), ver.end());
  for (int r = 3; r <= 5; ++r)
    for (int c = 2; c <= 4; ++c) box.insert({r, c});
  for (int r = 0; r < n; ++r) {
    // Diagonal distance is counted in steps (countNum), not ring indexes. A row two steps away
    // gives columns 1 and 5; four steps away only column 7 is left, because 3 - 4 is off the
    // board.
    const int k = std::abs(stepOf(4) - stepOf(r));
    if (3 - k >= 0) diag.insert({r, 3 - k});
    if (3 + k < 9) diag.insert({r, 3 + k});
  }
  // A row bomb reaching a column bomb at column 7: row 4 and column 7 of every row.
  chain = hor;
  for (int r = 0; r < n; ++r) chain.insert({r, 7});
  // Both bombs stand in row 4, so together they reach the same nine cells as one, and each must
  // still be scored once.
  twoHor = hor;
  const Case cases[] = {
      {"row", {{4, 3, BlockTypes::BombNormal_Hor}}, hor},
      {"column", {{4, 3, BlockTypes::BombNormal_Ver}}, ver},
      {"cross", {{4, 3, BlockTypes::BombNormal_Cro}}, cro},
      {"3x3", {{4, 3, BlockTypes::BombNormal_Box}}, box},
      {"diagonals", {{4, 3, BlockTypes::BombNormal_XCro}}, diag},
      {"row sets off column",
       {{4, 3, BlockTypes::BombNormal_Hor}, {4, 7, BlockTypes::BombNormal_Ver}},
       chain},
      {"two row bombs", {{4, 2, BlockTypes::BombNormal_Hor}, {4, 6, BlockTypes::BombNormal_Hor}}, twoHor},
  };
  for (const Case& c : cases) {
    FillBoard(500);
    for (const Bomb& b : c.bombs) PlaceKind(b.r, b.c, 1, b.kind);
    ResetScoring();
    // Only the first bomb is triggered directly; a second one has to be set off by its blast.
    row(c.bombs[0].r).BrickAt(c.bombs[0].c)->OnLaser(1);
    // A bomb was placed with count 1, so its cell differs from 500 even before it breaks. The
    // score check below is what shows that every bomb really went off.
    EXPECT_EQ(Changed(500), c.cells) << c.name;
    EXPECT_EQ(Scored(), static_cast<int>(c.cells.size())) << c.name << ": every brick scored once";
  }
}

// The 3x3 around ring row 0 takes the last ring row as its upper neighbour, while columns do not
// wrap: three rows of two columns make six cells.
TEST_F(SpecialBombs, ABombWrapsTheRingAtTheTopAndBottomRows) {
  Start(GameMode::CLASSIC);
  const int last = board().RowCount() - 1;
  FillBoard(500);
  PlaceKind(0, 0, 1, BlockTypes::BombNormal_Box)->OnLaser(1);
  EXPECT_EQ(Changed(500), (Cells{{last, 0}, {last, 1}, {0, 0}, {0, 1}, {1, 0}, {1, 1}}));
}

TEST_F(SpecialBombs, ABrickABallHasJustEmptiedIsNotScoredAgainByABomb) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  PlaceBrick(6, 0, 50);
  Brick* hit = PlaceBrick(3, 1, 1);
  Brick* bomb = PlaceKind(3, 5, 1, BlockTypes::BombNormal_Hor);
  ResetScoring();
  // One point of damage empties the brick exactly, so it is scored but still waiting for its
  // delayed break when the bomb goes off.
  volley().ballHit = 1;
  hit->SetCollider(Ball());  // scored now, breaks 0.02 s later
  ASSERT_EQ(Scored(), 1);
  bomb->OnLaser(1);
  EXPECT_EQ(Scored(), 2) << "the emptied brick once, the bomb once";
  // No frame has run since the hit, so the delayed break cannot have come yet: the bomb switched
  // the brick off.
  EXPECT_FALSE(hit->isOn());
}

// Rows wrap around the ring and columns stop at the edge: a speaker at (4, 8) has five neighbours,
// one at (4, 4) has eight, and one at (0, 8) reaches the last ring row.
TEST_F(SpecialBombs, ASpeakerHitDamagesItsNeighboursInsideTheBoard) {
  Start(GameMode::CLASSIC);
  const int last = board().RowCount() - 1;
  struct Case {
    int r, c;
    Cells neighbours;
  };
  const Case cases[] = {
      {4, 8, {{3, 7}, {3, 8}, {4, 7}, {5, 7}, {5, 8}}},
      {4, 0, {{3, 0}, {3, 1}, {4, 1}, {5, 0}, {5, 1}}},
      {4, 4, {{3, 3}, {3, 4}, {3, 5}, {4, 3}, {4, 5}, {5, 3}, {5, 4}, {5, 5}}},
      {0, 8, {{last, 7}, {last, 8}, {0, 7}, {1, 7}, {1, 8}}},
  };
  for (const Case& c : cases) {
    FillBoard(5);
    Brick* sp = PlaceKind(c.r, c.c, 5, BlockTypes::Speaker);
    sp->SetCollider(Ball());
    Cells hurt = Changed(5);
    // The speaker loses count from the ball as well, so its own cell is taken out before the
    // neighbours are compared.
    hurt.erase({c.r, c.c});
    EXPECT_EQ(hurt, c.neighbours) << "speaker at " << c.r << "," << c.c;
    for (const auto& [r, col] : c.neighbours) EXPECT_EQ(row(r).brickInt[static_cast<size_t>(col)], 4);
  }
}

// The first speaker drops to 9 and passes one damage on; the second drops to 9 and passes one
// back, which makes the first 8. The first does not pass that on again, otherwise the two would
// keep damaging each other.
TEST_F(SpecialBombs, TwoSpeakersSideBySidePassOneHitOnceEach) {
  Start(GameMode::CLASSIC);
  FillBoard(10);
  Brick* a = PlaceKind(4, 3, 10, BlockTypes::Speaker);
  Brick* b = PlaceKind(4, 4, 10, BlockTypes::Speaker);
  a->OnLaser(1);
  EXPECT_EQ(a->hitCnt, 8) << "its own damage and one from the other speaker";
  EXPECT_EQ(b->hitCnt, 9);
  EXPECT_EQ(row(3).brickInt[3], 8) << "next to both";
  EXPECT_EQ(row(3).brickInt[5], 9) << "next to the second only";
  EXPECT_EQ(row(3).brickInt[2], 9) << "next to the first only";
}

TEST_F(SpecialBombs, SideLineBombAndRandomDamage) {
  Start(GameMode::CLASSIC);
  const int n = board().RowCount();
  for (bool first : {true, false}) {
    FillBoard(500);
    // The flag picks the edge: true hits column 0 and false column 8, in every row of the ring.
    board().SideLineBombBrick(first);
    Cells col;
    for (int r = 0; r < n; ++r) col.insert({r, first ? 0 : 8});
    EXPECT_EQ(Changed(500), col);
  }
  // With 500 in every cell a brick can be drawn more than once without running out, so the summed
  // loss equals the damage drawn.
  FillBoard(500);
  board().RandomDamageBrick();
  int total = 0;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < 9; ++c) {
      const int d = 500 - row(r).brickInt[static_cast<size_t>(c)];
      EXPECT_GE(d, 0);
      total += d;
    }
  EXPECT_GE(total, 3) << "three draws of 1..4";
  EXPECT_LE(total, 12);
  // Nothing to hit: the skill gives up instead of drawing for ever.
  ClearBoard();
  board().RandomDamageBrick();
  EXPECT_EQ(board().BricksLeft(), 0);
}

// The skill turns a ball's hit into a row blast and is used up by it. The second hit, in row 5,
// therefore costs that brick just ballHit.
TEST_F(SpecialBombs, TheLineBombSkillTurnsTheNextHitBrickIntoARowBomb) {
  Start(GameMode::CLASSIC);
  FillBoard(500);
  ResetScoring();
  board().isLineBombSkill = true;
  row(4).BrickAt(2)->SetCollider(Ball());
  Cells hor;
  for (int c = 0; c < 9; ++c) hor.insert({4, c});
  EXPECT_EQ(Changed(500), hor);
  EXPECT_EQ(Scored(), 8) << "the hit brick breaks unscored, the other eight by the bomb";
  EXPECT_FALSE(board().isLineBombSkill) << "one hit only";
  row(5).BrickAt(2)->SetCollider(Ball());
  EXPECT_EQ(row(5).brickInt[2], 500 - volley().ballHit);
}

// Dynamite: 2 x 2 with the origin top-left; two of them on lines 0 and 3, a plain brick of 50.
class Dynamite : public SpecialBombs {
 protected:
  void StartDynamite(int health, bool second) {
    if (second) {
      StageMap(2, {{0, 0, 44, health},
                  {0, 1, 44, 0},
                  {1, 0, 44, 0},
                  {1, 1, 44, 0},
                  {3, 5, 44, health},
                  {3, 6, 44, 0},
                  {4, 5, 44, 0},
                  {4, 6, 44, 0},
                  {2, 8, 1, 50}});
    } else {
      StageMap(2, {{0, 0, 44, health}, {0, 1, 44, 0}, {1, 0, 44, 0}, {1, 1, 44, 0}, {2, 8, 1, 50}});
    }
    Start(GameMode::STAGE);
  }
  // Map line n is looked up as ring row n, which holds because the tests read the board just after
  // the start.
  Brick* Cell(int line, int col) { return row(line).bricks_[static_cast<size_t>(col)]; }
};

// The blink is the share of hits left: 8 - 2 leaves 6 of 8, or 0.75, and 3 - 1 leaves 2 of 3.
TEST_F(Dynamite, TheBlinkFollowsTheHitsLeft) {
  struct Case {
    int start, damage;
    float blink;
  };
  for (const Case& c : {Case{8, 4, 0.5f}, Case{8, 2, 0.75f}, Case{8, 6, 0.25f}, Case{3, 1, 2.f / 3}}) {
    StartDynamite(c.start, false);
    Brick* origin = Cell(0, 0);
    EXPECT_FLOAT_EQ(origin->allBombBlink, 1.f);
    // Set after StartDynamite, since that builds a new scene with a new ball manager.
    volley().ballHit = c.damage;
    origin->SetCollider(Ball());
    EXPECT_EQ(origin->hitCnt, c.start - c.damage);
    EXPECT_FLOAT_EQ(origin->allBombBlink, c.blink) << c.start << " - " << c.damage;
  }
}

TEST_F(Dynamite, CoveredCellsCarryTheCountAndABombThroughOneSetsItOff) {
  StartDynamite(8, false);
  Brick* origin = Cell(0, 0);
  ASSERT_EQ(origin->mySubBricks.size(), 4u);
  EXPECT_EQ(Cell(1, 1)->myOriginBrick, origin);
  EXPECT_EQ(row(1).brickInt[1], 8) << "the covered row is not empty";
  // The origin's collider has to cover the whole block, because the covered cells have their own
  // bodies switched off.
  auto* box = origin->squareBody->GetComponent<BoxCollider2D>();
  EXPECT_EQ(box->size(), (Vec2{104, 104}));
  EXPECT_EQ(box->offset(), (Vec2{74, -74})) << "centred on the 2 x 2 block";
  EXPECT_FALSE(Cell(1, 0)->squareBody->activeSelf()) << "balls meet the origin's box only";
  // A laser sweep over row 1 crosses two covered cells: the block loses the damage once.
  board().Laser(ItemInfo::Width, 1, 4);
  // One pass takes 8 to 7 and not to 6, and the covered cells' row counts follow the origin.
  EXPECT_EQ(origin->hitCnt, 7);
  EXPECT_EQ(row(1).brickInt[0], 7);
  // A column bomb reaching only covered cells of column 1 sets the dynamite off.
  Brick* bomb = Cell(2, 1);
  // The map left this cell empty, so it is switched on before it becomes a bomb. Column 1 holds
  // covered cells only; the origin is in column 0.
  bomb->SetOn(true);
  bomb->StageSetting(1, BlockTypes::BombNormal_Ver, 0, &row(2), 2);
  bomb->OnLaser(1);
  EXPECT_EQ(origin->hitCnt, 0);
  EXPECT_TRUE(board().isAllBomb);
  EXPECT_FALSE(Cell(1, 1)->isOn()) << "covered cells go at once";
  EXPECT_TRUE(origin->isOn()) << "the origin stays lit for its second";
}

TEST_F(Dynamite, TheBoardIsBombedOneRealSecondAfterItBreaks) {
  StartDynamite(8, false);
  Brick* origin = Cell(0, 0);
  Brick* plain = Cell(2, 8);
  ResetScoring();
  // Damage equal to the full count empties the dynamite with a single hit.
  volley().ballHit = 8;
  origin->SetCollider(Ball());
  Frames(2);  // the break comes 0.02 s after the hit
  ASSERT_TRUE(board().isAllBomb);
  // Paused: game time stands, real time runs on.
  engine->time.timeScale = 0;
  Frames(54);
  EXPECT_TRUE(plain->isOn()) << "0.9 s after the break";
  EXPECT_TRUE(origin->isOn());
  Frames(10);
  EXPECT_FALSE(plain->isOn()) << "1.07 s after the break";
  EXPECT_FALSE(origin->isOn());
  EXPECT_EQ(origin->types_, BlockTypes::Blank);
  // The collider returns from the block's size to that of a single cell, so the brick no longer
  // covers its neighbours' places.
  EXPECT_EQ(origin->squareBody->GetComponent<BoxCollider2D>()->size(), (Vec2{74, 74}));
  EXPECT_EQ(Scored(), 2) << "the dynamite by its hit, the plain brick by the blast";
  EXPECT_TRUE(board().isClear);
}

TEST_F(Dynamite, ItsFinishRecallsTheBallsEvenWhereAnEmptyBoardDoesNot) {
  // A boss stage never clears by an empty board, so only the dynamite calls the balls back.
  StageMap(10, {{0, 0, 44, 8}, {0, 1, 44, 0}, {1, 0, 44, 0}, {1, 1, 44, 0}}, 1);
  Start(GameMode::STAGE);
  const int closed = volley().volleys;
  Cell(0, 0)->FalseMySelf();
  EXPECT_FALSE(board().isClear);
  // 85 frames are about 1.42 s and the ten after them bring it to 1.58 s, on either side of the
  // 1.5 s total.
  Frames(85);  // 1 s to the finish, 0.5 s to the recall
  EXPECT_EQ(volley().volleys, closed);
  Frames(10);
  EXPECT_EQ(volley().volleys, closed + 1);
}

// Covered cells of both blocks vanish at once, while both origins stay on until the second has
// passed. 62 frames are about 1.03 s, after which the plain brick is gone too.
TEST_F(Dynamite, BreakingOneDynamiteBreaksTheOther) {
  StartDynamite(8, true);
  Brick* a = Cell(0, 0);
  Brick* b = Cell(3, 5);
  ASSERT_EQ(board().allBombBrickList, (std::vector<Brick*>{a, b}));
  a->FalseMySelf();
  EXPECT_EQ(b->hitCnt, 0);
  EXPECT_FALSE(Cell(4, 6)->isOn());
  EXPECT_FLOAT_EQ(b->allBombBlink, 0.001f) << "the one set off by another blinks out at once";
  EXPECT_TRUE(a->isOn());
  EXPECT_TRUE(b->isOn());
  Frames(62);
  EXPECT_FALSE(a->isOn());
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(Cell(2, 8)->isOn());
}

// The skill takes 10 from each brick. The other three bricks hold 3, 10 and 7, so the hardest one
// alone decides: 10 leaves nothing, while 11 leaves 1 and the stage goes on.
TEST_F(SpecialBombs, AllBrickDamageClearsAStageOfTenHitsOrFewer) {
  struct Case {
    int hardest;
    bool cleared;
  };
  for (const Case& c : {Case{10, true}, Case{11, false}}) {
    StageMap(3, {{0, 0, 1, 3}, {0, 4, 3, 10}, {1, 8, 1, c.hardest}, {2, 2, 16, 7}});
    Start(GameMode::STAGE);
    board().BottomBombBtn(true);
    // isClear is read before any frame runs, so the call itself must set it; the result screen is
    // given 100 frames, about 1.67 s, to appear.
    EXPECT_EQ(board().isClear, c.cleared) << c.hardest;
    Frames(100);
    if (c.cleared) {
      EXPECT_EQ(ui().resultNum, 0);
      EXPECT_EQ(LobbyController::instance->uiState, UIState::ResultSuc);
    } else {
      EXPECT_EQ(row(1).brickInt[8], 1);
      EXPECT_NE(LobbyController::instance->uiState, UIState::ResultSuc);
    }
  }
}

}  // namespace
}  // namespace sv::test
