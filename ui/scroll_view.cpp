/*
 * Scrolls through one quantity, the panel's clipOffset: drags, springs and momentum work out a new
 * offset and hand it to MoveOffsetTo, which shifts the object the opposite way. Range derives the
 * allowed offsets from the widgets' current bounds, and Clamped keeps targets inside them. During
 * a drag LateUpdate stands aside; on release OnDragEnd turns the recent samples into a velocity.
 * LateUpdate then runs a spring, a glide or a return into range, in that order of preference,
 * until Stopped reports rest.
 */
#include "ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "ui/center_on_child.h"
#include "ui/panel.h"
#include "ui/widget.h"

namespace sv {
namespace {
constexpr float kSnap = 0.5f;            // units: close enough to stop a spring
constexpr float kMinSpeed = 5.f;         // units per second: a glide slower than this stops
constexpr double kVelocityWindow = 0.1;  // seconds of finger motion a fling's speed is taken from

// Grows out by the rectangles of the active widgets in this subtree, converted to the local space
// of space. The flag any tells whether out holds a real rectangle yet; an inactive or dying object
// leaves out its whole subtree.
void AddBounds(GameObject* go, const Transform* space, bool& any, Rect& out) {
  if (!go->activeInHierarchy() || go->destroyPending()) return;
  for (auto& c : go->components()) {
    auto* w = dynamic_cast<Widget*>(c.get());
    if (!w || !w->isActiveAndEnabled()) continue;
    Rect r = w->WorldRect();
    Vec2 a = space->InverseTransformPoint({r.x, r.y}), b = space->InverseTransformPoint({r.xMax(), r.yMax()});
    Rect l{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    if (!any) {
      out = l;
      any = true;
    } else {
      float x0 = std::min(out.x, l.x), y0 = std::min(out.y, l.y);
      float x1 = std::max(out.xMax(), l.xMax()), y1 = std::max(out.yMax(), l.yMax());
      out = {x0, y0, x1 - x0, y1 - y0};
    }
  }
  for (Transform* ch : go->transform()->children()) AddBounds(ch->gameObject(), space, any, out);
}
}  // namespace

Panel* ScrollView::panel() const {
  return gameObject()->GetComponent<Panel>();
}

Rect ScrollView::ContentBounds() const {
  bool any = false;
  Rect out;
  for (Transform* ch : transform()->children()) AddBounds(ch->gameObject(), transform(), any, out);
  return out;
}

Rect ScrollView::ViewRect() const {
  Panel* p = panel();
  if (!p) return {};
  Rect r = p->LocalClipRect();
  // Capping each soft edge at half the window keeps the size from going negative: a window 100
  // wide with softness 70 loses 50 on each side and ends at width 0.
  Vec2 soft{std::min(p->clipSoftness.x, r.w * 0.5f), std::min(p->clipSoftness.y, r.h * 0.5f)};
  return {r.x + soft.x, r.y + soft.y, r.w - 2 * soft.x, r.h - 2 * soft.y};
}

Vec2 ScrollView::offset() const {
  Panel* p = panel();
  return p ? p->clipOffset : Vec2{};
}

Vec2 ScrollView::Axes() const {
  switch (movement) {
    case ScrollMovement::kHorizontal:
      return {1, 0};
    case ScrollMovement::kVertical:
      return {0, 1};
    case ScrollMovement::kUnrestricted:
      break;
  }
  return {1, 1};
}

void ScrollView::Range(Vec2* lo, Vec2* hi) const {
  // An axis that may not move, or a view without content, keeps both limits at the current offset,
  // so Clamped leaves it where it is.
  Vec2 s = offset();
  *lo = *hi = s;
  bool any = false;
  Rect content;
  for (Transform* ch : transform()->children()) AddBounds(ch->gameObject(), transform(), any, content);
  if (!any || !panel()) return;
  Rect v = ViewRect();
  Rect view0{v.x - s.x, v.y - s.y, v.w, v.h};  // the window at offset zero
  Vec2 axes = Axes();
  if (axes.x > 0) {
    if (content.w > view0.w) {
      // Content from 0 to 500 in a window from 0 to 300 gives offsets from 0 to 200.
      lo->x = content.x - view0.x;
      hi->x = content.xMax() - view0.xMax();
    } else {
      lo->x = hi->x = content.x - view0.x;  // rests at the left end
    }
  }
  if (axes.y > 0) {
    if (content.h > view0.h) {
      lo->y = content.y - view0.y;
      hi->y = content.yMax() - view0.yMax();
    } else {
      lo->y = hi->y = content.yMax() - view0.yMax();  // rests at the top
    }
  }
}

Vec2 ScrollView::Clamped(Vec2 s) const {
  Vec2 lo, hi;
  Range(&lo, &hi);
  return {Clamp(s.x, lo.x, hi.x), Clamp(s.y, lo.y, hi.y)};
}

bool ScrollView::OutOfBounds() const {
  Vec2 s = offset(), c = Clamped(s);
  return std::fabs(s.x - c.x) > 0.01f || std::fabs(s.y - c.y) > 0.01f;
}

void ScrollView::MoveOffsetTo(Vec2 ns) {
  Panel* p = panel();
  if (!p) return;
  Vec2 content = p->clipOffset - ns;  // the content's move against the window, panel-local
  // Raising the offset by 10 moves the window 10 up in local space, so the object has to move 10
  // down to hold it still. The object's position is in its parent's units, hence the conversion.
  Vec2 parentMove = transform()->LocalMatrix().ApplyVector(content);
  transform()->localPosition.x += parentMove.x;
  transform()->localPosition.y += parentMove.y;
  p->clipOffset = ns;
}

Vec2 ScrollView::dragAmount() const {
  Vec2 lo, hi, s = offset();
  Range(&lo, &hi);
  float x = hi.x - lo.x > 0.01f ? (s.x - lo.x) / (hi.x - lo.x) : 0.f;
  // Vertical runs from hi to lo because y points up and 0 means the top: with limits -200 and 0,
  // an offset of -50 gives 0.25.
  float y = hi.y - lo.y > 0.01f ? (hi.y - s.y) / (hi.y - lo.y) : 0.f;
  return {x, y};
}

void ScrollView::SetDragAmount(float x, float y) {
  Vec2 lo, hi;
  Range(&lo, &hi);
  x = Clamp01(std::isfinite(x) ? x : 0.f);
  y = Clamp01(std::isfinite(y) ? y : 0.f);
  springing_ = false;
  velocity_ = {};
  MoveOffsetTo({Lerp(lo.x, hi.x, x), Lerp(hi.y, lo.y, y)});
}

void ScrollView::MoveRelative(Vec2 delta) {
  Vec2 a = Axes();
  MoveOffsetTo(Clamped(offset() - Vec2{delta.x * a.x, delta.y * a.y}));
}

void ScrollView::RestrictWithinBounds(bool instant) {
  velocity_ = {};
  springing_ = false;
  if (!OutOfBounds()) return;
  if (instant) {
    MoveOffsetTo(Clamped(offset()));
  } else {
    StartSpring(Clamped(offset()), springStrength, {});
  }
}

void ScrollView::SpringTo(Vec3 localPosition, float strength, std::function<void()> onFinished) {
  Vec3 d3 = localPosition - transform()->localPosition;
  // The wanted move of the object becomes local units and is subtracted, because the offset runs
  // against the content: moving an unscaled object 30 up lowers the offset by 30.
  Vec2 content = transform()->LocalMatrix().Inverse().ApplyVector({d3.x, d3.y});
  StartSpring(Clamped(offset() - content), strength, std::move(onFinished));
}

void ScrollView::SpringToOffset(Vec2 clipOffset, float strength, std::function<void()> onFinished) {
  StartSpring(Clamped(clipOffset), strength, std::move(onFinished));
}

void ScrollView::StartSpring(Vec2 s, float strength, std::function<void()> onFinished) {
  springTarget_ = s;
  springRate_ = strength > 0 ? strength : springStrength;
  // A spring cut short by a drag or by another spring never runs its callback.
  springDone_ = std::move(onFinished);
  springing_ = true;
  velocity_ = {};
  // Set even when the view is already at the target, so onStoppedMoving still runs once the spring
  // ends.
  wasMoving_ = true;
}

bool ScrollView::OnDragStart(Vec2) {
  if (disableDragIfFits) {
    Vec2 lo, hi;
    Range(&lo, &hi);
    if (std::fabs(hi.x - lo.x) < 0.01f && std::fabs(hi.y - lo.y) < 0.01f) return false;
  }
  dragging_ = true;
  springing_ = false;
  velocity_ = {};
  samples_.clear();
  rawOffset_ = offset();
  wasMoving_ = true;
  auto fns = onDragStarted;
  for (auto& fn : fns)
    if (fn) fn();
  return true;
}

void ScrollView::OnDrag(Vec2, Vec2 delta) {
  if (!dragging_) return;
  Vec2 local = transform()->WorldToLocal().ApplyVector(delta);
  Vec2 a = Axes();
  Vec2 before = offset();
  // The finger's motion adds up in rawOffset_ and not in the resisted offset; otherwise resistance
  // would be applied again to motion it had already reduced.
  rawOffset_ -= Vec2{local.x * a.x, local.y * a.y};
  Vec2 lo, hi;
  Range(&lo, &hi);
  Rect view = ViewRect();
  Vec2 cap{view.w * maxOvershoot, view.h * maxOvershoot};
  bool elastic = dragEffect == DragEffect::kMomentumAndSpring;
  auto resist = [elastic](float raw, float l, float h, float capAxis) {
    // With h = 200 and a window of 300, a raw offset of 260 gives 230, and one of 400 stops at
    // 260: half the excess, capped at the default 0.2 of the window.
    if (raw > h) return elastic ? h + std::min((raw - h) * 0.5f, capAxis) : h;
    if (raw < l) return elastic ? l - std::min((l - raw) * 0.5f, capAxis) : l;
    return raw;
  };
  Vec2 ns{resist(rawOffset_.x, lo.x, hi.x, cap.x), resist(rawOffset_.y, lo.y, hi.y, cap.y)};
  MoveOffsetTo(ns);
  samples_.push_back({engine()->time.realtimeSinceStartup(), ns - before});
}

void ScrollView::OnDragEnd() {
  if (!dragging_) return;
  dragging_ = false;
  double now = engine()->time.realtimeSinceStartup();
  Vec2 sum;
  double oldest = now;
  for (const Sample& s : samples_) {
    // Older motion is ignored, so a finger that rests before it lifts gives no fling.
    if (s.t < now - kVelocityWindow) continue;
    sum += s.d;
    oldest = std::min(oldest, s.t);
  }
  samples_.clear();
  // The floor of a 60th of a second avoids a division by zero when the only sample was taken at
  // this very moment.
  float span = static_cast<float>(std::max(now - oldest, 1.0 / 60.0));
  velocity_ = dragEffect == DragEffect::kNone || OutOfBounds() ? Vec2{} : sum / span;
  if (auto* center = gameObject()->GetComponentInChildren<CenterOnChild>()) {
    if (center->isActiveAndEnabled()) center->Recenter();
  }
  auto fns = onDragFinished;
  for (auto& fn : fns)
    if (fn) fn();
}

void ScrollView::OnPress(bool pressed, Vec2) {
  // A finger landing on a gliding view stops it.
  if (pressed) velocity_ = {};
}

void ScrollView::Stopped() {
  wasMoving_ = false;
  auto fns = onStoppedMoving;
  for (auto& fn : fns)
    if (fn) fn();
}

void ScrollView::LateUpdate() {
  if (dragging_ || !panel()) return;
  float dt = engine()->time.unscaledDeltaTime();
  if (dt <= 0) return;
  Vec2 s = offset();
  if (springing_) {
    // The exponential makes the motion independent of frame rate: two half steps cover as much as
    // one whole step. At rate 13 and 60 frames per second, each frame covers about 19.5% of the
    // remaining way.
    float k = 1.f - std::exp(-springRate_ * dt);
    Vec2 ns = Vec2::Lerp(s, springTarget_, k);
    if (Vec2::Distance(ns, springTarget_) < kSnap) {
      ns = springTarget_;
      springing_ = false;
    }
    MoveOffsetTo(ns);
    if (!springing_ && springDone_) {
      // Moved out before the call, so a callback that starts another spring does not overwrite the
      // function being run.
      auto done = std::move(springDone_);
      springDone_ = {};
      done();
    }
  } else if (velocity_.SqrLength() > 0) {
    Vec2 want = s + velocity_ * dt;
    Vec2 ns = Clamped(want);
    if (ns.x != want.x) velocity_.x = 0;  // an end stops the glide dead
    if (ns.y != want.y) velocity_.y = 0;
    MoveOffsetTo(ns);
    velocity_ *= std::exp(-momentumDamping * dt);
    if (velocity_.Length() < kMinSpeed) velocity_ = {};
  } else if (OutOfBounds()) {
    // Nothing drives the view but it lies outside its range, as after a release past an end or
    // when content shrinks. The target is worked out anew each frame, so it follows content that
    // changes.
    Vec2 target = Clamped(s);
    Vec2 ns = Vec2::Lerp(s, target, 1.f - std::exp(-springStrength * dt));
    if (Vec2::Distance(ns, target) < kSnap) ns = target;
    MoveOffsetTo(ns);
  }
  if (wasMoving_ && !isMoving() && !OutOfBounds()) Stopped();
  // Checked after the callbacks, so motion that one of them starts gets its own stop report later.
  if (isMoving() || OutOfBounds()) wasMoving_ = true;
}

}  // namespace sv
