// Button: a clickable widget with looks for normal, hover, pressed and disabled.
//
// The look is applied to `tweenTarget` (the button's own object by default) through its visual: the
// state tints multiply the colour the target had when the button woke, and a state sprite (empty:
// keep the normal one) replaces its sprite. A button whose isEnabled is false shows the disabled
// look and lets presses through to what lies below. onClick runs in order; Button::current is the
// clicked button while it runs. The button turns its widget's collider on when it wakes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "ui/pointer_handler.h"

namespace sv {

class Button : public Component, public IPointerHandler {
  SV_COMPONENT(Button)

 public:
  enum class State { kNormal, kHover, kPressed, kDisabled };

  GameObject* tweenTarget = nullptr;
  Color hoverTint{1, 1, 1, 1};
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.5f, 0.5f, 0.5f, 1};
  std::string hoverSprite, pressedSprite, disabledSprite;
  bool isEnabled = true;
  std::vector<std::function<void()>> onClick;

  static Button* current;

  State state() const { return state_; }
  // Re-reads the normal colour and sprite from the target (after a scene change of its look).
  void ResetDefaultLook();

  bool AcceptsInput() const override { return isEnabled; }
  void OnPress(bool pressed, Vec2 pos) override;
  void OnHover(bool over) override;
  void OnClick() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void SetState(State s);
  void ApplyLook();
  Color normalColor_;
  std::string normalSprite_;
  bool hasDefaults_ = false;
  bool lookApplied_ = false;
  bool pressed_ = false, hovered_ = false;
  State state_ = State::kNormal;
};

}  // namespace sv
