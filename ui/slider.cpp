/*
 * Turns the place of a press or drag into a value and passes it to the base class's Set, which
 * snaps, redraws and notifies.
 */
#include "ui/slider.h"

#include "engine/game_object.h"
#include "ui/widget.h"

namespace sv {

void Slider::Awake() {
  if (auto* w = gameObject()->GetComponent<Widget>()) w->collider = true;
  ProgressBar::Awake();
}

float Slider::ValueAt(Vec2 world) const {
  auto* w = gameObject()->GetComponent<Widget>();
  if (!w) return value();
  Rect r = w->LocalRect();
  Vec2 local = transform()->InverseTransformPoint(world);
  // On a rectangle starting at -50 and 200 wide, a local x of 30 gives 0.4, or 0.6 when inverted;
  // an empty rectangle gives 0 before inversion.
  float t = horizontal() ? (r.w > 0 ? (local.x - r.x) / r.w : 0.f) : (r.h > 0 ? (local.y - r.y) / r.h : 0.f);
  t = Clamp01(t);
  return inverted() ? 1.f - t : t;
}

void Slider::OnPress(bool pressed, Vec2 pos) {
  if (pressed) Set(ValueAt(pos));
}

bool Slider::OnDragStart(Vec2) {
  return true;
}

void Slider::OnDrag(Vec2 pos, Vec2) {
  Set(ValueAt(pos));
}

}  // namespace sv
