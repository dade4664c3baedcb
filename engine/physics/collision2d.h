// Collision2D: what OnCollisionEnter2D / OnCollisionExit2D receive, seen from the receiving
// collider. Pointers stay valid for the duration of the callback.
#pragma once

#include "engine/math.h"

namespace sv {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // the receiving collider
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if it has one
  GameObject* gameObject = nullptr;     // the other collider's object
  Vec2 point;                           // world units; on exit, where the contact began
  Vec2 normal;                          // unit, from the other collider towards the receiver
  Vec2 relativeVelocity;                // receiver's velocity minus the other's, units per second
};

}  // namespace sv
