// BossControl: one boss of a boss stage, a large monster figure placed by a map cell. Beyond what
// every boss does (BossBody) it registers in the board's boss list, descends one row step when the
// board tells it, warns once its lowest row reaches the bottom line, and turns grey when the stage
// is lost. A warned boss that is moved down again has crossed the bottom line: the stage is lost.
#pragma once

#include <array>

#include "game/board/boss_body.h"

namespace sv {

class TweenPosition;
class TweenScale;

class BossControl : public BossBody {
  SV_COMPONENT(BossControl)

 public:
  GameObject* edgeSprite = nullptr;
  TweenPosition* b_Pos = nullptr;
  TweenScale* m_tweenScale = nullptr;
  TweenScale* m_tweenOffScale = nullptr;
  ParticleEmitter* fx_BossSmoke = nullptr;
  std::array<GameObject*, 2> boss_ = {nullptr, nullptr};  // coloured figure, grey figure
  bool mWarning = false;

  // ---- Layout ----
  int monsterKind = 32;  // the map cell kind that places this boss
  Vec2 placeOffset;      // the figure's centre from its cell's top-left corner
  float stepDistance = 74;
  float moveDuration = 0.25f;  // game seconds of one descent

  void MoveBoss(int bCount);
  // A ball hit an accessory at `at` (world position).
  void HitAcc(Vec2 at);
  void SetGray();
  void EndGameNow();
  void MoveBossFX();
  void Playfx_BossSmoke();
  void End_TS();
  // Ends a boss stage lost unless it is already won or already ending.
  static void LoseStage();

  bool OnMessage(std::string_view method, const MessageArg& arg) override;

 protected:
  void Start() override;
  void OnCloned(const CloneMap& map) override;
  void OnDefeat() override { mWarning = false; }
};

}  // namespace sv
