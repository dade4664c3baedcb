// Contacts: one enter and one exit per contact on every path (swept balls, Box2D bodies, two
// non-dynamic colliders), callbacks after the step, and changes from callbacks applied afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace sv {
namespace {

// Writes every physics callback its object hears into a shared log as "Receiver:event:Other".
class Recorder : public Component {
  SV_COMPONENT(Recorder)
 public:
  // Not owned; several recorders share one log, so its order is the order of callbacks across
  // objects. Null turns logging off but still runs onEvent.
  std::vector<std::string>* log = nullptr;
  std::function<void(const std::string& event, GameObject* other)> onEvent;

  // Solid contacts log no stay, because only the trigger stay callback is overridden. The "t"
  // prefix keeps trigger events apart from solid ones.
  void OnCollisionEnter2D(const Collision2D& c) override { Note("enter", c.gameObject); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("exit", c.gameObject); }
  void OnTriggerEnter2D(Collider2D* o) override { Note("tenter", o->gameObject()); }
  void OnTriggerStay2D(Collider2D* o) override { Note("tstay", o->gameObject()); }
  void OnTriggerExit2D(Collider2D* o) override { Note("texit", o->gameObject()); }

 private:
  void Note(const std::string& ev, GameObject* other) {
    // The entry is written before onEvent runs, so anything the hook sets off is logged after its
    // cause. Object names must not contain a colon, or WellFormed would split the entry wrongly.
    if (log) log->push_back(gameObject()->name + ":" + ev + ":" + other->name);
    if (onEvent) onEvent(ev, other);
  }
};

// Balls live on a layer that does not meet itself, as in the game.
constexpr int kBallLayer = 3;

// Shared scene for most tests here: an engine, its physics world and one log that every Ball and
// Box writes to. Tests place objects, call Steps and then read the log through Count or
// WellFormed.
struct PhysicsFixture : ::testing::Test {
  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  std::vector<std::string> log;

  // Without this the balls would collide with their own layer and go through Box2D instead of the
  // sweep.
  PhysicsFixture() { world.SetLayerCollision(kBallLayer, kBallLayer, false); }

  // Makes a bullet ball with a Recorder. At 100 steps a second a speed of 1700 moves it 17 units a
  // step, which is more than its own diameter.
  GameObject* Ball(const std::string& name, Vec2 pos, Vec2 vel, bool trigger = false, float radius = 8) {
    GameObject* go = engine.CreateObject(name);
    go->layer = kBallLayer;
    go->transform()->localPosition = Vec3(pos);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBullet(true);
    rb->SetVelocity(vel);
    auto* cc = go->AddComponent<CircleCollider2D>();
    cc->SetRadius(radius);
    cc->SetTrigger(trigger);
    cc->SetMaterial({1, 0});
    go->AddComponent<Recorder>()->log = &log;
    return go;
  }
  // Leaving body empty adds no Rigidbody2D at all, which makes the box a static collider. The
  // centre is pos, so a size of 74 reaches 37 to each side.
  GameObject* Box(const std::string& name, Vec2 pos, Vec2 size, bool trigger = false,
                  std::optional<RigidbodyType2D> body = std::nullopt) {
    GameObject* go = engine.CreateObject(name);
    go->transform()->localPosition = Vec3(pos);
    if (body) go->AddComponent<Rigidbody2D>()->SetBodyType(*body);
    auto* bc = go->AddComponent<BoxCollider2D>();
    bc->SetSize(size);
    bc->SetTrigger(trigger);
    bc->SetMaterial({1, 0});
    go->AddComponent<Recorder>()->log = &log;
    return go;
  }
  // Each frame is exactly one fixed step long, so n frames advance physics by n steps.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFixedStepTicks);
  }
  // Matches whole entries, so "Ball:enter:Box" does not count "Ball:tenter:Box".
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
};

// For every (receiver, other) pair: events alternate enter, [stay...], exit, starting with an enter.
::testing::AssertionResult WellFormed(const std::vector<std::string>& log) {
  // Keyed by "Receiver|Other", so the two sides of a contact are checked separately.
  std::map<std::string, bool> inside;
  for (const std::string& e : log) {
    // Splits at the first and last colon: "Ball:tenter:Item" has them at 4 and 11, giving the key
    // "Ball|Item" and the event "tenter".
    size_t a = e.find(':'), b = e.rfind(':');
    std::string key = e.substr(0, a) + "|" + e.substr(b + 1), ev = e.substr(a + 1, b - a - 1);
    // A pair not seen before starts as false, so its first event has to be an enter.
    bool& in = inside[key];
    if (ev == "enter" || ev == "tenter") {
      if (in) return ::testing::AssertionFailure() << "second enter without exit: " << e;
      in = true;
    } else if (ev == "exit" || ev == "texit") {
      if (!in) return ::testing::AssertionFailure() << "exit without enter: " << e;
      in = false;
    } else if (!in) {
      return ::testing::AssertionFailure() << "stay outside: " << e;
    }
  }
  // A contact still open when the log ends is accepted; tests that need the exit count it
  // themselves.
  return ::testing::AssertionSuccess();
}

// One ball fired at a 74 x 74 box at the origin. A trigger on either side makes the pair pass
// through and report trigger events.
struct ContactCase {
  const char* name;
  bool sweep;        // the world's exact sweep for bullets, or Box2D for every body
  bool ballTrigger;  // a power ball passing through
  bool boxTrigger;   // an item the ball passes through
  std::optional<RigidbodyType2D> boxBody;
  Vec2 ballPos, ballVel;
  const char* enter;  // the ball's expected enter event
};

class ContactTable : public PhysicsFixture, public ::testing::WithParamInterface<ContactCase> {};

// Runs each case for 120 steps, long enough for the ball to arrive and leave again, then expects
// one enter and one exit on each side. From x = -200 at 1700 the ball touches at x = -45 after 155
// units, in the tenth step.
TEST_P(ContactTable, OneEnterAndOneExitOnBothSides) {
  const ContactCase& c = GetParam();
  world.sweepBullets = c.sweep;
  Ball("Ball", c.ballPos, c.ballVel, c.ballTrigger);
  Box("Box", {0, 0}, {74, 74}, c.boxTrigger, c.boxBody);
  Steps(120);
  // The exit event must be of the same kind as the enter: a trigger enter ends with a trigger
  // exit.
  std::string ev = c.enter, exit = ev == "enter" ? "exit" : "texit";
  EXPECT_EQ(Count("Ball:" + ev + ":Box"), 1) << c.name;
  EXPECT_EQ(Count("Ball:" + exit + ":Box"), 1) << c.name;
  EXPECT_EQ(Count("Box:" + ev + ":Ball"), 1) << c.name;
  EXPECT_EQ(Count("Box:" + exit + ":Ball"), 1) << c.name;
  EXPECT_TRUE(WellFormed(log)) << c.name;
  // Proves the case really took the intended path, since the log should look the same on both.
  EXPECT_EQ(world.sweptBodyCount(), c.sweep ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ContactTable,
    ::testing::Values(
        ContactCase{"swept ball bounces off a static box face",
                    true,
                    false,
                    false,
                    {},
                    {-200, 0},
                    {1700, 0},
                    "enter"},
        ContactCase{
            "swept ball grazes a box corner", true, false, false, {}, {-200, -200}, {1200, 1200}, "enter"},
        ContactCase{"swept ball bounces off a kinematic box",
                    true,
                    false,
                    false,
                    RigidbodyType2D::kKinematic,
                    {0, 300},
                    {0, -1700},
                    "enter"},
        ContactCase{
            "Box2D ball bounces off a static box", false, false, false, {}, {-200, 0}, {1700, 0}, "enter"},
        ContactCase{
            "power ball passes through a box", true, true, false, {}, {-200, 10}, {1700, 0}, "tenter"},
        ContactCase{"ball passes through an item", true, false, true, {}, {-200, 10}, {1700, 0}, "tenter"},
        ContactCase{
            "Box2D ball passes through an item", false, false, true, {}, {-200, 10}, {1700, 0}, "tenter"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in parameter names, and these case
      // names hold spaces. Two names that become equal after the replacement would clash.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The ball goes from x = -200 to 200 in 40 steps and overlaps the item while its centre is within
// 108 of the origin, so both the enter and the exit fall inside the run.
TEST_F(PhysicsFixture, TriggerStaysWhileInsideAndCallbacksComeAfterTheStep) {
  Ball("Ball", {-200, 0}, {1000, 0});
  Box("Item", {0, 0}, {200, 74}, true);
  Steps(40);
  int stays = Count("Ball:tstay:Item");
  // Overlapping for 216 units at 10 a step; the first of those steps is the enter.
  EXPECT_GE(stays, 19);
  // The count has some room because the edges of the overlap fall between steps.
  EXPECT_LE(stays, 22);
  EXPECT_EQ(Count("Ball:tenter:Item"), 1);
  EXPECT_EQ(Count("Ball:texit:Item"), 1);
  EXPECT_TRUE(WellFormed(log));
}

// Twenty seconds of bouncing, where a small loss of speed or a single missed wall would show. The
// direction (0.6, 0.8) has length 1, so the starting speed is exactly 1700.
TEST_F(PhysicsFixture, BallBouncingInAClosedBoxKeepsItsSpeedAndEveryContactAlternates) {
  Ball("Ball", {13, -7}, {1700 * 0.6f, 1700 * 0.8f});
  Box("Left", {-350, 0}, {34, 1000});
  Box("Right", {350, 0}, {34, 1000});
  Box("Top", {0, 500}, {1000, 34});
  Box("Bottom", {0, -500}, {1000, 34});
  GameObject* ball = engine.Find("Ball");
  for (int i = 0; i < 2000; ++i) {
    Steps(1);
    Vec2 p = ball->transform()->position().xy();
    // The limits are the walls' inner faces, 350 - 17 = 333 and 500 - 17 = 483. Checking every
    // step catches a ball that tunnels out at the moment it happens.
    ASSERT_TRUE(p.x > -333 && p.x < 333 && p.y > -483 && p.y < 483) << "step " << i;
  }
  EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->velocity().Length(), 1700, 0.05);
  // At 1360 units a second upwards or downwards the ball crosses the 950 units of free height
  // about 28 times, so it meets the top about 14 times.
  EXPECT_GT(Count("Ball:enter:Top"), 10);
  EXPECT_TRUE(WellFormed(log));
}

TEST_F(PhysicsFixture, ReflectionIsExactOffAFace) {
  GameObject* ball = Ball("Ball", {0, 100}, {300, -400});
  Box("Floor", {0, -100}, {1000, 100});
  // Centre reaches y = -42 (floor top -50 plus the radius) after 142 units down: 0.355 s.
  Steps(50);
  // Only the part of the velocity along the floor's normal flips; the sideways 300 is untouched.
  Vec2 v = ball->GetComponent<Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, 300, 1e-2);
  EXPECT_NEAR(v.y, 400, 1e-2);
  // At 0.5 s it has been going up for 0.145 s.
  EXPECT_NEAR(ball->transform()->position().y, -42 + 400 * 0.145f, 0.1);
  // 300 units a second for 0.5 s, which the bounce does not disturb.
  EXPECT_NEAR(ball->transform()->position().x, 150, 0.1);
}

// A collider moved by its transform and the line it crosses. At least one of them is a trigger in
// each case, as a pair of non-dynamic colliders without one reports nothing.
struct MoverCase {
  const char* name;
  std::optional<RigidbodyType2D> body;  // the moving collider's body; none: a static collider
  bool moverTrigger, lineTrigger;
};

class NonDynamicTable : public PhysicsFixture, public ::testing::WithParamInterface<MoverCase> {};

// The brick reaches down 37 and the line's top is at -90, so they meet once the brick's centre is
// below -53, in the 16th move. They part when the centre is below -147, in the 25th.
TEST_P(NonDynamicTable, MovedByItsTransformIntoAStaticTriggerReportsEnterThenExit) {
  const MoverCase& c = GetParam();
  GameObject* brick = Box("Brick", {0, 100}, {74, 74}, c.moverTrigger, c.body);
  Box("Line", {0, -100}, {666, 20}, c.lineTrigger);
  Steps(3);
  // Checks that the objects start apart, so the enter counted later comes from the movement.
  EXPECT_TRUE(log.empty());
  // The row slides down 10 units a step, as a tweener would move it.
  for (int i = 0; i < 20; ++i) {
    // The position is written directly and no velocity is set, so the contact has to be found from
    // the new place of the collider.
    brick->transform()->localPosition.y -= 10;
    Steps(1);
  }
  EXPECT_EQ(Count("Brick:tenter:Line"), 1) << c.name;
  EXPECT_EQ(Count("Line:tenter:Brick"), 1) << c.name;
  // After 20 moves the centre is at -100, right on the line, so no exit may have come yet.
  EXPECT_EQ(Count("Brick:texit:Line"), 0) << c.name;
  for (int i = 0; i < 20; ++i) {
    brick->transform()->localPosition.y -= 10;
    Steps(1);
  }
  EXPECT_EQ(Count("Brick:texit:Line"), 1) << c.name;
  EXPECT_EQ(Count("Line:texit:Brick"), 1) << c.name;
  EXPECT_TRUE(WellFormed(log)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Physics, NonDynamicTable,
                         ::testing::Values(MoverCase{"kinematic", RigidbodyType2D::kKinematic, false, true},
                                           MoverCase{"static collider", std::nullopt, false, true},
                                           MoverCase{"kinematic trigger into solid",
                                                     RigidbodyType2D::kKinematic, true, false}),
                         [](const auto& info) {
                           // The case names hold only letters and spaces, so replacing the spaces
                           // is enough for GoogleTest.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// The brick moves from y = 100 to -200, right through the wall at -100, so the empty log is not
// for want of an overlap.
TEST_F(PhysicsFixture, NonDynamicPairWithoutTriggerReportsNothing) {
  GameObject* brick = Box("Brick", {0, 100}, {74, 74}, false, RigidbodyType2D::kKinematic);
  Box("Wall", {0, -100}, {666, 20});
  for (int i = 0; i < 30; ++i) {
    brick->transform()->localPosition.y -= 10;
    Steps(1);
  }
  EXPECT_TRUE(log.empty());
}

// Nothing moves in this test, so each event after the first enter comes from switching the item
// off or on.
TEST_F(PhysicsFixture, DeactivatingAColliderEndsItsContactsAndReactivatingStartsThemAgain) {
  Ball("Ball", {0, 0}, {0, 0});
  GameObject* item = Box("Item", {0, 0}, {74, 74}, true);
  Steps(2);
  EXPECT_EQ(Count("Ball:tenter:Item"), 1);
  item->SetActive(false);
  // Both sides hear the exit at once, the switched-off one included.
  EXPECT_EQ(Count("Ball:texit:Item"), 1);
  EXPECT_EQ(Count("Item:texit:Ball"), 1);
  Steps(3);
  // This one stay is from the second step, before the item was switched off.
  EXPECT_EQ(Count("Ball:tstay:Item"), 1);
  item->SetActive(true);
  Steps(1);
  // Reactivating starts a new contact with its own enter, although the ball never left the spot.
  EXPECT_EQ(Count("Ball:tenter:Item"), 2);
  EXPECT_TRUE(WellFormed(log));
}

TEST_F(PhysicsFixture, ChangesFromCallbacksWaitUntilTheCallbacksAreDoneAndKeepTheirOrder) {
  // Two balls reach the brick in the same step; the first callback switches the brick and a
  // second object off. Both balls still hear their enter, then the exits follow in order.
  Ball("BallA", {-100, 0}, {1700, 0});
  Ball("BallB", {100, 0}, {-1700, 0});
  GameObject* brick = Box("Brick", {0, 0}, {74, 74});
  GameObject* other = Box("Other", {0, 300}, {74, 74}, true);
  Ball("Watcher", {0, 300}, {0, 0});
  // One step gives Watcher its enter with Other, so there is a contact for the callback to end.
  // The two balls are still 38 units from touching the brick.
  Steps(1);
  ASSERT_EQ(Count("Watcher:tenter:Other"), 1);
  // Drops that setup enter, so the comparison below sees only what the later steps log.
  log.clear();
  bool done = false;
  brick->GetComponent<Recorder>()->onEvent = [&](const std::string& ev, GameObject*) {
    // The brick hears an enter from each ball; done makes sure the switching off happens on the
    // first only.
    if (ev != "enter" || done) return;
    done = true;
    brick->SetActive(false);
    other->SetActive(false);
    // Nothing has left the world yet.
    EXPECT_TRUE(brick->GetComponent<BoxCollider2D>()->inWorld());
  };
  Steps(10);
  ASSERT_TRUE(done);
  std::vector<std::string> want = {"BallA:enter:Brick", "BallB:enter:Brick",   "BallA:exit:Brick",
                                   "BallB:exit:Brick",  "Watcher:texit:Other", "Other:texit:Watcher"};
  // Leaves out the brick's own entries and the stays, so the list holds what the balls and the
  // Watcher pair heard.
  std::vector<std::string> got;
  for (auto& e : log)
    if (e.rfind("Brick:", 0) != 0 && e.find(":tstay:") == std::string::npos) got.push_back(e);
  // The exits follow the order of the SetActive calls: both of the brick's contacts end before the
  // one with Other.
  EXPECT_EQ(got, want);
  // The removal that was held back during the callbacks has been carried out by now.
  EXPECT_FALSE(brick->GetComponent<BoxCollider2D>()->inWorld());
}

// Data flows both ways: the step writes the body's position to the transform, and a transform
// changed from outside is taken over by the body before it moves on.
TEST_F(PhysicsFixture, TransformsAndBodiesStayInStep) {
  world.sweepBullets = false;
  GameObject* rock = engine.CreateObject("Rock");
  rock->transform()->localPosition = {0, 0, 5};
  auto* rb = rock->AddComponent<Rigidbody2D>();
  rock->AddComponent<CircleCollider2D>()->SetRadius(10);
  rb->SetVelocity({100, 0});
  Steps(10);
  EXPECT_NEAR(rock->transform()->position().x, 10, 0.01);
  // Physics works in x and y only, so the step must leave z as it was.
  EXPECT_EQ(rock->transform()->position().z, 5);
  // Teleporting a dynamic body through its transform moves the body.
  rock->transform()->localPosition = {500, 500, 5};
  Steps(1);
  // The teleport to 500 plus one step of 1 unit. The velocity survives the move.
  EXPECT_NEAR(rock->transform()->position().x, 501, 0.01);
  EXPECT_NEAR(rock->transform()->position().y, 500, 0.01);
  EXPECT_NEAR(rb->velocity().x, 100, 1e-3);
}

TEST_F(PhysicsFixture, LayerMatrixDecidesWhoMeets) {
  world.SetLayerCollision(8, 9, false);
  GameObject* ball = Ball("Ball", {-200, 0}, {1700, 0});
  // Replaces the layer that Ball() set. It is done before the first step, so no contact can come
  // from the old layer.
  ball->layer = 8;
  GameObject* box = Box("Box", {0, 0}, {74, 74});
  box->layer = 9;
  Steps(30);
  EXPECT_TRUE(log.empty());
  // The ball must have crossed the box, not just failed to reach it: 30 steps of 17 units take it
  // from -200 to 310.
  EXPECT_GT(ball->transform()->position().x, 200);
}

// The balls are still marked as bullets, but layer 0 collides with itself, so neither is swept.
// Swept balls do not meet one another, so this pair would otherwise miss. They close 20 units a
// step and touch in the tenth.
TEST_F(PhysicsFixture, BallsOnASelfCollidingLayerGoThroughBox2DAndMeet) {
  Ball("A", {-100, 0}, {1000, 0})->layer = 0;
  Ball("B", {100, 0}, {-1000, 0})->layer = 0;
  Steps(20);
  EXPECT_EQ(world.sweptBodyCount(), 0);
  EXPECT_EQ(Count("A:enter:B"), 1);
}

// The same head-on run on the ball layer: the two balls swap places without a contact.
TEST_F(PhysicsFixture, SweptBallsIgnoreEachOther) {
  Ball("A", {-100, 0}, {1000, 0});
  Ball("B", {100, 0}, {-1000, 0});
  Steps(20);
  EXPECT_EQ(world.sweptBodyCount(), 2);
  EXPECT_TRUE(log.empty());
}

// The ball's centre touches the floor's top at y = -282 after 282 units, in the 17th step. The
// callback then clears the velocity, makes the body kinematic and disables the collider while the
// step's callbacks are still being delivered.
TEST_F(PhysicsFixture, StoppingABallInItsLandingCallbackTakesItOutOfTheSweep) {
  GameObject* ball = Ball("Ball", {0, 0}, {0, -1700});
  GameObject* floor = Box("Bottom", {0, -300}, {666, 20}, true);
  (void)floor;
  ball->GetComponent<Recorder>()->onEvent = [&](const std::string& ev, GameObject*) {
    if (ev != "tenter") return;
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({});
    rb->SetBodyType(RigidbodyType2D::kKinematic);
    ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
  };
  Steps(40);
  EXPECT_EQ(Count("Ball:tenter:Bottom"), 1);
  // Disabling the ball's collider ends the contact, and the floor hears about it too.
  EXPECT_EQ(Count("Bottom:texit:Ball"), 1);
  EXPECT_FALSE(ball->GetComponent<Rigidbody2D>()->swept());
  float y = ball->transform()->position().y;
  Steps(10);
  // Exact equality is meant: a body out of the sweep and without velocity must not drift at all.
  EXPECT_EQ(ball->transform()->position().y, y);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

// Switching simulation off ends contacts at once and freezes the ball, but its velocity is kept
// for when it comes back.
TEST_F(PhysicsFixture, UnsimulatedBodyLeavesTheWorldAndComesBack) {
  GameObject* ball = Ball("Ball", {0, 0}, {100, 0});
  Box("Item", {0, 0}, {200, 74}, true);
  Steps(2);
  ASSERT_EQ(Count("Ball:tenter:Item"), 1);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetSimulated(false);
  EXPECT_EQ(Count("Ball:texit:Item"), 1);
  float x = ball->transform()->position().x;
  Steps(5);
  EXPECT_EQ(ball->transform()->position().x, x);
  // Only the stay from the second step; the five unsimulated steps add none.
  EXPECT_EQ(Count("Ball:tstay:Item"), 1);
  rb->SetSimulated(true);
  Steps(1);
  EXPECT_EQ(Count("Ball:tenter:Item"), 2);
  // The kept velocity of 100 moves the ball 1 unit in the first step after its return.
  EXPECT_NEAR(ball->transform()->position().x, x + 1, 1e-3);
  EXPECT_TRUE(WellFormed(log));
}

// The body sits on the parent and the collider on the child, so moving either object has to move
// the shape.
TEST_F(PhysicsFixture, ColliderOnAChildObjectFollowsItWithinItsBody) {
  GameObject* row = engine.CreateObject("Row");
  row->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::kKinematic);
  GameObject* cell = engine.CreateObject("Cell", row->transform());
  cell->AddComponent<BoxCollider2D>()->SetSize({74, 74});
  Steps(1);
  EXPECT_NEAR(world.CircleCast({-200, 0}, 8, {1, 0}, 1000).centroid.x, -45, 1e-3);
  // No step runs between this change and the cast, so the query itself must pick up the new
  // transform. The face moves from -37 to 63 and the centroid to 55.
  cell->transform()->localPosition = {100, 0, 0};
  EXPECT_NEAR(world.CircleCast({-200, 0}, 8, {1, 0}, 1000).centroid.x, 55, 1e-3);
  row->transform()->localPosition = {0, 50, 0};
  // With the row at y = 50 the box starts at y = 13, and a circle of radius 8 along y = 0 passes
  // beneath it.
  EXPECT_FALSE(world.CircleCast({-200, 0}, 8, {1, 0}, 1000));
  EXPECT_NEAR(world.CircleCast({-200, 50}, 8, {1, 0}, 1000).centroid.x, 55, 1e-3);
}

// The sweep is only a faster way to the same result: a short run through a few bricks gives the
// same contacts, in the same order, as Box2D with the same bodies.
TEST(PhysicsPaths, SweepAndBox2DSeeTheSameContacts) {
  // Index 0 holds the Box2D run and index 1 the sweep. Declared outside the loop because each pass
  // has its own engine but both logs are compared at the end.
  std::vector<std::string> logs[2];
  for (int sweep = 0; sweep < 2; ++sweep) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    world.sweepBullets = sweep == 1;
    world.SetLayerCollision(kBallLayer, kBallLayer, false);
    // These boxes carry no Recorder, so the logs hold the balls' side only.
    auto box = [&](const char* name, Vec2 pos, Vec2 size) {
      GameObject* go = engine.CreateObject(name);
      go->transform()->localPosition = Vec3(pos);
      auto* bc = go->AddComponent<BoxCollider2D>();
      bc->SetSize(size);
      bc->SetMaterial({1, 0});
    };
    box("Left", {-350, 0}, {34, 1000});
    box("Right", {350, 0}, {34, 1000});
    box("Top", {0, 500}, {1000, 34});
    box("Floor", {0, -500}, {1000, 34});
    box("BrickA", {-150, 200}, {74, 74});
    box("BrickB", {120, 300}, {74, 74});
    for (int i = 0; i < 3; ++i) {
      GameObject* go = engine.CreateObject("Ball" + std::to_string(i));
      go->layer = kBallLayer;
      go->transform()->localPosition = {-100.f + 100 * i, -300, 0};
      auto* rb = go->AddComponent<Rigidbody2D>();
      rb->SetBullet(true);
      // The angle is measured from straight up: the three balls start at -25, -5 and 15 degrees,
      // so their paths differ from the outset.
      float a = (-25.f + 20 * i) * kDeg2Rad;
      rb->SetVelocity(Vec2{std::sin(a), std::cos(a)} * 1700);
      auto* cc = go->AddComponent<CircleCollider2D>();
      cc->SetRadius(8);
      cc->SetMaterial({1, 0});
      go->AddComponent<Recorder>()->log = &logs[sweep];
    }
    for (int i = 0; i < 300; ++i) engine.RunFrame(kFixedStepTicks);
    // Makes sure the two passes really used different paths; otherwise the comparison would prove
    // nothing.
    EXPECT_EQ(world.sweptBodyCount(), sweep ? 3 : 0);
  }
  // Only the enters are compared, in one list over all three balls, so their order between balls
  // counts as well.
  std::vector<std::string> enters[2];
  for (int k = 0; k < 2; ++k)
    for (auto& e : logs[k])
      if (e.find(":enter:") != std::string::npos) enters[k].push_back(e);
  // Guards against two logs that agree because hardly anything was hit.
  EXPECT_GT(enters[1].size(), 15u);
  EXPECT_EQ(enters[0], enters[1]);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

// The template is switched off before any step, so it never moves or hits anything. Copies log
// through the Recorder copied along with it, under their own names.
TEST_F(PhysicsFixture, CopiesOfABallTemplateAreBallsOfTheirOwn) {
  GameObject* tmpl = Ball("Template", {0, 0}, {0, 1700});
  tmpl->SetActive(false);
  std::vector<GameObject*> copies;
  for (int i = 0; i < 5; ++i) {
    GameObject* c = engine.Instantiate(tmpl);
    c->name = "Copy" + std::to_string(i);
    c->transform()->localPosition = {-200.f + 100 * i, 0, 0};
    // Each copy is named and placed before it is switched on, so it joins the world at its own
    // start position.
    c->SetActive(true);
    copies.push_back(c);
  }
  Box("Top", {0, 300}, {1000, 34});
  Steps(20);
  // Five, not six: the inactive template does not count as a swept body.
  EXPECT_EQ(world.sweptBodyCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Count("Copy" + std::to_string(i) + ":enter:Top"), 1);
    // The copies fly straight up, so each must keep its own x; any mix-up of bodies between copies
    // would show here.
    EXPECT_NEAR(copies[static_cast<size_t>(i)]->transform()->position().x, -200.f + 100 * i, 1e-3);
  }
  EXPECT_EQ(Count("Template:enter:Top"), 0);
  EXPECT_EQ(tmpl->transform()->position().y, 0);
}

}  // namespace
}  // namespace sv
