// DrawList: the retained frame description that components fill and a renderer backend draws.
//
// Coordinates are virtual-screen units: 720 x 1280, origin at the centre, y up. Each item carries the
// affine transform from its local space to the virtual screen, so rotation and scale of the object
// tree are already applied. Items are drawn sorted by (panelDepth, depth, order); `order` is the
// collection order (tree order), so equal depths keep the hierarchy's order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace sv {

enum class DrawKind : uint8_t { kSprite, kText, kLine, kMesh, kRect };

enum class SpriteType : uint8_t { kSimple, kSliced, kFilled, kTiled };
enum class FillMethod : uint8_t { kHorizontal, kVertical, kRadial360 };
enum class TextAlign : uint8_t { kLeft, kCenter, kRight };
enum class TextVAlign : uint8_t { kTop, kMiddle, kBottom };
enum class TextOverflow : uint8_t { kWrap, kShrink, kClamp, kResize };
enum class TextEffect : uint8_t { kNone, kShadow, kOutline };

struct MeshVertex {
  Vec2 pos;  // local space, transformed by the item's transform
  Vec2 uv;   // 0..1 over the texture
  Color color;
};

struct DrawItem {
  DrawKind kind = DrawKind::kSprite;
  int panelDepth = 0;
  int depth = 0;
  uint32_t order = 0;

  Mat23 transform;  // local -> virtual screen
  Rect local;       // the quad in local space (pivot already applied)
  Color color;      // tint with alpha already multiplied down the tree

  bool clip = false;  // clip to clipRect (virtual screen, axis aligned)
  Rect clipRect;
  Vec2 clipSoftness;  // soft edge width inside clipRect, in units

  // Where the item is drawn: empty for the screen, or a render target "rt:NAME" (a virtual-screen
  // sized off-screen texture, drawn before the screen so a mesh on screen can sample it).
  std::string target;

  // kSprite: an atlas sprite by name; kMesh: the texture (a sprite name or a render target "rt:NAME").
  std::string sprite;
  SpriteType spriteType = SpriteType::kSimple;
  float border[4] = {0, 0, 0, 0};  // nine-slice insets in units: left, bottom, right, top
  FillMethod fillMethod = FillMethod::kHorizontal;
  float fillAmount = 1.f;
  bool fillInvert = false;
  bool flipX = false, flipY = false;

  // kText
  std::string text;  // UTF-8
  std::string font;  // empty: the default font
  float fontSize = 32.f;
  TextAlign align = TextAlign::kCenter;
  TextVAlign valign = TextVAlign::kMiddle;
  TextOverflow overflow = TextOverflow::kWrap;
  TextEffect effect = TextEffect::kNone;
  Color effectColor = Color::Black();
  Vec2 effectDistance{2, 2};
  float spacingY = 0.f;

  // kLine: a polyline in local space
  std::vector<Vec2> points;
  float lineWidth = 2.f;

  // kMesh
  std::vector<MeshVertex> vertices;
  std::vector<int> indices;
};

class DrawList {
 public:
  void Clear() {
    items_.clear();
    next_ = 0;
  }
  DrawItem& Add(DrawKind kind) {
    items_.emplace_back();
    items_.back().kind = kind;
    items_.back().order = next_++;
    return items_.back();
  }
  std::vector<DrawItem>& Items() { return items_; }
  const std::vector<DrawItem>& Items() const { return items_; }
  // Sorts by (panelDepth, depth, order); stable, so call once after collection.
  void Sort();

 private:
  std::vector<DrawItem> items_;
  uint32_t next_ = 0;
};

// Text layout questions the widget toolkit asks before it draws: a size in units for a string set in
// a font at a size, wrapped at maxWidth (0: no wrapping). Backends answer identically in a window
// and headless.
class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  virtual Vec2 MeasureText(const std::string& utf8, const std::string& font, float fontSize,
                           float maxWidth) = 0;
};

// A renderer backend draws a sorted DrawList onto the 720 x 1280 virtual screen.
class IRenderer : public ITextMeasurer {
 public:
  virtual void Render(const DrawList& list, Color clear) = 0;
  // Writes the last rendered frame as a PNG; false (and a log line) on failure.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  // Whether a sprite name exists in the atlas.
  virtual bool HasSprite(const std::string& name) const = 0;
  // The sprite's natural size in units (for pixel-perfect sizing); {0,0} when unknown.
  virtual Vec2 SpriteSize(const std::string& name) const = 0;
};

}  // namespace sv
