// The window drawn without a display (SDL's dummy video driver): it draws exactly what the headless
// renderer draws, letterboxes other sizes, and its screenshots equal headless ones.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/sdl/sdl_window.h"
#include "render_fixture.h"

namespace sv::render_test {
namespace {

// Draws one fixed scene through an SdlWindow and through the fixture's own renderer and compares
// the results, either pixel by pixel or as saved images. The same draw list and clear colour go to
// both, and both use the fixture's resources, so a difference comes from the window's path. A
// 720x1280 window allows a direct comparison at scale 1; a 1000x800 one shows that the bars affect
// the window but not the screenshot. Surfaces that are read back or loaded belong to the test,
// which frees them.
DrawList Scene() {
  DrawList l;
  DrawItem& bg = l.Add(DrawKind::kRect);
  bg.local = {-300, -500, 600, 1000};
  bg.color = Color::RGBA8(250, 230, 240);
  for (int i = 0; i < 5; ++i) {
    DrawItem& s = l.Add(DrawKind::kSprite);
    s.sprite = i % 2 ? "Fix_Candy" : "Fix_Frame";
    s.spriteType = SpriteType::kSliced;
    s.local = {-60, -40, 120, 80};
    // The five sprites stand 120 apart from x = -240 to 240 and turn by 0 to 60 degrees, so
    // rotated slices are compared as well as upright ones.
    s.transform = Mat23::TRS({-240.f + 120.f * i, 300}, 15.f * i, {1, 1});
  }
  DrawItem& t = l.Add(DrawKind::kText);
  t.text = "Stage 7 스테이지 ステージ 关卡 關卡";
  t.local = {-330, -50, 660, 100};
  t.color = Color::RGBA8(90, 50, 70);
  t.effect = TextEffect::kOutline;
  t.effectColor = Color::White();
  DrawItem& line = l.Add(DrawKind::kLine);
  line.points = {{-200, -300}, {0, -200}, {200, -300}};
  line.lineWidth = 8;
  line.color = Color::RGBA8(60, 160, 120);
  return l;
}

class RenderWindow : public RenderTest {
 protected:
  void SetUp() override {
    // SDL reads this variable when its video subsystem starts, so it is set before the base set-up
    // and before a window is opened.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RenderTest::SetUp();
  }
  bool Open(SdlWindow& w, int width, int height) {
    WindowConfig cfg;
    cfg.width = width;
    cfg.height = height;
    cfg.resources = &content.loader();
    return w.Open(cfg);
  }
};

TEST_F(RenderWindow, DrawsTheSamePixelsAsHeadless) {
  SdlWindow w;
  ASSERT_TRUE(Open(w, 720, 1280));
  EXPECT_FLOAT_EQ(w.letterbox().scale, 1.f);
  DrawList l = Scene();
  const Color clear = Color::RGBA8(30, 20, 40);
  w.renderer()->Render(l, clear);
  renderer.Render(l, clear);
  SDL_Surface* s = w.draw()->ReadScreen();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->w, 720);
  ASSERT_EQ(s->h, 1280);
  // Mismatches are counted and checked once, since a check per pixel could print up to 921,600
  // failures.
  int differ = 0;
  for (int y = 0; y < 1280; ++y)
    for (int x = 0; x < 720; ++x) {
      // The pitch is in bytes, so pitch / 4 is the row length in 32-bit pixels. Alpha is forced to
      // opaque on both sides, which leaves only colour to compare.
      uint32_t a = static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] | 0xFF000000u;
      if (a != (renderer.Pixel(x, y) | 0xFF000000u)) ++differ;
    }
  SDL_FreeSurface(s);
  EXPECT_EQ(differ, 0);
}

TEST_F(RenderWindow, LetterboxesAWideWindowAndItsScreenshotIsTheHeadlessOne) {
  SdlWindow w;
  ASSERT_TRUE(Open(w, 1000, 800));
  EXPECT_FLOAT_EQ(w.letterbox().scale, 0.625f);
  EXPECT_FLOAT_EQ(w.letterbox().offsetX, 275.f);
  DrawList l = Scene();
  const Color clear = Color::RGBA8(30, 20, 40);
  w.renderer()->Render(l, clear);
  std::string fromWindow = content.root() + "/window.png", fromHeadless = content.root() + "/headless.png";
  ASSERT_TRUE(w.renderer()->SaveScreenshot(fromWindow));
  renderer.Render(l, clear);
  ASSERT_TRUE(renderer.SaveScreenshot(fromHeadless));
  SDL_Surface* a = IMG_Load(fromWindow.c_str());
  SDL_Surface* b = IMG_Load(fromHeadless.c_str());
  ASSERT_TRUE(a && b);
  // The screenshot keeps the virtual size although the window is 1000x800.
  EXPECT_EQ(a->w, 720);
  EXPECT_EQ(a->h, 1280);
  // The sizes must agree first, because the comparison below reads b over a's byte length.
  ASSERT_EQ(a->w * a->h, b->w * b->h);
  EXPECT_EQ(SDL_memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch * a->h)), 0);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  // The window itself: bars black, the virtual screen inside them.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 1000, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_RenderReadPixels(SDL_GetRenderer(w.sdlWindow()), nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                       out->pitch);
  auto px = [&](int x, int y) {
    return Split(static_cast<uint32_t*>(out->pixels)[y * (out->pitch / 4) + x]);
  };
  // Pixel (100, 400) is in the left bar. Pixel (290, 20) is virtual (24, 32) from the top left, or
  // world (-336, 608), which lies outside the scene's background rect and so shows the clear
  // colour.
  Rgba bar = px(100, 400), edge = px(290, 20);
  EXPECT_EQ(bar.r + bar.g + bar.b, 0);
  EXPECT_EQ(edge.r, 30);  // the clear colour just inside the left edge
  EXPECT_EQ(edge.b, 40);
  SDL_FreeSurface(out);
}

}  // namespace
}  // namespace sv::render_test
