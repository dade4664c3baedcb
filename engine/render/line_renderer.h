// LineRenderer: a polyline in the object's local space, drawn with a width in units and a colour.
// Follows the object's world transform; alpha multiplies with enclosing panels. `loop` closes it.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/visual.h"

namespace sv {

class LineRenderer : public Component, public IVisual {
  SV_COMPONENT(LineRenderer)
 public:
  std::vector<Vec2> points;
  float width = 4.f;
  Color color;
  int depth = 0;
  bool loop = false;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  void CollectDraw(RenderContext& ctx) override;
};

}  // namespace sv
