// The drawing code through the headless renderer: sprites of every kind, order, clipping, the
// missing-sprite placeholder, render targets and the stability of screenshots.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "render_fixture.h"

namespace sv::render_test {
namespace {

// Each test fills a DrawList, hands it to a headless renderer and reads pixels back at chosen
// world positions. AddSprite and AddRect build the common items, and kClear is the background that
// IsClear recognises as nothing drawn. Fixture tests each get a fresh content folder and renderer,
// with the sprite catalog emptied around them. The scaled test at the end sets up its own and
// reads the surface directly, because At assumes a scale of 1.
const Color kClear = Color::RGBA8(10, 20, 30);

// The tolerance is 4 rather than Near's default 40, because black differs from kClear by just 10,
// 20 and 30 and would otherwise pass as background.
bool IsClear(Rgba p) {
  return Near(p, 10, 20, 30, 4);
}

// Places local by translation alone, so {-32, -32, 64, 64} at {60, 0} covers world x from 28 to
// 92.
DrawItem& AddSprite(DrawList& l, const std::string& name, Rect local, Vec2 at = {}) {
  DrawItem& it = l.Add(DrawKind::kSprite);
  it.sprite = name;
  it.local = local;
  it.transform = Mat23::TRS(at, 0, {1, 1});
  return it;
}

DrawItem& AddRect(DrawList& l, Rect local, Color c) {
  DrawItem& it = l.Add(DrawKind::kRect);
  it.local = local;
  it.color = c;
  return it;
}

using RenderHeadless = RenderTest;

TEST_F(RenderHeadless, SimpleSpriteAtNaturalSizeAndFlips) {
  EXPECT_EQ(renderer.SpriteSize("Fix_Frame"), Vec2(64, 64));
  EXPECT_EQ(SpriteCatalog::Instance().Size("Fix_Bar"), Vec2(100, 20));
  struct Case {
    bool flipX, flipY;
    Vec2 green;  // where the green top-left cell of the art lands
  } cases[] = {
      {false, false, {-24, 24}}, {true, false, {24, 24}}, {false, true, {-24, -24}}, {true, true, {24, -24}}};
  for (const Case& c : cases) {
    DrawList l;
    // The quad covers -32 to 32 on both axes, so the 16-unit green cell spans x -32 to -16 and y
    // 16 to 32, with its centre at (-24, 24). A flip negates that coordinate, which gives the
    // positions in the table.
    DrawItem& it = AddSprite(l, "Fix_Frame", {-32, -32, 64, 64});
    it.flipX = c.flipX;
    it.flipY = c.flipY;
    renderer.Render(l, kClear);
    SCOPED_TRACE(testing::Message() << "flip " << c.flipX << c.flipY);
    EXPECT_TRUE(Near(At(renderer, c.green.x, c.green.y), 0, 255, 0));
    EXPECT_TRUE(Near(At(renderer, -c.green.x, -c.green.y), 255, 0, 0));  // opposite corner: frame
    EXPECT_TRUE(Near(At(renderer, 0, 0), 0, 0, 255));
    EXPECT_TRUE(IsClear(At(renderer, 40, 0)));
  }
}

TEST_F(RenderHeadless, NineSliceKeepsInsetsWhileStretching) {
  DrawList l;
  // Stretching the whole picture instead would widen the corner by 200 / 64 to 50 units, and the
  // probes 20 and 22 units in from the left would land in the wrong cell. With fixed insets the
  // corner ends at x = -84.
  DrawItem& it = AddSprite(l, "Fix_Frame", {-100, -50, 200, 100});
  it.spriteType = SpriteType::kSliced;  // insets from slices.json: 16 each side
  renderer.Render(l, kClear);
  EXPECT_TRUE(Near(At(renderer, -92, 42), 0, 255, 0));  // corner cell stays 16 x 16
  EXPECT_TRUE(Near(At(renderer, -78, 42), 255, 0, 0));  // top edge, past the corner
  EXPECT_TRUE(Near(At(renderer, -92, 0), 255, 0, 0));   // left edge
  EXPECT_TRUE(Near(At(renderer, -80, 0), 0, 0, 255));   // centre starts 16 in, however wide
  EXPECT_TRUE(Near(At(renderer, 80, -30), 0, 0, 255));
  EXPECT_TRUE(Near(At(renderer, 92, -42), 255, 0, 0));

  // Smaller than its insets: the insets shrink, nothing folds over.
  DrawList small;
  // Two insets of 16 need 32 units but the quad has 20. The clear probe sits 2 units past its
  // right edge.
  DrawItem& s = AddSprite(small, "Fix_Frame", {-10, -10, 20, 20});
  s.spriteType = SpriteType::kSliced;
  renderer.Render(small, kClear);
  EXPECT_TRUE(Near(At(renderer, -6, 6), 0, 255, 0));
  EXPECT_TRUE(IsClear(At(renderer, 12, 0)));
}

TEST_F(RenderHeadless, FilledSpritesShowTheirFraction) {
  struct Case {
    const char* what;
    FillMethod method;
    float amount;
    bool invert;
    // filled must show some art and empty the background, on a quad 200 wide and 100 high. A
    // vertical fill of 0.25 covers y from -50 to -25, so -35 is drawn and 0 is not.
    Vec2 filled, empty;
  } cases[] = {
      {"left half", FillMethod::kHorizontal, 0.5f, false, {-50, 0}, {50, 0}},
      {"right half", FillMethod::kHorizontal, 0.5f, true, {50, 0}, {-50, 0}},
      {"bottom quarter", FillMethod::kVertical, 0.25f, false, {0, -35}, {0, 0}},
      {"top quarter", FillMethod::kVertical, 0.25f, true, {0, 35}, {0, 0}},
      {"radial quarter from twelve, clockwise", FillMethod::kRadial360, 0.25f, false, {40, 20}, {-40, 20}},
      {"radial quarter anticlockwise", FillMethod::kRadial360, 0.25f, true, {-40, 20}, {40, 20}},
      {"radial three quarters leaves the top-left",
       FillMethod::kRadial360,
       0.75f,
       false,
       {-40, -20},
       {-40, 20}},
      {"nothing", FillMethod::kHorizontal, 0.f, false, {-200, -200}, {-50, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList l;
    DrawItem& it = AddSprite(l, "Fix_Frame", {-100, -50, 200, 100});
    it.spriteType = SpriteType::kFilled;
    it.fillMethod = c.method;
    it.fillAmount = c.amount;
    it.fillInvert = c.invert;
    renderer.Render(l, kClear);
    if (c.amount > 0) {
      EXPECT_FALSE(IsClear(At(renderer, c.filled.x, c.filled.y)));
    }
    EXPECT_TRUE(IsClear(At(renderer, c.empty.x, c.empty.y)));
  }
}

// The two rectangles cover the same area, so the centre pixel shows which was drawn last. Panel
// depth is compared first, then depth, then order of adding: panel 1 with depth -5 still covers
// panel 0 with depth 10.
TEST_F(RenderHeadless, PanelDepthThenDepthThenOrderDecideWhatIsOnTop) {
  struct Case {
    const char* what;
    int panelA, depthA, panelB, depthB;
    bool aOnTop;
  } cases[] = {
      {"equal: the later one", 0, 0, 0, 0, false},
      {"higher depth wins over order", 0, 5, 0, 1, true},
      {"panel depth beats widget depth", 1, -5, 0, 10, true},
      {"lower panel loses", 0, 100, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList l;
    DrawItem& a = AddRect(l, {-50, -50, 100, 100}, Color(1, 0, 0));
    a.panelDepth = c.panelA;
    a.depth = c.depthA;
    DrawItem& b = AddRect(l, {-50, -50, 100, 100}, Color(0, 0, 1));
    b.panelDepth = c.panelB;
    b.depth = c.depthB;
    l.Sort();
    renderer.Render(l, kClear);
    Rgba p = At(renderer, 0, 0);
    EXPECT_TRUE(c.aOnTop ? Near(p, 255, 0, 0, 2) : Near(p, 0, 0, 255, 2));
  }
}

TEST_F(RenderHeadless, HardClipCutsEveryKindOfItem) {
  DrawList l;
  Rect clip{-50, -50, 100, 100};
  AddRect(l, {-200, -200, 400, 400}, Color::White());
  AddSprite(l, "Fix_Frame", {-32, -32, 64, 64}, {60, 0});  // straddles the right edge
  DrawItem& line = l.Add(DrawKind::kLine);
  line.points = {{-150, 30}, {150, 30}};
  line.lineWidth = 6;
  line.color = Color(0, 1, 0);
  DrawItem& text = l.Add(DrawKind::kText);  // wider than the clip, on its lower edge
  text.text = "WWWWWWWWWWWWWWWW";
  text.local = {-300, -70, 600, 40};
  text.fontSize = 36;
  text.color = Color(1, 1, 0);
  for (DrawItem& it : l.Items()) {
    it.clip = true;
    it.clipRect = clip;
  }
  renderer.Render(l, kClear);
  EXPECT_TRUE(Near(At(renderer, 0, 0), 255, 255, 255, 2));
  EXPECT_TRUE(Near(At(renderer, 40, 0), 255, 0, 0));  // the frame's left part, inside
  EXPECT_TRUE(Near(At(renderer, -40, 30), 0, 255, 0));
  // Each of these points lies on at least one item, so it can be clear only if the clip removed
  // it.
  for (Vec2 out : {Vec2{70, 0}, Vec2{-70, 30}, Vec2{0, 70}, Vec2{0, -70}, Vec2{85, 20}})
    EXPECT_TRUE(IsClear(At(renderer, out.x, out.y))) << out.x << "," << out.y;
  int textInside = 0, textOutside = 0;
  for (float x = -300; x < 300; x += 1)
    for (float y = -68; y < -32; y += 1) {
      bool yellow = Near(At(renderer, x, y), 255, 255, 0, 60);
      if (yellow && (x < -50 || x > 50 || y < -50)) ++textOutside;
      if (yellow && x > -50 && x < 50 && y > -50) ++textInside;
    }
  EXPECT_GT(textInside, 20);
  EXPECT_EQ(textOutside, 0);
}

TEST_F(RenderHeadless, SoftClipRampsAlphaOverTheSoftness) {
  DrawList l;
  DrawItem& rect = AddRect(l, {-200, -200, 400, 400}, Color::White());
  rect.clip = true;
  rect.clipRect = {-100, -100, 200, 200};
  // Alpha rises from 0 at x = -100 to 1 at x = -60. At -80 it is 20 / 40, which mixes white's 255
  // with the background's red of 10 to about 132.
  rect.clipSoftness = {40, 0};
  renderer.Render(l, kClear);
  int prev = -1;
  // The loop ends before -60, since the value stops growing once alpha reaches 1.
  for (float x = -99; x <= -61; x += 4) {  // across the left band: ever brighter
    int r = At(renderer, x, 0).r;
    EXPECT_GT(r, prev) << x;
    prev = r;
  }
  EXPECT_LT(At(renderer, -98, 0).r, 30);
  EXPECT_NEAR(At(renderer, -80, 50).r, (255 + 10) / 2, 20);  // half way, the same at any height
  EXPECT_NEAR(At(renderer, -80, -90).r, (255 + 10) / 2, 20);
  EXPECT_EQ(At(renderer, -50, 0).r, 255);
  EXPECT_EQ(At(renderer, 0, 98).r, 255);  // no softness on y
  EXPECT_LT(At(renderer, 98, 0).r, 30);
  EXPECT_TRUE(IsClear(At(renderer, 0, 102)));
}

TEST_F(RenderHeadless, MissingSpriteDrawsACheckerAndLogsItsNameOnce) {
  std::string log;
  // The name is logged once, so the capture has to start before the first Render. The fixture's
  // ResetLogOnce keeps an earlier test from having used up that one message.
  SetLogCapture(&log);
  DrawList l;
  AddSprite(l, "No_Such_Sprite", {-40, -40, 80, 80});
  for (int i = 0; i < 3; ++i) renderer.Render(l, kClear);
  // Detach before the ASSERT below, which may return early and destroy the string the log would
  // still be writing to.
  SetLogCapture(nullptr);
  size_t first = log.find("No_Such_Sprite");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("No_Such_Sprite", first + 1), std::string::npos) << log;
  // Checker cells: magenta and black, both present.
  bool magenta = false, black = false;
  for (float x = -38; x < 40; x += 4)
    for (float y = -38; y < 40; y += 4) {
      Rgba p = At(renderer, x, y);
      magenta |= Near(p, 255, 0, 255, 2);
      black |= Near(p, 0, 0, 0, 2);
    }
  EXPECT_TRUE(magenta);
  EXPECT_TRUE(black);
  EXPECT_FALSE(renderer.HasSprite("No_Such_Sprite"));
}

TEST_F(RenderHeadless, RenderTargetIsDrawnFirstAndSampledByAMesh) {
  DrawList l;
  DrawItem& off = AddRect(l, {100, 100, 50, 50}, Color(1, 0, 0));
  off.target = "rt:World";
  // A mesh sampling the target, shifted 100 units left through its uvs.
  DrawItem& mesh = l.Add(DrawKind::kMesh);
  mesh.sprite = "rt:World";
  // A shift of 100 / 720 in u makes screen x show target x + 100, so the rectangle's centre at 125
  // appears at 25. The mesh also covers 125, but samples 225 there, where the target is empty.
  float du = 100.f / 720.f;
  mesh.vertices = {{{-360, 640}, {du, 0}, Color::White()},
                   {{260, 640}, {1, 0}, Color::White()},
                   {{260, -640}, {1, 1}, Color::White()},
                   {{-360, -640}, {du, 1}, Color::White()}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  renderer.Render(l, kClear);
  EXPECT_TRUE(IsClear(At(renderer, 125, 125)));  // not drawn where it was placed
  EXPECT_TRUE(Near(At(renderer, 25, 125), 255, 0, 0, 2));
}

TEST_F(RenderHeadless, LinesFollowTheirTransformAndWidth) {
  DrawList l;
  DrawItem& line = l.Add(DrawKind::kLine);
  line.points = {{0, 0}, {100, 0}, {100, 100}};
  line.lineWidth = 10;
  line.color = Color(0, 1, 0);
  // Moves the path to (-50, -50), (50, -50), (50, 50). With half a width of 5, the first leg
  // covers y from -55 to -45, so the probe at -40 must be clear.
  line.transform = Mat23::TRS({-50, -50}, 0, {1, 1});
  renderer.Render(l, kClear);
  EXPECT_TRUE(Near(At(renderer, 0, -50), 0, 255, 0, 2));
  EXPECT_TRUE(Near(At(renderer, 50, 0), 0, 255, 0, 2));    // second leg
  EXPECT_TRUE(Near(At(renderer, 50, -50), 0, 255, 0, 2));  // the join is filled
  EXPECT_TRUE(IsClear(At(renderer, 0, -40)));
  EXPECT_TRUE(IsClear(At(renderer, 0, 0)));
}

// Reads raw bytes for comparison; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Nothing in the list is random or timed, so a difference between two images of it comes from the
// rendering.
DrawList BusyList() {
  DrawList l;
  for (int i = 0; i < 9; ++i) {
    Vec2 at{-296.f + 74.f * i, 200};
    AddSprite(l, "Fix_Candy", {-37, -37, 74, 74}, at).color = Color(0.5f + 0.05f * i, 0.8f, 1.f);
    DrawItem& t = l.Add(DrawKind::kText);
    t.text = std::to_string(i * 7);
    t.local = {-37, -37, 74, 74};
    t.transform = Mat23::TRS(at, 0, {1, 1});
    t.effect = TextEffect::kOutline;
  }
  DrawItem& t = l.Add(DrawKind::kText);
  t.text = "Hello 안녕하세요 こんにちは 你好 你好嗎";
  t.local = {-300, -100, 600, 200};
  t.effect = TextEffect::kShadow;
  DrawItem& bar = AddSprite(l, "Fix_Bar", {-150, -10, 300, 20}, {0, -300});
  bar.spriteType = SpriteType::kFilled;
  bar.fillAmount = 0.7f;
  return l;
}

TEST_F(RenderHeadless, ScreenshotsAreTheSameAcrossFramesAndRenderers) {
  DrawList l = BusyList();
  std::string a = content.root() + "/a.png", b = content.root() + "/b.png", c = content.root() + "/c.png";
  renderer.Render(l, kClear);
  ASSERT_TRUE(renderer.SaveScreenshot(a));
  renderer.Render(l, kClear);  // now from the caches
  ASSERT_TRUE(renderer.SaveScreenshot(b));
  HeadlessRenderer second;
  HeadlessConfig cfg;
  cfg.resources = &content.loader();
  ASSERT_TRUE(second.Init(cfg));
  second.Render(l, kClear);
  ASSERT_TRUE(second.SaveScreenshot(c));
  std::string pa = ReadAll(a);
  // Two missing files would both read as empty and compare equal, so the size is checked first.
  EXPECT_GT(pa.size(), 1000u);
  EXPECT_EQ(pa, ReadAll(b));
  EXPECT_EQ(pa, ReadAll(c));
  EXPECT_FALSE(renderer.SaveScreenshot(content.root() + "/no/such/dir/x.png"));
}

}  // namespace
}  // namespace sv::render_test

namespace sv::render_test {
namespace {

TEST(RenderHeadlessScaled, NineSlicesShowNoSeamsAtAFractionalScale) {
  TempContent content;
  for (float scale : {0.625f, 0.8f, 1.37f}) {
    SCOPED_TRACE(scale);
    HeadlessRenderer r;
    HeadlessConfig cfg;
    cfg.resources = &content.loader();
    cfg.pixelScale = scale;
    ASSERT_TRUE(r.Init(cfg));
    DrawList l;
    for (int i = 0; i < 4; ++i) {
      DrawItem& it = l.Add(DrawKind::kSprite);
      it.sprite = "Fix_Frame";
      it.spriteType = SpriteType::kSliced;
      // Odd sizes and a shift of 0.37 per copy put the slice borders at different fractions of a
      // pixel. Rows 130 apart keep the 95.3-high quads from overlapping.
      it.local = {-101.3f + 0.37f * i, -47.9f, 203.1f, 95.3f};
      it.transform = Mat23::TRS({0, 200.f - 130.f * i}, 0, {1, 1});
    }
    r.Render(l, Color::White());
    SDL_Surface* s = r.surface();
    int gaps = 0;
    for (int i = 0; i < 4; ++i) {
      // Every pixel well inside the quad is art (red, green or blue), never the white clear colour.
      float cy = 200.f - 130.f * i;
      // The margins leave out the outer edges, which may blend with white: the quad reaches 47.4
      // units above its centre, and 44 are checked.
      int y0 = static_cast<int>((640 - cy - 44) * scale), y1 = static_cast<int>((640 - cy + 44) * scale);
      int x0 = static_cast<int>((360 - 98) * scale), x1 = static_cast<int>((360 + 98) * scale);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          Rgba p = Split(static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]);
          // Red, green and blue art each have two channels at 0, so a pixel above 200 in all three
          // is background showing through.
          if (p.r > 200 && p.g > 200 && p.b > 200) ++gaps;
        }
    }
    EXPECT_EQ(gaps, 0);
  }
}

}  // namespace
}  // namespace sv::render_test
