// PreloaderAnimEnd: sits on the title animation; the animation's end event calls NextStep, which
// hands start-up on to PreloadControl. Where no animation drives it (headless placeholder scenes),
// endAfterSeconds >= 0 ends the title after that many real seconds instead.
#pragma once

#include "engine/component.h"

namespace sv {

class PreloaderAnimEnd : public Component {
  SV_COMPONENT(PreloaderAnimEnd)

 public:
  double endAfterSeconds = -1;

  void NextStep();
  bool OnMessage(std::string_view method, const MessageArg& arg) override;

 protected:
  void Start() override;
};

}  // namespace sv
