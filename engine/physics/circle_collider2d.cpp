/*
 * Keeps a circle's radius and supplies the local outline; setting an equal radius returns early,
 * sparing a rebuild.
 */
#include "engine/physics/circle_collider2d.h"

namespace sv {

void CircleCollider2D::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

Collider2D::LocalShape CircleCollider2D::GetLocalShape() const {
  LocalShape s;
  s.circle = true;
  s.center = offset();
  s.radius = radius_;
  return s;
}

}  // namespace sv
