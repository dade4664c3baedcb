// RenderContext: what a component's CollectDraw sees while the frame is gathered.
//
// CollectFrame walks the active object tree in order (parents before children, siblings in order).
// A component may change `state` (a panel multiplies alpha, sets its depth and clip); the walk saves
// the state before an object and restores it after the object's subtree, so changes apply to the
// object's own later components and its descendants only.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace sv {

class Engine;

struct RenderState {
  float alpha = 1.f;  // multiplied down the tree
  int panelDepth = 0;
  bool clip = false;
  Rect clipRect;  // virtual screen, centre origin
  Vec2 clipSoftness;
  const void* panel = nullptr;  // the innermost panel component, for widgets that need it
  std::string target;           // render target of the subtree ("" = screen, "rt:NAME")
};

class RenderContext {
 public:
  RenderContext(DrawList& l, ITextMeasurer* t) : list(l), text(t) {}
  DrawList& list;
  ITextMeasurer* text;  // may be null (no backend): text then measures as empty
  RenderState state;

  // A new item with the current state's panel depth and clip applied.
  DrawItem& Add(DrawKind kind) {
    DrawItem& it = list.Add(kind);
    it.panelDepth = state.panelDepth;
    it.clip = state.clip;
    it.clipRect = state.clipRect;
    it.clipSoftness = state.clipSoftness;
    it.target = state.target;
    return it;
  }
};

// Gathers every active, enabled component's items into ctx.list, then sorts the list.
void CollectFrame(Engine& engine, RenderContext& ctx);

}  // namespace sv
