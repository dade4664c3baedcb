// Rigidbody2D: makes its object and the colliders below it move as one body.
//
// Dynamic bodies are moved by the simulation and write their pose back to the transform after each
// step; kinematic and static bodies follow their transform before each step (a kinematic body with a
// velocity also moves by it). Velocities are in world units per second. Changes of type, bullet or
// simulated made from a physics callback take effect after the callbacks, in order.
//
// A dynamic bullet whose only collider is a circle, whose layer does not collide with itself and
// that feels no gravity is moved by the world's own exact sweep instead of Box2D's solver (see
// PhysicsWorld); the game sees the same contacts either way.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

class b2Body;

namespace sv {

class PhysicsWorld;
class Collider2D;

enum class RigidbodyType2D { kDynamic, kKinematic, kStatic };

class Rigidbody2D : public Component {
  SV_COMPONENT(Rigidbody2D)
 public:
  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::kKinematic; }
  bool bullet() const { return bullet_; }
  void SetBullet(bool bullet);
  // An unsimulated body and its colliders take no part in the world at all.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  // Moved by the world's sweep rather than by Box2D (known after the next step or query).
  bool swept() const { return state_.swept; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
    PhysicsWorld* world = nullptr;
    bool registered = false;
    bool dirty = false;
    b2Body* body = nullptr;
    bool swept = false;
    Collider2D* sweptCollider = nullptr;
    float posX = 0, posY = 0;  // swept: body origin in metres
    Mat23 lastMatrix;
    bool hasMatrix = false;
    std::vector<Collider2D*> colliders;
  };

  RigidbodyType2D type_ = RigidbodyType2D::kDynamic;
  bool bullet_ = false;
  bool simulated_ = true;
  float gravityScale_ = 1;
  Vec2 velocity_;  // used while no Box2D body holds it
  State state_;
};

}  // namespace sv
