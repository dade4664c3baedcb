// EventSystem: routes the pointer to widgets (one per engine, on a persistent object; Ensure makes
// it). Takes pointer events through Input::AddHandler before game code polls them.
//
// A press goes to the top-most hit target under the pointer: the highest panel depth, then the
// highest widget depth, then the later one in tree order. Hit targets are active, enabled widgets
// with `collider` set, visible (final alpha above zero, inside every clipping panel above them)
// whose object's pointer handlers accept input; an object without handlers still takes the press
// (a blocker). A press that hits returns true, so Input::pointerOverUI holds for the game. Moving
// past dragThreshold starts a drag (see IPointerHandler); a click follows a release over the pressed
// widget when no one took the drag. The dump section "ui" lists the visible interactive widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/math.h"

namespace sv {

class Widget;

struct HitTarget {
  Widget* widget = nullptr;
  int panelDepth = 0;
  int order = 0;    // tree order
  float alpha = 1;  // the widget's alpha times its panels'
  bool clip = false;
  Rect clipRect;             // virtual screen
  bool interactive = false;  // has pointer handlers
  bool accepts = true;
  // The part of the widget that can be seen (its bounds inside the clip); w or h 0 when none.
  Rect VisibleRect() const;
  bool Hit(Vec2 world) const;
};

class EventSystem : public Component {
  SV_COMPONENT(EventSystem)

 public:
  float dragThreshold = 8.f;  // units the pointer moves before a press becomes a drag

  // The engine's EventSystem, created on a persistent object "EventSystem" when there is none.
  static EventSystem* Ensure(Engine& engine);

  // Every hit target of the active tree, top-most first.
  static std::vector<HitTarget> CollectTargets(Engine& engine);
  // The top-most target under `world` that takes presses; nullptr when none.
  static Widget* TopMostAt(Engine& engine, Vec2 world);

  // Delivery to every enabled pointer handler on `go`.
  static void SendPress(GameObject* go, bool pressed, Vec2 pos);
  static void SendClick(GameObject* go);
  static void SendHover(GameObject* go, bool over);

  // The Input handler; public so tests can drive it without a frame.
  bool HandleEvent(const InputEvent& e);

  GameObject* pressedObject() const;
  GameObject* hoveredObject() const;
  bool dragging() const { return dragOwner_ != 0; }

  // Adds fields to the "ui" dump section (the current popup, screen state).
  void AddDumpDecorator(std::function<void(nlohmann::json&)> fn) { decorators_.push_back(std::move(fn)); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  GameObject* Live(uint64_t id) const;
  void EndPress(Vec2 pos, bool allowClick);

  int handlerId_ = 0;
  int dumpToken_ = 0;
  int pointerId_ = -1;
  uint64_t pressedId_ = 0, hoverId_ = 0, dragOwner_ = 0;
  bool dragStarted_ = false;
  bool pressReleased_ = false;  // the pressed object already heard OnPress(false)
  Vec2 pressPos_, lastPos_;
  std::vector<std::function<void(nlohmann::json&)>> decorators_;
};

}  // namespace sv
