// The balls sandbox over 100,000 steps: every ball stays inside the walls at its launch speed, and
// every contact it makes is one enter followed by one exit.
#include <gtest/gtest.h>

#include <vector>

#include "app/sandboxes/sandboxes.h"
#include "engine/engine.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace sv {
namespace {

class ContactBalance : public Component {
  SV_COMPONENT(ContactBalance)
 public:
  int open = 0, enters = 0, faults = 0;
  void OnCollisionEnter2D(const Collision2D&) override {
    ++enters;
    // A ball touches at most a corner's two faces or two bricks at once.
    if (++open > 3) ++faults;
  }
  void OnCollisionExit2D(const Collision2D&) override {
    if (--open < 0) ++faults;
  }
};

TEST(BallsSandbox, NoBallLeavesTheFieldOver100000Steps) {
  Engine engine;
  engine.BuildScene([](Engine& e) { BuildBallsField(e, 100, false); });
  std::vector<GameObject*> balls = engine.FindGameObjectsWithTag("Ball");
  ASSERT_EQ(balls.size(), 100u);
  std::vector<ContactBalance*> counters;
  for (GameObject* b : balls) counters.push_back(b->AddComponent<ContactBalance>());
  ASSERT_EQ(engine.FindGameObjectsWithTag("Brick").size(), 81u);

  // Walls' inner faces at x = +-333, y = 310 and -440; a ball's centre stays a radius inside.
  const float kMinX = -333 + 8 - 0.01f, kMaxX = 333 - 8 + 0.01f, kMinY = -440 + 8 - 0.01f,
              kMaxY = 310 - 8 + 0.01f;
  int escaped = 0;
  for (int step = 0; step < 100000; ++step) {
    engine.RunFrame(kFixedStepTicks);
    if (step % 10 != 0 && step != 99999) continue;
    for (GameObject* b : balls) {
      Vec2 p = b->transform()->position().xy();
      if (p.x < kMinX || p.x > kMaxX || p.y < kMinY || p.y > kMaxY) {
        ADD_FAILURE() << "ball left the field at step " << step << ": " << p.x << ", " << p.y;
        if (++escaped > 3) return;
      }
    }
  }
  EXPECT_EQ(PhysicsWorld::Of(engine).sweptBodyCount(), 100);
  for (size_t i = 0; i < balls.size(); ++i) {
    EXPECT_NEAR(balls[i]->GetComponent<Rigidbody2D>()->velocity().Length(), 1700, 0.5) << "ball " << i;
    EXPECT_EQ(counters[i]->faults, 0) << "ball " << i;
    EXPECT_GT(counters[i]->enters, 1000) << "ball " << i;
  }
}

}  // namespace
}  // namespace sv
