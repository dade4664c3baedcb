// The drawing components as the frame gathers them: what a sprite, a line and a particle emitter put
// in the draw list, in which order, and how panels' alpha and clipping reach them.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_catalog.h"
#include "engine/render/sprite_renderer.h"

namespace sv {
namespace {

// Stands in for a widget panel: halves alpha, raises the panel depth and clips its subtree.
class FakePanel : public Component {
  SV_COMPONENT(FakePanel)
 public:
  void CollectDraw(RenderContext& ctx) override {
    ctx.state.alpha *= 0.5f;
    ctx.state.panelDepth = 3;
    ctx.state.clip = true;
    ctx.state.clipRect = {-10, -10, 20, 20};
    ctx.state.target = "rt:Ui";
  }
};

class RenderComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    SpriteCatalog::Instance().Clear();
    SpriteCatalog::Instance().SetSize("Brick", {74, 74});
    SpriteCatalog::Instance().SetBorder("Brick", {10, 11, 12, 13});
    system.Install(engine);
  }
  void TearDown() override { SpriteCatalog::Instance().Clear(); }
  const std::vector<DrawItem>& Frame() {
    engine.RunFrame(kFixedStepTicks);
    return system.lastList().Items();
  }
  Engine engine;
  RenderSystem system;
};

TEST_F(RenderComponents, SpriteItemCarriesSizePivotTintAndWorldTransform) {
  GameObject* parent = engine.CreateObject("Row");
  parent->transform()->localPosition = {100, 50, 0};
  parent->transform()->localScale = {2, 2, 1};
  GameObject* go = engine.CreateObject("Brick", parent->transform());
  go->transform()->localPosition = {10, 0, 0};
  auto* s = go->AddComponent<SpriteRenderer>();
  s->sprite = "Brick";
  s->pivot = {0, 1};  // top-left
  s->color = Color(1, 0.5f, 0.25f, 0.8f);
  s->flipX = true;
  s->depth = 7;
  const auto& items = Frame();
  ASSERT_EQ(items.size(), 1u);
  const DrawItem& it = items[0];
  EXPECT_EQ(it.kind, DrawKind::kSprite);
  EXPECT_EQ(it.sprite, "Brick");
  EXPECT_EQ(it.local, (Rect{0, -74, 74, 74}));  // natural size, hanging from the pivot
  EXPECT_EQ(it.color, Color(1, 0.5f, 0.25f, 0.8f));
  EXPECT_TRUE(it.flipX);
  EXPECT_EQ(it.depth, 7);
  Vec2 corner = it.transform.Apply({74, -74});
  EXPECT_FLOAT_EQ(corner.x, 100 + 2 * (10 + 74));
  EXPECT_FLOAT_EQ(corner.y, 50 - 2 * 74);
  EXPECT_EQ(it.border[0], 0);  // a simple sprite needs no insets

  s->type = SpriteType::kSliced;
  s->size = {200, 80};
  const DrawItem& sliced = Frame()[0];
  EXPECT_EQ(sliced.local, (Rect{0, -80, 200, 80}));
  EXPECT_EQ(sliced.border[0], 10);
  EXPECT_EQ(sliced.border[3], 13);
  s->hasBorder = true;
  s->border[1] = 4;
  EXPECT_EQ(Frame()[0].border[1], 4);
}

TEST_F(RenderComponents, PixelPerfectAndVisualSize) {
  auto* s = engine.CreateObject("S")->AddComponent<SpriteRenderer>();
  s->sprite = "Brick";
  s->size = {10, 10};
  s->MakePixelPerfect();
  EXPECT_EQ(s->size, Vec2(74, 74));
  s->sprite = "Unknown";
  s->MakePixelPerfect();
  EXPECT_EQ(s->size, Vec2(74, 74));  // unknown sprites keep their size
  IVisual* v = FindVisual(s->gameObject());
  ASSERT_EQ(v, s);
  v->SetWidth(30);
  EXPECT_EQ(s->size, Vec2(30, 74));
  v->SetSpriteName("Brick");
  EXPECT_EQ(s->sprite, "Brick");
}

TEST_F(RenderComponents, PanelStateReachesDescendantsOnlyAndTransparentItemsAreSkipped) {
  GameObject* panel = engine.CreateObject("Panel");
  panel->AddComponent<FakePanel>();
  auto* inside = engine.CreateObject("In", panel->transform())->AddComponent<SpriteRenderer>();
  inside->sprite = "Brick";
  auto* line = engine.CreateObject("Line", panel->transform())->AddComponent<LineRenderer>();
  line->points = {{0, 0}, {10, 0}, {10, 10}};
  line->loop = true;
  auto* outside = engine.CreateObject("Out")->AddComponent<SpriteRenderer>();
  outside->sprite = "Brick";
  auto* hidden = engine.CreateObject("Hidden")->AddComponent<SpriteRenderer>();
  hidden->sprite = "Brick";
  hidden->color.a = 0;
  const auto& items = Frame();
  ASSERT_EQ(items.size(), 3u);
  // Sorted: the outside sprite (panel depth 0) first.
  EXPECT_EQ(items[0].panelDepth, 0);
  EXPECT_FALSE(items[0].clip);
  EXPECT_TRUE(items[0].target.empty());
  EXPECT_FLOAT_EQ(items[0].color.a, 1.f);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(items[i].panelDepth, 3);
    EXPECT_TRUE(items[i].clip);
    EXPECT_EQ(items[i].clipRect, (Rect{-10, -10, 20, 20}));
    EXPECT_EQ(items[i].target, "rt:Ui");
    EXPECT_FLOAT_EQ(items[i].color.a, 0.5f);
  }
  EXPECT_EQ(items[2].kind, DrawKind::kLine);
  ASSERT_EQ(items[2].points.size(), 4u);  // closed back to the start
  EXPECT_EQ(items[2].points.back(), Vec2(0, 0));
}

TEST_F(RenderComponents, DepthOrdersItemsAndTreeOrderBreaksTies) {
  const char* names[] = {"A", "B", "C", "D"};
  int depths[] = {2, 0, 2, 1};
  for (int i = 0; i < 4; ++i) {
    auto* s = engine.CreateObject(names[i])->AddComponent<SpriteRenderer>();
    s->sprite = names[i];
    s->size = {1, 1};
    s->depth = depths[i];
  }
  std::string order;
  for (const DrawItem& it : Frame()) order += it.sprite;
  EXPECT_EQ(order, "BDAC");
}

// Emitter helpers: a scene with one emitter, stepped by fixed steps.
ParticleEmitter* MakeEmitter(Engine& engine, uint32_t seed) {
  auto* e = engine.CreateObject("Fx")->AddComponent<ParticleEmitter>();
  e->seed = seed;
  e->rate = 50;
  e->bursts = {{0, 10}, {0.5f, 5}};
  e->lifetimeMin = 0.3f;
  e->lifetimeMax = 0.6f;
  e->speedMin = 100;
  e->speedMax = 300;
  e->gravity = {0, -1000};
  return e;
}

TEST_F(RenderComponents, ParticlesAreTheSameForASeedAtAnyFrameRate) {
  Engine a, b, c;
  ParticleEmitter* ea = MakeEmitter(a, 7);
  ParticleEmitter* eb = MakeEmitter(b, 7);
  ParticleEmitter* ec = MakeEmitter(c, 8);
  for (int i = 0; i < 70; ++i) a.RunFrame(kFixedStepTicks);      // 100 frames per second
  for (int i = 0; i < 14; ++i) b.RunFrame(5 * kFixedStepTicks);  // 20 frames per second
  for (int i = 0; i < 70; ++i) c.RunFrame(kFixedStepTicks);
  ASSERT_EQ(ea->aliveCount(), eb->aliveCount());
  ASSERT_GT(ea->aliveCount(), 0);
  bool differs = ea->aliveCount() != ec->aliveCount();
  for (int i = 0; i < ea->aliveCount(); ++i) {
    const Particle &p = ea->particles()[i], &q = eb->particles()[i];
    EXPECT_EQ(p.pos, q.pos);
    EXPECT_EQ(p.life, q.life);
    if (i < ec->aliveCount() && !(ec->particles()[i].pos == p.pos)) differs = true;
  }
  EXPECT_TRUE(differs) << "another seed gives other particles";
}

TEST_F(RenderComponents, ParticlesBurstLiveFallAndFade) {
  auto* e = engine.CreateObject("Fx")->AddComponent<ParticleEmitter>();
  e->bursts = {{0, 20}, {0.25f, 5}};
  e->loop = false;
  e->duration = 1.f;
  e->lifetimeMin = e->lifetimeMax = 0.5f;
  e->speedMin = e->speedMax = 0;
  e->gravity = {0, -100};
  e->startSize = 10;
  e->endSize = 30;
  e->maxParticles = 22;
  engine.RunFrame(kFixedStepTicks);
  EXPECT_EQ(e->aliveCount(), 20);                                 // the burst at 0 comes out at once
  for (int i = 0; i < 24; ++i) engine.RunFrame(kFixedStepTicks);  // 0.25 s
  EXPECT_EQ(e->aliveCount(), 22);  // the second burst is capped by maxParticles
  // Falling under gravity from rest: v = g t.
  EXPECT_NEAR(e->particles()[0].vel.y, -100 * 0.25f, 1e-3);
  EXPECT_LT(e->particles()[0].pos.y, 0);
  // Drawn as one mesh: four corners per particle, size and alpha interpolated over life.
  const DrawItem& mesh = system.lastList().Items()[0];
  EXPECT_EQ(mesh.kind, DrawKind::kMesh);
  EXPECT_EQ(mesh.vertices.size(), 22u * 4);
  EXPECT_EQ(mesh.indices.size(), 22u * 6);
  float w = mesh.vertices[1].pos.x - mesh.vertices[0].pos.x;
  EXPECT_NEAR(w, 10 + 20 * 0.5f, 0.5f);  // half way through its life
  EXPECT_NEAR(mesh.vertices[0].color.a, 0.5f, 0.03f);
  // Paused game time freezes them.
  engine.time.timeScale = 0;
  Vec2 before = e->particles()[0].pos;
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFixedStepTicks);
  EXPECT_EQ(e->particles()[0].pos, before);
  engine.time.timeScale = 1;
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFixedStepTicks);  // 0.55 s
  EXPECT_EQ(e->aliveCount(), 2);                                  // the first burst lived its half second
  for (int i = 0; i < 50; ++i) engine.RunFrame(kFixedStepTicks);  // 1.05 s
  EXPECT_EQ(e->aliveCount(), 0);
  EXPECT_FALSE(e->isPlaying());  // and a non-looping emitter ends with its cycle
}

TEST_F(RenderComponents, ParticlesInWorldSpaceStayBehindAMovingEmitter) {
  auto* e = engine.CreateObject("Fx")->AddComponent<ParticleEmitter>();
  e->bursts = {{0, 1}};
  e->speedMin = e->speedMax = 0;
  e->lifetimeMin = e->lifetimeMax = 5;
  e->loop = false;
  e->duration = 5;
  engine.RunFrame(kFixedStepTicks);
  e->transform()->localPosition = {200, 0, 0};
  engine.RunFrame(kFixedStepTicks);
  EXPECT_EQ(e->particles()[0].pos, Vec2(0, 0));
  Vec2 drawn = system.lastList().Items()[0].transform.Apply(system.lastList().Items()[0].vertices[0].pos);
  EXPECT_NEAR(drawn.x, -16, 1e-3);  // centred where it was born, not where the emitter went

  e->worldSpace = false;
  engine.RunFrame(kFixedStepTicks);
  drawn = system.lastList().Items()[0].transform.Apply(system.lastList().Items()[0].vertices[0].pos);
  EXPECT_NEAR(drawn.x, 200 - 16, 1e-3);
}

TEST(RenderSpriteCatalog, SlicesLoadSkippingBadEntries) {
  SpriteCatalog c;
  EXPECT_EQ(c.LoadSlicesJson(R"({"A":[1,2,3,4],"B":[1,2],"C":"x","D":[1,2,3,-4],"E":[0,0,0,0.5]})"), 2);
  EXPECT_EQ(c.GetBorder("A"), (SpriteCatalog::Border{1, 2, 3, 4}));
  EXPECT_EQ(c.GetBorder("B"), (SpriteCatalog::Border{0, 0, 0, 0}));
  EXPECT_EQ(c.GetBorder("E")[3], 0.5f);
  EXPECT_EQ(c.LoadSlicesJson("[1,2"), -1);
}

}  // namespace
}  // namespace sv
