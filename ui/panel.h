// Panel: groups the widgets below it: their draw depth band, a shared alpha and an optional clip
// rectangle with soft edges.
//
// A panel's depth is absolute: every item below it (down to the next panel) sorts by the panel's
// depth first and the widget's depth second, and presses route the same way. Alpha multiplies down
// through nested panels. The clip rectangle is in the panel's local space, moved by clipOffset (a
// scroll view shifts the offset against its own motion so the window stays still on screen); nested
// clipping panels intersect. Only the visible part of a clipped widget takes presses.
// Interface panels animate on real time, so a paused game still opens its popups: when the panel
// wakes, the tweeners on its own object are set to ignore the time scale (realTimeTweens).
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/visual.h"

namespace sv {

enum class PanelClipping { kNone, kSoftClip };

class Panel : public Component, public IVisual {
  SV_COMPONENT(Panel)

 public:
  int depth = 0;
  float alpha = 1.f;
  PanelClipping clipping = PanelClipping::kNone;
  Rect clipRect{-360, -640, 720, 1280};  // local space, before clipOffset
  Vec2 clipOffset;
  Vec2 clipSoftness;  // units faded inside each edge
  bool realTimeTweens = true;

  bool clips() const { return clipping != PanelClipping::kNone; }
  // The clip rectangle with its offset, in the panel's local space.
  Rect LocalClipRect() const {
    return {clipRect.x + clipOffset.x, clipRect.y + clipOffset.y, clipRect.w, clipRect.h};
  }
  // Axis-aligned bounds of the clip rectangle on the virtual screen.
  Rect WorldClipRect() const;

  Color GetColor() const override { return {1, 1, 1, alpha}; }
  void SetColor(Color c) override { alpha = c.a; }
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  void CollectDraw(RenderContext& ctx) override;

 protected:
  void Awake() override;
};

}  // namespace sv
