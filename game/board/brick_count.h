// BrickCount: one row of the board: one brick and one item per column, reused by the ring. It
// generates its content (classic), reads it from the stage map (stage, hundred balls), keeps the
// per-column lists of hit counts, item kinds and shapes (the snapshot and the undo copy), slides
// itself down, plays its combo when it empties and forwards line damage to the brick of a column.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "game/data/game_enums.h"

namespace sv {

class Brick;
class Items;
class TweenPosition;
class BrickManager;

class BrickCount : public Component {
  SV_COMPONENT(BrickCount)

 public:
  std::vector<Brick*> bricks_;  // layout; shuffled at every generated refill
  std::vector<Items*> items_;   // layout; shuffled with bricks_
  int rint = 0;
  std::vector<int> brickInt;
  std::vector<int> itemInt;
  std::vector<int> brickSpecial;
  std::vector<int> Undo_HitCtn;
  std::vector<int> Undo_item;
  int brick_idx_ = 0;  // layout: ring index
  int countNum = 0;    // layout start value: the row's position step
  TweenPosition* tPos = nullptr;
  int currentMutiple = 2;
  int lockbrickNum = -1;
  bool firstMov = true;
  int ballSpriteCount = 0;
  int getCoin = 0;
  int idSound = 3;
  std::string comboText;
  float moveDuration = 0.25f;     // layout: slide duration outside shooting mode
  BrickManager* board = nullptr;  // layout: the board set this row belongs to

  void SetBrick();
  void SetItem();
  void ShowStageBrick();
  void ShowStageItem();
  void AddLineBrick(int addNum);
  void AddLineItem(int addNum);
  void ShowSaveBrick();
  void ShowSaveItem();
  void SetSaveBlock();
  void SetSaveItem();
  void MovingPos(float startF, float endF, int brickCount);
  void SetChildeHitCount(int idx, int hitCnt, bool isAnim);
  void OnBombLineBrick(int brickNum);
  void OnLaserLineBrick(int brickNum, int damage);
  void SaveUndo();
  void UndoBrickCount();
  // Empties the row for the one-more turn and stores it so; the board is left as it is otherwise.
  void OnMoreCheck();
  void FalseBrick(bool isBossStage);
  void FalseItemAll();
  void playComboEffect();
  void SoundChanger();
  void SetTweenDuration(float t);
  void SetGray();
  void ResetSprite();
  // A fixed block, bouncer, pushed brick or carried item arrives in column brickNum (item_ = the
  // carried ItemInfo, -1 none). With `bounce` a brick or item in the way is pushed on up; otherwise
  // a brick or item in the way of a fixed block or bouncer jumps down into the row below.
  void lockBrick(BlockTypes type_, int blockColor, int brickNum, int hit, bool bounce, int item_);
  // What column a holds: 1 a brick (a bouncer counts), 2 an item, 0 nothing.
  int LockBrickMax(int a) const;
  // The brick of a column (classic: the entry whose idx_ is the column; map modes: entry i).
  Brick* BrickAt(int column) const;
  Items* ItemAt(int column) const;
  bool HasBrick() const;
  // The y the row's last move goes to.
  float TargetY() const;

 protected:
  void Start() override;
  void OnCloned(const CloneMap& map) override;

 private:
  // The items of map line `line` (an opening line, or an extra line when isAdd).
  void FillItemsFromMap(int line, bool isAdd);
  BrickManager* Board() const;
  bool ShootingMode() const;
  bool MapMode() const;
  // Lets every fixed block and bouncer of the row shift (the row's move).
  void ShiftLockBlocks();
};

}  // namespace sv
