// The in-game board under a volley: our engine running the real in-game scene (physics plus every
// game component: speed keeping, brick hits, labels, rows, the volley) against a raw Box2D world
// holding the same bodies, in the same run.
//
//   BM_BoardVolleyStep/100      one 10 ms step, 100 balls on a full 9-column board
//   BM_RawBox2DStep/100         the same bodies straight in Box2D
//   BM_BoardVolleyFrameX3/1000  one 60 Hz frame at time scale 3 (5 steps), 1,000 balls
//   BM_RawBox2DFrameX3/1000     five raw Box2D steps with the same bodies
//
// Full rows at the lowest six occupied steps with counts no volley can break keep the board the same for the
// whole run; the floor is made solid (balls would otherwise land and stop) in both worlds alike.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "engine/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/balls/ball_manager.h"
#include "game/balls/ball_move.h"
#include "game/board/brick.h"
#include "game/board/brick_count.h"
#include "game/board/brick_manager.h"
#include "game/scenes/ingame_scene.h"

namespace {

using namespace sv;

std::unique_ptr<Engine> MakeBoard(int balls) {
  auto engine = std::make_unique<Engine>();
  const IngameLayout L;
  engine->BuildScene([&](Engine& e) { BuildIngameScene(e, L); });
  for (int i = 0; i < 40; ++i) engine->RunFrame(kTicksPerSecond / 60);
  BallManager* vm = BallManager::instance;
  vm->PlusBall(balls - 1);
  vm->LastSetting();
  for (int i = 0; i < 30; ++i) engine->RunFrame(kTicksPerSecond / 60);
  BrickManager* bm = BrickManager::instance;
  for (BrickCount* row : bm->bundleList) {
    const bool full = row->countNum <= 7;
    for (Brick* b : row->bricks_) {
      b->CancelInvoke();
      if (!full) {
        b->hitCnt = 0;
        b->SetOn(false);
        continue;
      }
      b->SetOn(true);
      b->types_ = BlockTypes::Normal;
      b->brickStateCnt = 1;
      b->TriSetting(0);
      b->hitCnt = 1000000000;
      if (b->squareBody) b->squareBody->SetActive(true);
      if (b->triBody) b->triBody->SetActive(false);
      b->brickStateCnt = 0;
      b->LabelSetting(false);
    }
  }
  GameObject* field = engine->Find("IngameRoot/Field");
  engine->Find("IngameRoot/Field/BottomWall")->SetActive(false);
  GameObject* floor = engine->CreateObject("SolidFloor", field->transform());
  floor->tag = "Wall";
  floor->layer = L.wallLayer;
  floor->transform()->localPosition = {0, L.floorTopY - 20, 0};
  auto* box = floor->AddComponent<BoxCollider2D>();
  box->SetSize({2 * L.wallX, 40});
  box->SetMaterial({1, 0});
  // The volley as it looks once every ball is out: spread along the launch line, fanned upward.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  int i = 0;
  for (BallMove* b : vm->ballList) {
    const float x =
        -L.wallX + 20 + (2 * L.wallX - 40) * (static_cast<float>(i++) + 0.5f) / static_cast<float>(balls);
    b->transform()->localPosition = {x, static_cast<float>(L.ballY), 0};
    b->SetMove((next() * 2 - 1) * 70, 1700);
  }
  vm->isPlayGame = true;
  for (int k = 0; k < 200; ++k) engine->RunFrame(kFixedStepTicks);
  return engine;
}

// Every collider of the board's scene, copied into a raw Box2D world.
std::unique_ptr<b2World> RawCopy(Engine& engine) {
  auto world = std::make_unique<b2World>(b2Vec2(0, 0));
  constexpr float k = 0.01f;
  for (Transform* root : engine.rootTransforms()) {
    for (BoxCollider2D* box : root->gameObject()->GetComponentsInChildren<BoxCollider2D>()) {
      if (!box->inWorld()) continue;
      b2BodyDef def;
      const Vec2 p = box->transform()->position().xy();
      def.position.Set(p.x * k, p.y * k);
      b2Body* body = world->CreateBody(&def);
      b2PolygonShape shape;
      const Vec2 s = box->transform()->lossyScale();
      shape.SetAsBox(box->size().x * s.x * 0.5f * k, box->size().y * s.y * 0.5f * k,
                     b2Vec2(box->offset().x * s.x * k, box->offset().y * s.y * k), 0);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.friction = 0;
      fd.restitution = 1;
      fd.isSensor = box->isTrigger();
      body->CreateFixture(&fd);
    }
  }
  for (BallMove* ball : BallManager::instance->ballList) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = true;
    const Vec2 p = ball->transform()->position().xy();
    const Vec2 v = ball->rd->velocity();
    def.position.Set(p.x * k, p.y * k);
    def.linearVelocity.Set(v.x * k, v.y * k);
    b2Body* body = world->CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = ball->cc2D->radius() * k;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0;
    fd.restitution = 1;
    fd.filter.groupIndex = -1;
    body->CreateFixture(&fd);
  }
  world->Step(0.01f, 8, 3);
  return world;
}

void BM_BoardVolleyStep(benchmark::State& state) {
  auto engine = MakeBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) engine->RunFrame(kFixedStepTicks);
  state.counters["flying"] = BallManager::instance->BallsMoving();
  state.counters["swept"] = PhysicsWorld::Of(*engine).sweptBodyCount();
}

void BM_RawBox2DStep(benchmark::State& state) {
  auto engine = MakeBoard(static_cast<int>(state.range(0)));
  auto world = RawCopy(*engine);
  for (auto _ : state) world->Step(0.01f, 8, 3);
  state.counters["bodies"] = world->GetBodyCount();
}

void BM_BoardVolleyFrameX3(benchmark::State& state) {
  auto engine = MakeBoard(static_cast<int>(state.range(0)));
  engine->time.timeScale = 3;
  BallManager::instance->isSpeedUp = false;
  const int64_t before = engine->time.stepCount();
  for (auto _ : state) engine->RunFrame(kTicksPerSecond / 60);
  state.counters["steps/frame"] =
      static_cast<double>(engine->time.stepCount() - before) / static_cast<double>(state.iterations());
  state.counters["flying"] = BallManager::instance->BallsMoving();
}

void BM_RawBox2DFrameX3(benchmark::State& state) {
  auto engine = MakeBoard(static_cast<int>(state.range(0)));
  auto world = RawCopy(*engine);
  for (auto _ : state)
    for (int i = 0; i < 5; ++i) world->Step(0.01f, 8, 3);
}

BENCHMARK(BM_BoardVolleyStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardVolleyFrameX3)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBox2DFrameX3)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
