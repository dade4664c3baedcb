// Headless drawing of a busy frame: the balls sandbox (81 bricks, 100 balls, walls) with a hit-count
// label on every brick, drawn into the 720 x 1280 off-screen surface. Compared in the same run with
// raw SDL copies of the same textures to the same places (no clipping, sorting or geometry), and the
// atlas start-up at two pixel scales. Reads the art from $SV_CONTENT_DIR (default ./content).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/sandboxes/sandboxes.h"
#include "backends/headless/headless_renderer.h"
#include "engine/engine.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "platform/content_resource_loader.h"

namespace sv {
namespace {

// A brick's hit count, as the game draws it over every brick.
class HitCount : public Component {
  SV_COMPONENT(HitCount)
 public:
  int hits = 1;
  void CollectDraw(RenderContext& ctx) override {
    DrawItem& it = ctx.Add(DrawKind::kText);
    it.depth = 3;
    it.transform = transform()->LocalToWorld();
    it.local = {-37, -37, 74, 74};
    it.text = std::to_string(hits);
    it.fontSize = 30;
    it.effect = TextEffect::kOutline;
    it.effectDistance = {2, 2};
  }
};

std::string ContentDir() {
  const char* dir = std::getenv("SV_CONTENT_DIR");
  return dir && *dir ? dir : "content";
}

struct BusyScene {
  ContentResourceLoader loader{ContentDir()};
  HeadlessRenderer renderer;
  Engine engine;
  RenderSystem render{&renderer};
  int64_t frames = 0;

  bool Init() {
    HeadlessConfig cfg;
    cfg.resources = &loader;
    if (!renderer.Init(cfg)) return false;
    render.Install(engine);
    engine.BuildScene(BuildBallsSandbox);
    int n = 0;
    for (GameObject* b : engine.FindGameObjectsWithTag("Brick"))
      b->AddComponent<HitCount>()->hits = 1 + (n++ * 37) % 300;
    for (int i = 0; i < 30; ++i) Frame();
    return true;
  }
  void Frame() {
    ++frames;
    engine.RunFrame((frames * kTicksPerSecond) / 60 - ((frames - 1) * kTicksPerSecond) / 60);
  }
};

void Fps(benchmark::State& state) {
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Gather and draw only: the scene stands still.
void BM_RenderBusyFrame(benchmark::State& state) {
  BusyScene s;
  if (!s.Init()) return state.SkipWithError("no off-screen surface");
  for (auto _ : state) s.render.RenderFrame(s.engine);
  state.counters["items"] = static_cast<double>(s.render.lastList().Items().size());
  state.counters["triangles"] = s.renderer.draw()->lastTriangleCount();
  Fps(state);
}

// The reference: the same sprites and labels as plain SDL_RenderCopy calls, axis aligned.
void BM_RawSdlCopiesOfTheSameFrame(benchmark::State& state) {
  BusyScene s;
  if (!s.Init()) return state.SkipWithError("no off-screen surface");
  s.render.RenderFrame(s.engine);
  const DrawList& list = s.render.lastList();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.renderer.surface());
  struct Copy {
    SDL_Texture* tex;
    SDL_FRect dst;
    SDL_Color c;
  };
  // Textures must belong to the renderer that draws them: use a second atlas and text cache on it.
  auto mirrorOwner = std::make_unique<SdlDrawRenderer>(r);
  SdlDrawRenderer& mirror = *mirrorOwner;
  mirror.Init(&s.loader, false);
  std::vector<Copy> copies;
  for (const DrawItem& it : list.Items()) {
    Vec2 p0 = it.transform.Apply({it.local.x, it.local.yMax()});
    Vec2 p1 = it.transform.Apply({it.local.xMax(), it.local.y});
    SDL_Color c{static_cast<Uint8>(it.color.r * 255), static_cast<Uint8>(it.color.g * 255),
                static_cast<Uint8>(it.color.b * 255), static_cast<Uint8>(it.color.a * 255)};
    if (it.kind == DrawKind::kSprite) {
      SDL_Texture* t = mirror.atlas().Get(it.sprite).texture;
      if (t) copies.push_back({t, {p0.x + 360, 640 - p0.y, p1.x - p0.x, p0.y - p1.y}, c});
    } else if (it.kind == DrawKind::kText) {
      for (int outline : {2, 0}) {
        auto line = mirror.text().Line(it.text, it.font, static_cast<int>(it.fontSize), outline);
        Vec2 ctr = it.transform.Apply({0, 0});
        if (line.texture)
          copies.push_back({line.texture,
                            {ctr.x + 360 - line.w / 2.f, 640 - ctr.y - line.h / 2.f,
                             static_cast<float>(line.w), static_cast<float>(line.h)},
                            c});
      }
    }
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Copy& c : copies) {
      SDL_SetTextureColorMod(c.tex, c.c.r, c.c.g, c.c.b);
      SDL_SetTextureAlphaMod(c.tex, c.c.a);
      SDL_RenderCopyF(r, c.tex, nullptr, &c.dst);
    }
    SDL_RenderFlush(r);
  }
  state.counters["copies"] = static_cast<double>(copies.size());
  Fps(state);
  mirrorOwner.reset();  // its textures go before their renderer
  SDL_DestroyRenderer(r);
}

// Whole frames: physics, logic and drawing.
void BM_BusyFrameWithPhysics(benchmark::State& state) {
  BusyScene s;
  if (!s.Init()) return state.SkipWithError("no off-screen surface");
  for (auto _ : state) s.Frame();
  Fps(state);
  if (const char* shot = std::getenv("SV_BENCH_SCREENSHOT")) s.renderer.SaveScreenshot(shot);
}

// Start-up: every sprite of content/art rasterised at a pixel scale (1: headless; 1.25: the default
// window on a double-density screen).
void BM_AtlasStartup(benchmark::State& state) {
  float scale = static_cast<float>(state.range(0)) / 100.f;
  ContentResourceLoader loader(ContentDir());
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
  int sprites = 0;
  for (auto _ : state) {
    SdlSpriteAtlas atlas(r);
    sprites = atlas.Load(loader, scale, true);
  }
  state.counters["sprites"] = sprites;
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surf);
}

BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSdlCopiesOfTheSameFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrameWithPhysics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtlasStartup)->Arg(100)->Arg(125)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace sv
