/*
 * Answers a ball's hit on the accessory with the parent boss's effect, placed at the accessory's
 * own position and costing no hit points; without a boss the hit is ignored.
 */
#include "game/board/boss_acce.h"

#include "engine/game_object.h"
#include "engine/physics/collision2d.h"
#include "game/board/boss_control.h"

namespace sv {

void BossAcce::Start() {
  bossHit = gameObject()->GetComponentInParent<BossControl>();
}

void BossAcce::OnCollisionEnter2D(const Collision2D& c) {
  if (bossHit && c.gameObject && c.gameObject->CompareTag("Ball"))
    bossHit->PlayFXeffect(transform()->position().xy());
}

void BossAcce::OnCloned(const CloneMap& map) {
  bossHit = map.Map(bossHit);
}

}  // namespace sv
