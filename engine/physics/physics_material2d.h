// PhysicsMaterial2D: how a collider bounces and slides. Two touching colliders use the larger
// bounciness and the geometric mean of their frictions, as Box2D mixes them.
#pragma once

namespace sv {

struct PhysicsMaterial2D {
  float bounciness = 0;  // 1: the normal speed is kept whole
  float friction = 0.4f;
};

}  // namespace sv
