// HitBoss: the older boss that stands still. It is counted among the stage's bosses and takes hits
// like BossControl, but it is not in the board's list of moving bosses, never descends and never
// warns.
#pragma once

#include "game/board/boss_body.h"

namespace sv {

class HitBoss : public BossBody {
  SV_COMPONENT(HitBoss)
};

}  // namespace sv
