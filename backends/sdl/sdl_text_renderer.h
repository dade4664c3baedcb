// SdlTextRenderer: labels with SDL2_ttf and the Noto Sans CJK collection, so English, Korean,
// Japanese and both Chinese scripts set in one face.
//
// Layout (line breaks, sizes) is measured at one pixel per unit whatever the output scale, so the
// window and the headless renderer answer MeasureText identically; only the glyph textures are set
// at the output's pixel size. Fonts by name: "" or "Regular", "Bold", each with an optional regional
// suffix "-JP" (default), "-KR", "-SC", "-TC", "-HK" choosing the glyph forms. Laid-out text and
// line textures are cached and dropped when unused for a while.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/text_layout.h"

namespace sv {

struct FontFiles {
  std::string regular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  std::string bold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
};

class SdlTextRenderer {
 public:
  struct Layout {
    std::vector<TextLine> lines;  // widths in units
    float lineHeight = 0;         // units from one line's top to the next
    Vec2 size;                    // units
  };
  struct LineTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;  // pixels
  };

  SdlTextRenderer(SDL_Renderer* renderer, FontFiles files);
  ~SdlTextRenderer();
  SdlTextRenderer(const SdlTextRenderer&) = delete;
  SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

  // Opens the default face; false (and a log line) when the font files are missing.
  bool Open();
  bool ok() const { return ok_; }

  const Layout& LayoutText(const std::string& text, const std::string& font, float size, float maxWidth);
  Vec2 Measure(const std::string& text, const std::string& font, float size, float maxWidth) {
    return LayoutText(text, font, size, maxWidth).size;
  }
  // White glyphs of one line at `pixelSize`, with an outline of `outlinePx` when non-zero (the
  // texture then grows by the outline on every side).
  LineTexture Line(const std::string& text, const std::string& font, int pixelSize, int outlinePx);
  // Whether the font has a glyph for every character of `utf8` (spaces and line breaks aside).
  bool Covers(const std::string& utf8, const std::string& font);
  // Drops cache entries not used for a number of frames.
  void EndFrame();

 private:
  TTF_Font* Font(const std::string& name, int pixelSize, int outlinePx);
  float Width(const std::string& text, const std::string& font, float size);

  SDL_Renderer* renderer_;
  FontFiles files_;
  bool ok_ = false;
  std::map<std::string, TTF_Font*> fonts_;
  struct CachedLayout {
    Layout layout;
    int64_t used = 0;
  };
  struct CachedLine {
    LineTexture tex;
    int64_t used = 0;
  };
  std::map<std::string, CachedLayout> layouts_;
  std::map<std::string, CachedLine> lines_;
  std::map<std::string, float> widths_;
  int64_t frame_ = 0;
};

}  // namespace sv
