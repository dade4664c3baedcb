// The bare frame loop: 2,000 objects, each with an updating component and a running tweener,
// against the same per-object work done in a plain loop with no engine around it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/tweener.h"

namespace {

constexpr int kObjects = 2000;

class Spinner : public sv::Component {
  SV_COMPONENT(Spinner)
  float speed = 90;

 protected:
  void Update() override { transform()->localRotation += speed * engine()->time.deltaTime(); }
};

void BM_EngineFrame(benchmark::State& state) {
  sv::Engine engine;
  for (int i = 0; i < kObjects; ++i) {
    sv::GameObject* go = engine.CreateObject("o");
    // Speeds run from 0 to 89 in place of the default 90. An object with speed 0 still does its
    // full update, so the work per object stays the same.
    go->AddComponent<Spinner>()->speed = static_cast<float>(i % 90);
    auto* tw = go->AddComponent<sv::TweenPosition>();
    tw->from = {0, 0, 0};
    tw->to = {static_cast<float>(i % 300), 100, 0};
    // Durations from 1.0 to 1.6 seconds keep the tweeners from all turning round in the same
    // frame.
    tw->duration = 1.f + static_cast<float>(i % 7) * 0.1f;
    tw->style = sv::TweenStyle::kPingPong;
  }
  int64_t n = 0;
  for (auto _ : state) {
    ++n;
    // Subtracting two rounded-down totals spreads the remainder, so 60 frames add up to exactly
    // one second of ticks. With 1000 ticks a second the frames would be 16, 17, 17.
    engine.RunFrame((n * sv::kTicksPerSecond) / 60 - ((n - 1) * sv::kTicksPerSecond) / 60);
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The reference: the same rotation and ping-pong interpolation over plain structs.
void BM_PlainLoopReference(benchmark::State& state) {
  struct Obj {
    float rot = 0, speed = 0, factor = 0, dir = 1, duration = 1, toX = 0, x = 0, y = 0;
  };
  std::vector<Obj> objs(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    objs[i].speed = static_cast<float>(i % 90);
    objs[i].duration = 1.f + static_cast<float>(i % 7) * 0.1f;
    objs[i].toX = static_cast<float>(i % 300);
  }
  const float dt = 1.f / 60;
  for (auto _ : state) {
    for (Obj& o : objs) {
      o.rot += o.speed * dt;
      o.factor += o.dir * dt / o.duration;
      if (o.factor > 1) {
        // Reflects the overshoot back inside the range: 1.01 becomes 0.99 and the direction flips.
        // One reflection is enough, because a step is at most 1/60 of the range.
        o.factor = 1 - (o.factor - std::floor(o.factor));
        o.dir = -o.dir;
      } else if (o.factor < 0) {
        o.factor = -o.factor;
        o.dir = -o.dir;
      }
      o.x = o.toX * o.factor;
      o.y = 100 * o.factor;
    }
    // Nothing reads x and y afterwards, so without these two calls the compiler could drop the
    // stores and the loop would measure nothing.
    benchmark::DoNotOptimize(objs.data());
    benchmark::ClobberMemory();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainLoopReference)->Unit(benchmark::kMicrosecond);

}  // namespace
