// AnimationCurve: a function of time given by keyframes with tangents (cubic Hermite between keys),
// flat beyond the ends. Also the named easing methods the tweeners use.
#pragma once

#include <vector>

namespace sv {

struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {}
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  float Evaluate(float t) const;
  bool empty() const { return keys_.empty(); }
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

enum class TweenMethod { kLinear, kEaseIn, kEaseOut, kEaseInOut, kBounceIn, kBounceOut };

float ApplyTweenMethod(TweenMethod m, float t);

}  // namespace sv
