// One physics step of the balls field (walls, 81 bricks, N balls at 1,700 units/s), three ways in
// the same run: our engine (exact sweep for the balls, with a per-ball speed keeper standing in for
// the ball logic), our engine with every body in Box2D, and a raw Box2D world holding the same
// bodies with the same settings. Compare EngineStep with RawBox2DStep at the same ball count;
// EngineFrameAtTimeScale3 is a whole sped-up frame of a 1,000-ball volley.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "app/sandboxes/sandboxes.h"
#include "engine/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace {

// What the ball logic does per step and per contact: count flight time, restore the launch speed.
class SpeedKeeper : public sv::Component {
  SV_COMPONENT(SpeedKeeper)
 public:
  float speed = 1700;
  float flight = 0;
  sv::Rigidbody2D* rb = nullptr;
  void FixedUpdate() override { flight += 0.01f; }
  void OnCollisionEnter2D(const sv::Collision2D& c) override {
    if (c.collider->gameObject()->CompareTag("Brick")) flight = 0;
    sv::Vec2 v = rb->velocity();
    if (v.Length() < speed) rb->SetVelocity(v.Normalized() * speed);
  }
};

std::unique_ptr<sv::Engine> MakeField(int balls, bool sweep) {
  auto engine = std::make_unique<sv::Engine>();
  sv::PhysicsWorld::Of(*engine).sweepBullets = sweep;
  engine->BuildScene([balls](sv::Engine& e) { sv::BuildBallsField(e, balls, false); });
  for (sv::GameObject* b : engine->FindGameObjectsWithTag("Ball"))
    b->AddComponent<SpeedKeeper>()->rb = b->GetComponent<sv::Rigidbody2D>();
  // Let the volley spread over the field first; the raw world starts from the same state.
  for (int i = 0; i < 200; ++i) engine->RunFrame(sv::kFixedStepTicks);
  return engine;
}

void RunEngine(benchmark::State& state, bool sweep) {
  auto engine = MakeField(static_cast<int>(state.range(0)), sweep);
  for (auto _ : state) engine->RunFrame(sv::kFixedStepTicks);
  state.counters["swept"] = sv::PhysicsWorld::Of(*engine).sweptBodyCount();
  state.SetItemsProcessed(state.iterations());
}

void BM_EngineStep(benchmark::State& state) {
  RunEngine(state, true);
}
void BM_EngineStepAllBox2D(benchmark::State& state) {
  RunEngine(state, false);
}

// A whole frame of a sped-up volley: at time scale 3 a 60 Hz frame runs 5 steps of 10 ms.
void BM_EngineFrameAtTimeScale3(benchmark::State& state) {
  auto engine = MakeField(static_cast<int>(state.range(0)), true);
  engine->time.timeScale = 3;
  int64_t n = 0;
  for (auto _ : state) {
    ++n;
    engine->RunFrame((n * sv::kTicksPerSecond) / 60 - ((n - 1) * sv::kTicksPerSecond) / 60);
  }
  state.counters["steps_per_frame"] =
      static_cast<double>(sv::PhysicsWorld::Of(*engine).stepCount() - 200) / static_cast<double>(n);
}

// The same bodies straight into Box2D: static boxes, bullet circles that never meet each other.
void BM_RawBox2DStep(benchmark::State& state) {
  auto engine = MakeField(static_cast<int>(state.range(0)), true);
  b2World world(b2Vec2(0, 0));
  constexpr float k = 0.01f;
  for (sv::BoxCollider2D* box :
       engine->rootTransforms()[0]->gameObject()->GetComponentsInChildren<sv::BoxCollider2D>()) {
    b2BodyDef def;
    sv::Vec2 p = box->transform()->position().xy();
    def.position.Set(p.x * k, p.y * k);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(box->size().x * 0.5f * k, box->size().y * 0.5f * k);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0;
    fd.restitution = 1;
    body->CreateFixture(&fd);
  }
  for (sv::GameObject* ball : engine->FindGameObjectsWithTag("Ball")) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = true;
    sv::Vec2 p = ball->transform()->position().xy();
    sv::Vec2 v = ball->GetComponent<sv::Rigidbody2D>()->velocity();
    def.position.Set(p.x * k, p.y * k);
    def.linearVelocity.Set(v.x * k, v.y * k);
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = ball->GetComponent<sv::CircleCollider2D>()->radius() * k;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0;
    fd.restitution = 1;
    fd.filter.groupIndex = -1;  // balls never meet each other
    body->CreateFixture(&fd);
  }
  world.Step(0.01f, 8, 3);
  for (auto _ : state) world.Step(0.01f, 8, 3);
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_EngineStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStepAllBox2D)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameAtTimeScale3)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
