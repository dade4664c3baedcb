// Circle cast: the hit point, normal and centroid on faces, corners and slanted edges, the layer
// mask and triggers, and that it predicts where a swept ball really meets a surface.
#include <gtest/gtest.h>

#include <cmath>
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

// Casts a circle at boxes and triangles and checks the hit it returns, first against worked-out
// values, then against a real ball. The table-driven test builds one target per case and compares
// each result field. The second test narrows a cast by mask, trigger flag, range and direction.
// The last casts first, then fires a bullet ball along the same line and expects its first
// collision to match the cast's point and normal.
constexpr float kR = 8;
const float kS = std::sqrt(0.5f);

// One cast and its expected hit. The three expected vectors are tied together: point is centroid
// minus normal times kR, as in box_face, where (-45, 10) plus 8 along x gives (-37, 10).
struct CastCase {
  const char* name;
  bool triangle;  // else a 74 x 74 box at the origin
  float scale;
  Vec2 origin, dir;
  Vec2 centroid, normal, point;
};

class CircleCastTable : public ::testing::TestWithParam<CastCase> {};

TEST_P(CircleCastTable, HitsWithTheRightNormalAndCentroid) {
  const CastCase& c = GetParam();
  Engine engine;
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  GameObject* go = engine.CreateObject("Target");
  go->transform()->localScale = {c.scale, c.scale, 1};
  // The triangle's long edge lies on the line x + y = 0, so it passes through the origin and its
  // outward normal is (kS, kS).
  if (c.triangle)
    go->AddComponent<PolygonCollider2D>()->SetPoints({{-37, -37}, {37, -37}, {-37, 37}});
  else
    go->AddComponent<BoxCollider2D>()->SetSize({74, 74});
  RaycastHit2D hit = world.CircleCast(c.origin, kR, c.dir, 1000);
  // The assert has to stop the test on a miss, because the next line dereferences the collider.
  ASSERT_TRUE(hit) << c.name;
  EXPECT_EQ(hit.collider->gameObject(), go);
  EXPECT_NEAR(hit.centroid.x, c.centroid.x, 1e-2) << c.name;
  EXPECT_NEAR(hit.centroid.y, c.centroid.y, 1e-2) << c.name;
  EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-3) << c.name;
  EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-3) << c.name;
  EXPECT_NEAR(hit.point.x, c.point.x, 1e-2) << c.name;
  EXPECT_NEAR(hit.point.y, c.point.y, 1e-2) << c.name;
  // Distance is how far the circle's centre travels, not how far away the hit point is: box_face
  // gives 155, from -200 to -45.
  EXPECT_NEAR(hit.distance, Vec2::Distance(c.origin, c.centroid), 1e-2) << c.name;
  EXPECT_NEAR(hit.fraction, hit.distance / 1000, 1e-5) << c.name;
}

// The corner case passes 5 units below the box's top: it meets the corner's rounded region.
const float kCornerDx = std::sqrt(kR * kR - 25.f);

// In box_corner the centre runs 5 above the corner, so it stops sqrt(64 - 25), about 6.245, short
// of x = -37 and the normal is about (-0.781, 0.625). In triangle_off_centre the ray from (110,
// 90) loses 100 on both axes before it meets the edge at (10, -10), and the centre stops 8 before
// that.
INSTANTIATE_TEST_SUITE_P(
    Physics, CircleCastTable,
    ::testing::Values(
        CastCase{"box_face", false, 1, {-200, 10}, {1, 0}, {-45, 10}, {-1, 0}, {-37, 10}},
        CastCase{"box_top_face_from_above", false, 1, {20, 300}, {0, -1}, {20, 45}, {0, 1}, {20, 37}},
        CastCase{"box_corner",
                 false,
                 1,
                 {-200, 42},
                 {1, 0},
                 {-37 - kCornerDx, 42},
                 {-kCornerDx / kR, 5 / kR},
                 {-37, 37}},
        CastCase{"box_corner_head_on",
                 false,
                 1,
                 {-137, 137},
                 {kS, -kS},
                 {-37 - 8 * kS, 37 + 8 * kS},
                 {-kS, kS},
                 {-37, 37}},
        CastCase{"scaled_box_face", false, 0.6f, {-200, 0}, {1, 0}, {-22.2f - 8, 0}, {-1, 0}, {-22.2f, 0}},
        CastCase{
            "triangle_slanted_edge", true, 1, {100, 100}, {-kS, -kS}, {8 * kS, 8 * kS}, {kS, kS}, {0, 0}},
        CastCase{"triangle_off_centre",
                 true,
                 1,
                 {110, 90},
                 {-kS, -kS},
                 {10 + 8 * kS, -10 + 8 * kS},
                 {kS, kS},
                 {10, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsCast, MaskTriggersMissesAndBalls) {
  Engine engine;
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  // The ball created further down is swept only if its layer does not collide with itself.
  world.SetLayerCollision(3, 3, false);
  GameObject* item = engine.CreateObject("Item");
  item->layer = 5;
  item->transform()->localPosition = {0, 100, 0};
  auto* ic = item->AddComponent<BoxCollider2D>();
  ic->SetSize({40, 40});
  ic->SetTrigger(true);
  GameObject* wall = engine.CreateObject("Wall");
  wall->layer = 6;
  wall->transform()->localPosition = {0, 300, 0};
  wall->AddComponent<BoxCollider2D>()->SetSize({666, 20});

  // The item spans y 80 to 120 and the wall starts at 290, so the trigger is the nearer hit while
  // triggers count.
  EXPECT_EQ(world.CircleCast({0, 0}, kR, {0, 1}, INFINITY).collider, ic);
  // Leaving the item's layer out of the mask skips it.
  RaycastHit2D h = world.CircleCast({0, 0}, kR, {0, 1}, INFINITY, 1u << 6);
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider->gameObject(), wall);
  // The wall's lower face is at 300 - 10 = 290, and the circle's centre stops a radius before it.
  EXPECT_NEAR(h.centroid.y, 282, 1e-2);
  world.queriesHitTriggers = false;
  EXPECT_EQ(world.CircleCast({0, 0}, kR, {0, 1}, INFINITY).collider->gameObject(), wall);
  // Too short, or pointing away.
  EXPECT_FALSE(world.CircleCast({0, 0}, kR, {0, 1}, 200));
  EXPECT_FALSE(world.CircleCast({0, 0}, kR, {0, -1}, INFINITY));
  // A zero direction is a miss, even with an endless range.
  EXPECT_FALSE(world.CircleCast({0, 0}, kR, {0, 0}, INFINITY));

  // A swept ball is not in Box2D, yet casts still find it.
  GameObject* ball = engine.CreateObject("Ball");
  ball->layer = 3;
  ball->transform()->localPosition = {200, 0, 0};
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->SetBullet(true);
  ball->AddComponent<CircleCollider2D>()->SetRadius(8);
  h = world.CircleCast({0, 0}, kR, {1, 0}, INFINITY, 1u << 3);
  ASSERT_TRUE(h);
  EXPECT_TRUE(rb->swept());
  // Ball centre 200, less the ball's radius 8 and the cast's radius 8.
  EXPECT_NEAR(h.centroid.x, 184, 1e-2);
}

class FirstContact : public Component {
  SV_COMPONENT(FirstContact)
 public:
  std::optional<Collision2D> first;
  void OnCollisionEnter2D(const Collision2D& c) override {
    // Later bounces must not overwrite the contact that the cast predicted.
    if (!first) first = c;
  }
};

TEST(PhysicsCast, PredictsWhereASweptBallMeetsTheSurface) {
  Engine engine;
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  world.SetLayerCollision(3, 3, false);
  GameObject* tri = engine.CreateObject("Tri");
  tri->transform()->localRotation = 30;
  tri->AddComponent<PolygonCollider2D>()->SetPoints({{-37, -37}, {37, -37}, {-37, 37}});
  Vec2 from{-150, -260}, dir = Vec2{0.45f, 1}.Normalized();
  // The cast runs before the ball exists, since a ball at the start point could otherwise be hit
  // itself.
  RaycastHit2D h = world.CircleCast(from, kR, dir, INFINITY);
  ASSERT_TRUE(h);

  GameObject* ball = engine.CreateObject("Ball");
  ball->layer = 3;
  ball->transform()->localPosition = Vec3(from);
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->SetBullet(true);
  rb->SetVelocity(dir * 1700);
  auto* cc = ball->AddComponent<CircleCollider2D>();
  cc->SetRadius(kR);
  cc->SetMaterial({1, 0});
  auto* fc = ball->AddComponent<FirstContact>();
  // Stopping at the first contact means the velocity read below has been through one bounce only.
  // Forty steps at 17 units each are ample for a surface about 300 units away.
  for (int i = 0; i < 40 && !fc->first; ++i) engine.RunFrame(kFixedStepTicks);
  ASSERT_TRUE(fc->first);
  EXPECT_NEAR(fc->first->point.x, h.point.x, 1e-2);
  EXPECT_NEAR(fc->first->point.y, h.point.y, 1e-2);
  EXPECT_NEAR(fc->first->normal.x, h.normal.x, 1e-4);
  EXPECT_NEAR(fc->first->normal.y, h.normal.y, 1e-4);
  // The bounce is the mirror image of the incoming direction about the normal, at full speed.
  Vec2 v = rb->velocity(), n = h.normal;
  // Reflection takes away twice the part of dir along n: dir (0, -1) on a floor with n (0, 1)
  // becomes (0, 1). It needs n to be of unit length.
  Vec2 want = (dir - n * (2 * Vec2::Dot(dir, n))) * 1700;
  EXPECT_NEAR(v.x, want.x, 0.05);
  EXPECT_NEAR(v.y, want.y, 0.05);
}

}  // namespace
}  // namespace sv
