// SideWall: the bottom line of the board (a trigger). The first brick that reaches it decides the
// game: the continue offer or the end; items that reach it are removed (a ball item still pays).
#pragma once

#include "engine/component.h"

namespace sv {

class SideWall : public Component {
  SV_COMPONENT(SideWall)

 public:
  bool isFirst = false;
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace sv
