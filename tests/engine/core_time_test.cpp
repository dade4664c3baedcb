/*
 * Checks game time against real time for fixed steps, scheduled calls, coroutines and tweens. A
 * frame is 1/60 s of real time, and game time is that multiplied by timeScale. Fixed steps are
 * 0.01 s of game time, so their number per frame varies with the scale. Tests choose frame counts
 * just short of and just past a deadline to pin down when something happens.
 */
#include <vector>

#include "engine/tweener.h"
#include "tests/support/engine_fixture.h"

namespace sv {
namespace {

using test::EngineTest;

class StepCounter : public Component {
  SV_COMPONENT(StepCounter)
  int steps = 0;
  std::vector<int64_t> firedAtStep;

 protected:
  void FixedUpdate() override { ++steps; }
};

// The expected count is 100 times the scale, for one real second.
struct ScaleCase {
  double scale;
  int stepsPerSecond;
};

class FixedStepsByScale : public EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(FixedStepsByScale, OneSecondOfFramesRunsScaleTimesHundredSteps) {
  auto* c = engine->CreateObject("c")->AddComponent<StepCounter>();
  engine->time.timeScale = GetParam().scale;
  Frames(60);
  // At scale 1 that is 100 steps in 60 frames, so some frames run one step and others two. The
  // remainder has to carry over between frames for the total to be exact.
  EXPECT_EQ(c->steps, GetParam().stepsPerSecond);
  // Real time advances by the same second at every scale, even at 0.
  EXPECT_EQ(engine->time.realTicks(), kTicksPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepsByScale,
                         ::testing::Values(ScaleCase{0, 0}, ScaleCase{1, 100}, ScaleCase{2, 200},
                                           ScaleCase{3, 300}));

class CadenceByScale : public EngineTest, public ::testing::WithParamInterface<double> {};

// "Every 0.04 s" is every 4 fixed steps exactly, whether it is a repeating call or a coroutine loop,
// whatever the time scale, over 10,000 steps.
TEST_P(CadenceByScale, EveryFortyMillisecondsIsEveryFourSteps) {
  auto* c = engine->CreateObject("c")->AddComponent<StepCounter>();
  std::vector<int64_t> invokeSteps, coSteps;
  c->InvokeRepeating("Fire", 0.04, 0.04, [&] { invokeSteps.push_back(engine->time.stepCount()); });
  c->StartCoroutine([&]() -> Yield {
    // A pass made before the first frame is left out, so only passes made while frames run are
    // compared.
    if (engine->time.frameCount() > 0) coSteps.push_back(engine->time.stepCount());
    return WaitForSeconds(0.04);
  });
  engine->time.timeScale = GetParam();
  while (engine->time.stepCount() < 10000) Frames(1);
  // 10,000 steps hold 2,500 intervals of four; one fewer is accepted for a call that falls on the
  // boundary.
  ASSERT_GE(invokeSteps.size(), 2499u);
  // The first call comes at step 4, the second at step 8. At scale 3 a frame averages five steps,
  // so calls must run between steps; one check per frame could not keep a spacing of four.
  for (size_t i = 0; i < invokeSteps.size(); ++i)
    ASSERT_EQ(invokeSteps[i], static_cast<int64_t>(4 * (i + 1))) << i;
  ASSERT_GE(coSteps.size(), 2499u);
  // Only the spacing is checked here, not the step on which the loop began.
  for (size_t i = 1; i < coSteps.size(); ++i) ASSERT_EQ(coSteps[i] - coSteps[i - 1], 4) << i;
}

INSTANTIATE_TEST_SUITE_P(Scales, CadenceByScale, ::testing::Values(1.0, 2.0, 3.0));

TEST_F(EngineTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  GameObject* go = engine->CreateObject("go");
  auto* c = go->AddComponent<StepCounter>();
  bool gameWait = false, realWait = false, gameInvoke = false, realInvoke = false;
  c->StartCoroutine(Sequence().Wait(WaitForSeconds(0.5)).Do([&] { gameWait = true; }));
  c->StartCoroutine(Sequence().Wait(WaitForSecondsRealtime(0.5)).Do([&] { realWait = true; }));
  c->Invoke("g", 0.5, [&] { gameInvoke = true; });
  c->InvokeRealtime("r", 0.5, [&] { realInvoke = true; });

  GameObject* a = engine->CreateObject("a");
  GameObject* b = engine->CreateObject("b");
  auto* gameTween = TweenPosition::Begin(a, 0.5f, {100, 0, 0});
  auto* realTween = TweenPosition::Begin(b, 0.5f, {100, 0, 0});
  // Set before any frame runs, so this tween spends its whole length on real time.
  realTween->ignoreTimeScale = true;
  (void)gameTween;

  engine->time.timeScale = 0;
  Frames(60);
  EXPECT_FALSE(gameWait);
  EXPECT_FALSE(gameInvoke);
  EXPECT_EQ(a->transform()->localPosition.x, 0);
  EXPECT_TRUE(realWait);
  EXPECT_TRUE(realInvoke);
  EXPECT_EQ(b->transform()->localPosition.x, 100);
  EXPECT_EQ(c->steps, 0);

  engine->time.timeScale = 1;
  // 0.5 s is 30 frames, plus one to spare. The game-time waits still need their full length, as
  // the frozen second counted for nothing.
  Frames(31);
  EXPECT_TRUE(gameWait);
  EXPECT_TRUE(gameInvoke);
  EXPECT_EQ(a->transform()->localPosition.x, 100);
}

TEST_F(EngineTest, CancelInvokeByNameLeavesTheOthers) {
  auto* c = engine->CreateObject("c")->AddComponent<StepCounter>();
  int a = 0, b = 0;
  c->InvokeRepeating("A", 0.1, 0.1, [&] { ++a; });
  c->InvokeRepeating("B", 0.1, 0.1, [&] {
    // The third call removes its own entry while it is running, so the scheduler must cope with
    // that and still keep A going.
    if (++b == 3) c->CancelInvoke("B");  // cancelling itself from inside
  });
  Frames(60);
  // The tenth call is due at exactly 1.0 s, the end of frame 60, so rounding drift would show here
  // as 9.
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 3);
  EXPECT_TRUE(c->IsInvoking("A"));
  EXPECT_FALSE(c->IsInvoking("B"));
}

TEST_F(EngineTest, TweenPlaysForwardAndBackWithFinishCallbacks) {
  GameObject* go = engine->CreateObject("go");
  auto* tw = go->AddComponent<TweenScale>();
  // Starts switched off, so PlayForward has to enable the tweener as well as set its direction.
  tw->SetEnabled(false);
  tw->from = {1, 1, 1};
  tw->to = {2, 2, 1};
  tw->duration = 0.25f;
  int finished = 0;
  std::vector<float> atFinish;
  tw->SetOnFinished([&] {
    ++finished;
    atFinish.push_back(go->transform()->localScale.x);
  });
  tw->ResetToBeginning();
  tw->PlayForward();
  // The duration of 0.25 s is 15 frames: 8 fall short of it and 16 pass it.
  Frames(8);
  EXPECT_EQ(finished, 0);
  Frames(8);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(tw->enabled()) << "a once tweener disables itself at its end";
  EXPECT_FLOAT_EQ(go->transform()->localScale.x, 2);
  tw->PlayReverse();
  Frames(16);
  EXPECT_EQ(finished, 2);
  EXPECT_FLOAT_EQ(go->transform()->localScale.x, 1);
  // The callback already sees the end value, so the scale is applied before the finish is
  // reported.
  EXPECT_EQ(atFinish, (std::vector<float>{2, 1}));
  EXPECT_EQ(tw->direction(), -1);
}

TEST_F(EngineTest, PingPongTweenTurnsAtEachEndAndNeverFinishes) {
  GameObject* go = engine->CreateObject("go");
  auto* tw = go->AddComponent<TweenRotation>();
  tw->from = 0;
  tw->to = 90;
  tw->duration = 0.5f;
  tw->style = TweenStyle::kPingPong;
  int finished = 0;
  tw->SetOnFinished([&] { ++finished; });
  float maxRot = 0;
  bool cameBack = false;
  // Two seconds at 0.5 s each way is two full round trips.
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    maxRot = std::max(maxRot, go->transform()->localRotation);
    // Requires the peak first, since the rotation is also below 5 at the start.
    if (maxRot > 85 && go->transform()->localRotation < 5) cameBack = true;
  }
  EXPECT_GT(maxRot, 85);
  EXPECT_LE(maxRot, 90);
  EXPECT_TRUE(cameBack);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(tw->enabled());
}

TEST_F(EngineTest, TweenDelayWaitsBeforeMoving) {
  GameObject* go = engine->CreateObject("go");
  auto* tw = TweenPosition::Begin(go, 0.5f, {60, 0, 0});
  tw->delay = 0.5f;
  // Begin has already started the tween without a delay, so it is rewound and played again for the
  // delay to count from the beginning.
  tw->ResetToBeginning();
  tw->PlayForward();
  // The delay lasts 30 frames, so frame 29 is still at rest. Delay and movement together take 60
  // frames, and the check at frame 61 finds the end value.
  Frames(29);
  EXPECT_EQ(go->transform()->localPosition.x, 0);
  Frames(32);
  EXPECT_FLOAT_EQ(go->transform()->localPosition.x, 60);
}

}  // namespace
}  // namespace sv
