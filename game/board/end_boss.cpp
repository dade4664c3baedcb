/*
 * Maps the message EndGameNow to BossControl::LoseStage, ignoring its argument; other names return
 * false as unhandled.
 */
#include "game/board/end_boss.h"

#include "game/board/boss_control.h"

namespace sv {

void EndBoss::EndGameNow() {
  BossControl::LoseStage();
}

bool EndBoss::OnMessage(std::string_view method, const MessageArg& arg) {
  (void)arg;
  if (method != "EndGameNow") return false;
  EndGameNow();
  return true;
}

}  // namespace sv
