/*
 * Converts between output pixels and the virtual screen with one scale and two offsets that Fit
 * works out, so call Fit before mapping.
 */
#include "backends/sdl/letterbox.h"

#include <algorithm>

#include "engine/input.h"

namespace sv {

// A 1440 x 3000 output gives scale 2 and offsets 0 and 220; an empty output keeps the default
// scale of 1.
Letterbox Letterbox::Fit(int outputW, int outputH) {
  Letterbox b;
  if (outputW <= 0 || outputH <= 0) return b;
  b.scale = std::min(outputW / Input::kScreenWidth, outputH / Input::kScreenHeight);
  b.offsetX = (outputW - Input::kScreenWidth * b.scale) * 0.5f;
  b.offsetY = (outputH - Input::kScreenHeight * b.scale) * 0.5f;
  return b;
}

Vec2 Letterbox::PixelToScreen(Vec2 px) const {
  float x = (px.x - offsetX) / scale;
  float yDown = (px.y - offsetY) / scale;
  return {x, Input::kScreenHeight - yDown};
}

Vec2 Letterbox::WorldToPixel(Vec2 w) const {
  return {offsetX + (w.x + Input::kScreenWidth * 0.5f) * scale,
          offsetY + (Input::kScreenHeight * 0.5f - w.y) * scale};
}

bool Letterbox::OnScreen(Vec2 px) const {
  Vec2 s = PixelToScreen(px);
  return s.x >= 0 && s.x <= Input::kScreenWidth && s.y >= 0 && s.y <= Input::kScreenHeight;
}

}  // namespace sv
