/*
 * Turns a time into a value, by cubic interpolation between keyframes or by a fixed easing
 * formula. Evaluate needs keys in ascending time order, and nothing here sorts them. The easing
 * formulas expect t from 0 to 1 and do not clamp it.
 */
#include "engine/anim_curve.h"

#include <cmath>

#include "engine/math.h"

namespace sv {

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, s, s}, {t1, v1, s, s}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
  // A curve without keys acts as the identity, not as zero.
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  size_t i = 1;
  while (i < keys_.size() && keys_[i].time < t) ++i;
  const Keyframe& a = keys_[i - 1];
  const Keyframe& b = keys_[i];
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float u = (t - a.time) / dt;
  float u2 = u * u, u3 = u2 * u;
  // Tangents are slopes per unit of time, hence the factor dt below. EaseInOut(0, 0, 1, 1) at 0.25
  // gives h01 = 0.15625.
  float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Four parabolas that meet at height 1, with ever shallower dips to 0.75, 0.9375 and 0.984375.
static float BounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float ApplyTweenMethod(TweenMethod m, float t) {
  switch (m) {
    case TweenMethod::kLinear:
      return t;
    case TweenMethod::kEaseIn:
      return 1 - std::sin(0.5f * kPi * (1 - t));
    case TweenMethod::kEaseOut:
      return std::sin(0.5f * kPi * t);
    case TweenMethod::kEaseInOut:
      return t - std::sin(2 * kPi * t) / (2 * kPi);
    case TweenMethod::kBounceIn:
      return 1 - BounceOut(1 - t);
    case TweenMethod::kBounceOut:
      return BounceOut(t);
  }
  return t;
}

}  // namespace sv
