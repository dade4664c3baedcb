/*
 * Reduces the stored outline to a counter-clockwise convex hull of at most eight corners whenever
 * the shape is asked for, leaving the stored points as they were given.
 */
#include "engine/physics/polygon_collider2d.h"

#include <algorithm>

namespace sv {
namespace {

// Andrew's monotone chain, counter-clockwise, collinear points dropped.
std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return p;
  std::vector<Vec2> h(2 * p.size());
  size_t k = 0;
  auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); };
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The upper chain runs back from the second-last point; the bound t keeps its pops from eating
  // into the finished lower chain.
  for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  h.resize(k - 1);
  return h;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

Collider2D::LocalShape PolygonCollider2D::GetLocalShape() const {
  LocalShape s;
  std::vector<Vec2> hull = ConvexHull(points_);
  if (hull.size() < 3) return s;
  // Box2D takes at most 8 points: keep an even spread of the hull's corners.
  size_t n = std::min<size_t>(hull.size(), 8);
  s.count = static_cast<int>(n);
  // Integer steps spread the picks: a hull of 12 gives corners 0, 1, 3, 4, 6, 7, 9 and 10.
  for (size_t i = 0; i < n; ++i) s.points[i] = hull[i * hull.size() / n] + offset();
  return s;
}

}  // namespace sv
