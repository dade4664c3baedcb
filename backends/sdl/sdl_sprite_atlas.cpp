/*
 * Keeps each sprite's SVG text and natural size, and makes textures from them on demand. Load and
 * AddSvg fill entries_, Rasterise makes a texture for the current scale_, and Get calls it
 * whenever one may be missing. SetPixelScale therefore only has to drop textures, since the text
 * stays in memory. The atlas owns its textures and must be destroyed before the SDL renderer.
 */
#include "backends/sdl/sdl_sprite_atlas.h"

#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/log.h"
#include "engine/render/sprite_catalog.h"
#include "engine/resources.h"

namespace sv {

SdlSpriteAtlas::~SdlSpriteAtlas() {
  DropTextures();
  if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void SdlSpriteAtlas::DropTextures() {
  for (auto& [name, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
}

namespace {
// The numeric value of attribute `attr` inside the <svg ...> tag; -1 when absent or not a number.
float Attribute(const std::string& tag, const char* attr) {
  // The leading space keeps width from matching inside stroke-width; ParseSvgSize has turned tabs
  // and line breaks into spaces for this.
  std::string key = std::string(" ") + attr + "=";
  size_t p = tag.find(key);
  if (p == std::string::npos) return -1;
  p += key.size();
  if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return -1;
  const char* start = tag.c_str() + p + 1;
  char* end = nullptr;
  float v = std::strtof(start, &end);
  if (end == start) return -1;
  // Only plain numbers or pixels: a percentage or a physical unit is no size in units.
  if (*end != '"' && *end != '\'' && !(end[0] == 'p' && end[1] == 'x')) return -1;
  return v;
}
}  // namespace

// Positive width and height win; otherwise the last two viewBox numbers are used. With
// width="100%", height="100%" and viewBox="0 0 64 32", Attribute gives -1 twice and the result is
// {64, 32}.
Vec2 SdlSpriteAtlas::ParseSvgSize(const std::string& svg) {
  size_t open = svg.find("<svg");
  if (open == std::string::npos) return {};
  size_t close = svg.find('>', open);
  if (close == std::string::npos) return {};
  std::string tag = svg.substr(open, close - open);
  for (char& c : tag)
    if (c == '\n' || c == '\t' || c == '\r') c = ' ';
  float w = Attribute(tag, "width"), h = Attribute(tag, "height");
  if (w > 0 && h > 0) return {w, h};
  size_t vb = tag.find(" viewBox=");
  if (vb != std::string::npos && vb + 10 < tag.size()) {
    float x, y, vw, vh;
    if (std::sscanf(tag.c_str() + vb + 10, "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &vw, &vh) == 4 && vw > 0 &&
        vh > 0)
      return {vw, vh};
  }
  return {};
}

bool SdlSpriteAtlas::AddSvg(const std::string& name, std::string svg) {
  Vec2 size = ParseSvgSize(svg);
  if (size.x <= 0 || size.y <= 0) {
    SV_LOG_WARN("atlas: %s.svg has no width and height, skipped", name.c_str());
    return false;
  }
  // An existing name is replaced: its texture is freed first, and the fresh Entry clears failed,
  // so the new text gets its own try.
  Entry& e = entries_[name];
  if (e.texture) SDL_DestroyTexture(e.texture);
  e = Entry{std::move(svg), size, nullptr, false};
  SpriteCatalog::Instance().SetSize(name, size);
  return true;
}

int SdlSpriteAtlas::Load(IResourceLoader& resources, float pixelScale, bool rasterise) {
  auto t0 = std::chrono::steady_clock::now();
  // Set before the loop, so sprites rasterised there come out at the requested scale.
  SetPixelScale(pixelScale);
  int taken = 0;
  for (const std::string& file : resources.List("art")) {
    if (file.size() <= 4 || file.compare(file.size() - 4, 4, ".svg") != 0) continue;
    auto bytes = resources.LoadBytes("art/" + file);
    if (!bytes) continue;
    std::string name = file.substr(0, file.size() - 4);
    if (!AddSvg(name, std::move(*bytes))) continue;
    ++taken;
    if (rasterise) Rasterise(name, entries_[name]);
  }
  SpriteCatalog::Instance().LoadSlices(resources);
  loadMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  SV_LOG_INFO("atlas: %d sprites at scale %.3f in %.0f ms%s", taken, static_cast<double>(scale_), loadMs_,
              rasterise ? "" : " (rasterised when first drawn)");
  return taken;
}

void SdlSpriteAtlas::SetPixelScale(float scale) {
  // Changes under 0.0001 are ignored, so rounding noise doesn't throw the textures away.
  if (scale <= 0 || std::fabs(scale - scale_) < 1e-4f) return;
  scale_ = scale;
  DropTextures();
}

// Does nothing after an earlier failure, so a broken sprite logs one warning rather than one per
// draw. A 100 x 40 sprite at scale 1.5 becomes 150 x 60 pixels, and a tiny one keeps at least one
// pixel a side.
void SdlSpriteAtlas::Rasterise(const std::string& name, Entry& e) {
  if (e.texture || e.failed) return;
  int w = std::max(1, static_cast<int>(std::lround(e.size.x * scale_)));
  int h = std::max(1, static_cast<int>(std::lround(e.size.y * scale_)));
  // The stream reads straight from e.svg without a copy, so the text must stay unchanged until the
  // close.
  SDL_RWops* rw = SDL_RWFromConstMem(e.svg.data(), static_cast<int>(e.svg.size()));
  SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surf) {
    e.failed = true;
    SV_LOG_WARN("atlas: cannot rasterise %s: %s", name.c_str(), IMG_GetError());
    return;
  }
  e.texture = SDL_CreateTextureFromSurface(renderer_, surf);
  SDL_FreeSurface(surf);
  if (!e.texture) {
    e.failed = true;
    SV_LOG_WARN("atlas: no texture for %s: %s", name.c_str(), SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
}

// The texture belongs to the atlas and is destroyed when the scale changes or the name is added
// again, so fetch it anew for drawing. A sprite that failed still returns its size.
SdlSpriteAtlas::Sprite SdlSpriteAtlas::Get(const std::string& name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return {};
  Rasterise(name, it->second);
  return Sprite{it->second.texture, it->second.size};
}

Vec2 SdlSpriteAtlas::Size(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? Vec2{} : it->second.size;
}

SDL_Texture* SdlSpriteAtlas::Placeholder() {
  if (placeholder_) return placeholder_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool m = ((x / 4) + (y / 4)) % 2 == 0;
      // The pitch is in bytes and a pixel takes 4, hence the division. Squares are 4 pixels wide:
      // on the top row x 0 to 3 is magenta and 4 to 7 black.
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = m ? 0xFFFF00FFu : 0xFF000000u;
    }
  placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
  return placeholder_;
}

}  // namespace sv
