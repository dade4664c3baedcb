// Fixed blocks and rotating bouncers hold their screen position while the field scrolls under them:
// at each row step they move one row up. What stands in their way is pushed up a row when there is
// an empty cell further up the column, otherwise it swaps places with them (one row down).
#include <algorithm>

#include "engine/engine.h"
#include "game/board/brick.h"
#include "game/board/brick_count.h"
#include "game/board/brick_manager.h"
#include "game/board/items.h"

namespace sv {
namespace {

bool IsLockKind(BlockTypes k) {
  return k == BlockTypes::Fixed || k == BlockTypes::TriBounce;
}

bool IsMultiCellKind(BlockTypes k) {
  const int n = static_cast<int>(k);
  return (n >= 23 && n <= 31) || k == BlockTypes::BombAll;
}

}  // namespace

void Brick::ClearCell() {
  hitCnt = 0;
  ReportToRow(0, false);
  if (brickCount_) {
    if (idx_ >= 0 && idx_ < static_cast<int>(brickCount_->brickSpecial.size()))
      brickCount_->brickSpecial[static_cast<size_t>(idx_)] = 0;
    if (brickCount_->lockbrickNum == idx_) brickCount_->lockbrickNum = -1;
  }
  iconSprite.clear();
  SetOn(false);
}

void Brick::LockBlockSetting() {
  BrickManager* bm = myBrickManager ? myBrickManager : BrickManager::instance;
  BrickCount* row = brickCount_;
  if (!bm || !row) return;
  const int r = row->brick_idx_;
  const int c = idx_;
  const int above = bm->NextBrickCheck(c, r);
  if (types_ == BlockTypes::TriBounce) {
    bm->LockBlock(BlockTypes::TriBounce, colorType, r, c, 0, false, -1);
    if (row->lockbrickNum == c) row->lockbrickNum = -1;
    // A brick that swapped down has taken this cell; otherwise the cell is left empty.
    if (above != 1) SetOn(false);
    return;
  }
  const bool free = bm->isJumpBricksOnLockBrick(c, r, row->countNum);
  bm->LockBlock(types_, colorType, r, c, hitCnt, free, -1);
  if (row->lockbrickNum == c) row->lockbrickNum = -1;
  // Unless the brick above swapped down into it, the cell is now empty.
  if (above != 1 || free) {
    ClearCell();
  } else {
    StageBrickColor();
  }
}

void Brick::jumpBounceBrick() {
  BrickManager* bm = myBrickManager ? myBrickManager : BrickManager::instance;
  if (!bm || !brickCount_) return;
  bm->JumpBlcok(types_, colorType, brickCount_->brick_idx_, idx_, hitCnt, -1);
  ClearCell();
}

void Items::LockBlockSetting() {
  BrickManager* bm = BrickManager::instance;
  BrickCount* row = Row();
  if (!bm || !row) return;
  bm->LockBlock(BlockTypes::Blank, -1, row->brick_idx_, idx_, 0, true, static_cast<int>(itemType));
  isFalse = true;
  FalseMy();
}

void Items::jumpBounceBrick() {
  BrickManager* bm = BrickManager::instance;
  BrickCount* row = Row();
  if (!bm || !row) return;
  bm->JumpBlcok(BlockTypes::Blank, -1, row->brick_idx_, idx_, 0, static_cast<int>(itemType));
  isFalse = true;
  FalseMy();
}

int BrickCount::LockBrickMax(int a) const {
  if (a < 0) return 0;
  const Brick* b = BrickAt(a);
  // A bouncer has no count but still fills its cell: nothing may be placed over it.
  if (b && b->isOn() &&
      ((a < static_cast<int>(brickInt.size()) && brickInt[static_cast<size_t>(a)] > 0) ||
       b->types_ == BlockTypes::TriBounce))
    return 1;
  const Items* it = ItemAt(a);
  if (it && it->isOn() && it->itemType != ItemInfo::None) return 2;
  return 0;
}

void BrickCount::lockBrick(BlockTypes type_, int blockColor, int brickNum, int hit, bool bounce, int item_) {
  Brick* b = BrickAt(brickNum);
  if (!b) return;
  const bool lockKind = IsLockKind(type_);
  const int held = LockBrickMax(brickNum);
  if (held == 1) {
    if (bounce) {
      b->LockBlockSetting();
    } else if (lockKind) {
      b->jumpBounceBrick();
    }
    b->StageSetting(hit, type_, blockColor, this, brick_idx_);
  } else if (type_ != BlockTypes::Blank) {
    b->StageSetting(hit, type_, blockColor, this, brick_idx_);
  }
  Items* it = ItemAt(brickNum);
  if (!it) return;
  if (held == 2) {
    if (bounce) {
      it->LockBlockSetting();
    } else if (lockKind) {
      it->jumpBounceBrick();
    }
  }
  const ItemInfo carried = static_cast<ItemInfo>(item_);
  if (item_ >= 0 && item_ <= 9 && carried != ItemInfo::Balls) {
    it->SetOn(true);
    it->counts_ = this;
    it->StageSetting(ItemInfoToBlockType(carried), brick_idx_);
  }
}

void BrickCount::ShiftLockBlocks() {
  // Columns first: a block moving up may swap another brick into this row.
  std::vector<int> cols;
  for (Brick* b : bricks_)
    if (b->isOn() &&
        ((b->types_ == BlockTypes::Fixed && b->hitCnt > 0) || b->types_ == BlockTypes::TriBounce))
      cols.push_back(b->idx_);
  BrickManager* bm = Board();
  for (int c : cols) {
    Brick* b = BrickAt(c);
    if (!b || !b->isOn() || !IsLockKind(b->types_)) continue;
    // Held by a block of several cells in its way, it goes down with its row this step.
    const int reach = b->types_ == BlockTypes::TriBounce ? 1 : countNum;
    if (bm && bm->LockPathBlocked(c, brick_idx_, reach)) continue;
    b->LockBlockSetting();
  }
}

void BrickManager::LockBlock(BlockTypes type_, int blockColor, int BrickCountNum, int BrickNum, int hit,
                             bool isLock, int item_) {
  BrickCount* from = Row(BrickCountNum);
  BrickCount* target = Row(BrickCountNum - 1);
  if (!from || !target || target == from) return;
  // The row above is the one that has just entered: its own move comes later in this row step.
  if (from->countNum == 1) target->firstMov = true;
  target->lockBrick(type_, blockColor, BrickNum, hit, isLock, item_);
  if (hit > 0 && item_ < 0) EndGameCheck(target->brick_idx_, true);
}

void BrickManager::JumpBlcok(BlockTypes type_, int blockColor, int BrickCountNum, int BrickNum, int hit,
                             int item_) {
  BrickCount* target = Row(BrickCountNum + 1);
  if (!target || target == Row(BrickCountNum)) return;
  target->lockBrick(type_, blockColor, BrickNum, hit, false, item_);
  if (hit > 0 && item_ < 0) EndGameCheck(target->brick_idx_, true);
}

bool BrickManager::isJumpBricksOnLockBrick(int brickNum, int brickCountIdx, int bundleCountNum) const {
  for (int k = 1; k <= bundleCountNum && k < RowCount(); ++k)
    if (Row(brickCountIdx - k)->LockBrickMax(brickNum) == 0) return true;
  return false;
}

bool BrickManager::LockPathBlocked(int brickNum, int brickCountIdx, int reach) const {
  for (int k = 1; k <= std::max(1, reach) && k < RowCount(); ++k) {
    const sv::BrickCount* row = Row(brickCountIdx - k);
    const Brick* b = row ? row->BrickAt(brickNum) : nullptr;
    if (b && b->isOn() && IsMultiCellKind(b->types_)) return true;
    if (!row || row->LockBrickMax(brickNum) == 0) return false;
  }
  return false;
}

int BrickManager::NextBrickCheck(int brickNum, int BrickCount) const {
  const sv::BrickCount* above = Row(BrickCount - 1);
  return above ? above->LockBrickMax(brickNum) : 0;
}

}  // namespace sv
