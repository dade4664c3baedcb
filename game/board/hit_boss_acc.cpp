/*
 * Relays ball hits to the linked boss with the accessory's own position, not the contact point.
 */
#include "game/board/hit_boss_acc.h"

#include "engine/game_object.h"
#include "engine/physics/collision2d.h"
#include "game/board/boss_control.h"

namespace sv {

void HitBossAcc::OnCollisionEnter2D(const Collision2D& c) {
  if (bossControl && c.gameObject && c.gameObject->CompareTag("Ball"))
    bossControl->HitAcc(transform()->position().xy());
}

void HitBossAcc::OnCloned(const CloneMap& map) {
  // Remapped so a cloned accessory can refer to its cloned boss.
  bossControl = map.Map(bossControl);
}

}  // namespace sv
