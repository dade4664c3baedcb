// Labels with the real CJK fonts: every script of the game is covered, wrapping keeps to the width,
// and text measures the same at any pixel scale (the window and headless agree).
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace sv::render_test {
namespace {

// Checks text both as numbers and as pixels. Measuring and wrapping are tested on the sizes and
// lines the renderer reports, while coverage and alignment are tested by drawing bright text on
// black and finding the lit pixels. The tests build their own renderers without a content folder
// and pass an empty font name throughout. These samples are shared by the measuring and the
// drawing test.
const char* kSamples[] = {
    "Sugar Volley: Stage 12", "달콤한 벽돌을 깨뜨려요", "あまいブロックをこわそう",
    "打破甜蜜的砖块",         "打破甜蜜的磚塊",
};

TEST(RenderText, MeasuresTheSameAtEveryPixelScale) {
  HeadlessRenderer one, two, odd;
  HeadlessConfig cfg;
  ASSERT_TRUE(one.Init(cfg));
  cfg.pixelScale = 2.f;
  ASSERT_TRUE(two.Init(cfg));
  cfg.pixelScale = 0.625f;  // the default window
  ASSERT_TRUE(odd.Init(cfg));
  for (const char* s : kSamples) {
    for (float width : {0.f, 180.f}) {
      SCOPED_TRACE(testing::Message() << s << " at " << width);
      Vec2 a = one.MeasureText(s, "", 40, width);
      EXPECT_GT(a.x, 0);
      EXPECT_GT(a.y, 0);
      EXPECT_EQ(a, two.MeasureText(s, "", 40, width));
      EXPECT_EQ(a, odd.MeasureText(s, "", 40, width));
    }
  }
}

TEST(RenderText, WrapsCjkAnywhereAndLatinAtSpaces) {
  HeadlessRenderer r;
  ASSERT_TRUE(r.Init({}));
  SdlTextRenderer& text = r.draw()->text();
  struct Case {
    const char* text;
    float width;
    bool latin;
  } cases[] = {
      {"the quick brown fox jumps over the lazy dog", 200, true},
      {"달콤한 벽돌을 깨뜨려요 달콤한 벽돌을 깨뜨려요", 150, false},
      {"あまいブロックをこわそうあまいブロックをこわそう", 150, false},
      {"打破甜蜜的砖块打破甜蜜的砖块打破甜蜜的砖块", 150, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Held by reference, so it is read in full before the next LayoutText call.
    const auto& layout = text.LayoutText(c.text, "", 32, c.width);
    ASSERT_GT(layout.lines.size(), 1u);
    std::string joined;
    for (const TextLine& l : layout.lines) {
      EXPECT_LE(l.width, c.width);
      EXPECT_FALSE(l.text.empty());
      if (c.latin) {
        EXPECT_NE(l.text.front(), ' ');
        EXPECT_NE(l.text.back(), ' ');
        // Puts back the one space dropped at each break; if wrapping lost or moved anything else,
        // joined would differ from the source text.
        if (!joined.empty()) joined += ' ';
      }
      joined += l.text;
    }
    std::string expected = c.text;
    if (!c.latin) {
      // Spaces at a break are dropped; everything else stays in order.
      std::string a, b;
      // A break may fall at a space or inside a word, so spaces are removed from both sides. Going
      // byte by byte is fine in UTF-8, where no byte of a multi-byte character equals a space.
      for (char ch : expected)
        if (ch != ' ') a += ch;
      for (char ch : joined)
        if (ch != ' ') b += ch;
      EXPECT_EQ(a, b);
    } else {
      EXPECT_EQ(joined, expected);
    }
    EXPECT_FLOAT_EQ(layout.size.y, layout.lineHeight * layout.lines.size());
  }
}

TEST(RenderText, EveryScriptIsDrawnInsideItsBox) {
  HeadlessRenderer r;
  ASSERT_TRUE(r.Init({}));
  for (const char* s : kSamples) {
    SCOPED_TRACE(s);
    // Lit pixels alone would not prove coverage, since fonts commonly draw a box for a missing
    // character.
    EXPECT_TRUE(r.draw()->text().Covers(s, "")) << "a glyph is missing from the font";
    DrawList l;
    DrawItem& t = l.Add(DrawKind::kText);
    t.text = s;
    t.fontSize = 40;
    t.local = {-300, -40, 600, 80};
    t.color = Color(1, 1, 1);
    r.Render(l, Color::Black());
    int lit = 0, outside = 0;
    for (int y = 0; y < 1280; y += 2)
      for (int x = 0; x < 720; x += 2) {
        bool on = Split(r.Pixel(x, y)).r > 128;
        // The label's box in pixels: x from 360 - 300 to 360 + 300, y from 640 - 40 to 640 + 40.
        bool in = x >= 60 && x < 660 && y >= 600 && y < 680;
        if (on && in) ++lit;
        if (on && !in) ++outside;
      }
    EXPECT_GT(lit, 100);
    EXPECT_EQ(outside, 0);
  }
}

TEST(RenderText, AlignmentPlacesTheLine) {
  HeadlessRenderer r;
  ASSERT_TRUE(r.Init({}));
  struct Case {
    TextAlign align;
    int minX, maxX;  // where the lit pixels must lie (surface pixels)
  } cases[] = {{TextAlign::kLeft, 60, 360}, {TextAlign::kRight, 360, 660}, {TextAlign::kCenter, 200, 520}};
  for (const Case& c : cases) {
    DrawList l;
    DrawItem& t = l.Add(DrawKind::kText);
    t.text = "Hi 안녕";
    t.align = c.align;
    t.local = {-300, -40, 600, 80};
    r.Render(l, Color::Black());
    // If nothing is lit, these start values pass both range checks, and the final lo < hi is what
    // fails.
    int lo = 720, hi = -1;
    for (int y = 600; y < 680; ++y)
      for (int x = 0; x < 720; ++x)
        if (Split(r.Pixel(x, y)).r > 128) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    EXPECT_GE(lo, c.minX);
    EXPECT_LE(hi, c.maxX);
    EXPECT_LT(lo, hi);
  }
}

}  // namespace
}  // namespace sv::render_test
