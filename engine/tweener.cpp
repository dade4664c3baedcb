/*
 * Moves a factor between 0 and 1, shapes it in Sample and hands the result to the subclass's
 * OnUpdate, which writes the property. Advance does all the stepping, called by AnimateUpdate with
 * the frame's delta and by Play with zero. The Begin functions reuse the object's tween of that
 * type or add one, take the current value as the start and begin playback.
 */
#include "engine/tweener.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/visual.h"

namespace sv {

// A running tween only changes direction and carries on from its current factor; a disabled one is
// enabled and waits out its delay again. A kOnce tween with zero duration and no delay finishes
// within this call, callbacks included, if the object is active.
void Tweener::Play(bool forward) {
  amountPerDelta_ = forward ? 1.f : -1.f;
  if (!enabled()) {
    SetEnabled(true);
    started_ = false;
  }
  Advance(0);
}

void Tweener::Toggle() {
  Play(direction() < 0);
}

void Tweener::ResetToBeginning() {
  started_ = false;
  factor_ = amountPerDelta_ < 0 ? 1.f : 0.f;
  // Samples even while disabled, so the property jumps to the start value at once.
  Sample(factor_, false);
}

void Tweener::Sample(float factor, bool isFinished) {
  float v = ApplyTweenMethod(method, Clamp01(factor));
  if (!curve.empty()) v = curve.Evaluate(v);
  OnUpdate(v, isFinished);
}

void Tweener::AnimateUpdate() {
  const Time& t = engine()->time;
  Advance(ignoreTimeScale ? t.unscaledDeltaTime() : t.deltaTime());
}

void Tweener::Advance(float dt) {
  if (!isActiveAndEnabled()) return;
  const Time& t = engine()->time;
  double now = ignoreTimeScale ? t.realtimeSinceStartup() : TicksToSeconds(t.gameTicks());
  if (!started_) {
    started_ = true;
    // Without a delay the frame that enabled it already counts.
    startTime_ = delay > 0 ? now + delay : now - dt;
  }
  if (now < startTime_) return;
  // The part of this frame that falls after the delay counts.
  double late = now - startTime_;
  // If the delay ended at 1.10 and this 0.016 s frame ends at 1.11, only 0.01 s counts.
  if (late < dt) dt = static_cast<float>(late);
  factor_ += amountPerDelta() * dt;
  if (style == TweenStyle::kLoop) {
    // Wraps and keeps the overshoot: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ -= std::floor(factor_);
  } else if (style == TweenStyle::kPingPong) {
    if (factor_ > 1) {
      // Reflects the overshoot and turns round: 1.25 becomes 0.75, now moving down.
      factor_ = 1 - (factor_ - std::floor(factor_));
      amountPerDelta_ = -amountPerDelta_;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      amountPerDelta_ = -amountPerDelta_;
    }
  }
  // The comparisons are strict, so the zero step from Play does not finish a tween resting exactly
  // at 0 or 1.
  if (style == TweenStyle::kOnce && (duration <= 0 || factor_ > 1 || factor_ < 0)) {
    factor_ = Clamp01(factor_);
    Sample(factor_, true);
    // Disabling comes before the callbacks so that one of them can restart this tween without it
    // being switched off afterwards.
    SetEnabled(false);
    auto callbacks = onFinished_;  // a callback may replace the list
    for (auto& fn : callbacks) fn();
  } else {
    Sample(factor_, false);
  }
}

template <class T>
static T* BeginTween(GameObject* go, float duration) {
  T* tw = go->GetComponent<T>();
  if (!tw) {
    tw = go->AddComponent<T>();
    // Starts disabled so that Play takes its enabling path. A reused tween keeps its earlier
    // delay, method, curve and finish callbacks; only duration and style are set here.
    tw->SetEnabled(false);
  }
  tw->duration = duration;
  tw->style = TweenStyle::kOnce;
  return tw;
}

template <class T>
static void StartTween(T* tw) {
  tw->ResetToBeginning();
  tw->PlayForward();
}

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vec3 pos, bool world) {
  auto* tw = BeginTween<TweenPosition>(go, duration);
  tw->worldSpace = world;
  // The start is read in the same space as the target, matching what OnUpdate writes.
  tw->from = world ? go->transform()->position() : go->transform()->localPosition;
  tw->to = pos;
  StartTween(tw);
  return tw;
}
void TweenPosition::OnUpdate(float v, bool) {
  Vec3 p = Vec3::Lerp(from, to, v);
  if (worldSpace) {
    transform()->SetPosition(p);
  } else {
    transform()->localPosition = p;
  }
}

TweenScale* TweenScale::Begin(GameObject* go, float duration, Vec3 scale) {
  auto* tw = BeginTween<TweenScale>(go, duration);
  tw->from = go->transform()->localScale;
  tw->to = scale;
  StartTween(tw);
  return tw;
}
void TweenScale::OnUpdate(float v, bool) {
  transform()->localScale = Vec3::Lerp(from, to, v);
}

TweenRotation* TweenRotation::Begin(GameObject* go, float duration, float degrees) {
  auto* tw = BeginTween<TweenRotation>(go, duration);
  tw->from = go->transform()->localRotation;
  tw->to = degrees;
  StartTween(tw);
  return tw;
}
void TweenRotation::OnUpdate(float v, bool) {
  // Plain interpolation, not the shortest arc: 350 to 10 turns back through 180.
  transform()->localRotation = Lerp(from, to, v);
}

TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
  auto* tw = BeginTween<TweenAlpha>(go, duration);
  IVisual* vis = FindVisual(go);
  tw->from = vis ? vis->GetAlpha() : 1.f;
  tw->to = alpha;
  StartTween(tw);
  return tw;
}
void TweenAlpha::OnUpdate(float v, bool) {
  // Without a visual the tween still runs and finishes, but changes nothing.
  if (IVisual* vis = FindVisual(gameObject())) vis->SetAlpha(Lerp(from, to, v));
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, Color color) {
  auto* tw = BeginTween<TweenColor>(go, duration);
  IVisual* vis = FindVisual(go);
  tw->from = vis ? vis->GetColor() : Color::White();
  tw->to = color;
  StartTween(tw);
  return tw;
}
void TweenColor::OnUpdate(float v, bool) {
  if (IVisual* vis = FindVisual(gameObject())) vis->SetColor(Color::Lerp(from, to, v));
}

TweenWidth* TweenWidth::Begin(GameObject* go, float duration, float width) {
  auto* tw = BeginTween<TweenWidth>(go, duration);
  IVisual* vis = FindVisual(go);
  tw->from = vis ? vis->GetWidth() : 0.f;
  tw->to = width;
  StartTween(tw);
  return tw;
}
void TweenWidth::OnUpdate(float v, bool) {
  // Widths are rounded to whole units: halfway from 100 to 103 gives 102.
  if (IVisual* vis = FindVisual(gameObject())) vis->SetWidth(std::round(Lerp(from, to, v)));
}

}  // namespace sv
