// WallControl: marks a wall for power balls: a side wall reflects the horizontal velocity, the top
// wall the vertical one.
#pragma once

#include "engine/component.h"

namespace sv {

class WallControl : public Component {
  SV_COMPONENT(WallControl)

 public:
  bool isSideWall = true;
};

}  // namespace sv
