/*
 * Fills one draw item from the sprite's fields and the alpha inherited through the draw state. An
 * empty name draws a plain rectangle; a sprite without a positive size adds no item here but still
 * runs the base class's CollectDraw.
 */
#include "ui/sprite.h"

#include <algorithm>

#include "engine/render/render_context.h"
#include "engine/transform.h"

namespace sv {

bool Sprite::MakePixelPerfect(const IRenderer& renderer) {
  Vec2 size = renderer.SpriteSize(spriteName);
  // A size that is not positive leaves width and height as they were.
  if (size.x <= 0 || size.y <= 0) return false;
  width = size.x;
  height = size.y;
  return true;
}

void Sprite::CollectDraw(RenderContext& ctx) {
  if (width > 0 && height > 0) Draw(ctx);
  Widget::CollectDraw(ctx);
}

void Sprite::Draw(RenderContext& ctx) {
  DrawItem& it = ctx.Add(spriteName.empty() ? DrawKind::kRect : DrawKind::kSprite);
  it.depth = depth;
  it.transform = transform()->LocalToWorld();
  it.local = LocalRect();
  it.color = DrawColor(ctx.state.alpha);
  it.sprite = spriteName;
  it.spriteType = type;
  std::copy(border, border + 4, it.border);
  it.fillMethod = fillMethod;
  it.fillAmount = Clamp01(fillAmount);
  it.fillInvert = fillInvert;
  it.flipX = flipX;
  it.flipY = flipY;
}

}  // namespace sv
