// ScrollView: drags the content of its panel (the children of its object) inside the panel's clip
// window, with momentum and a spring back at the ends.
//
// Lives on the object that has the clipping Panel. Scrolling moves the object and shifts the
// panel's clipOffset the other way, so the window stays put on screen while the content moves
// (SpringTo and the object's localPosition speak the same language). The scroll range comes from
// the bounds of every widget below the object against the clip window less its soft edges; content
// smaller than the window rests at the top (vertical) or left (horizontal).
// Never past the ends: momentum stops at an end, SetDragAmount and SpringTo clamp. Only a finger
// that is still down may pull past an end, with resistance and at most maxOvershoot of the window;
// on release the view springs back. With kNone or kMomentum even the finger stops at the ends.
// Motion runs on real time: a paused game still scrolls.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "ui/pointer_handler.h"

namespace sv {

class Panel;

enum class ScrollMovement { kHorizontal, kVertical, kUnrestricted };
enum class DragEffect { kNone, kMomentum, kMomentumAndSpring };

class ScrollView : public Component, public IPointerHandler {
  SV_COMPONENT(ScrollView)

 public:
  ScrollMovement movement = ScrollMovement::kVertical;
  DragEffect dragEffect = DragEffect::kMomentumAndSpring;
  float momentumDamping = 6.f;  // per second: a fling glides velocity / damping units
  float springStrength = 13.f;  // the spring back at the ends
  float maxOvershoot = 0.2f;    // of the window, while a finger pulls past an end
  bool disableDragIfFits = false;
  std::vector<std::function<void()>> onDragStarted, onDragFinished, onStoppedMoving;

  Panel* panel() const;
  // Content bounds and the clip window less soft edges, in the panel's local space. The window
  // includes the current clipOffset.
  Rect ContentBounds() const;
  Rect ViewRect() const;
  // Horizontal 0 = left end, 1 = right end; vertical 0 = top, 1 = bottom.
  Vec2 dragAmount() const;
  void SetDragAmount(float x, float y);
  void ResetPosition() { SetDragAmount(0, 0); }
  // Moves the content by `delta` (panel-local units), clamped to the ends.
  void MoveRelative(Vec2 delta);
  // Springs the object to `localPosition` (clamped to the ends) at `strength` per second.
  void SpringTo(Vec3 localPosition, float strength, std::function<void()> onFinished = {});
  // The same in terms of the panel's clipOffset.
  void SpringToOffset(Vec2 clipOffset, float strength, std::function<void()> onFinished = {});
  Vec2 clipOffset() const { return offset(); }
  // Stops momentum and springs; with `instant` snaps into the range, else springs back to it.
  void RestrictWithinBounds(bool instant);

  bool isDragging() const { return dragging_; }
  bool isMoving() const { return dragging_ || springing_ || velocity_.SqrLength() > 0; }
  Vec2 velocity() const { return velocity_; }  // of the clipOffset, units per second
  bool OutOfBounds() const;

  bool OnDragStart(Vec2 pos) override;
  void OnDrag(Vec2 pos, Vec2 delta) override;
  void OnDragEnd() override;
  void OnPress(bool pressed, Vec2 pos) override;

 protected:
  void LateUpdate() override;

 private:
  // The range of the panel's clipOffset per axis, and the offset itself.
  void Range(Vec2* lo, Vec2* hi) const;
  Vec2 offset() const;
  Vec2 Clamped(Vec2 s) const;
  void MoveOffsetTo(Vec2 s);
  Vec2 Axes() const;
  void StartSpring(Vec2 s, float strength, std::function<void()> onFinished);
  void Stopped();

  bool dragging_ = false;
  bool springing_ = false;
  bool wasMoving_ = false;
  Vec2 springTarget_;
  float springRate_ = 0;
  std::function<void()> springDone_;
  Vec2 velocity_;
  Vec2 rawOffset_;  // the offset the finger asks for, before resistance
  struct Sample {
    double t;
    Vec2 d;
  };
  std::vector<Sample> samples_;
};

}  // namespace sv
