/*
 * Measures text and renders it through SDL2_ttf, with a cache at each step. LayoutText breaks and
 * sizes text using Width, Line turns one line into a texture, and they all get open fonts from
 * Font. Open must succeed first, since Font returns null until then. EndFrame advances frame_, the
 * clock for the last-use marks, and drops old layouts and textures.
 */
#include "backends/sdl/sdl_text_renderer.h"

#include <cmath>

#include "engine/log.h"

namespace sv {

namespace {
constexpr int64_t kKeepFrames = 120;

struct FaceChoice {
  bool bold = false;
  int index = 0;
};

// Splits at the last dash: "Bold-KR" gives bold and index 1, while "" and "Regular" give the
// regular face at index 0. An unknown region also stays at 0.
FaceChoice ParseFont(const std::string& name) {
  FaceChoice f;
  std::string base = name, region;
  size_t dash = name.rfind('-');
  if (dash != std::string::npos) {
    base = name.substr(0, dash);
    region = name.substr(dash + 1);
  }
  f.bold = base == "Bold" || base == "bold";
  // The order must match the faces inside the font collection, because the position is passed on
  // as the face index.
  static const char* kRegions[] = {"JP", "KR", "SC", "TC", "HK"};
  for (int i = 0; i < 5; ++i)
    if (region == kRegions[i]) f.index = i;
  return f;
}

// The separator keeps the fields apart, so "ab" with "c" and "a" with "bc" don't share a key.
std::string Key(const std::string& a, const std::string& b, float x, float y) {
  std::string k = a;
  k += '\x1f';
  k += b;
  k += '\x1f';
  k += std::to_string(x);
  k += '\x1f';
  k += std::to_string(y);
  return k;
}
}  // namespace

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, FontFiles files)
    : renderer_(renderer), files_(std::move(files)) {}

SdlTextRenderer::~SdlTextRenderer() {
  for (auto& [k, l] : lines_)
    if (l.tex.texture) SDL_DestroyTexture(l.tex.texture);
  // Fonts must be closed before TTF_Quit shuts the library down.
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ok_) TTF_Quit();
}

bool SdlTextRenderer::Open() {
  if (ok_) return true;
  if (TTF_Init() != 0) {
    SV_LOG_ERROR("text: TTF_Init failed: %s", TTF_GetError());
    return false;
  }
  // Set before the trial, because Font returns null while ok_ is false.
  ok_ = true;
  if (!Font("", 32, 0)) {
    SV_LOG_ERROR("text: cannot open %s: labels will be empty", files_.regular.c_str());
    TTF_Quit();
    ok_ = false;
  }
  return ok_;
}

// Size and outline are in the key because SDL2_ttf stores both in the font handle. A bold file
// that won't open falls back to the regular one. A failed open is cached as null, so the file
// isn't tried again on every call.
TTF_Font* SdlTextRenderer::Font(const std::string& name, int pixelSize, int outlinePx) {
  if (!ok_) return nullptr;
  FaceChoice face = ParseFont(name);
  std::string key = std::to_string(face.bold) + ":" + std::to_string(face.index) + ":" +
                    std::to_string(pixelSize) + ":" + std::to_string(outlinePx);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& file = face.bold ? files_.bold : files_.regular;
  TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixelSize, face.index);
  if (!f && face.bold) f = TTF_OpenFontIndex(files_.regular.c_str(), pixelSize, face.index);
  if (!f) {
    LogOnce(LogLevel::kWarn, "font:" + key, "text: cannot open font %s: %s", file.c_str(), TTF_GetError());
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
  }
  fonts_[key] = f;
  return f;
}

// Measures at the nearest whole pixel size and scales back: at size 20.4 the font is opened at 20,
// and 100 pixels become 102 units.
float SdlTextRenderer::Width(const std::string& text, const std::string& font, float size) {
  std::string key = Key(text, font, size, 0);
  auto it = widths_.find(key);
  if (it != widths_.end()) return it->second;
  int px = std::max(1, static_cast<int>(std::lround(size)));
  TTF_Font* f = Font(font, px, 0);
  int w = 0, h = 0;
  if (f && !text.empty()) TTF_SizeUTF8(f, text.c_str(), &w, &h);
  float units = static_cast<float>(w) * size / static_cast<float>(px);
  // EndFrame doesn't touch this cache, so the cap is what bounds it.
  if (widths_.size() > 20000) widths_.clear();
  widths_[key] = units;
  return units;
}

// The reference survives the adding of other layouts, as map nodes don't move, but EndFrame may
// erase it.
const SdlTextRenderer::Layout& SdlTextRenderer::LayoutText(const std::string& text, const std::string& font,
                                                           float size, float maxWidth) {
  std::string key = Key(text, font, size, maxWidth);
  auto it = layouts_.find(key);
  if (it != layouts_.end()) {
    it->second.used = frame_;
    return it->second.layout;
  }
  CachedLayout& c = layouts_[key];
  c.used = frame_;
  Layout& l = c.layout;
  int px = std::max(1, static_cast<int>(std::lround(size)));
  TTF_Font* f = Font(font, px, 0);
  if (!f || size <= 0) return l;
  l.lineHeight = static_cast<float>(TTF_FontLineSkip(f)) * size / static_cast<float>(px);
  l.lines =
      TextLayout::BreakLines(text, maxWidth, [&](const std::string& s) { return Width(s, font, size); });
  float w = 0;
  for (const TextLine& line : l.lines) w = std::max(w, line.width);
  l.size = {w, l.lineHeight * static_cast<float>(l.lines.size())};
  return l;
}

SdlTextRenderer::LineTexture SdlTextRenderer::Line(const std::string& text, const std::string& font,
                                                   int pixelSize, int outlinePx) {
  if (text.empty()) return {};
  std::string key = Key(text, font, static_cast<float>(pixelSize), static_cast<float>(outlinePx));
  auto it = lines_.find(key);
  if (it != lines_.end()) {
    it->second.used = frame_;
    return it->second.tex;
  }
  // The entry exists before rendering, so a failure leaves a null texture in the cache and isn't
  // retried until the entry ages out.
  CachedLine& c = lines_[key];
  c.used = frame_;
  TTF_Font* f = Font(font, pixelSize, outlinePx);
  if (!f) return {};
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  c.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
  c.tex.w = s->w;
  c.tex.h = s->h;
  SDL_FreeSurface(s);
  if (c.tex.texture) {
    SDL_SetTextureBlendMode(c.tex.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(c.tex.texture, SDL_ScaleModeLinear);
  }
  return c.tex;
}

bool SdlTextRenderer::Covers(const std::string& utf8, const std::string& font) {
  TTF_Font* f = Font(font, 32, 0);
  if (!f) return false;
  for (char32_t cp : TextLayout::Decode(utf8))
    if (cp != U' ' && cp != U'\n' && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return false;
  return true;
}

void SdlTextRenderer::EndFrame() {
  ++frame_;
  // Sweeps run every 60 frames. An entry last used at frame 10 survives those at 60 and 120, at
  // ages 50 and 110, and goes at 180, at age 170.
  if (frame_ % 60 != 0) return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (frame_ - it->second.used > kKeepFrames) {
      if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = layouts_.begin(); it != layouts_.end();)
    it = frame_ - it->second.used > kKeepFrames ? layouts_.erase(it) : std::next(it);
}

}  // namespace sv
