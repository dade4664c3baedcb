// Brick: one cell of a row. It holds the hit count, knows its column (`idx_`) and its row, takes
// ball hits and line damage, breaks, scores through the board, and draws its body and label. Its
// colliders live on child bodies (square, triangle) that relay ball contacts through BrickCollider.
// Speakers, bombs and dynamite set off their board effects from here. Big and sliding blocks and
// dynamite span several cells: the origin cell holds the count and the collider, covered cells pass
// bombs and line damage to it. Fixed blocks and rotating bouncers shift up a row at each row step
// (block_shifting.cpp) so that they hold their screen position.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "game/data/game_enums.h"

namespace sv {

class BrickCount;
class BrickManager;
class TweenPosition;
class TweenRotation;

class Brick : public Component {
  SV_COMPONENT(Brick)

 public:
  int hitCnt = 0;
  int idx_ = 0;  // layout: the column
  bool isReset = false;
  bool isIncre = false;                             // a growing brick
  int brickStateCnt = 0;                            // 0 square body, 1 triangle body
  int triNum = 0;                                   // triangle orientation 0..3
  std::array<float, 4> triPos = {0, 90, 180, 270};  // layout: triangle rotation per orientation
  BrickCount* brickCount_ = nullptr;
  BlockTypes types_ = BlockTypes::Normal;
  int colorType = 0;
  int b_CntIDX = 0;
  int myOriginHit = 0;
  BrickManager* myBrickManager = nullptr;
  bool takeDamage = false;
  int getCoin = 0;
  // Big and sliding blocks and dynamite: the origin cell holds the count; covered cells point at it.
  Brick* myOriginBrick = nullptr;
  std::vector<Brick*> mySubBricks;  // origin only: itself first, then the covered cells
  int bigWidth = 1;                 // cells the body spans
  int bigHeight = 1;
  bool allBombGlow = false;      // dynamite glow shown
  float allBombBlink = 1.f;      // seconds of one glow blink
  bool speakerSounding = false;  // set while this speaker's hit is passing to its neighbours
  bool sliding = false;          // a sliding origin with its slide running (or paused)

  // Layout: the bodies (child objects with a collider and a BrickCollider).
  GameObject* squareBody = nullptr;
  GameObject* triBody = nullptr;
  GameObject* bounceBody = nullptr;   // the rotating bouncer, turned by bounceTR
  TweenRotation* bounceTR = nullptr;  // layout: one turn per roTime, looping
  TweenPosition* myTP = nullptr;      // layout: a sliding block's slide (style from the layout)
  Vec3 slideHome;                     // where the sliding origin stood when it was set up
  float cell = 74.f;

  // Look (drawn by CollectDraw).
  std::string bodySprite = "Sprite_Brick_Bg";
  Color bodyColor = Color::White();
  Color outlineColor = Color::White();
  bool outlineShown = true;
  bool labelShown = true;
  std::string labelText;
  std::string iconSprite;
  bool gray = false;
  float flash = 0;      // seconds of the hit flash left
  float glowPhase = 0;  // seconds into the glow blink

  void StageSetting(int hit, BlockTypes bloc, int blockColor, BrickCount* pa, int bIDX);
  void LabelSetting(bool isBossStage);
  void SetCollider(GameObject* go);
  void OnLaser(int multiDamage);
  void OnBomb();
  void FalseMySelf();
  void SetNext();
  void ResetBrick();
  void SetSpecialBrick(int i);
  void IncreseBrick();
  void UndoBrick(int hit);
  void SetGray();
  void alphaOn() { flash = 0.1f; }
  void BrickColor();
  void StageBrickColor();
  void TriSetting(int num);
  void SpecialBrickSprite();
  void SettingBigSizeBrick(int width, int height);
  void SettingSlideBrick(int width, int height);
  // Fixed blocks and bouncers (and bricks in their way): one row up, or one row down in a swap.
  void LockBlockSetting();
  void jumpBounceBrick();
  // Switches the brick's object on or off.
  void SetOn(bool on);
  bool isOn() const;
  // The shape code of the row's brickSpecial list: 0 square, 1 growing, 2..5 triangle.
  int ShapeCode() const;

  void CollectDraw(RenderContext& ctx) override;

 protected:
  void Update() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void SquareBody();
  void BouncerBody();
  // A covered cell of a width x height block: finds its origin up and to the left and hides itself.
  void AttachToOrigin(int width, int height);
  void StopSlide();
  // Empties the cell after its content moved to another row (no combo, no score).
  void ClearCell();
  void SoundSpeaker();
  bool IsBlockCell() const;
  void FinishDynamite();
  void SizeCollider(float w, float h, Vec2 offset);
  void ReportToRow(int count, bool anim);
  bool ShootingMode() const;
  void ApplyFamily(int family, int size);
};

}  // namespace sv
