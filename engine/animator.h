// Animator: plays an AnimatorController on its object: parameters set by the game fire transitions
// between states, each state's clip moves properties of the object and its children, and clip events
// call OnMessage(function) on the animator's object when the clip time passes them. Advances in game
// time (stops at time scale 0) unless unscaledTime.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animator_controller.h"
#include "engine/component.h"

namespace sv {

class Animator : public Component {
  SV_COMPONENT(Animator)

  // Content path of the controller, e.g. "anim/Monster" (content/anim/Monster.json); read on Awake
  // when `controller` is not set directly.
  std::string controllerPath;
  std::shared_ptr<const AnimatorController> controller;
  bool unscaledTime = false;
  float speed = 1;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool v) { Set(name, v ? 1.f : 0.f); }
  void SetFloat(std::string_view name, float v) { Set(name, v); }
  void SetInteger(std::string_view name, int v) { Set(name, static_cast<float>(v)); }
  bool GetBool(std::string_view name) const { return Get(name) != 0; }
  float GetFloat(std::string_view name) const { return Get(name); }
  int GetInteger(std::string_view name) const { return static_cast<int>(Get(name)); }

  // Jumps to a state at a normalised time.
  void Play(std::string_view state, float normalizedTime = 0);
  const std::string& currentState() const { return state_; }
  float normalizedTime() const;
  float stateTime() const { return time_; }

  // Loads (and caches per loader) a controller by content path; nullptr when missing or invalid.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);

 protected:
  void Awake() override;
  void AnimateUpdate() override;

 private:
  void EnsureStarted();  // enters the default state once a controller is there
  void Set(std::string_view name, float v);
  float Get(std::string_view name) const;
  bool Holds(const AnimCondition& c) const;
  void Enter(const std::string& state, float time);
  void SampleAt(float clipTime);
  void FireEvents(float from, float to);
  bool TryTransition();

  std::map<std::string, float, std::less<>> params_;
  std::string state_;
  float time_ = 0;        // seconds in the current state (state speed applied)
  bool entered_ = false;  // events at time 0 of a fresh state still to fire
};

}  // namespace sv
