// The volley: aiming by touch, firing cadence, speed-up, landing, closing, recall; and the ball body.
#include <algorithm>
#include <cmath>

#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tweener.h"
#include "tests/board/board_fixture.h"

namespace sv::test {
namespace {

// Follows a volley from aim to landing, partly through queued pointer events and partly by setting
// the volley's fields. Drag sends press, move and release through Touch; tests that need an exact
// angle set forceX and isSliderFire and then call SetFire. The speed-up changes timeScale during a
// volley, so the timing tests keep fixed game time and real time apart. The ball tests call its
// handlers directly with a made-up contact, which spares them waiting for a real bounce.
class Volley : public BoardFixture {
 protected:
  // A frame runs after each event, so the game handles press, move and release in separate frames.
  void Touch(InputEvent::Type type, Vec2 screen) {
    InputEvent e;
    e.type = type;
    e.pos = screen;
    engine->input.Queue(e);
    Frames(1);
  }
  Vec2 LaunchScreen() { return Input::WorldToScreen(volley().LaunchPoint()); }
  // Press at the launch point, drag to `to` (screen pixels), release there.
  void Drag(Vec2 to) {
    Touch(InputEvent::kPointerDown, LaunchScreen());
    Touch(InputEvent::kPointerMove, to);
    Touch(InputEvent::kPointerUp, to);
  }
  // The count is added to the balls already there: a new classic game has one, so AddBalls(99)
  // makes 100. The frames afterwards let the change settle before a test fires.
  void AddBalls(int n) {
    volley().PlusBall(n);
    volley().LastSetting();
    Frames(30);
  }
  int Fired() {
    int n = 0;
    for (BallMove* b : volley().ballList) n += b->isMove ? 1 : 0;
    return n;
  }
};

TEST_F(Volley, AReleaseBelowOneHundredFiftyPixelsDoesNotFire) {
  Start(GameMode::CLASSIC);
  ASSERT_TRUE(volley().AimReady());
  struct Case {
    float y;
    bool fires;
  };
  // 149 and 150 lie on either side of the threshold, which is inclusive. The game is started again
  // for each case, since a volley that fired would leave no aim for the next.
  for (Case c : {Case{149, false}, Case{150, true}}) {
    Start(GameMode::CLASSIC);
    Drag({LaunchScreen().x + 200, c.y});
    EXPECT_EQ(volley().isFire || volley().isPlayGame, c.fires) << "release at " << c.y;
    EXPECT_EQ(volley().AimReady(), !c.fires);
  }
}

TEST_F(Volley, TheAngleIsClampedToEightyDegrees) {
  Start(GameMode::CLASSIC);
  const Vec2 b = LaunchScreen();
  struct Case {
    Vec2 to;
    float angle;
  };
  // The angle is measured from straight up and is positive to the right. (300, 300) gives 45,
  // while (600, 1) would be about 89.9 and is clamped to 80.
  for (Case c : {Case{{b.x + 600, b.y + 1}, 80.f}, Case{{b.x - 600, b.y + 1}, -80.f},
                 Case{{b.x, b.y + 300}, 0.f}, Case{{b.x + 300, b.y + 300}, 45.f}}) {
    Touch(InputEvent::kPointerDown, b);
    Touch(InputEvent::kPointerMove, c.to);
    EXPECT_NEAR(volley().forceX, c.angle, 0.01f);
    // The pointer is dragged low before the release, so the press ends without a volley and the
    // next case can aim again.
    Touch(InputEvent::kPointerMove, {c.to.x, 100});
    Touch(InputEvent::kPointerUp, {c.to.x, 100});  // below the threshold: no volley
  }
  EXPECT_FALSE(volley().isPlayGame);
}

TEST_F(Volley, OneBallEveryFourStepsOfGameTime) {
  Start(GameMode::CLASSIC);
  AddBalls(99);
  ASSERT_EQ(volley().ballCnt, 100);
  volley().forceX = 0;
  volley().isSliderFire = true;
  volley().SetFire();
  struct Case {
    int steps;
    int fired;
  };
  int done = 0;
  for (Case c : {Case{3, 0}, Case{4, 1}, Case{8, 2}, Case{40, 10}, Case{200, 50}}) {
    // The case's steps are totals from the shot, so only the difference is run. fireCnt is steps /
    // 4 rounded down: 3 gives 0 and 40 gives 10.
    Steps(c.steps - done);
    done = c.steps;
    EXPECT_EQ(volley().fireCnt, c.fired) << c.steps << " steps";
  }
}

TEST_F(Volley, AHundredBallsLeaveWithinFourSecondsOfGameTimeAndFasterAfterTheSpeedUp) {
  Start(GameMode::CLASSIC);
  AddBalls(99);
  volley().forceX = 10;
  volley().isSliderFire = true;
  volley().SetFire();
  const Ticks start = engine->time.fixedTicks();
  const Ticks realStart = engine->time.realTicks();
  while (volley().fireCnt < 100 && volley().isFire) Frames(1);
  const double game = TicksToSeconds(engine->time.fixedTicks() - start);
  const double real = TicksToSeconds(engine->time.realTicks() - realStart);
  // 100 balls at four steps each are 400 steps of 0.01 s. In real time the first 2 s pass at x1
  // and the other 2 s of game time at x2, so about 3 s.
  EXPECT_NEAR(game, 4.0, 0.02);
  EXPECT_LT(real, 3.4) << "x2 after two real seconds shortens the release";
}

TEST_F(Volley, SpeedUpStepsEveryTwoRealSecondsUpToThree) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  // A brick keeps the board from clearing; 200 balls keep the volley going past four seconds.
  PlaceBrick(0, 0, 100000);
  AddBalls(199);
  // The board is laid out again after AddBalls, so the volley meets this one brick whatever the
  // added balls' set-up left behind.
  ClearBoard();
  PlaceBrick(0, 0, 100000);
  volley().forceX = 0;
  volley().isSliderFire = true;
  volley().SetFire();
  struct Case {
    double realSeconds;
    double scale;
  };
  const Ticks start = engine->time.realTicks();
  // The times lie just before and just after the changes at 2 s and 4 s of real time.
  for (Case c : {Case{1.9, 1}, Case{2.1, 2}, Case{3.9, 2}, Case{4.1, 3}}) {
    while (TicksToSeconds(engine->time.realTicks() - start) < c.realSeconds && volley().isPlayGame) Frames(1);
    ASSERT_TRUE(volley().isPlayGame) << c.realSeconds << " s";
    EXPECT_DOUBLE_EQ(engine->time.timeScale, c.scale) << c.realSeconds << " s";
  }
  double most = 0;
  // Runs the rest of the volley and keeps the highest scale, so a further step up would show.
  while (volley().isPlayGame) {
    Frames(1);
    most = std::max(most, engine->time.timeScale);
  }
  EXPECT_EQ(most, 3.0) << "never beyond x3";
  EXPECT_EQ(engine->time.timeScale, 1.0) << "back to x1 when the volley closes";
  // One notice for x1 to x2 and one for x2 to x3.
  EXPECT_EQ(ui().speedNotices, 2);
}

TEST_F(Volley, TheFirstBallToLandFixesTheLaunchPointClampedTo295) {
  Start(GameMode::CLASSIC);
  BallMove* ball = volley().ballList.front();
  struct Case {
    float x, launch;
  };
  for (Case c : {Case{320, 295}, Case{-330, -295}, Case{100, 100}, Case{295, 295}}) {
    // Both fields are reset so that the next landing counts as the first again; otherwise the
    // launch point of the earlier case would stand.
    volley().firstBall = nullptr;
    volley().upCountBall = 0;
    ball->isMove = true;
    ball->transform()->localPosition = {c.x, -450, 0};
    volley().SetBall(ball);
    EXPECT_FLOAT_EQ(volley().ballPosX, c.launch);
    Frames(30);
    EXPECT_FLOAT_EQ(ball->transform()->localPosition.x, c.launch) << "slid home";
    EXPECT_FLOAT_EQ(ball->transform()->localPosition.y, static_cast<float>(volley().ballY));
  }
}

TEST_F(Volley, TheTouchAreaAnswersAgainTwoTenthsOfASecondAfterTheLastLanding) {
  Start(GameMode::CLASSIC);
  BallMove* ball = volley().ballList.front();
  volley().isSliderFire = true;
  volley().SetFire();
  // The only ball leaves on the fourth step, so after five it is in flight.
  Steps(5);
  ASSERT_TRUE(ball->isMove);
  EXPECT_FALSE(volley().TouchAreaOn());
  ball->transform()->localPosition = {0, -450, 0};
  volley().SetBall(ball);
  EXPECT_FALSE(volley().TouchAreaOn());
  // Two tenths of a second are 20 steps: after 19 the area is still off, and two more take it past
  // the limit.
  Steps(19);
  EXPECT_FALSE(volley().TouchAreaOn());
  Steps(2);
  EXPECT_TRUE(volley().TouchAreaOn());
}

TEST_F(Volley, APauseDuringThePressCancelsTheRelease) {
  Start(GameMode::CLASSIC);
  const Vec2 b = LaunchScreen();
  Touch(InputEvent::kPointerDown, b);
  Touch(InputEvent::kPointerMove, {b.x, b.y + 400});
  // The cancel comes while the pointer is down. It must use up this release only, so the drag that
  // follows fires as usual.
  volley().CancleFire();
  Touch(InputEvent::kPointerUp, {b.x, b.y + 400});
  EXPECT_FALSE(volley().isPlayGame);
  Drag({b.x, b.y + 400});
  EXPECT_TRUE(volley().isPlayGame) << "the next release fires again";
}

TEST_F(Volley, NudgeAwayFromHorizontalInTheCurrentVerticalDirection) {
  struct Case {
    Vec2 in, out;
  };
  // The vertical part grows by 200 in the direction it already has and the horizontal part stays.
  // Zero counts as upward, so (1700, 0) becomes (1700, 200).
  for (Case c : {Case{{1700, 5}, {1700, 205}}, Case{{1700, -5}, {1700, -205}}, Case{{-1700, 5}, {-1700, 205}},
                 Case{{-1700, -5}, {-1700, -205}}, Case{{1700, 0}, {1700, 200}}})
    EXPECT_EQ(BallMove::Nudged(c.in), c.out) << c.in.x << "," << c.in.y;
}

TEST_F(Volley, ABallBouncingWithoutBricksForTwoSecondsIsNudgedOnItsNextWallContact) {
  Start(GameMode::CLASSIC);
  BallMove* ball = volley().ballList.front();
  ball->SetMove(-89.5f, 1700);  // nearly level, to the right
  ball->roDel = 1.99f;
  Collision2D wall;
  GameObject* w = engine->Find("IngameRoot/Field/WallRight");
  ASSERT_NE(w, nullptr);
  wall.gameObject = w;
  const Vec2 before = ball->rd->velocity();
  ball->OnCollisionEnter2D(wall);
  EXPECT_EQ(ball->rd->velocity(), before) << "not yet two seconds";
  // Exactly 2.0 is enough. The vertical speed here is 1700 * cos(89.5 degrees), about 14.8 upward,
  // so the nudge adds 200, and roDel starts again from zero.
  ball->roDel = 2.0f;
  ball->OnCollisionEnter2D(wall);
  EXPECT_NEAR(ball->rd->velocity().y - before.y, 200.f, 1e-3f);
  EXPECT_EQ(ball->roDel, 0.f);
}

TEST_F(Volley, ABrickContactRestoresTheLaunchSpeedAlongTheNewDirection) {
  Start(GameMode::CLASSIC);
  BallMove* ball = volley().ballList.front();
  ball->SetMove(-30, 1700);
  ball->rd->SetVelocity({300, 400});  // lost speed
  Collision2D brick;
  GameObject* sq = row(0).bricks_[0]->squareBody;
  brick.gameObject = sq;
  ball->OnCollisionEnter2D(brick);
  // (300, 400) has length 500; stretched to 1700 it is (1020, 1360), and the ratio 0.75 shows that
  // the direction is kept.
  const Vec2 v = ball->rd->velocity();
  EXPECT_NEAR(v.Length(), 1700.f, 1e-3f);
  EXPECT_NEAR(v.x / v.y, 0.75f, 1e-5f);
  ball->rd->SetVelocity({0, 2000});  // faster is left alone
  ball->OnCollisionEnter2D(brick);
  EXPECT_EQ(ball->rd->velocity(), Vec2(0, 2000));
}

TEST_F(Volley, ARecalledBallSlidesHomeFromItsHeightALandedOneFromTheFloor) {
  Start(GameMode::CLASSIC);
  BallMove* ball = volley().ballList.front();
  ball->SetMove(0, 1700);
  ball->transform()->localPosition = {50, 100, 0};
  ball->StopBall(true);
  // StopBall(true) begins the slide at the ball's own height, StopBall(false) at 5 above the floor
  // top, wherever the ball was.
  EXPECT_FLOAT_EQ(ball->t_pos->from.y, 100);
  ball->SetMove(0, 1700);
  ball->StopBall(false);
  EXPECT_FLOAT_EQ(ball->t_pos->from.y, layout.floorTopY + 5);
  EXPECT_FLOAT_EQ(ball->t_pos->to.y, static_cast<float>(layout.ballY));
}

TEST_F(Volley, ABrickReachingTheBottomLineOpensTheContinueOfferOnceAndAfterAContinueEndsTheGame) {
  Start(GameMode::CLASSIC);
  ClearBoard();
  // Ring 7 stands at step 8; two bricks of it reach the line together.
  PlaceBrick(7, 2, 5);
  PlaceBrick(7, 6, 5);
  board().SetUpCount(false);
  Frames(30);
  // Two bricks reach the line in the same step, and the board must record the row in lastMoreCheck
  // with the offer open.
  EXPECT_EQ(ui().resultNum, 3);
  EXPECT_EQ(board().lastMoreCheck, &row(7));
  EXPECT_TRUE(volley().isDelay) << "input locked while the offer is open";
  EXPECT_FALSE(volley().AimReady());

  Start(GameMode::CLASSIC);
  ClearBoard();
  // Marks the continue as already used, so the same arrival leads to result 2 instead of the
  // offer, result 3.
  board().continueThisStage = true;
  PlaceBrick(7, 2, 5);
  board().SetUpCount(false);
  Frames(10);
  EXPECT_EQ(ui().resultNum, -1) << "the result waits a second of real time";
  EXPECT_EQ(ui().pendingResult, 2);
  // Ten frames have already passed; 60 more take the wait past one second.
  Frames(60);
  EXPECT_EQ(ui().resultNum, 2);
  EXPECT_FALSE(board().grayOrder.empty());
  EXPECT_EQ(engine->time.timeScale, 1.0);
}

}  // namespace
}  // namespace sv::test
