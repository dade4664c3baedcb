// BoxCollider2D: an axis-aligned box (in the object's space) of `size` centred on the offset.
#pragma once

#include "engine/physics/collider2d.h"

namespace sv {

class BoxCollider2D : public Collider2D {
  SV_COMPONENT(BoxCollider2D)
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  LocalShape GetLocalShape() const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace sv
