// IPointerHandler: what a component on a widget's object hears from the EventSystem.
//
// Positions and deltas are virtual-screen units (centre origin, y up). A press goes to the top-most
// hit widget's object; every handler component on that object hears it. Drags bubble: the first
// object from the pressed one up to the root with a handler that returns true from OnDragStart takes
// the whole drag (a scroll view behind its entries). Handlers may destroy or deactivate objects; the
// EventSystem checks again before every later call.
#pragma once

#include "engine/math.h"

namespace sv {

class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  // False makes the widget let presses through (a disabled button).
  virtual bool AcceptsInput() const { return true; }
  virtual void OnPress(bool pressed, Vec2 pos) {
    (void)pressed;
    (void)pos;
  }
  virtual void OnClick() {}
  virtual void OnHover(bool over) { (void)over; }
  // True takes the drag: OnDrag and OnDragEnd follow, and the press no longer ends in a click.
  virtual bool OnDragStart(Vec2 pos) {
    (void)pos;
    return false;
  }
  virtual void OnDrag(Vec2 pos, Vec2 delta) {
    (void)pos;
    (void)delta;
  }
  virtual void OnDragEnd() {}
};

}  // namespace sv
