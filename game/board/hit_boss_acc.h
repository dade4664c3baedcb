// HitBossAcc: a collider on a boss's accessory. A ball hitting it hurts the boss it belongs to.
#pragma once

#include "engine/component.h"

namespace sv {

class BossControl;

class HitBossAcc : public Component {
  SV_COMPONENT(HitBossAcc)

 public:
  BossControl* bossControl = nullptr;

  void OnCollisionEnter2D(const Collision2D& c) override;

 protected:
  void OnCloned(const CloneMap& map) override;
};

}  // namespace sv
