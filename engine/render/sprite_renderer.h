// SpriteRenderer: draws one atlas sprite on its object: simple, nine-sliced, filled (bars, timers)
// or tiled, tinted, flipped, at a depth. A size of {0,0} means the sprite's natural size.
//
// The quad is placed by `pivot` (0..1 of the size; {0.5,0.5} is the centre) and follows the object's
// world transform. Alpha multiplies with the alpha inherited from enclosing panels. Nine-slice insets
// come from the sprite catalog unless `border` is set here.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/render/draw_list.h"
#include "engine/visual.h"

namespace sv {

class SpriteRenderer : public Component, public IVisual {
  SV_COMPONENT(SpriteRenderer)
 public:
  std::string sprite;
  Vec2 size;  // units; {0,0}: natural size
  Vec2 pivot{0.5f, 0.5f};
  Color color;
  bool flipX = false, flipY = false;
  int depth = 0;
  SpriteType type = SpriteType::kSimple;
  FillMethod fillMethod = FillMethod::kHorizontal;
  float fillAmount = 1.f;
  bool fillInvert = false;
  bool hasBorder = false;  // use `border` instead of the catalog's insets
  float border[4] = {0, 0, 0, 0};

  // Sets `size` to the sprite's natural size (no change when the sprite is unknown).
  void MakePixelPerfect();
  // The size actually drawn.
  Vec2 DrawSize() const;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  float GetWidth() const override { return DrawSize().x; }
  void SetWidth(float w) override;
  float GetHeight() const override { return DrawSize().y; }
  void SetHeight(float h) override;
  std::string GetSpriteName() const override { return sprite; }
  void SetSpriteName(const std::string& name) override { sprite = name; }

  void CollectDraw(RenderContext& ctx) override;
};

}  // namespace sv
