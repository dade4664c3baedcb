/*
 * Writes the panel's depth, alpha and clip window into the running draw state instead of adding a
 * draw item, so what is collected with that state inherits them. The clip window goes through the
 * object's transform first.
 */
#include "ui/panel.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/render/render_context.h"
#include "engine/transform.h"
#include "engine/tweener.h"

namespace sv {

Rect Panel::WorldClipRect() const {
  Rect r = LocalClipRect();
  Mat23 m = transform()->LocalToWorld();
  // All four corners are needed once the panel is rotated: a square of side 2 turned by 45 degrees
  // has bounds about 2.83 wide.
  Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.xMax(), r.yMax()});
  Vec2 c = m.Apply({r.x, r.yMax()}), d = m.Apply({r.xMax(), r.y});
  float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

void Panel::Awake() {
  if (!realTimeTweens) return;
  for (Tweener* t : gameObject()->GetComponents<Tweener>()) t->ignoreTimeScale = true;
}

void Panel::CollectDraw(RenderContext& ctx) {
  ctx.state.alpha *= alpha;
  ctx.state.panelDepth = depth;
  ctx.state.panel = this;
  if (clips()) {
    Rect r = WorldClipRect();
    ctx.state.clipRect = ctx.state.clip ? Rect::Intersect(ctx.state.clipRect, r) : r;
    ctx.state.clip = true;
    ctx.state.clipSoftness = clipSoftness;
  }
}

}  // namespace sv
