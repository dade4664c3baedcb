/*
 * Solves the motion of a circle against one convex shape by growing the shape by the circle's
 * radius and tracing the centre as a point. Cast first settles circles that already overlap, then
 * takes the earliest entry among the shifted faces and the discs around the corners. Distance
 * supplies the overlap test for both Cast and Touches.
 */
#include "engine/physics/circle_sweep.h"

#include <cmath>

namespace sv {
namespace {

// Below this a circle counts as resting on a surface rather than inside it (metres).
constexpr float kTouchTolerance = 1e-5f;

// Ray from p along d against a disc of radius r about c, entering only.
bool CastDisc(b2Vec2 c, float r, b2Vec2 p, b2Vec2 d, float* t) {
  // Solves |m + t*d| = r for its earlier root; b >= 0 means the point is not getting closer, which
  // also rules out d = 0.
  b2Vec2 m = p - c;
  float b = b2Dot(m, d);
  if (b >= 0) return false;
  float a = b2Dot(d, d);
  float cc = b2Dot(m, m) - r * r;
  float disc = b * b - a * cc;
  if (disc < 0) return false;
  float tt = (-b - std::sqrt(disc)) / a;
  // A negative root while still approaching means the start is already within the disc, so contact
  // is immediate.
  if (tt < 0) tt = 0;
  if (tt > 1) return false;
  *t = tt;
  return true;
}

}  // namespace

void CircleSweep::UpdateBounds(SweepShape& s) {
  if (s.circle) {
    s.lo = s.center - b2Vec2(s.radius, s.radius);
    s.hi = s.center + b2Vec2(s.radius, s.radius);
    return;
  }
  s.lo = s.hi = s.v[0];
  for (int i = 1; i < s.count; ++i) {
    s.lo = b2Min(s.lo, s.v[i]);
    s.hi = b2Max(s.hi, s.v[i]);
  }
}

float CircleSweep::Distance(const SweepShape& s, b2Vec2 p, b2Vec2* normal) {
  if (s.circle) {
    b2Vec2 m = p - s.center;
    float len = m.Length();
    *normal = len > 1e-9f ? b2Vec2(m.x / len, m.y / len) : b2Vec2(0, 1);
    return len - s.radius;
  }
  float maxSep = -1e30f;
  int face = 0;
  for (int i = 0; i < s.count; ++i) {
    float sep = b2Dot(s.n[i], p - s.v[i]);
    if (sep > maxSep) {
      maxSep = sep;
      face = i;
    }
  }
  // Behind all faces the point is inside, and the least negative separation names the nearest
  // face.
  if (maxSep <= 0) {
    *normal = s.n[face];
    return maxSep;
  }
  float best = 1e30f;
  b2Vec2 bestPoint = s.v[0];
  for (int i = 0; i < s.count; ++i) {
    b2Vec2 a = s.v[i], b = s.v[(i + 1) % s.count];
    b2Vec2 e = b - a;
    float len2 = b2Dot(e, e);
    float u = len2 > 0 ? b2Clamp(b2Dot(p - a, e) / len2, 0.f, 1.f) : 0.f;
    b2Vec2 q = a + u * e;
    float d2 = b2DistanceSquared(p, q);
    if (d2 < best) {
      best = d2;
      bestPoint = q;
    }
  }
  float dist = std::sqrt(best);
  b2Vec2 m = p - bestPoint;
  *normal = dist > 1e-9f ? b2Vec2(m.x / dist, m.y / dist) : s.n[face];
  return dist;
}

bool CircleSweep::Cast(const SweepShape& s, b2Vec2 p, float r, b2Vec2 d, SweepHit* out) {
  if (d.x == 0 && d.y == 0) return false;
  b2Vec2 n;
  float dist = Distance(s, p, &n);
  if (dist < r - kTouchTolerance) {
    // An overlapping circle on its way out must not hit, or it could never leave.
    if (b2Dot(d, n) >= 0) return false;
    out->t = 0;
    out->normal = n;
    return true;
  }
  if (s.circle) {
    float t;
    if (!CastDisc(s.center, s.radius + r, p, d, &t)) return false;
    b2Vec2 c = p + t * d - s.center;
    c.Normalize();
    out->t = t;
    out->normal = c;
    return true;
  }
  bool found = false;
  float best = 2;
  b2Vec2 bestN{0, 0};
  for (int i = 0; i < s.count; ++i) {
    float denom = b2Dot(s.n[i], d);
    if (denom >= 0) continue;
    float sep = b2Dot(s.n[i], p - s.v[i]) - r;
    // Behind this face's plane the circle can only move further behind it.
    if (sep < -kTouchTolerance) continue;
    // A gap of 0.5 closed at 2 per full move gives t = 0.25.
    float t = sep <= 0 ? 0 : -sep / denom;
    if (t > 1 || t >= best) continue;
    b2Vec2 q = p + t * d;
    b2Vec2 a = s.v[i], e = s.v[(i + 1) % s.count] - a;
    float u = b2Dot(q - a, e);
    // Beyond the edge's ends the rounded corner decides, which the disc loop below handles.
    if (u < 0 || u > b2Dot(e, e)) continue;
    best = t;
    bestN = s.n[i];
    found = true;
  }
  for (int i = 0; i < s.count; ++i) {
    float t;
    if (!CastDisc(s.v[i], r, p, d, &t) || t >= best) continue;
    b2Vec2 c = p + t * d - s.v[i];
    c.Normalize();
    best = t;
    bestN = c;
    found = true;
  }
  if (!found) return false;
  out->t = best;
  out->normal = bestN;
  return true;
}

bool CircleSweep::Touches(const SweepShape& s, b2Vec2 p, float r, b2Vec2 d) {
  b2Vec2 n;
  // Catches a circle that starts overlapping and moves out, which Cast does not report.
  if (Distance(s, p, &n) < r) return true;
  SweepHit h;
  return Cast(s, p, r, d, &h);
}

}  // namespace sv
