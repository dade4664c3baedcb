// PolygonCollider2D: one convex outline of 3 to 8 points in the object's space (plus the offset).
// A concave or longer outline is replaced by its convex hull; fewer than 3 points make no shape.
#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace sv {

class PolygonCollider2D : public Collider2D {
  SV_COMPONENT(PolygonCollider2D)
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  LocalShape GetLocalShape() const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace sv
