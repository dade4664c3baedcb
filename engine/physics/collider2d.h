// Collider2D: the base of every 2-D collider. A collider joins the physics world while its object
// is active and the component enabled, and leaves it (ending its contacts) otherwise.
//
// It belongs to the nearest Rigidbody2D on its object or a parent; without one it is a static
// collider that still follows its transform (a brick row sliding down). Shapes take the object's
// world scale; a collider on a child object of a body follows that child within the body.
// Changes made from a physics callback take effect after the callbacks, in order.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/circle_sweep.h"
#include "engine/physics/physics_material2d.h"

class b2Fixture;
class b2Body;

namespace sv {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  // Outline in the object's local space, offset included.
  struct LocalShape {
    bool circle = false;
    Vec2 center;
    float radius = 0;
    int count = 0;
    Vec2 points[8];
  };

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  const PhysicsMaterial2D& material() const { return material_; }
  void SetMaterial(PhysicsMaterial2D m);
  // The body this collider moves with; null for a static collider.
  Rigidbody2D* attachedRigidbody() const { return state_.body; }
  // Whether the collider is part of the simulation right now.
  bool inWorld() const { return state_.registered; }

  virtual LocalShape GetLocalShape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Subclasses call this when their geometry changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  // Live links into the world; a copy starts unlinked.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
    PhysicsWorld* world = nullptr;
    uint32_t id = 0;
    bool registered = false;
    bool dirty = false;
    bool moved = false;
    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;
    Rigidbody2D* body = nullptr;
    Mat23 lastMatrix;
    Vec2 lastScale{1, 1};
    SweepShape geom;
    int64_t geomEpoch = -1;
  };

  bool isTrigger_ = false;
  Vec2 offset_;
  PhysicsMaterial2D material_;
  State state_;
};

}  // namespace sv
