// AimSlider: on the aiming slider; its drag aims the volley and letting go fires it.
#pragma once

#include "engine/component.h"
#include "ui/pointer_handler.h"

namespace sv {

class AimSlider : public Component, public IPointerHandler {
  SV_COMPONENT(AimSlider)

 public:
  float sValue = 0.5f;
  bool isFire = false;
  void OnPress(bool pressed, Vec2 pos) override;
  // Called by the slider whenever its value changes.
  void SliderValue(float value);
};

}  // namespace sv
