/*
 * Keeps a box's size and derives its four corners from the offset and half extents; a new size
 * reaches the world through ShapeChanged.
 */
#include "engine/physics/box_collider2d.h"

namespace sv {

void BoxCollider2D::SetSize(Vec2 s) {
  if (s == size_) return;
  size_ = s;
  ShapeChanged();
}

Collider2D::LocalShape BoxCollider2D::GetLocalShape() const {
  LocalShape s;
  Vec2 h = size_ * 0.5f, o = offset();
  s.count = 4;
  s.points[0] = {o.x - h.x, o.y - h.y};
  s.points[1] = {o.x + h.x, o.y - h.y};
  s.points[2] = {o.x + h.x, o.y + h.y};
  s.points[3] = {o.x - h.x, o.y + h.y};
  return s;
}

}  // namespace sv
