// Fixed blocks and rotating bouncers shifting with the row steps; big and sliding blocks.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/tweener.h"
#include "tests/board/board_fixture.h"

namespace sv::test {
namespace {

// Sets up small stage maps, advances them a row at a time and checks where blocks end up, how
// blocks of several cells take damage, and how a sliding block runs. StageMap has to come before
// Start, which plays the map. Rings are row indices that travel down with their rows, so a block
// that holds its screen position must change ring, from 5 to 4 in one step. The numbering wraps,
// with ring 12 above ring 0. BigBlock and SlideBlock build on the helpers of Blocks and add their
// own maps.
constexpr int kFixed = 21, kBouncer = 22, kAddBall = 12;

class Blocks : public BoardFixture {
 protected:
  Brick* Cell(int r, int col) { return row(r).BrickAt(col); }
  // Column `col` ring by ring, from the row lists: "N4" plain brick with 4 hits, "F9" fixed block,
  // "B" bouncer, "I0" an item of kind 0. A listed count on a switched-off brick shows as "?".
  std::map<int, std::string> Column(int col) {
    std::map<int, std::string> out;
    for (int r = 0; r < board().RowCount(); ++r) {
      Brick* b = Cell(r, col);
      const int hit = row(r).brickInt[static_cast<size_t>(col)];
      // A bouncer has no hit count, so it must be recognised before the count is looked at, or it
      // would be left out.
      if (b->isOn() && b->types_ == BlockTypes::TriBounce) {
        out[r] = "B";
      } else if (hit > 0) {
        // The count comes from the row's list and the state from the brick, so the text shows when
        // the two disagree.
        out[r] = !b->isOn() ? "?" : (b->types_ == BlockTypes::Fixed ? "F" : "N") + std::to_string(hit);
      } else if (row(r).itemInt[static_cast<size_t>(col)] >= 0) {
        out[r] = "I" + std::to_string(row(r).itemInt[static_cast<size_t>(col)]);
      }
    }
    return out;
  }
  // The frames after SetUpCount let the row movement finish, so positions read afterwards are at
  // rest.
  void RowStep() {
    board().SetUpCount(false);
    Frames(30);
  }
  float WorldY(Brick* b) { return b->transform()->position().y; }
  // A block that changes ring is found on a different Brick afterwards, so tests look it up again
  // by kind instead of keeping the old pointer. Returns null if no live brick of the kind stands
  // in the column.
  Brick* FindKind(int col, BlockTypes kind) {
    for (int r = 0; r < board().RowCount(); ++r)
      if (Cell(r, col)->isOn() && Cell(r, col)->types_ == kind) return Cell(r, col);
    return nullptr;
  }
};

TEST_F(Blocks, AFixedBlockPushesWhatIsAboveItUpWhenThereIsRoomAndSwapsOtherwise) {
  struct Case {
    const char* name;
    std::initializer_list<MapCell> cells;  // the fixed block stands in column 4
    std::initializer_list<MapCell> added;  // extra line 0 enters at the top (ring 12)
    std::map<int, std::string> after;
    int line = 5;  // where the fixed block starts
    int steps = 1;
  };
  // In the first case ring 1 is empty, so N2, N3 and N4 each move up a ring, ring 4 is freed for
  // F9, and N7 above the gap stays. In the second there is no gap up to ring 12, so N4 and F9
  // change places. The last case starts at ring 0 and takes two steps, through ring 12 to ring 11.
  const Case cases[] = {
      {"three bricks under an empty cell go up a row each",
       {{0, 4, 1, 7}, {2, 4, 1, 2}, {3, 4, 1, 3}, {4, 4, 1, 4}, {5, 4, kFixed, 9}},
       {},
       {{0, "N7"}, {1, "N2"}, {2, "N3"}, {3, "N4"}, {4, "F9"}}},
      {"a full column: the brick above swaps down",
       {{0, 4, 1, 7}, {1, 4, 1, 1}, {2, 4, 1, 2}, {3, 4, 1, 3}, {4, 4, 1, 4}, {5, 4, kFixed, 9}},
       {{0, 4, 1, 8}},
       {{12, "N8"}, {0, "N7"}, {1, "N1"}, {2, "N2"}, {3, "N3"}, {4, "F9"}, {5, "N4"}}},
      {"an item with room above goes up",
       {{4, 4, kAddBall, 0}, {5, 4, kFixed, 9}},
       {},
       {{3, "I0"}, {4, "F9"}}},
      {"an item in a full column swaps down",
       {{0, 4, 1, 7}, {1, 4, 1, 1}, {2, 4, 1, 2}, {3, 4, 1, 3}, {4, 4, kAddBall, 0}, {5, 4, kFixed, 9}},
       {{0, 4, 1, 8}},
       {{12, "N8"}, {0, "N7"}, {1, "N1"}, {2, "N2"}, {3, "N3"}, {4, "F9"}, {5, "I0"}}},
      {"under the entering row it moves once a step",
       {{0, 4, kFixed, 9}, {1, 4, 1, 3}},
       {},
       {{1, "N3"}, {11, "F9"}},
       0,
       2},
  };
  for (const Case& c : cases) {
    StageMap(40, c.cells, 0, c.added, 1);
    Start(GameMode::STAGE);
    Brick* fixed = Cell(c.line, 4);
    ASSERT_EQ(fixed->types_, BlockTypes::Fixed) << c.name;
    const float y = WorldY(fixed);
    for (int i = 0; i < c.steps; ++i) RowStep();
    EXPECT_EQ(Column(4), c.after) << c.name;
    Brick* now = FindKind(4, BlockTypes::Fixed);
    ASSERT_NE(now, nullptr) << c.name;
    EXPECT_NEAR(WorldY(now), y, 0.01f) << c.name << ": the block holds its screen position";
    // lockbrickNum holds the fixed block's column in its row, or -1 for none, so it has to move
    // along with the block.
    EXPECT_EQ(now->brickCount_->lockbrickNum, 4) << c.name;
    EXPECT_EQ(row(c.line).lockbrickNum, -1) << c.name;
  }
}

TEST_F(Blocks, AHolePushedUpByAFixedBlockStillSendsBallsToItsPair) {
  constexpr int kHoleIn = 14, kHoleOut = 15;
  // The entry hole stands right above the fixed block with room over it, so the step pushes it
  // from ring 4 to ring 3. The exit hole is in another column, where nothing pushes it.
  StageMap(44, {{4, 4, kHoleIn, 0}, {5, 4, kFixed, 9}, {1, 7, kHoleOut, 0}, {0, 0, 1, 50}});
  Start(GameMode::STAGE);
  RowStep();
  Items* in = row(3).ItemAt(4);
  ASSERT_TRUE(in->isOn());
  ASSERT_EQ(in->itemType, ItemInfo::Hole_In) << "the hole went up a row as a new item";
  EXPECT_FALSE(row(4).ItemAt(4)->isOn());
  Items* out = nullptr;
  for (int r = 0; r < board().RowCount(); ++r)
    if (row(r).ItemAt(7)->isOn() && row(r).ItemAt(7)->itemType == ItemInfo::Hole_Out) out = row(r).ItemAt(7);
  ASSERT_NE(out, nullptr);
  BallMove* ball = volley().ballList.front();
  // Calls the trigger handler with the ball's collider, so no flight is needed to reach the hole.
  // The ball must come out at the exit hole that was paired before the push.
  in->OnTriggerEnter2D(ball->gameObject()->GetComponent<CircleCollider2D>());
  EXPECT_NEAR(Vec2::Distance(ball->transform()->position().xy(), out->transform()->position().xy()), 0.f,
              0.5f);
  // The emptied cell is no longer a hole: the bottom line's hole sweep leaves it alone.
  EXPECT_EQ(std::count(board().holeList.begin(), board().holeList.end(), row(4).ItemAt(4)), 0);
}

TEST_F(Blocks, ABlockOfSeveralCellsInTheWayHoldsAFixedBlockOrBouncerBack) {
  // In these maps the first cell of a block carries its hits, and the covered cells repeat the
  // kind with zero.
  constexpr int kBig = 23, kSlide2x1 = 30;
  struct Case {
    const char* name;
    std::initializer_list<MapCell> cells;
    int line, col;          // the fixed block or bouncer
    int bombLine, bombCol;  // a cell of the block, bombed afterwards
  };
  const Case cases[] = {
      {"a bouncer under a sliding block",
       {{4, 4, kSlide2x1, 5}, {4, 5, kSlide2x1, 0}, {5, 4, kBouncer, 0}, {0, 0, 1, 50}},
       5,
       4,
       4,
       5},
      {"a fixed block under a big block's covered cell",
       {{3, 4, kBig, 6}, {3, 5, kBig, 0}, {4, 4, kBig, 0}, {4, 5, kBig, 0}, {5, 5, kFixed, 9}, {0, 0, 1, 50}},
       5,
       5,
       4,
       5},
      {"a fixed block that would push a brick into a big block",
       {{2, 4, kBig, 6},
        {2, 5, kBig, 0},
        {3, 4, kBig, 0},
        {3, 5, kBig, 0},
        {4, 4, 1, 3},
        {5, 4, kFixed, 9},
        {0, 0, 1, 50}},
       5,
       4,
       3,
       4},
  };
  // A listed count with no live brick or block under it would keep the stage from ever clearing
  // (covered cells list their block's count).
  auto ghosts = [&] {
    int n = 0;
    for (int r = 0; r < board().RowCount(); ++r)
      for (int c = 0; c < board().bCount; ++c) {
        const Brick* b = Cell(r, c);
        const Brick* o = b->myOriginBrick;
        // A covered cell has no hits of its own, so it counts as live through its origin, as long
        // as that is on and has hits left.
        const bool live = b->isOn() && (b->hitCnt > 0 || (o && o->isOn() && o->hitCnt > 0));
        if (row(r).brickInt[static_cast<size_t>(c)] > 0 && !live) ++n;
      }
    return n;
  };
  for (const Case& c : cases) {
    StageMap(45, c.cells);
    Start(GameMode::STAGE);
    Brick* lock = Cell(c.line, c.col);
    ASSERT_TRUE(lock->types_ == BlockTypes::Fixed || lock->types_ == BlockTypes::TriBounce) << c.name;
    const float y = WorldY(lock);
    RowStep();
    // Being held back means the same Brick stays in the same ring and goes down with the row.
    EXPECT_EQ(Cell(c.line, c.col), lock) << c.name << ": it stayed in its row";
    EXPECT_TRUE(lock->isOn()) << c.name;
    EXPECT_NEAR(WorldY(lock), y - 74.f, 0.01f) << c.name << ": and went down with it";
    EXPECT_EQ(ghosts(), 0) << c.name;
    // Bombs one cell of the block in the way, since breaking it must also clear the counts listed
    // by its other cells.
    row(c.bombLine).OnBombLineBrick(c.bombCol);
    EXPECT_EQ(ghosts(), 0) << c.name << " after the block broke";
  }
}

TEST_F(Blocks, ABouncerHoldsItsScreenPositionSwappingPastBricksAndNeverBreaks) {
  // Bricks at lines 5 and 3 of its column, one elsewhere so the board never clears.
  StageMap(41, {{3, 2, 1, 3}, {5, 2, 1, 5}, {6, 2, kBouncer, 0}, {0, 7, 1, 50}});
  Start(GameMode::STAGE);
  Brick* bouncer = Cell(6, 2);
  ASSERT_EQ(bouncer->types_, BlockTypes::TriBounce);
  const float y = WorldY(bouncer);
  // In step 1 the bouncer changes places with N5, in step 2 it moves into the empty ring 4, and in
  // step 3 it changes places with N3. It goes up one ring per step while the rows go down one.
  const std::map<int, std::string> steps[] = {
      {{3, "N3"}, {5, "B"}, {6, "N5"}},
      {{3, "N3"}, {4, "B"}, {6, "N5"}},
      {{3, "B"}, {4, "N3"}, {6, "N5"}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    RowStep();
    EXPECT_EQ(Column(2), steps[i]) << "step " << i + 1;
    Brick* b = FindKind(2, BlockTypes::TriBounce);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(WorldY(b), y, 0.01f) << "step " << i + 1;
  }
  Brick* b = FindKind(2, BlockTypes::TriBounce);
  // Its collider turns once every roTime (2 s): half a turn in one second of game time.
  ASSERT_TRUE(b->bounceBody->activeSelf());
  EXPECT_TRUE(b->bounceBody->GetComponent<PolygonCollider2D>()->inWorld());
  EXPECT_FALSE(b->squareBody->activeSelf());
  const float a0 = b->bounceBody->transform()->localRotation;
  Frames(60);
  // fmod takes off whole turns, and fabs makes the check independent of the direction of rotation.
  const float turned = std::fmod(std::fabs(b->bounceBody->transform()->localRotation - a0), 360.f);
  EXPECT_NEAR(turned, 180.f, 2.f);
  // Bombs, lasers and balls leave it standing without a count.
  row(3).OnBombLineBrick(2);
  row(3).OnLaserLineBrick(2, 100);
  // Hands the brick a ball as if it had been hit; a bouncer has no count to lose, so its listed
  // count stays 0.
  b->SetCollider(volley().ballList.front()->gameObject());
  EXPECT_TRUE(b->isOn());
  EXPECT_EQ(row(3).brickInt[2], 0);
}

// A 3 x 3 block with 20 hits at lines 1..3, columns 2..4, and a brick that keeps the board in play.
class BigBlock : public Blocks {
 protected:
  void StartBlock(int kind, int hits) {
    StageMap(42, {{1, 2, kind, hits},
                  {1, 3, kind, 0},
                  {1, 4, kind, 0},
                  {1, 5, kind, 0},
                  {2, 2, kind, 0},
                  {2, 3, kind, 0},
                  {2, 4, kind, 0},
                  {2, 5, kind, 0},
                  {3, 2, kind, 0},
                  {3, 3, kind, 0},
                  {3, 4, kind, 0},
                  {3, 5, kind, 0},
                  {4, 2, kind, 0},
                  {4, 3, kind, 0},
                  {4, 4, kind, 0},
                  {4, 5, kind, 0},
                  {8, 8, 1, 50}});
    Start(GameMode::STAGE);
  }
};

TEST_F(BigBlock, ALaserSweepReachesTheOriginOnceThroughCoveredCells) {
  StartBlock(24, 20);  // blockM: 3 x 3; the cells of its kind outside 3 x 3 find no origin
  Brick* origin = Cell(1, 2);
  // The origin is in its own list, so a 3 x 3 block has nine entries.
  ASSERT_EQ(origin->mySubBricks.size(), 9u);
  auto* box = origin->squareBody->GetComponent<BoxCollider2D>();
  // One collider on the origin covers the block: 3 * 74 = 222 each way, with its centre 111 right
  // of and 111 below the origin's top-left corner.
  EXPECT_EQ(box->size(), Vec2(222, 222));
  EXPECT_EQ(box->offset(), Vec2(111, -111));
  EXPECT_FALSE(Cell(2, 3)->squareBody->activeSelf()) << "covered cells take no balls themselves";
  EXPECT_FALSE(Cell(4, 5)->isOn()) << "a cell of the kind outside the block is dropped";
  EXPECT_EQ(row(3).brickInt[4], 20) << "covered cells list the block's count";
  struct Sweep {
    ItemInfo kind;
    int r, col;
    int drop;
  };
  const Sweep sweeps[] = {
      {ItemInfo::Width, 2, 0, 1},   // three covered cells of the middle line
      {ItemInfo::Height, 0, 3, 1},  // the middle column: covered cells only
      {ItemInfo::Cross, 3, 4, 1},   // five covered cells
      {ItemInfo::Width, 1, 0, 2},   // the origin's own line: once through covered cells, once itself
  };
  for (const Sweep& s : sweeps) {
    const int before = origin->hitCnt;
    board().Laser(s.kind, s.r, s.col);
    EXPECT_EQ(before - origin->hitCnt, s.drop) << static_cast<int>(s.kind) << " at " << s.r << "," << s.col;
  }
  // The counts listed by covered cells must follow the origin's as it loses hits.
  EXPECT_EQ(row(3).brickInt[4], origin->hitCnt);
}

TEST_F(BigBlock, ABombOnAnyCellBreaksTheWholeBlock) {
  struct Case {
    int kind, w, h;
    int r, col;  // the bombed cell
  };
  const Case cases[] = {
      {24, 3, 3, 1, 2}, {24, 3, 3, 2, 3}, {24, 3, 3, 3, 4}, {23, 2, 2, 2, 3},
      {26, 1, 2, 2, 2}, {27, 2, 1, 1, 3}, {25, 4, 4, 4, 5},
  };
  for (const Case& c : cases) {
    // With 300 hits, ordinary damage would not be enough, so the bomb has to break the block
    // whatever its count.
    StartBlock(c.kind, 300);
    Brick* origin = Cell(1, 2);
    ASSERT_EQ(origin->mySubBricks.size(), static_cast<size_t>(c.w * c.h)) << c.kind;
    row(c.r).OnBombLineBrick(c.col);
    // Looks at the whole 4 x 4 patch, so a cell left on or still listed shows up wherever it is.
    for (int r = 1; r <= 4; ++r)
      for (int col = 2; col <= 5; ++col) {
        EXPECT_FALSE(Cell(r, col)->isOn()) << c.kind << " cell " << r << "," << col;
        EXPECT_EQ(row(r).brickInt[static_cast<size_t>(col)], 0) << c.kind << " cell " << r << "," << col;
      }
    // The collider must shrink back to one cell, or the Brick would keep the large body in its
    // next use.
    EXPECT_EQ(origin->squareBody->GetComponent<BoxCollider2D>()->size(), Vec2(74, 74)) << c.kind;
    EXPECT_EQ(row(8).brickInt[8], 50) << c.kind;
  }
}

// slideBlock_4: 3 x 1 at line 1, columns 1..3.
class SlideBlock : public Blocks {
 protected:
  void SetUp() override {
    Blocks::SetUp();
    StageMap(43, {{1, 1, 31, 5}, {1, 2, 31, 0}, {1, 3, 31, 0}, {8, 8, 1, 50}});
    Start(GameMode::STAGE);
    origin = Cell(1, 1);
    // The origin's own x may already have been moved by its tween, so its home is taken from a
    // neighbour that stands still, one column width of 74 to the left.
    home = Cell(1, 0)->transform()->localPosition.x + 74;  // its column, from its neighbour's
  }
  float Offset() { return origin->transform()->localPosition.x - home; }
  Brick* origin = nullptr;
  float home = 0;
};

TEST_F(SlideBlock, ItRunsBackAndForthAndHoldsStillWhilePaused) {
  // Only the origin has a tween in the list; the covered cells add none.
  ASSERT_EQ(board().slideBrickTP, (std::vector<Tweener*>{origin->myTP}));
  // The body is one cell wide although the block takes three, so it has 2 * 74 = 148 to travel.
  EXPECT_EQ(origin->squareBody->GetComponent<BoxCollider2D>()->size(), Vec2(74, 74));
  // Three cells wide: 148 to the far end in 3 s, then back.
  float far = 0;
  // 200 frames are about 3.3 s, enough to reach the far end at 3 s and turn. At a steady pace, 0.3
  // s back is about 16 units, more than the 10 checked below.
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    EXPECT_GE(Offset(), -0.01f);
    EXPECT_LE(Offset(), 148.01f);
    far = std::max(far, Offset());
  }
  EXPECT_NEAR(far, 148, 3);
  EXPECT_LT(Offset(), far - 10) << "on its way back";

  const float at = Offset();
  // Pausing must both switch the tween off and set the time scale to 0, and resuming must undo
  // both.
  LobbyController::instance->SetTween(UIState::Pause, true);
  EXPECT_FALSE(origin->myTP->enabled());
  EXPECT_EQ(engine->time.timeScale, 0);
  Frames(60);
  EXPECT_EQ(Offset(), at);
  LobbyController::instance->SetTween(UIState::Pause, false);
  EXPECT_TRUE(origin->myTP->enabled());
  EXPECT_EQ(engine->time.timeScale, 1);
  Frames(10);
  EXPECT_NE(Offset(), at);
}

TEST_F(SlideBlock, BombsBreakItOnlyThroughACoveredCell) {
  // Lets the block slide away from its column first, so the zero offset at the end shows that it
  // was put back.
  Frames(30);
  row(1).OnBombLineBrick(1);
  EXPECT_EQ(origin->hitCnt, 5) << "the sliding origin resists a bomb";
  row(1).OnBombLineBrick(3);
  for (int col = 1; col <= 3; ++col) EXPECT_FALSE(Cell(1, col)->isOn()) << col;
  // The tween must leave the board's list as well as stop, so that a later pause or resume does
  // not reach a broken block.
  EXPECT_TRUE(board().slideBrickTP.empty());
  EXPECT_FALSE(origin->myTP->enabled());
  EXPECT_EQ(Offset(), 0) << "the cell is back in its column for its next use";
}

}  // namespace
}  // namespace sv::test
