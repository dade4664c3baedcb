// EndBoss: ends a boss stage lost from wherever the layout calls it, unless the stage is already won
// or already ending.
#pragma once

#include "engine/component.h"

namespace sv {

class EndBoss : public Component {
  SV_COMPONENT(EndBoss)

 public:
  void EndGameNow();
  bool OnMessage(std::string_view method, const MessageArg& arg) override;
};

}  // namespace sv
