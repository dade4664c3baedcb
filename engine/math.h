// Small value types shared by every layer: vectors, colours, rectangles and a 2-D affine matrix.
// Units are whatever the caller's space uses (board units, virtual-screen pixels); angles in degrees.
#pragma once

#include <cmath>

namespace sv {

// Plain float value types passed by copy, with arithmetic that returns new values and holds no
// shared state. Points and directions go through the affine matrix, which is built from
// translation, rotation and scale, chained by multiplication and undone by its inverse. Angles
// enter in degrees and become radians just before the trigonometric calls. Interpolation does not
// limit its factor, so callers clamp it first when overshoot is unwanted.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison without tolerance: values that differ by rounding are unequal, and a NaN
  // component makes a vector unequal even to itself.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // Vectors too short to divide by safely give (0, 0), so the result is not unit length for
    // every input.
    return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // Positive when b lies counter-clockwise from a with y up: (1, 0) and (0, 1) give 1, swapped
  // they give -1.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color RGBA8(int r, int g, int b, int a = 255) {
    // Channels are not clamped: 255 maps to 1, 51 to 0.2, and 510 would give 2.
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle by its lower-left corner and size (y up).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr float xMax() const { return x + w; }
  constexpr float yMax() const { return y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // All four edges count as inside, so two rectangles sharing an edge both contain its points.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const Rect&) const = default;
  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::fmax(a.x, b.x), y0 = std::fmax(a.y, b.y);
    float x1 = std::fmin(a.xMax(), b.xMax()), y1 = std::fmin(a.yMax(), b.yMax());
    // Disjoint inputs get zero size instead of a negative one: x spans 0..2 and 5..6 give x0 = 5,
    // x1 = 2, so the width is 0.
    return {x0, y0, std::fmax(0.f, x1 - x0), std::fmax(0.f, y1 - y0)};
  }
};

// 2-D affine transform: p' = (a c; b d) p + (tx, ty).
struct Mat23 {
  // Initialiser order is column by column, (a, b) then (c, d); the defaults form the identity.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Mat23 TRS(Vec2 t, float rotDeg, Vec2 s) {
    float r = rotDeg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // Scales first, then rotates counter-clockwise, then translates: with 90 degrees and scale (2,
    // 1), the point (1, 0) lands at about (0, 2) plus t.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as directions and offsets need.
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Mat23 operator*(const Mat23& o) const {
    // The right operand acts first: (A * B).Apply(p) equals A.Apply(B.Apply(p)) up to rounding, so
    // a parent's matrix goes on the left.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Mat23 Inverse() const {
    float det = a * d - b * c;
    // A collapsed matrix, such as one with a zero scale, yields the identity with no other signal
    // to the caller.
    if (std::fabs(det) < 1e-20f) return {};
    float id = 1.f / det;
    Mat23 m{d * id, -b * id, -c * id, a * id, 0, 0};
    // Needs the inverted linear part already in m. For scale 2 and tx = 10, m.a is 0.5 and m.tx is
    // -5, which takes 10 back to 0.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
  }
};

inline float Clamp(float v, float lo, float hi) {
  // Expects lo <= hi; a NaN v fails both tests and is returned unchanged.
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace sv
