// Sprite: a widget drawn with an atlas sprite by name: simple, nine-sliced, tiled or filled (bars
// and timers). An empty sprite name draws a plain rectangle in the widget's colour.
//
// Nine-slice insets come from the atlas metadata unless `border` is set here (units: left, bottom,
// right, top). MakePixelPerfect sizes the widget to the sprite's natural size from the renderer.
#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "ui/widget.h"

namespace sv {

class IRenderer;

class Sprite : public Widget {
  SV_COMPONENT(Sprite)

 public:
  std::string spriteName;
  SpriteType type = SpriteType::kSimple;
  FillMethod fillMethod = FillMethod::kHorizontal;
  float fillAmount = 1.f;  // 0..1, kFilled only
  bool fillInvert = false;
  bool flipX = false, flipY = false;
  float border[4] = {0, 0, 0, 0};

  // Width and height from the sprite's natural size; false when the renderer does not know it.
  bool MakePixelPerfect(const IRenderer& renderer);

  std::string GetSpriteName() const override { return spriteName; }
  void SetSpriteName(const std::string& name) override { spriteName = name; }

  void CollectDraw(RenderContext& ctx) override;

 private:
  void Draw(RenderContext& ctx);
};

}  // namespace sv
