// Letterbox: where the 720 x 1280 virtual screen sits inside an output of any pixel size: the largest
// uniform scale that fits, centred, with bars on the two other sides. Maps between output pixels
// (top-left origin, y down) and virtual-screen coordinates.
#pragma once

#include "engine/math.h"

namespace sv {

struct Letterbox {
  float scale = 1.f;               // output pixels per virtual unit
  float offsetX = 0, offsetY = 0;  // output pixels of the virtual screen's top-left corner

  static Letterbox Fit(int outputW, int outputH);

  // Output pixel -> virtual screen with the bottom-left origin, y up (what Input takes).
  Vec2 PixelToScreen(Vec2 px) const;
  // Virtual world units (centre origin, y up) -> output pixels.
  Vec2 WorldToPixel(Vec2 w) const;
  // Whether an output pixel falls on the virtual screen rather than a bar.
  bool OnScreen(Vec2 px) const;
};

}  // namespace sv
