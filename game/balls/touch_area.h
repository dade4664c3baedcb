// TouchArea: the widget the player presses to aim; forwards press and release to the volley.
#pragma once

#include "engine/component.h"
#include "ui/pointer_handler.h"

namespace sv {

class TouchArea : public Component, public IPointerHandler {
  SV_COMPONENT(TouchArea)

 public:
  void OnPress(bool pressed, Vec2 pos) override;
};

}  // namespace sv
