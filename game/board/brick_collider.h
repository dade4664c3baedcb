// BrickCollider: on a brick's collider body; passes a ball's contact on to its brick.
#pragma once

#include "engine/component.h"

namespace sv {

class Brick;

class BrickCollider : public Component {
  SV_COMPONENT(BrickCollider)

 public:
  Brick* brick = nullptr;

  void PassBall(GameObject* go);
  Brick* FindBrick();
  void OnCollisionEnter2D(const Collision2D& c) override;

 protected:
  void OnCloned(const CloneMap& map) override;
};

}  // namespace sv
