// BossAcce: a collider on a boss's accessory that only shows a hit effect where a ball meets it.
// Its boss is the BossControl among its parents.
#pragma once

#include "engine/component.h"

namespace sv {

class BossControl;

class BossAcce : public Component {
  SV_COMPONENT(BossAcce)

 public:
  BossControl* bossHit = nullptr;

  void OnCollisionEnter2D(const Collision2D& c) override;

 protected:
  void Start() override;
  void OnCloned(const CloneMap& map) override;
};

}  // namespace sv
