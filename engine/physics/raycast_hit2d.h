// RaycastHit2D: the first hit of a circle cast. `collider` is null when nothing was hit.
#pragma once

#include "engine/math.h"

namespace sv {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;          // contact point on the hit collider's outline
  Vec2 normal;         // surface normal there, pointing back towards the cast
  Vec2 centroid;       // the circle's centre at contact
  float distance = 0;  // travelled along the direction, world units
  float fraction = 0;  // distance / the cast's distance
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace sv
