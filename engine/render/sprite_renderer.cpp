/*
 * Fills one draw item from the component's settings, with size and borders taken from the sprite
 * catalog where the component has none of its own.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/game_object.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite_catalog.h"

namespace sv {

Vec2 SpriteRenderer::DrawSize() const {
  // One non-zero component is enough to count as set: {50,0} is used as it stands.
  if (size.x != 0 || size.y != 0) return size;
  return SpriteCatalog::Instance().Size(sprite);
}

void SpriteRenderer::MakePixelPerfect() {
  Vec2 natural = SpriteCatalog::Instance().Size(sprite);
  if (natural.x > 0 && natural.y > 0) size = natural;
}

void SpriteRenderer::SetWidth(float w) {
  // Fixes the other side at its current drawn value: a natural 32x48 sprite set to width 64
  // becomes {64,48} and no longer follows the catalog.
  size = {w, DrawSize().y};
}

void SpriteRenderer::SetHeight(float h) {
  size = {DrawSize().x, h};
}

void SpriteRenderer::CollectDraw(RenderContext& ctx) {
  if (sprite.empty()) return;
  Vec2 s = DrawSize();
  Color c = color;
  c.a *= ctx.state.alpha;
  if (c.a <= 0.f) return;
  DrawItem& it = ctx.Add(DrawKind::kSprite);
  it.depth = depth;
  it.transform = transform()->LocalToWorld();
  // Puts the pivot at the local origin: 100x40 with a centre pivot starts at (-50,-20).
  it.local = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  it.color = c;
  it.sprite = sprite;
  it.spriteType = type;
  it.fillMethod = fillMethod;
  it.fillAmount = fillAmount;
  it.fillInvert = fillInvert;
  it.flipX = flipX;
  it.flipY = flipY;
  if (hasBorder) {
    for (int i = 0; i < 4; ++i) it.border[i] = border[i];
  } else if (type == SpriteType::kSliced || type == SpriteType::kTiled) {
    SpriteCatalog::Border b = SpriteCatalog::Instance().GetBorder(sprite);
    for (int i = 0; i < 4; ++i) it.border[i] = b[static_cast<size_t>(i)];
  }
}

}  // namespace sv
