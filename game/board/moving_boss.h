// MovingBoss: keeps a boss's descent tweener where the boss stands when it starts, so its first
// move starts from there.
#pragma once

#include "engine/component.h"

namespace sv {

class TweenPosition;

class MovingBoss : public Component {
  SV_COMPONENT(MovingBoss)

 public:
  TweenPosition* b_Pos = nullptr;

 protected:
  void Start() override;
  void OnCloned(const CloneMap& map) override;
};

}  // namespace sv
