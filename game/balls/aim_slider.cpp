/*
 * Passes the slider to BallManager while held. On release SetFire must run before
 * SliderPos(false), which clears the isSliderFire flag that SetFire needs.
 */
#include "game/balls/aim_slider.h"

#include "game/balls/ball_manager.h"

namespace sv {

void AimSlider::OnPress(bool pressed, Vec2 pos) {
  (void)pos;
  isFire = pressed;
  BallManager* vm = BallManager::instance;
  if (!vm) return;
  if (pressed) {
    vm->SliderPos(true, sValue);
  } else {
    vm->SetFire();
    vm->SliderPos(false, sValue);
  }
}

void AimSlider::SliderValue(float value) {
  sValue = value;
  if (isFire && BallManager::instance) BallManager::instance->SliderPos(true, value);
}

}  // namespace sv
