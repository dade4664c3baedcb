/*
 * Pins both ends of a position tween to the object's starting local position, leaving it no
 * distance to cover.
 */
#include "game/board/moving_boss.h"

#include "engine/game_object.h"
#include "engine/tweener.h"

namespace sv {

void MovingBoss::Start() {
  if (b_Pos) b_Pos->from = b_Pos->to = transform()->localPosition;
}

void MovingBoss::OnCloned(const CloneMap& map) {
  b_Pos = map.Map(b_Pos);
}

}  // namespace sv
