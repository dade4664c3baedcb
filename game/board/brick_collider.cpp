/*
 * Relays a ball's contact from a collider body to the brick above it in the hierarchy, which is
 * looked up on first use and then kept.
 */
#include "game/board/brick_collider.h"

#include "engine/game_object.h"
#include "engine/physics/collision2d.h"
#include "game/board/brick.h"

namespace sv {

Brick* BrickCollider::FindBrick() {
  if (!brick) brick = gameObject()->GetComponentInParent<Brick>();
  return brick;
}

void BrickCollider::PassBall(GameObject* go) {
  if (Brick* b = FindBrick()) b->SetCollider(go);
}

void BrickCollider::OnCollisionEnter2D(const Collision2D& c) {
  if (c.gameObject && c.gameObject->CompareTag("Ball")) PassBall(c.gameObject);
}

void BrickCollider::OnCloned(const CloneMap& map) {
  brick = map.Map(brick);
}

}  // namespace sv
