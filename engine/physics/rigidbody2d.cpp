/*
 * Holds a body's settings and passes changes to the physics world, if it has joined one; setters
 * that receive the current value return early, so they cause no needless body change.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace sv {

void Rigidbody2D::OnEnable() {
  if (Engine* e = engine()) PhysicsWorld::Of(*e).AddBody(this);
}

void Rigidbody2D::OnDisable() {
  if (state_.world) state_.world->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  // Save the live velocity while the old type still applies, since velocity_ may lag behind what
  // the world holds.
  velocity_ = velocity();
  type_ = type;
  if (type_ == RigidbodyType2D::kStatic) velocity_ = {};
  if (state_.world) state_.world->BodyChanged(this);
}

void Rigidbody2D::SetBullet(bool bullet) {
  if (bullet == bullet_) return;
  bullet_ = bullet;
  if (state_.world) state_.world->BodyChanged(this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  velocity_ = velocity();
  simulated_ = simulated;
  if (state_.world) state_.world->BodyChanged(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (scale == gravityScale_) return;
  gravityScale_ = scale;
  if (state_.world) state_.world->BodyChanged(this);
}

Vec2 Rigidbody2D::velocity() const {
  return state_.world ? state_.world->BodyVelocity(this) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (type_ == RigidbodyType2D::kStatic) return;
  // Kept here as well, so a velocity set before the body joins a world is not lost.
  velocity_ = v;
  if (state_.world) state_.world->VelocityChanged(this);
}

}  // namespace sv
