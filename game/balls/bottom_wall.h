// BottomWall: the floor trigger where returning balls are caught and handed to the volley.
#pragma once

#include "engine/component.h"

namespace sv {

class BottomWall : public Component {
  SV_COMPONENT(BottomWall)

 public:
  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace sv
