// CircleCollider2D: a circle of `radius` world units about the offset.
#pragma once

#include "engine/physics/collider2d.h"

namespace sv {

class CircleCollider2D : public Collider2D {
  SV_COMPONENT(CircleCollider2D)
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);
  LocalShape GetLocalShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace sv
