// Tweener: animates one property from `from` to `to` while it is enabled.
//
// Enabling a tweener plays it; a kOnce tweener that reaches its end samples the end value, disables
// itself and then calls its finish callbacks. PlayForward/PlayReverse set the direction and play;
// ResetToBeginning rewinds to the start of the current direction. Game time by default pauses with
// time scale 0; ignoreTimeScale runs on real time (interface panels). Sampling goes through the
// easing method and then the curve (0..1 -> 0..1).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim_curve.h"
#include "engine/component.h"
#include "engine/math.h"

namespace sv {

enum class TweenStyle { kOnce, kLoop, kPingPong };

class Tweener : public Component {
 public:
  float duration = 1.f;
  float delay = 0.f;
  TweenStyle style = TweenStyle::kOnce;
  TweenMethod method = TweenMethod::kLinear;
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  bool ignoreTimeScale = false;
  int tweenGroup = 0;

  float tweenFactor() const { return factor_; }
  // +1 playing forward, -1 in reverse.
  int direction() const { return amountPerDelta_ < 0 ? -1 : 1; }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Play(bool forward);
  void Toggle();
  void ResetToBeginning();
  // Applies the property at `factor` (0..1 of the tween).
  void Sample(float factor, bool isFinished);

  // Finish callbacks: Set replaces them, Add appends; both run in order, after the tweener disabled itself.
  void SetOnFinished(std::function<void()> fn) {
    onFinished_.clear();
    if (fn) onFinished_.push_back(std::move(fn));
  }
  void AddOnFinished(std::function<void()> fn) {
    if (fn) onFinished_.push_back(std::move(fn));
  }
  void ClearOnFinished() { onFinished_.clear(); }

 protected:
  virtual void OnUpdate(float value, bool isFinished) = 0;
  void AnimateUpdate() override;
  void OnEnable() override { started_ = false; }

 private:
  void Advance(float dt);
  float amountPerDelta() const {
    return duration > 0 ? (amountPerDelta_ < 0 ? -1.f : 1.f) / duration : 1000.f;
  }
  float factor_ = 0;
  float amountPerDelta_ = 1;  // only the sign matters; magnitude comes from duration
  bool started_ = false;
  double startTime_ = 0;
  std::vector<std::function<void()>> onFinished_;
};

class TweenPosition : public Tweener {
  SV_COMPONENT(TweenPosition)
  Vec3 from, to;
  bool worldSpace = false;
  // Starts a tween from the current position to `pos` over `duration` seconds.
  static TweenPosition* Begin(GameObject* go, float duration, Vec3 pos, bool worldSpace = false);

 protected:
  void OnUpdate(float v, bool fin) override;
};

class TweenScale : public Tweener {
  SV_COMPONENT(TweenScale)
  Vec3 from{1, 1, 1}, to{1, 1, 1};
  static TweenScale* Begin(GameObject* go, float duration, Vec3 scale);

 protected:
  void OnUpdate(float v, bool fin) override;
};

class TweenRotation : public Tweener {
  SV_COMPONENT(TweenRotation)
  float from = 0, to = 0;  // degrees about z
  static TweenRotation* Begin(GameObject* go, float duration, float degrees);

 protected:
  void OnUpdate(float v, bool fin) override;
};

class TweenAlpha : public Tweener {
  SV_COMPONENT(TweenAlpha)
  float from = 1, to = 1;
  static TweenAlpha* Begin(GameObject* go, float duration, float alpha);

 protected:
  void OnUpdate(float v, bool fin) override;
};

class TweenColor : public Tweener {
  SV_COMPONENT(TweenColor)
  Color from, to;
  static TweenColor* Begin(GameObject* go, float duration, Color color);

 protected:
  void OnUpdate(float v, bool fin) override;
};

class TweenWidth : public Tweener {
  SV_COMPONENT(TweenWidth)
  float from = 100, to = 100;
  static TweenWidth* Begin(GameObject* go, float duration, float width);

 protected:
  void OnUpdate(float v, bool fin) override;
};

}  // namespace sv
