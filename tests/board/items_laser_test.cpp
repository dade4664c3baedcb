// Field items and the line-laser sweep.
#include <set>
#include <utility>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/board/board_fixture.h"

namespace sv::test {
namespace {

// Checks what field items do when a ball passes and which cells a laser sweep damages. Most tests
// clear the board, place bricks and items by ring index and column, then call OnTriggerEnter2D or
// Laser directly, so no ball has to fly there. Results are read from the rows' brickInt and
// itemInt records, the items' isOn and isFalse flags and the volley's ball counts. A row keeps its
// ring index while its countNum, the step it stands at, changes as the board moves.
class ItemsLaser : public BoardFixture {
 protected:
  // Every row gets a brick of 5 in every column; returns the rows' step counts by ring index.
  void FillBoard() {
    ClearBoard();
    for (int r = 0; r < board().RowCount(); ++r)
      for (int c = 0; c < 9; ++c) PlaceBrick(r, c, 5);
  }
  // Compares with the 5 that FillBoard puts in each cell, so it needs a fresh FillBoard before the
  // sweep. Rows are named by countNum because the patterns are laid out by position, not by ring
  // index. The set tells which cells were hit, not how often.
  std::set<std::pair<int, int>> Damaged() {
    std::set<std::pair<int, int>> out;
    for (int r = 0; r < board().RowCount(); ++r)
      for (int c = 0; c < 9; ++c)
        if (row(r).brickInt[static_cast<size_t>(c)] != 5) out.insert({row(r).countNum, c});
    return out;
  }
  BallMove* Ball() { return volley().ballList.front(); }
  Collider2D* BallCollider() { return Ball()->gameObject()->GetComponent<CircleCollider2D>(); }
};

TEST_F(ItemsLaser, LaserPatternsByStepCountAndColumn) {
  Start(GameMode::CLASSIC);
  // Rows by step count: find the ring index standing at step 4.
  auto ringAt = [&](int step) {
    for (int r = 0; r < board().RowCount(); ++r)
      if (row(r).countNum == step) return r;
    return -1;
  };
  const int r4 = ringAt(4);
  ASSERT_GE(r4, 0);
  std::vector<int> steps;
  for (int r = 0; r < board().RowCount(); ++r) steps.push_back(row(r).countNum);
  struct Case {
    ItemInfo kind;
    std::set<std::pair<int, int>> cells;  // (step, column)
  };
  std::set<std::pair<int, int>> width, height, cross, diag;
  for (int c = 0; c < 9; ++c) width.insert({4, c});
  for (int s : steps) height.insert({s, 3});
  cross = width;
  cross.insert(height.begin(), height.end());
  for (int s : steps) {
    // k is the distance in rows from step 4, and the diagonals lie k columns to either side of
    // column 3. Step 6 gives columns 1 and 5; at step 9, k is 5, so -2 is dropped and 8 is kept.
    const int k = s > 4 ? s - 4 : 4 - s;
    if (3 - k >= 0) diag.insert({s, 3 - k});
    if (3 + k < 9) diag.insert({s, 3 + k});
  }
  for (const Case& c : {Case{ItemInfo::Width, width}, Case{ItemInfo::Height, height},
                        Case{ItemInfo::Cross, cross}, Case{ItemInfo::Xcross, diag}}) {
    FillBoard();
    // Xcross takes the row's step, the other kinds its ring index, so the same row is passed as 4
    // in one case and as r4 in the others.
    board().Laser(c.kind, c.kind == ItemInfo::Xcross ? 4 : r4, 3);
    EXPECT_EQ(Damaged(), c.cells) << "kind " << static_cast<int>(c.kind);
  }
  // The diagonal hits its own cell twice; everything else once.
  FillBoard();
  board().Laser(ItemInfo::Xcross, 4, 3);
  EXPECT_EQ(row(r4).brickInt[3], 3);
  EXPECT_EQ(row(ringAt(6)).brickInt[1], 4) << "two rows below, two columns left";
  EXPECT_EQ(row(ringAt(6)).brickInt[5], 4) << "two rows below, two columns right";
}

TEST_F(ItemsLaser, TenBallsThroughOneHorizontalLaserFireTenSweeps) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  Items* laser = PlaceItem(3, 4, ItemInfo::Width);
  Brick* b = PlaceBrick(3, 0, 20);
  // One ball touching ten times serves as ten balls: each contact fires a sweep of one damage, 20
  // - 10 = 10.
  for (int i = 0; i < 10; ++i) laser->OnTriggerEnter2D(BallCollider());
  EXPECT_EQ(b->hitCnt, 10);
  EXPECT_TRUE(laser->isOn()) << "a laser stays for the volley";
  // isFalse marks the laser as used; FalseItemAll then switches it off and sets its record to -1,
  // the value for no item.
  EXPECT_TRUE(laser->isFalse);
  row(3).FalseItemAll();
  EXPECT_FALSE(laser->isOn()) << "and goes when its row moves";
  EXPECT_EQ(row(3).itemInt[4], -1);
}

TEST_F(ItemsLaser, ALaserBreakingABrickScoresIt) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  dm->SetCurrentScore(0);
  // With the scoring run started afresh, the two bricks pay 10 and then 20.
  board().ResetScore();
  PlaceBrick(3, 0, 1);
  PlaceBrick(3, 8, 1);
  PlaceBrick(5, 0, 9);  // keeps the board from clearing
  board().Laser(ItemInfo::Width, 3, 4);
  EXPECT_EQ(dm->CurrentScore(), 30);
  // The flag tells whether the row still holds bricks, and both of its bricks are gone.
  EXPECT_FALSE(board().isEndGame[3]);
}

TEST_F(ItemsLaser, ACoinItemPaysOnceHoweverManyBallsPass) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  const int coins = dm->GetCoin();
  Items* coin = PlaceItem(2, 5, ItemInfo::Coin);
  // The first contact pays and switches the item off, which leaves the other four without effect.
  for (int i = 0; i < 5; ++i) coin->OnTriggerEnter2D(BallCollider());
  EXPECT_EQ(dm->GetCoin(), coins + 1);
  EXPECT_FALSE(coin->isOn());
  EXPECT_EQ(row(2).itemInt[5], static_cast<int>(ItemInfo::Coin)) << "its kind stays until the row moves";
}

TEST_F(ItemsLaser, BallItemsAddBallsWhenTheVolleyCloses) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  PlaceBrick(6, 0, 50);
  Items* one = PlaceItem(2, 1, ItemInfo::Ball);
  Items* ten = PlaceItem(2, 2, ItemInfo::Balls);
  one->OnTriggerEnter2D(BallCollider());
  // The repeated contact must add nothing: 1 from this item and 10 from the other make 11, and
  // with the starting ball LastSetting arrives at 12.
  one->OnTriggerEnter2D(BallCollider());
  ten->OnTriggerEnter2D(BallCollider());
  EXPECT_FALSE(one->isOn());
  EXPECT_EQ(volley().plusBallCnt, 11) << "one-shot items act only while they are on";
  EXPECT_EQ(volley().ballCnt, 1);
  volley().LastSetting();
  EXPECT_EQ(volley().ballCnt, 12);
  EXPECT_EQ(volley().ballList.size(), 12u);
  EXPECT_EQ(ui().ballCountText, "x12");
}

TEST_F(ItemsLaser, AHoleMovesTheBallToItsPairWithItsVelocity) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  Items* in = PlaceItem(2, 1, ItemInfo::Hole_In);
  Items* out = PlaceItem(5, 7, ItemInfo::Hole_Out);
  in->OnHoleTarget(out);
  BallMove* ball = Ball();
  ball->SetMove(-20, 1700);
  Steps(1);
  // Read from the ball in flight, as the value that has to come out of the exit hole unchanged.
  const Vec2 v = ball->rd->velocity();
  in->OnTriggerEnter2D(BallCollider());
  Steps(1);
  const Vec2 target = out->transform()->position().xy();
  EXPECT_NEAR(Vec2::Distance(ball->transform()->position().xy(), target), 17.f, 0.5f)
      << "one step of flight away from the exit hole";
  EXPECT_NEAR(ball->rd->velocity().x, v.x, 1e-3f);
  EXPECT_NEAR(ball->rd->velocity().y, v.y, 1e-3f);
  EXPECT_TRUE(in->isOn());
  EXPECT_FALSE(in->isFalse) << "holes are never used up";
}

TEST_F(ItemsLaser, TheBounceThrowsUpwardWithinSixtyDegreesAtLaunchSpeed) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  Items* bounce = PlaceItem(3, 3, ItemInfo::PingPong);
  BallMove* ball = Ball();
  ball->SetMove(170, 1700);  // heading down
  // Twenty seeds sample the random angle. The ball is not relaunched in between, so from the
  // second round on it arrives already heading up, and the result must not depend on that.
  for (uint64_t s = 1; s <= 20; ++s) {
    Seed(s);
    bounce->OnTriggerEnter2D(BallCollider());
    const Vec2 v = ball->rd->velocity();
    EXPECT_NEAR(v.Length(), 1700.f, 0.01f);
    // The cosine of 60 degrees is 0.5, or 850 upward; 0.49 leaves room for rounding.
    EXPECT_GT(v.y, 1700.f * 0.49f) << "at most 60 degrees from straight up";
  }
  EXPECT_TRUE(bounce->isOn());
}

TEST_F(ItemsLaser, ItemsAtTheBottomLineGoAndABallItemStillPays) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  Items* ball = PlaceItem(7, 4, ItemInfo::Ball);
  Items* coin = PlaceItem(7, 6, ItemInfo::Coin);
  // Ring 7 stands at step 8; one more step takes it over the line.
  ASSERT_EQ(row(7).countNum, 8);
  const int plus = volley().plusBallCnt;
  board().SetUpCount(false);
  Frames(30);
  EXPECT_FALSE(ball->isOn());
  EXPECT_FALSE(coin->isOn());
  EXPECT_EQ(volley().plusBallCnt, plus + 1);
  EXPECT_EQ(ui().resultNum, -1) << "items never end the game";
}

}  // namespace
}  // namespace sv::test
