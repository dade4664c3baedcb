// CircleSweep: exact geometry of a circle moving in a straight line against one convex shape, in
// Box2D's metres. Used both for swept balls and for the circle cast, so the aim guide predicts the
// very path a ball takes.
//
// Shapes are their true outlines (no Box2D skin). A cast reports only approaching contact: a circle
// that starts on or inside a surface and moves away from it does not hit it again, which is what
// makes bounce chains stable.
#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>

namespace sv {

struct SweepShape {
  bool circle = false;
  b2Vec2 center{0, 0};  // circle
  float radius = 0;
  int count = 0;  // convex polygon, counter-clockwise
  b2Vec2 v[b2_maxPolygonVertices];
  b2Vec2 n[b2_maxPolygonVertices];  // outward edge normals, n[i] for edge v[i] -> v[i+1]
  b2Vec2 lo{0, 0}, hi{0, 0};        // bounding box, for quick rejection
};

struct SweepHit {
  float t = 1;          // fraction of the translation at first contact
  b2Vec2 normal{0, 0};  // out of the shape, towards the circle's centre
};

class CircleSweep {
 public:
  // First contact of a circle of radius r at p moved by d, for t in [0, 1]. A circle already
  // overlapping the shape hits at t = 0 only when d points into it.
  static bool Cast(const SweepShape& s, b2Vec2 p, float r, b2Vec2 d, SweepHit* out);
  // Signed distance from p to the shape's outline (negative inside) and the outward normal there.
  static float Distance(const SweepShape& s, b2Vec2 p, b2Vec2* normal);
  // Fills the bounding box from the outline.
  static void UpdateBounds(SweepShape& s);
  // Whether the shape's bounding box meets the box lo..hi.
  static bool Near(const SweepShape& s, b2Vec2 lo, b2Vec2 hi) {
    return s.lo.x <= hi.x && s.hi.x >= lo.x && s.lo.y <= hi.y && s.hi.y >= lo.y;
  }
  // Whether a circle moved from p by d touches the shape anywhere along the way.
  static bool Touches(const SweepShape& s, b2Vec2 p, float r, b2Vec2 d);
};

}  // namespace sv
