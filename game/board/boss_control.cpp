/*
 * Moves a boss down the board and ends the stage when it goes too far. Start registers it with
 * BrickManager and sets the tween's resting point; each MoveBoss call then steps down from there
 * and updates mWarning. A move made while already warned leads through EndGameNow to LoseStage,
 * which turns the board grey. OnMessage offers some of the methods by name.
 */
#include "game/board/boss_control.h"

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tweener.h"
#include "game/board/brick_manager.h"
#include "game/ingame_ui/ui_manager.h"

namespace sv {

void BossControl::OnCloned(const CloneMap& map) {
  BossBody::OnCloned(map);
  edgeSprite = map.Map(edgeSprite);
  b_Pos = map.Map(b_Pos);
  m_tweenScale = map.Map(m_tweenScale);
  m_tweenOffScale = map.Map(m_tweenOffScale);
  fx_BossSmoke = map.Map(fx_BossSmoke);
  for (auto*& g : boss_) g = map.Map(g);
}

void BossControl::Start() {
  BossBody::Start();
  if (BrickManager::instance) BrickManager::instance->m_Boss.push_back(this);
  // MoveBoss starts from the tween's last target, so that target must be the placed position
  // before the first move.
  if (b_Pos) b_Pos->from = b_Pos->to = transform()->localPosition;
  if (boss_[0]) boss_[0]->SetActive(true);
  if (boss_[1]) boss_[1]->SetActive(false);
}

void BossControl::HitAcc(Vec2 at) {
  // A dead boss resting at 0 would pass the % 20 test below and show effects again.
  if (isDead) return;
  HitBossCount(1);
  if (bossHP % 20 == 0) PlayFXeffect(at);
}

void BossControl::MoveBoss(int bCount) {
  if (isDead) return;
  const bool wasWarned = mWarning;
  if (b_Pos) {
    // Stepping from the old target, not the current position, keeps the steps exact even if the
    // last move was cut short: 300, 226, 152 with a step of 74.
    b_Pos->from = b_Pos->to;
    b_Pos->to = b_Pos->from - Vec3(0, stepDistance, 0);
    b_Pos->duration = moveDuration;
    b_Pos->ResetToBeginning();
    b_Pos->PlayForward();
  }
  posCount += 1;
  // posCount starts at the boss's height. With height 2 and bCount 8, the sixth move brings the
  // warning and the seventh loses the stage.
  mWarning = posCount >= bCount && bossHP > 0;
  if (anim) {
    anim->SetTrigger("Move");
    anim->SetBool("Warning", mWarning);
  }
  // The warning came a step ago: this step takes the boss past the bottom line.
  if (wasWarned && mWarning) EndGameNow();
}

void BossControl::SetGray() {
  if (boss_[0]) boss_[0]->SetActive(false);
  if (boss_[1]) boss_[1]->SetActive(true);
  if (bossFace) bossFace->gameObject()->SetActive(false);
  if (anim) anim->SetBool("Warning", false);
}

void BossControl::LoseStage() {
  BrickManager* bm = BrickManager::instance;
  UIManager* ui = UIManager::instance;
  if (!bm || bm->isClear) return;
  // A result already set or pending stands; a late boss move must not replace it.
  if (ui && (ui->resultNum >= 0 || ui->pendingResult >= 0)) return;
  bm->SetBrickGray(1, 1);
}

void BossControl::EndGameNow() {
  LoseStage();
}

void BossControl::MoveBossFX() {
  for (TweenScale* t : {m_tweenScale, m_tweenOffScale}) {
    if (!t) continue;
    t->ResetToBeginning();
    t->PlayForward();
  }
}

void BossControl::Playfx_BossSmoke() {
  if (fx_BossSmoke) fx_BossSmoke->Play();
}

void BossControl::End_TS() {
  Playfx_BossSmoke();
}

bool BossControl::OnMessage(std::string_view method, const MessageArg& arg) {
  (void)arg;
  if (method == "MoveBossFX") {
    MoveBossFX();
  } else if (method == "Playfx_BossSmoke") {
    Playfx_BossSmoke();
  } else if (method == "End_TS") {
    End_TS();
  } else if (method == "PlayFXeffect") {
    // The message brings no point of impact here, so the boss's own position is used.
    PlayFXeffect(transform()->position().xy());
  } else if (method == "EndGameNow") {
    EndGameNow();
  } else {
    return false;
  }
  return true;
}

}  // namespace sv
