// Many classic games with random aims: every physics step, no flying ball is outside the field or
// inside a brick, and a ball that was never nudged flies at exactly the launch speed; every volley
// ends. The games are short, so several seeds add up to thousands of volleys.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/physics/rigidbody2d.h"
#include "tests/board/board_fixture.h"

namespace sv::test {
namespace {

// Plays seeded classic games with Check hooked into the fixed step, and adds up violations in
// stats. PlayGames aims and fires volley after volley, Check looks at the balls in flight, and
// OutsideDistance tells it how near a ball's centre is to a brick. The stats run on across games
// and seeds within a test and are judged at the end, so a run gives totals instead of stopping at
// the first violation. The probe has its own test, because one that never saw a ball inside would
// let the soak pass.
class Soak : public BoardFixture {
 protected:
  struct Stats {
    long steps = 0, ballSteps = 0, outside = 0, insideBrick = 0, wrongSpeed = 0, nudgedSteps = 0;
    double worstSpeedError = 0;
    int volleys = 0, games = 0, stuck = 0, maxBalls = 0;
  } stats;

  // How far the centre lies outside the brick body (negative: inside), board-world geometry.
  static float OutsideDistance(const Brick& b, Vec2 centre) {
    if (b.brickStateCnt == 1 && b.triBody) {
      const Vec2 p = b.triBody->transform()->InverseTransformPoint(centre);
      const float h = b.cell / 2;
      const float s = b.triBody->transform()->lossyScale().x;
      // The triangle's frame has its origin at the cell centre, with legs at x = -h and y = -h and
      // the long side on x + y = 0. The largest signed distance to the three sides is negative
      // exactly when the point is inside.
      const float out = std::max({-h - p.y, -h - p.x, (p.x + p.y) / std::sqrt(2.f)});
      return out * s;
    }
    const Vec2 p = b.transform()->InverseTransformPoint(centre);
    const float s = b.transform()->lossyScale().x;
    // A square's origin is its top-left corner, so the body covers x from 0 to cell and y from
    // -cell to 0. With a cell of 74 the middle gives -37.
    const float out = std::max({-p.x, p.x - b.cell, p.y, -b.cell - p.y});
    // The distance was measured in the brick's local units; the scale turns it into world units.
    return out * s;
  }

  void Check() {
    ++stats.steps;
    const float r = layout.ballRadius;
    for (BallMove* ball : volley().ballList) {
      if (!ball->isMove) continue;
      ++stats.ballSteps;
      const Vec2 c = ball->transform()->position().xy();
      // Half a unit is allowed at the walls and the top. At the bottom the whole floor height is
      // allowed, so a ball that dips into the floor as it lands is not counted.
      if (std::fabs(c.x) > layout.wallX - r + 0.5f || c.y > layout.topY - r + 0.5f ||
          c.y < layout.floorTopY - layout.floorHeight) {
        // The counter is raised inside the condition, so violations after the fifth are still
        // counted but no longer printed.
        if (stats.outside++ < 5) std::printf("outside at (%.2f, %.2f)\n", c.x, c.y);
      }
      for (BrickCount* row : board().bundleList)
        for (Brick* b : row->bricks_) {
          if (!b->isOn()) continue;
          // A centre within 2 units of the body means the ball went into it.
          if (OutsideDistance(*b, c) < 2.f && stats.insideBrick++ < 5)
            std::printf("inside a brick at (%.2f, %.2f)\n", c.x, c.y);
        }
      const float speed = ball->rd->velocity().Length();
      // A nudge adds vertical speed, so the ball no longer flies at saveForce. It skips the speed
      // check but has already passed through the position checks.
      if (ball->nudges > 0) {
        ++stats.nudgedSteps;
        continue;
      }
      const double err = std::fabs(speed - ball->saveForce);
      stats.worstSpeedError = std::max(stats.worstSpeedError, err);
      if (err > 0.01 && stats.wrongSpeed++ < 5) std::printf("speed %.4f\n", speed);
    }
  }

  // volleyBudget is a running total, not a number for this call, because stats.volleys is not
  // reset between seeds.
  void PlayGames(uint64_t seed, int volleyBudget) {
    RandomSource aims;
    // The aims have their own generator, apart from the one that seeds the game, so the same seed
    // repeats the same sequence of angles.
    aims.Seed(seed * 31 + 5);
    while (stats.volleys < volleyBudget) {
      Seed(seed * 1000 + static_cast<uint64_t>(stats.games));
      Start(GameMode::CLASSIC);
      engine->AddFixedStepHook([this] { Check(); });
      ++stats.games;
      for (;;) {
        if (ui().resultNum >= 0 || ui().pendingResult >= 0 || stats.volleys >= volleyBudget) break;
        long guard = 0;
        // Waits at most 600 frames for the next aim, and stops early once a result is shown or
        // pending.
        while (!volley().AimReady() && ui().resultNum < 0 && ui().pendingResult < 0 && ++guard < 600)
          Frames(1);
        if (!volley().AimReady()) break;
        volley().forceX = aims.Range(-78.f, 78.f);
        // Fires without touch events: forceX holds the angle and isSliderFire is set before
        // SetFire.
        volley().isSliderFire = true;
        volley().SetFire();
        const int before = volley().volleys;
        guard = 0;
        while (volley().volleys == before && ++guard < 60 * 120) Frames(1);
        // The volleys counter moves when a volley closes. If it has not moved after 60 * 120 =
        // 7200 frames, the volley counts as stuck and the game is given up.
        if (volley().volleys == before) {
          ++stats.stuck;
          break;
        }
        ++stats.volleys;
        stats.maxBalls = std::max(stats.maxBalls, volley().ballCnt);
        for (BallMove* b : volley().ballList) EXPECT_FALSE(b->isMove) << "a ball still flies after the close";
      }
    }
  }
};

TEST_F(Soak, TheBrickProbeSeesACentreInsideSquaresAndTriangles) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  Brick* sq = PlaceBrick(3, 4, 5);
  const Vec2 mid = sq->transform()->TransformPoint({37, -37});
  EXPECT_LT(OutsideDistance(*sq, mid), -30.f);
  // The edge is 37 from the middle, so a point 37 + 8 to the right is 8 outside.
  EXPECT_NEAR(OutsideDistance(*sq, mid + Vec2{37 + 8, 0}), 8.f, 1e-3f);
  sq->TriSetting(0);
  // Orientation 0 fills the lower-left half of the cell.
  EXPECT_LT(OutsideDistance(*sq, mid + Vec2{-20, -20}), 0.f);
  // The point (20, 20) is 40 / sqrt(2), about 28.3, beyond the long side, while (-20, -20) is 17
  // inside the nearest leg.
  EXPECT_GT(OutsideDistance(*sq, mid + Vec2{20, 20}), 20.f);
}

TEST_F(Soak, TwoThousandVolleysStayInsideTheFieldAtTheLaunchSpeedAndAllEnd) {
  const uint64_t seeds[] = {1, 2, 3, 4, 5};
  int budget = 0;
  for (uint64_t s : seeds) {
    // The budget grows by 420 for each seed, up to 2100, so each seed adds its own share of
    // volleys.
    budget += 420;
    PlayGames(s, budget);
  }
  std::printf(
      "soak: %d games, %d volleys, %ld steps, %ld ball-steps (%ld after a nudge), max %d balls, "
      "worst speed error %.6f\n",
      stats.games, stats.volleys, stats.steps, stats.ballSteps, stats.nudgedSteps, stats.maxBalls,
      stats.worstSpeedError);
  EXPECT_GE(stats.volleys, 2000);
  EXPECT_EQ(stats.stuck, 0);
  EXPECT_EQ(stats.outside, 0);
  EXPECT_EQ(stats.insideBrick, 0);
  EXPECT_EQ(stats.wrongSpeed, 0);
  // Guards against passing with hardly any balls in flight, when the zero counts above would prove
  // nothing.
  EXPECT_GT(stats.ballSteps, 100000);
}

}  // namespace
}  // namespace sv::test
