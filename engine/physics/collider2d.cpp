#include "engine/physics/collider2d.h"

#include "engine/engine.h"
#include "engine/physics/physics_world.h"

namespace sv {

void Collider2D::OnEnable() {
  if (Engine* e = engine()) PhysicsWorld::Of(*e).AddCollider(this);
}

void Collider2D::OnDisable() {
  if (state_.world) state_.world->RemoveCollider(this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // A contact cannot change kind: the old one ends and a new one may begin.
  if (state_.world) state_.world->ColliderChanged(this, true);
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetMaterial(PhysicsMaterial2D m) {
  material_ = m;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (state_.world) state_.world->ColliderChanged(this, false);
}

}  // namespace sv
