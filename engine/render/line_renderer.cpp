/*
 * Turns the polyline into one draw item, or none when it would be invisible.
 */
#include "engine/render/line_renderer.h"

#include "engine/game_object.h"
#include "engine/render/render_context.h"

namespace sv {

void LineRenderer::CollectDraw(RenderContext& ctx) {
  if (points.size() < 2 || width <= 0) return;
  Color c = color;
  c.a *= ctx.state.alpha;
  if (c.a <= 0.f) return;
  DrawItem& it = ctx.Add(DrawKind::kLine);
  it.depth = depth;
  it.transform = transform()->LocalToWorld();
  it.color = c;
  it.points = points;
  // Repeating the first point closes the outline: three points become four, giving three segments.
  if (loop) it.points.push_back(points.front());
  it.lineWidth = width;
}

}  // namespace sv
