// Widget: the base of every interface element: a rectangle of width x height around the object's
// pivot point, with a depth, a colour and an alpha.
//
// The transform's local position is the pivot point; pivot (0..1 each way, 0.5/0.5 the centre) says
// where that point lies on the rectangle. Sizes are virtual-screen units. Depth orders widgets inside
// their panel (higher draws on top and wins presses). Alpha multiplies down the tree: a widget's
// alpha fades the widgets below it too, as a panel's does. With `collider` the rectangle is a hit target for
// the EventSystem. Anchors tie sides to another widget's sides (the nearest widget above by default, the
// virtual screen when there is none) and are applied every LateUpdate, the target's before ours.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/visual.h"

namespace sv {

struct WidgetAnchor {
  bool enabled = false;
  float relative = 0;  // 0: the target's left/bottom side, 1: its right/top side, 0.5: its centre
  float absolute = 0;  // units added to that point
};

class Widget : public Component, public IVisual {
  SV_COMPONENT(Widget)

 public:
  int depth = 0;
  Vec2 pivot{0.5f, 0.5f};
  float width = 100;
  float height = 100;
  Color color;
  bool collider = false;

  WidgetAnchor leftAnchor, rightAnchor, bottomAnchor, topAnchor;
  GameObject* anchorTarget = nullptr;  // nullptr: the nearest widget above, else the screen

  // The rectangle in the object's local space (the pivot at the origin).
  Rect LocalRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }
  // Axis-aligned bounds of the rectangle on the virtual screen.
  Rect WorldRect() const;
  bool ContainsWorld(Vec2 world) const;
  void SetDimensions(float w, float h) {
    width = w;
    height = h;
  }
  bool HasAnchors() const {
    return leftAnchor.enabled || rightAnchor.enabled || bottomAnchor.enabled || topAnchor.enabled;
  }
  // Applies the anchors now (the scene builder calls it after a layout change).
  void UpdateAnchors();

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  float GetWidth() const override { return width; }
  void SetWidth(float w) override { width = w; }
  float GetHeight() const override { return height; }
  void SetHeight(float h) override { height = h; }

  // A plain widget draws nothing; it passes its alpha on to what lies below it.
  void CollectDraw(RenderContext& ctx) override;

 protected:
  void Start() override { UpdateAnchors(); }
  void LateUpdate() override;
  void OnCloned(const CloneMap& map) override;
  // The colour an item of this widget is drawn with under the current panel alpha.
  Color DrawColor(float panelAlpha) const {
    Color c = color;
    c.a *= panelAlpha;
    return c;
  }

 private:
  int64_t anchoredFrame_ = -1;
  bool anchoring_ = false;  // breaks anchor cycles
};

}  // namespace sv
