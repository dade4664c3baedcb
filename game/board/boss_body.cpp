/*
 * Takes a boss from its start to its defeat. Start settles the hit points before the UI total and
 * the label read them. Each ball then goes through HitBossCount, which updates label, face,
 * effects and sound, reports progress, and calls Defeated once the count is zero or below. isDead
 * closes that path, so the defeat steps run once.
 */
#include "game/board/boss_body.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/physics/collision2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tweener.h"
#include "game/board/board_random.h"
#include "game/board/brick_manager.h"
#include "game/data/data_manager.h"
#include "game/ingame_ui/ui_manager.h"
#include "game/services/sound_manager.h"
#include "ui/label.h"

namespace sv {
namespace {

void Sound(int n, float v) {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(n, v);
}

}  // namespace

void BossBody::OnCloned(const CloneMap& map) {
  bossLabel = map.Map(bossLabel);
  bossFace = map.Map(bossFace);
  hitAlpha = map.Map(hitAlpha);
  anim = map.Map(anim);
  for (auto*& p : ps_) p = map.Map(p);
}

void BossBody::Start() {
  if (BrickManager::instance) BrickManager::instance->SetBoss();
  anim = gameObject()->GetComponent<Animator>();
  // A count of 0 takes the number from DataManager; this has to come before the total and the
  // label below.
  if (bossHP == 0 && DataManager::instance) bossHP = DataManager::instance->BossHPCount;
  if (UIManager::instance) UIManager::instance->sumBossHp(bossHP);
  ShowLabel();
  if (bossFace) bossFaceStr = bossFace->sprite;
  posCount += mHeight;
}

void BossBody::ShowLabel() {
  if (bossLabel) bossLabel->text = std::to_string(std::max(bossHP, 0));
}

std::string BossBody::FaceName() const {
  return bossFace ? bossFace->sprite : std::string();
}

// Works from the sprite stored in Start, not the one shown, so repeated calls cannot drift. From
// "x_00", hurt gives "x_01", while normal finds no "_01" and keeps "x_00".
void BossBody::SetFace(bool hurt) {
  if (!bossFace || bossFaceStr.empty()) return;
  std::string name = bossFaceStr;
  const std::string from = hurt ? "_00" : "_01", to = hurt ? "_01" : "_00";
  const size_t at = name.rfind(from);
  if (at != std::string::npos) name.replace(at, from.size(), to);
  bossFace->sprite = name;
}

void BossBody::OnCollisionEnter2D(const Collision2D& c) {
  if (c.gameObject && c.gameObject->CompareTag("Ball")) HitBossCount(1);
}

void BossBody::PlayFXeffect(Vec2 at) {
  ParticleEmitter* fx = ps_[static_cast<size_t>(BoardRandom::Range(0, 2))];
  if (!fx) return;
  fx->transform()->SetPosition(at);
  fx->Play();
}

void BossBody::HitBossCount(int damage) {
  // A defeated boss is gone: area damage that still reaches it changes nothing.
  if (isDead || damage <= 0) return;
  const int before = bossHP;
  bossHP -= damage;
  ShowLabel();
  // A hit of 1 at 21 leaves 20: hurt face and an effect. The face then stays hurt until a hit
  // leaves 12. Larger damage can step past these values and change nothing.
  if (bossHP % 10 == 0) SetFace(true);
  if (bossHP % 10 == 2) SetFace(false);
  if (bossHP % 20 == 0) PlayFXeffect(transform()->position().xy());
  if (hitAlpha) {
    hitAlpha->ResetToBeginning();
    hitAlpha->PlayForward();
  }
  // The counter starts at 15, so the first hit already plays one of the sounds 10 to 16; the next
  // fifteen play sound 9.
  idSound += 1;
  if (idSound < 16) {
    Sound(9, 0.5f);
  } else {
    Sound(BoardRandom::Range(10, 17), 0.7f);
    idSound = 0;
  }
  if (anim) anim->SetTrigger("Hit");
  // Only the points the boss really had count towards the stage's progress.
  if (UIManager::instance) UIManager::instance->CheckBossStar(std::min(damage, std::max(before, 0)));
  if (bossHP <= 0) Defeated();
}

void BossBody::Defeated() {
  isDead = true;
  // Comes before the board is told, so a BossControl has already dropped mWarning by then.
  OnDefeat();
  Sound(0, 0.5f);
  if (boomEffect) {
    // The copy hangs under the boss's parent, because the boss itself is switched off below.
    GameObject* boom = engine()->Instantiate(boomEffect->gameObject(), transform()->parent());
    boom->transform()->localScale = {1, 1, 1};
    boom->transform()->SetPosition(transform()->position().xy());
    boom->SetActive(true);
    if (auto* fx = boom->GetComponent<ParticleEmitter>()) fx->Play();
    engine()->Destroy(boom, 2.0);
  }
  if (BrickManager* bm = BrickManager::instance) {
    bm->EndGameBoss();
    bm->TurnWarningSpriteBoss();
  }
  gameObject()->SetActive(false);
}

}  // namespace sv
