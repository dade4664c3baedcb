#include "ui/widget.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/render/render_context.h"

namespace sv {

Rect Widget::WorldRect() const {
  Rect r = LocalRect();
  Mat23 m = transform()->LocalToWorld();
  Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
               m.Apply({r.xMax(), r.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Widget::ContainsWorld(Vec2 world) const {
  return LocalRect().Contains(transform()->InverseTransformPoint(world));
}

void Widget::CollectDraw(RenderContext& ctx) {
  ctx.state.alpha *= color.a;
}

void Widget::OnCloned(const CloneMap& map) {
  anchorTarget = map.Map(anchorTarget);
}

void Widget::LateUpdate() {
  // A widget whose anchors were applied earlier this frame (as another's target) keeps them.
  if (anchoredFrame_ != engine()->frame()) UpdateAnchors();
}

void Widget::UpdateAnchors() {
  if (!HasAnchors() || anchoring_) return;
  anchoring_ = true;
  anchoredFrame_ = engine()->frame();

  Widget* target = nullptr;
  if (anchorTarget) {
    target = anchorTarget->GetComponent<Widget>();
  } else {
    for (Transform* t = transform()->parent(); t && !target; t = t->parent())
      target = t->gameObject()->GetComponent<Widget>();
  }
  Rect tr;  // the target's rectangle on the virtual screen
  if (target) {
    target->UpdateAnchors();
    tr = target->WorldRect();
  } else {
    tr = {-Input::kScreenWidth / 2, -Input::kScreenHeight / 2, Input::kScreenWidth, Input::kScreenHeight};
  }
  // Sides in the space our local position lives in (the parent's).
  Transform* parent = transform()->parent();
  auto toParent = [parent](Vec2 w) { return parent ? parent->InverseTransformPoint(w) : w; };
  Vec2 lo = toParent({tr.x, tr.y});
  Vec2 hi = toParent({tr.xMax(), tr.yMax()});
  Vec2 scale = transform()->localScale.xy();
  float sx = std::fabs(scale.x) > 1e-6f ? scale.x : 1.f;
  float sy = std::fabs(scale.y) > 1e-6f ? scale.y : 1.f;

  Vec3& pos = transform()->localPosition;
  // Current sides in the parent's space, used for the sides that are not anchored.
  float left = pos.x - pivot.x * width * sx, right = left + width * sx;
  float bottom = pos.y - pivot.y * height * sy, top = bottom + height * sy;
  // One axis: both sides anchored stretch; one side anchored moves and keeps the size.
  auto fit = [](const WidgetAnchor& a0, const WidgetAnchor& a1, float from, float to, float& s0, float& s1) {
    auto side = [from, to](const WidgetAnchor& a) { return Lerp(from, to, a.relative) + a.absolute; };
    float size = s1 - s0;
    if (a0.enabled && a1.enabled) {
      s0 = side(a0);
      s1 = side(a1);
    } else if (a0.enabled) {
      s0 = side(a0);
      s1 = s0 + size;
    } else if (a1.enabled) {
      s1 = side(a1);
      s0 = s1 - size;
    }
  };
  fit(leftAnchor, rightAnchor, lo.x, hi.x, left, right);
  fit(bottomAnchor, topAnchor, lo.y, hi.y, bottom, top);
  width = std::max(0.f, (right - left) / sx);
  height = std::max(0.f, (top - bottom) / sy);
  pos.x = left + pivot.x * width * sx;
  pos.y = bottom + pivot.y * height * sy;
  anchoring_ = false;
}

}  // namespace sv
