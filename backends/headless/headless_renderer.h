// HeadlessRenderer: the renderer of headless runs. Draws with the window's drawing code into a
// 720 x 1280 off-screen surface through SDL's software renderer (no video subsystem, no display),
// so a screenshot shows what the window shows. Text measures exactly as in the window.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/sdl_draw_renderer.h"
#include "engine/render/draw_list.h"

namespace sv {

class IResourceLoader;

struct HeadlessConfig {
  IResourceLoader* resources = nullptr;  // the atlas comes from its art/ folder; null: no sprites
  FontFiles fonts;
  float pixelScale = 1.f;  // surface pixels per unit (1: 720 x 1280)
  // Rasterise every sprite at start-up, or each when first drawn (the picture is the same; a run
  // that never draws, or draws little, starts much sooner).
  bool rasteriseAtStart = false;
};

class HeadlessRenderer : public IRenderer {
 public:
  HeadlessRenderer() = default;
  ~HeadlessRenderer() override;
  HeadlessRenderer(const HeadlessRenderer&) = delete;
  HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

  // False (and a log line) when the surface cannot be made; missing fonts only leave labels empty.
  bool Init(const HeadlessConfig& config);

  void Render(const DrawList& list, Color clear) override;
  bool SaveScreenshot(const std::string& path) override;
  bool HasSprite(const std::string& name) const override;
  Vec2 SpriteSize(const std::string& name) const override;
  Vec2 MeasureText(const std::string& utf8, const std::string& font, float fontSize, float maxWidth) override;

  // The surface of the last frame (ARGB8888); pixel (0,0) is the top-left corner.
  SDL_Surface* surface() const { return surface_; }
  // 0xAARRGGBB of one pixel of the last frame; 0 outside.
  uint32_t Pixel(int x, int y) const;
  SdlDrawRenderer* draw() const { return draw_.get(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlDrawRenderer> draw_;
};

}  // namespace sv
