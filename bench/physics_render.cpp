// Headless frames of the balls sandbox: physics, logic and drawing into the off-screen surface, in
// frames per second at 60 frames of game time per second. Reads the art from $SV_CONTENT_DIR
// (default ./content); SV_BENCH_SCREENSHOT=FILE.png keeps the last frame for a look.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/sandboxes/sandboxes.h"
#include "backends/headless/headless_renderer.h"
#include "engine/engine.h"
#include "engine/render/render_system.h"
#include "platform/content_resource_loader.h"

namespace {

void BM_HeadlessBallsSandboxFrame(benchmark::State& state) {
  const char* dir = std::getenv("SV_CONTENT_DIR");
  sv::ContentResourceLoader loader(dir && *dir ? dir : "content");
  sv::HeadlessRenderer renderer;
  sv::HeadlessConfig cfg;
  cfg.resources = &loader;
  if (!renderer.Init(cfg)) {
    state.SkipWithError("no off-screen surface");
    return;
  }
  sv::Engine engine;
  sv::RenderSystem render(&renderer);
  render.Install(engine);
  engine.BuildScene(sv::BuildBallsSandbox);
  int64_t n = 0;
  auto frame = [&] {
    ++n;
    engine.RunFrame((n * sv::kTicksPerSecond) / 60 - ((n - 1) * sv::kTicksPerSecond) / 60);
  };
  for (int i = 0; i < 30; ++i) frame();
  for (auto _ : state) frame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  if (const char* shot = std::getenv("SV_BENCH_SCREENSHOT")) renderer.SaveScreenshot(shot);
}

BENCHMARK(BM_HeadlessBallsSandboxFrame)->Unit(benchmark::kMillisecond);

}  // namespace
