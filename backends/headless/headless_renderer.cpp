/*
 * Draws frames into a surface in memory through SDL's software renderer, leaving the drawing and
 * measuring to SdlDrawRenderer. Init builds the surface, the renderer on top of it and then draw_,
 * and the destructor releases them in reverse. Without a successful Init, drawing does nothing and
 * queries answer false or zero.
 */
#include "backends/headless/headless_renderer.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/input.h"
#include "engine/log.h"

namespace sv {

HeadlessRenderer::~HeadlessRenderer() {
  draw_.reset();  // its textures belong to the renderer
  // Goes before the surface, which it draws into.
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessRenderer::Init(const HeadlessConfig& config) {
  // A scale of zero or less counts as 1. At 0.5 the 720 x 1280 screen gives a 360 x 640 surface.
  float s = config.pixelScale > 0 ? config.pixelScale : 1.f;
  int w = static_cast<int>(std::lround(Input::kScreenWidth * s));
  int h = static_cast<int>(std::lround(Input::kScreenHeight * s));
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  // Catches both failures, since sdl_ also stays null when there is no surface.
  if (!sdl_) {
    SV_LOG_ERROR("headless renderer: %s", SDL_GetError());
    return false;
  }
  draw_ = std::make_unique<SdlDrawRenderer>(sdl_, config.fonts);
  // The surface has the shape of the screen, so there are no bars and both offsets are 0.
  draw_->SetLetterbox(Letterbox{s, 0, 0});
  draw_->Init(config.resources, config.rasteriseAtStart);
  return true;
}

void HeadlessRenderer::Render(const DrawList& list, Color clear) {
  if (draw_) draw_->Render(list, clear);
}

bool HeadlessRenderer::SaveScreenshot(const std::string& path) {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    SV_LOG_WARN("screenshot: cannot write %s: %s", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

bool HeadlessRenderer::HasSprite(const std::string& name) const {
  return draw_ && draw_->HasSprite(name);
}

Vec2 HeadlessRenderer::SpriteSize(const std::string& name) const {
  return draw_ ? draw_->SpriteSize(name) : Vec2{};
}

Vec2 HeadlessRenderer::MeasureText(const std::string& utf8, const std::string& font, float fontSize,
                                   float maxWidth) {
  return draw_ ? draw_->MeasureText(utf8, font, fontSize, maxWidth) : Vec2{};
}

uint32_t HeadlessRenderer::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // pitch is the row length in bytes, padding included, so a quarter of it is the row step in
  // 32-bit pixels.
  return static_cast<const uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
}

}  // namespace sv
