// BossBody: what every boss shares, standing or descending. It counts itself among the stage's
// bosses when it starts, keeps its hit points on a label, takes damage (face "_00" normal / "_01"
// hurt, flash, hit effects, the hit sound with a voice every sixteenth hit), and on defeat explodes,
// hides and tells the board. Concrete bosses are BossControl and HitBoss.
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace sv {

class Animator;
class Label;
class ParticleEmitter;
class SpriteRenderer;
class TweenAlpha;

class BossBody : public Component {
 public:
  Label* bossLabel = nullptr;
  SpriteRenderer* bossFace = nullptr;
  TweenAlpha* hitAlpha = nullptr;
  int bossHP = 0;
  std::string bossFaceStr;
  Animator* anim = nullptr;
  std::array<ParticleEmitter*, 2> ps_ = {nullptr, nullptr};
  ParticleEmitter* boomEffect = nullptr;  // template outside the boss, copied where it is defeated
  bool isDead = false;
  int mHeight = 1;  // layout
  int posCount = 0;
  int idSound = 15;

  void HitBossCount(int damage);
  // One of the two hit effects, at random, at `at` (world position).
  void PlayFXeffect(Vec2 at);
  // The face sprite shown now.
  std::string FaceName() const;

  void OnCollisionEnter2D(const Collision2D& c) override;

 protected:
  void Start() override;
  void OnCloned(const CloneMap& map) override;
  // Runs on defeat before the board hears of it.
  virtual void OnDefeat() {}

 private:
  void SetFace(bool hurt);
  void ShowLabel();
  void Defeated();
};

}  // namespace sv
