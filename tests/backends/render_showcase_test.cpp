// A scene with every kind of drawing, through the engine's components and the headless renderer,
// saved as a PNG for a look ($SV_RENDER_SHOWCASE=FILE.png keeps it): sprites tinted, flipped and
// rotated, nine-slices, filled bars and a radial timer, lines, particles, a soft-clipped list,
// labels in five languages with shadow and outline, and a wave drawn through a render target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace sv::render_test {
namespace {

class TextItem : public Component {
  SV_COMPONENT(TextItem)
 public:
  std::string text;
  Rect box{-300, -30, 600, 60};
  float size = 34;
  TextAlign align = TextAlign::kLeft;
  TextEffect effect = TextEffect::kNone;
  Color color = Color::RGBA8(90, 50, 70);
  int depth = 5;
  void CollectDraw(RenderContext& ctx) override {
    DrawItem& it = ctx.Add(DrawKind::kText);
    it.transform = transform()->LocalToWorld();
    it.local = box;
    it.text = text;
    it.fontSize = size;
    it.align = align;
    it.effect = effect;
    it.effectColor = effect == TextEffect::kOutline ? Color::White() : Color(0, 0, 0, 0.35f);
    it.effectDistance = {3, 3};
    it.color = color;
    it.color.a *= ctx.state.alpha;
    it.depth = depth;
  }
};

// Clips its subtree to a box around its object, with soft top and bottom edges.
class ClipBox : public Component {
  SV_COMPONENT(ClipBox)
 public:
  Vec2 size{300, 200};
  float soft = 30;
  void CollectDraw(RenderContext& ctx) override {
    Vec2 c = transform()->position().xy();
    ctx.state.clip = true;
    ctx.state.clipRect = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    ctx.state.clipSoftness = {0, soft};
    ctx.state.panelDepth = 1;
  }
};

// Sends its subtree into a render target and shows it through a rippled mesh.
class Ripple : public Component {
  SV_COMPONENT(Ripple)
 public:
  Rect area{-340, -620, 680, 150};
  void CollectDraw(RenderContext& ctx) override {
    ctx.state.target = "rt:Ripple";
    DrawItem& it = ctx.list.Add(DrawKind::kMesh);  // on screen, outside the target
    it.sprite = "rt:Ripple";
    it.depth = 50;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
      float t = static_cast<float>(i) / n;
      float x = area.x + area.w * t;
      float wave = 12.f * std::sin(t * 4 * kPi);
      for (float y : {area.yMax(), area.y}) {
        Vec2 uv{(x + 360.f) / 720.f, (640.f - y) / 1280.f};
        it.vertices.push_back({{x, y + wave}, uv, Color::White()});
      }
    }
    for (int i = 0; i < n; ++i)
      for (int k : {0, 1, 3, 0, 3, 2}) it.indices.push_back(2 * i + k);
  }
};

GameObject* Node(Engine& e, const char* name, Vec2 at, Transform* parent = nullptr) {
  GameObject* go = e.CreateObject(name, parent);
  go->transform()->localPosition = Vec3(at, 0);
  return go;
}

SpriteRenderer* Sprite(Engine& e, const char* sprite, Vec2 at, Vec2 size = {}, Transform* parent = nullptr) {
  auto* s = Node(e, sprite, at, parent)->AddComponent<SpriteRenderer>();
  s->sprite = sprite;
  s->size = size;
  return s;
}

using RenderShowcase = RenderTest;

TEST_F(RenderShowcase, EveryKindOfDrawingInOneFrame) {
  Engine engine;
  RenderSystem system(&renderer);
  system.clearColor = Color::RGBA8(255, 244, 232);
  system.Install(engine);

  // Row 1: simple sprites: natural, tinted, flipped, rotated and scaled, half transparent.
  Sprite(engine, "Fix_Candy", {-270, 560});
  Sprite(engine, "Fix_Candy", {-170, 560})->color = Color(0.6f, 1.f, 0.7f);
  Sprite(engine, "Fix_Frame", {-70, 560})->flipX = true;
  SpriteRenderer* rot = Sprite(engine, "Fix_Candy", {40, 560});
  rot->transform()->localRotation = 30;
  rot->transform()->localScale = {1.2f, 1.2f, 1};
  Sprite(engine, "Fix_Candy", {150, 560})->color.a = 0.4f;
  Sprite(engine, "No_Such_Sprite", {260, 560}, {70, 70});

  // Row 2: nine-slices stretched wide and tall.
  SpriteRenderer* wide = Sprite(engine, "Fix_Candy", {-150, 430}, {380, 90});
  wide->type = SpriteType::kSliced;
  SpriteRenderer* tall = Sprite(engine, "Fix_Frame", {200, 430}, {120, 140});
  tall->type = SpriteType::kSliced;

  // Row 3: a filled bar over its trough, a vertical fill and a radial timer.
  Sprite(engine, "Fix_Bar", {-150, 300}, {380, 30})->color = Color(0.4f, 0.4f, 0.4f, 0.5f);
  SpriteRenderer* bar = Sprite(engine, "Fix_Bar", {-150, 300}, {380, 30});
  bar->type = SpriteType::kFilled;
  bar->fillAmount = 0.65f;
  SpriteRenderer* vert = Sprite(engine, "Fix_Candy", {130, 300});
  vert->type = SpriteType::kFilled;
  vert->fillMethod = FillMethod::kVertical;
  vert->fillAmount = 0.4f;
  SpriteRenderer* timer = Sprite(engine, "Fix_Candy", {250, 300});
  timer->type = SpriteType::kFilled;
  timer->fillMethod = FillMethod::kRadial360;
  timer->fillAmount = 0.7f;

  // A polyline and a closed outline.
  auto* zig = Node(engine, "Zig", {-330, 180})->AddComponent<LineRenderer>();
  zig->points = {{0, 0}, {60, 50}, {120, 0}, {180, 50}, {240, 0}};
  zig->width = 8;
  zig->color = Color::RGBA8(80, 170, 130);
  auto* box = Node(engine, "Outline", {150, 205})->AddComponent<LineRenderer>();
  box->points = {{-120, -40}, {120, -40}, {120, 40}, {-120, 40}};
  box->loop = true;
  box->width = 4;
  box->color = Color::RGBA8(200, 90, 120);

  // Labels in the five languages; shadow and outline.
  const char* lines[] = {"English: Break every brick!", "한국어: 벽돌을 모두 깨뜨려요!",
                         "日本語: ブロックを全部こわそう！", "简体中文: 打碎所有的砖块！",
                         "繁體中文: 打碎所有的磚塊！"};
  for (int i = 0; i < 5; ++i) {
    auto* t = Node(engine, "Text", {0, 100.f - 56.f * i})->AddComponent<TextItem>();
    t->text = lines[i];
    t->effect = i == 0 ? TextEffect::kShadow : i == 1 ? TextEffect::kOutline : TextEffect::kNone;
  }
  auto* wrapped = Node(engine, "Wrapped", {0, -210})->AddComponent<TextItem>();
  wrapped->text = "가운데 정렬된 긴 문장은 상자 폭에서 줄이 바뀝니다 — 中文也会在任何字之间换行";
  wrapped->box = {-250, -40, 500, 80};
  wrapped->size = 26;
  wrapped->align = TextAlign::kCenter;

  // A soft-clipped list: rows slide past the clip box.
  GameObject* clip = Node(engine, "Clip", {-170, -360});
  clip->AddComponent<ClipBox>();
  for (int i = 0; i < 6; ++i) {
    SpriteRenderer* row = Sprite(engine, "Fix_Candy", {0, 130.f - 60.f * i}, {280, 50}, clip->transform());
    row->type = SpriteType::kSliced;
    auto* t = Node(engine, "RowText", {0, 0}, row->transform())->AddComponent<TextItem>();
    t->text = "Row " + std::to_string(i + 1);
    t->box = {-120, -20, 240, 40};
    t->size = 24;
    t->align = TextAlign::kCenter;
    t->color = Color::White();
    t->depth = 6;
  }

  // Particles: a fountain of dots.
  auto* fx = Node(engine, "Fx", {170, -420})->AddComponent<ParticleEmitter>();
  fx->sprite = "Fix_Dot";
  fx->rate = 80;
  fx->direction = 90;
  fx->spread = 50;
  fx->speedMin = 250;
  fx->speedMax = 320;
  fx->gravity = {0, -900};
  fx->lifetimeMin = fx->lifetimeMax = 0.6f;
  fx->startSize = 18;
  fx->endSize = 6;
  fx->startColor = Color::RGBA8(255, 120, 170);
  fx->endColor = Color::RGBA8(120, 160, 255, 0);

  // A stripe of candies seen through a rippling render target.
  GameObject* ripple = Node(engine, "Ripple", {0, 0});
  ripple->AddComponent<Ripple>();
  for (int i = 0; i < 8; ++i)
    Sprite(engine, "Fix_Candy", {-300.f + 85.f * i, -545}, {70, 70}, ripple->transform());

  for (int i = 0; i < 40; ++i) engine.RunFrame(kFixedStepTicks);

  const char* keep = std::getenv("SV_RENDER_SHOWCASE");
  std::string path = keep && *keep ? keep : content.root() + "/showcase.png";
  ASSERT_TRUE(renderer.SaveScreenshot(path));

  // Clipped rows never show outside their box (300 x 200 round (-170, -360)), above or below.
  for (float x = -300; x < -40; x += 5) {
    EXPECT_TRUE(Near(At(renderer, x, -360 + 106), 255, 244, 232)) << x;
    EXPECT_TRUE(Near(At(renderer, x, -360 - 106), 255, 244, 232)) << x;
  }
  // The stripe is not drawn where it was placed (it went to the target) ... is drawn by the mesh.
  int lit = 0;
  for (float x = -330; x < 330; x += 3)
    for (float y = -600; y < -490; y += 3) lit += !Near(At(renderer, x, y), 255, 244, 232, 3);
  EXPECT_GT(lit, 500);
  EXPECT_GT(fx->aliveCount(), 10);
}

}  // namespace
}  // namespace sv::render_test
