/*
 * Fills a row by chance, from the stage map or from the saved game, then serves slides, hits and
 * undo from per-column lists. brickInt, itemInt and brickSpecial are indexed by column, while a
 * generated refill shuffles bricks_ and items_, so lookups go through BrickAt and ItemAt.
 * MovingPos slides the row and, outside the map modes, stores its lists. New counts arrive in
 * SetChildeHitCount, which tells the board when the row has emptied. SaveUndo must run after the
 * content has settled, because UndoBrickCount restores just what was copied then.
 */
#include "game/board/brick_count.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/tweener.h"
#include "game/board/board_random.h"
#include "game/board/brick.h"
#include "game/board/brick_manager.h"
#include "game/board/extensions.h"
#include "game/board/items.h"
#include "game/data/data_manager.h"
#include "game/services/sound_manager.h"

namespace sv {

namespace {
GameMode CurMode() {
  return DataManager::instance ? DataManager::instance->CurGameMode() : GameMode::CLASSIC;
}
}  // namespace

BrickManager* BrickCount::Board() const {
  return board ? board : BrickManager::instance;
}

bool BrickCount::ShootingMode() const {
  return CurMode() == GameMode::SHOOTING;
}

bool BrickCount::MapMode() const {
  const GameMode m = CurMode();
  return m == GameMode::STAGE || m == GameMode::BALL100 || m == GameMode::STAGEBOSS;
}

void BrickCount::Start() {
  if (DataManager::instance) {
    const int pre = DataManager::instance->PreBallSprite();
    ballSpriteCount = pre > 0 ? pre : DataManager::instance->BallSprite();
  }
}

void BrickCount::OnCloned(const CloneMap& map) {
  // Without the remapping a cloned row would go on driving the bricks, items and tween of the row
  // it was copied from.
  for (auto*& b : bricks_) b = map.Map(b);
  for (auto*& i : items_) i = map.Map(i);
  tPos = map.Map(tPos);
  board = map.Map(board);
}

Brick* BrickCount::BrickAt(int column) const {
  // Map modes never shuffle the row, so the entry number is the column; in the other modes the
  // column has to be searched by idx_.
  if (MapMode()) {
    return column >= 0 && column < static_cast<int>(bricks_.size()) ? bricks_[static_cast<size_t>(column)]
                                                                    : nullptr;
  }
  for (Brick* b : bricks_)
    if (b->idx_ == column) return b;
  return nullptr;
}

Items* BrickCount::ItemAt(int column) const {
  for (Items* i : items_)
    if (i->idx_ == column) return i;
  return nullptr;
}

bool BrickCount::HasBrick() const {
  for (int v : brickInt)
    if (v > 0) return true;
  return false;
}

float BrickCount::TargetY() const {
  // During a slide the current y lies between two grid steps, so callers that need the grid
  // position take the tween's end.
  return tPos ? tPos->to.y : transform()->localPosition.y;
}

void BrickCount::SetBrick() {
  BrickManager* bm = Board();
  const int bCount = bm ? bm->bCount : static_cast<int>(bricks_.size());
  const int turn = bm ? bm->brickCount : 1;
  // After the shuffle, filling the first rint entries puts bricks in random columns.
  Extensions::ShuffleCopy(bricks_, items_);
  rint = BoardRandom::Range(turn < 100 ? 1 : 4, bCount);
  // This switches off last turn's bricks before the new ones are chosen; SetItem later relies on
  // isOn to find free slots.
  FalseBrick(false);
  // A refill replaces the row: no count of its last content may survive into the snapshot.
  for (auto& v : brickInt) v = 0;
  for (auto& v : brickSpecial) v = 0;
  for (int i = 0; i < rint && i < static_cast<int>(bricks_.size()); ++i) {
    Brick* b = bricks_[static_cast<size_t>(i)];
    b->SetOn(true);
    b->b_CntIDX = brick_idx_;
    if (turn % 100 == 0) currentMutiple += 1;
    int hit = turn;
    // With turn 12 and currentMutiple 2, a brick picked here gets 24 hits instead of 12.
    if (turn >= 10 && BoardRandom::Range(0, 10) <= 4) hit = currentMutiple * turn;
    b->hitCnt = b->myOriginHit = hit;
    b->getCoin = hit;
    b->brickCount_ = this;
    b->types_ = BlockTypes::Normal;
    b->myBrickManager = bm;
    b->LabelSetting(false);
    b->SetNext();
  }
  SetItem();
  SetSaveBlock();
  // The board's flag for this row is raised only when the lists really hold a brick, so an empty
  // row cannot keep the board from being clear.
  if (HasBrick() && bm) bm->EndGameCheck(brick_idx_, true);
  getCoin = turn;
}

void BrickCount::SetItem() {
  BrickManager* bm = Board();
  const int bCount = bm ? bm->bCount : static_cast<int>(items_.size());
  for (Items* it : items_) {
    it->SetOn(false);
    it->itemType = ItemInfo::None;
    it->b_CntIDX = brick_idx_;
    it->counts_ = this;
  }
  // -1 stands for no item in this list; the restore and the undo both skip such entries.
  for (auto& v : itemInt) v = -1;
  if (items_.empty()) return;
  items_.back()->SetOn(true);
  items_.back()->SetItemType(ShootingMode() ? ItemInfo::Money : ItemInfo::Ball);
  // Bricks fill from the front, so a free slot up to bCount - 2 means that slot bCount - 2 is free
  // too and its item has room. With nine columns and eight bricks the loop finds no free slot and
  // the row gets no second item. Each further free slot draws again for the same item, so the last
  // draw counts.
  if (BoardRandom::Range(0, 100) >= 40 && items_.size() >= 2) {
    for (int i = 0; i <= bCount - 2 && i < static_cast<int>(bricks_.size()); ++i) {
      if (bricks_[static_cast<size_t>(i)]->isOn()) continue;
      static const ItemInfo kKinds[] = {ItemInfo::Width, ItemInfo::Height, ItemInfo::Cross, ItemInfo::Xcross,
                                        ItemInfo::PingPong};
      const int d = BoardRandom::Range(0, 10);
      Items* second = items_[items_.size() - 2];
      second->SetOn(true);
      second->SetItemType(d <= 4 ? kKinds[d] : ItemInfo::Coin);
    }
  }
  SetSaveItem();
}

void BrickCount::ShowStageBrick() {
  BrickManager* bm = Board();
  DataManager* dm = DataManager::instance;
  const float c = bm ? bm->posCorrection : 0;
  for (size_t i = 0; i < bricks_.size(); ++i) {
    Brick* b = bricks_[i];
    b->SetOn(false);
    if (!dm) continue;
    const BlockShow cell = dm->GetBlockShowData(brick_idx_, static_cast<int>(i), false);
    const int k = cell.type_;
    // Kinds 7 to 15 are items; FillItemsFromMap places them from the same map line.
    if (k >= 7 && k <= 15) continue;
    bool place = false;
    if (k == static_cast<int>(BlockTypes::BombAll)) {
      place = true;
    } else if ((k >= 0 && k <= 6) || (k >= 16 && k <= 31)) {
      // Health 0 in a big or sliding block's kind is one of its covered cells.
      place =
          k == static_cast<int>(BlockTypes::TriBounce) || cell.health > 0 || (k >= 23 && cell.health == 0);
    }
    // Monster cells (32..43) become bosses; their brick stays off.
    if (k >= 32 && k <= 43 && cell.health >= 1 && bm) bm->CreateBoss(k, cell.health, this, b);
    if (place) {
      b->SetOn(true);
      b->StageSetting(cell.health, static_cast<BlockTypes>(k), cell.colorType, this, brick_idx_);
    }
  }
  ShowStageItem();
  // Opening rows all start at 379 and spread out downwards: row 0 ends at 273, row 3 at 273 - 222
  // = 51, each plus the correction. As the row's first move this also uses up firstMov, so fixed
  // blocks do not shift during the opening.
  MovingPos(379 + c, 273 + c - 74.f * static_cast<float>(brick_idx_), bm ? bm->bIndex : 0);
  // The undo copy is taken after bricks and items are placed, so an undo in the first volley
  // returns to the opening layout.
  SaveUndo();
  if (HasBrick() && bm) bm->EndGameCheck(brick_idx_, true);
}

void BrickCount::ShowStageItem() {
  FillItemsFromMap(brick_idx_, false);
}

void BrickCount::AddLineBrick(int addNum) {
  BrickManager* bm = Board();
  DataManager* dm = DataManager::instance;
  for (size_t i = 0; i < bricks_.size(); ++i) {
    Brick* b = bricks_[i];
    b->SetOn(false);
    if (!dm) continue;
    // The last argument selects the extra lines that follow the opening ones, with addNum as the
    // line number. The row keeps its own ring index for everything else.
    const BlockShow cell = dm->GetBlockShowData(addNum, static_cast<int>(i), true);
    const int k = cell.type_;
    if (k >= 7 && k <= 15) continue;
    if (k == static_cast<int>(BlockTypes::TriBounce) || cell.health > 0) {
      b->SetOn(true);
      b->StageSetting(cell.health, static_cast<BlockTypes>(k), cell.colorType, this, brick_idx_);
    }
  }
  AddLineItem(addNum);
  if (HasBrick() && bm) bm->EndGameCheck(brick_idx_, true);
}

void BrickCount::AddLineItem(int addNum) {
  FillItemsFromMap(addNum, true);
}

void BrickCount::FillItemsFromMap(int line, bool isAdd) {
  DataManager* dm = DataManager::instance;
  for (size_t i = 0; i < items_.size(); ++i) {
    Items* it = items_[i];
    it->SetOn(false);
    it->counts_ = this;
    if (i < itemInt.size()) itemInt[i] = -1;
    if (!dm) continue;
    const BlockShow cell = dm->GetBlockShowData(line, static_cast<int>(i), isAdd);
    // Cells of other kinds leave the item off with -1 in its list, so no item of the row's earlier
    // content remains.
    if (cell.type_ >= 7 && cell.type_ <= 15) {
      it->SetOn(true);
      it->StageSetting(static_cast<BlockTypes>(cell.type_), brick_idx_);
    }
  }
}

void BrickCount::ShowSaveBrick() {
  DataManager* dm = DataManager::instance;
  BrickManager* bm = Board();
  if (!dm) return;
  FalseBrick(false);
  const std::vector<int> hits = dm->GetSaveBlock(brick_idx_);
  const std::vector<int> shapes = dm->GetSaveSpecial(brick_idx_);
  for (size_t i = 0; i < hits.size() && i < bricks_.size(); ++i) {
    if (hits[i] <= 0) continue;
    // The stored lists are by column; in classic mode a brick's entry is found by its column.
    Brick* b = BrickAt(static_cast<int>(i));
    if (!b) continue;
    b->SetOn(true);
    b->brickCount_ = this;
    b->b_CntIDX = brick_idx_;
    b->types_ = BlockTypes::Normal;
    b->hitCnt = b->myOriginHit = hits[i];
    b->LabelSetting(false);
    if (i < shapes.size() && shapes[i] > 0) b->SetSpecialBrick(shapes[i]);
  }
  const Vec2 p = dm->GetBrickPos(brick_idx_);
  transform()->localPosition = {p.x, p.y, transform()->localPosition.z};
  if (tPos) {
    // With both ends at the restored place, TargetY returns it and the next step moves on from
    // there.
    tPos->from = tPos->to = transform()->localPosition;
  }
  // The step count follows the restored position: the warning, the continue and the grey-out pick
  // their rows by it.
  const float c = bm ? bm->posCorrection : 0;
  // A saved y of 51 without correction gives (273 - 51) / 74 = 3 steps. Rounding absorbs small
  // float errors that a plain cast would turn into one step too few.
  countNum = static_cast<int>(std::lround((273 + c - p.y) / 74.f));
  if (HasBrick() && bm) bm->EndGameCheck(brick_idx_, true);
  ShowSaveItem();
}

void BrickCount::ShowSaveItem() {
  DataManager* dm = DataManager::instance;
  for (Items* it : items_) it->SetOn(false);
  for (auto& v : itemInt) v = -1;
  if (!dm) return;
  const std::vector<int> kinds = dm->GetSaveItems(brick_idx_);
  for (size_t i = 0; i < kinds.size(); ++i) {
    if (kinds[i] < 0) continue;
    // Saved kinds are stored by column, and items_ may be in shuffled order, so the item is found
    // by its column.
    Items* it = ItemAt(static_cast<int>(i));
    if (!it) continue;
    it->counts_ = this;
    it->b_CntIDX = brick_idx_;
    it->SetOn(true);
    it->SetItemType(static_cast<ItemInfo>(kinds[i]));
  }
}

void BrickCount::SetSaveBlock() {
  if (!DataManager::instance) return;
  DataManager::instance->SetSaveBlock(brickInt, brick_idx_);
  DataManager::instance->SetSaveSpecial(brickSpecial, brick_idx_);
}

void BrickCount::SetSaveItem() {
  if (DataManager::instance) DataManager::instance->SetSaveItems(itemInt, brick_idx_);
}

// Slides the row from startF to endF; b is the board's size index. The order matters: items expire
// and growing bricks grow first, then fixed blocks shift, and the lists are stored last so that
// the save holds the result of the whole step.
void BrickCount::MovingPos(float startF, float endF, int b) {
  Vec3 p = transform()->localPosition;
  if (tPos) {
    tPos->from = {p.x, startF, p.z};
    tPos->to = {p.x, endF, p.z};
    // In shooting mode the board sets the duration through SetTweenDuration, and it must not be
    // overwritten here.
    if (!ShootingMode()) tPos->duration = moveDuration;
    tPos->ResetToBeginning();
    tPos->PlayForward();
  }
  // Placing the row at the start at once keeps it from showing at its old place until the tween
  // updates.
  transform()->localPosition = {p.x, startF, p.z};
  if (!ShootingMode()) FalseItemAll();
  if (firstMov) {
    firstMov = false;
  } else {
    ShiftLockBlocks();
  }
  BrickManager* bm = Board();
  const int bCount = bm ? bm->bCount : static_cast<int>(bricks_.size());
  if (!MapMode()) {
    // 6 * b + 8 is bCount - 1, so with nine columns the warning is decided by the row at step 8.
    if (countNum == 6 * b + 8 && bm) {
      bool any = false;
      for (int i = 0; i < bCount && i < static_cast<int>(brickInt.size()); ++i)
        any = any || brickInt[static_cast<size_t>(i)] > 0;
      bm->isBrickWarn = any;
      if (bm->warningSprite) bm->warningSprite->SetActive(any);
    }
    // The end of the slide is saved rather than the current y, so a game left in the middle of a
    // slide resumes on the grid.
    if (DataManager::instance) DataManager::instance->SetBrickPos(brick_idx_, {0, endF});
    SetSaveBlock();
    SetSaveItem();
  } else if (countNum == 7 * b + 8 && bm) {
    bm->TurnWarningSprite(brick_idx_);
  }
}

// Records a column's new count and, when that was the last one in the row, reports the row as
// empty. A column out of range is ignored.
void BrickCount::SetChildeHitCount(int idx, int hitCnt, bool isAnim) {
  if (idx < 0 || idx >= static_cast<int>(brickInt.size())) return;
  brickInt[static_cast<size_t>(idx)] = hitCnt;
  if (hitCnt > 0) return;
  for (int v : brickInt)
    if (v != 0) return;
  BrickManager* bm = Board();
  if (!bm) return;
  if (isAnim) {
    // playComboEffect raises brickCombo first, so ComboAnim shows the combo including this row.
    playComboEffect();
    bm->ComboAnim(bm->brickCombo);
  }
  bm->EndGameCheck(brick_idx_, false);
  // TurnWarningSprite reads the flag that EndGameCheck has just cleared; in the opposite order the
  // warning would stay lit for an empty row.
  if (countNum == bm->bCount - 1) bm->TurnWarningSprite(brick_idx_);
}

void BrickCount::OnBombLineBrick(int brickNum) {
  if (brickNum < 0 || brickNum >= static_cast<int>(brickInt.size()) ||
      brickInt[static_cast<size_t>(brickNum)] == 0)
    return;
  Brick* b = BrickAt(brickNum);
  if (!b) return;
  // A brick a ball has just emptied is scored already and only waits out its break.
  const bool scored = b->hitCnt <= 0 && (static_cast<int>(b->types_) <= 22 || b->myOriginBrick == b);
  if (BrickManager* bm = Board(); bm && !scored) bm->ScoreBrokenBrick();
  b->OnBomb();
}

void BrickCount::OnLaserLineBrick(int brickNum, int damage) {
  if (brickNum < 0 || brickNum >= static_cast<int>(brickInt.size())) return;
  Brick* b = BrickAt(brickNum);
  if (!b) return;
  // A column with no count is skipped, except for kinds 23 to 27 and 44, whose covered cells must
  // still receive the damage to pass it to their origin.
  if (brickInt[static_cast<size_t>(brickNum)] == 0) {
    const int k = static_cast<int>(b->types_);
    if (!((k >= 23 && k <= 27) || k == 44)) return;
  }
  b->OnLaser(damage);
}

void BrickCount::SaveUndo() {
  BrickManager* bm = Board();
  const size_t n = static_cast<size_t>(bm ? bm->bCount : static_cast<int>(brickInt.size()));
  // The copy length is capped by the list size, so a row with fewer entries than bCount is not
  // read past its end.
  Undo_HitCtn.assign(brickInt.begin(), brickInt.begin() + static_cast<long>(std::min(n, brickInt.size())));
  Undo_item.assign(itemInt.begin(), itemInt.begin() + static_cast<long>(std::min(n, itemInt.size())));
}

void BrickCount::UndoBrickCount() {
  BrickManager* bm = Board();
  for (size_t i = 0; i < Undo_HitCtn.size(); ++i) {
    // A column is restored either as a brick or as an item: a saved count above or below zero
    // picks the brick, and the item is looked at only when the count was zero.
    if (Undo_HitCtn[i] != 0) {
      if (Brick* b = BrickAt(static_cast<int>(i))) {
        // A brick broken a moment ago still has its switch-off pending.
        b->CancelInvoke("FalseMySelf");
        b->UndoBrick(Undo_HitCtn[i]);
        // Breaking cleared the column's shape, though the brick kept its body.
        if (i < brickSpecial.size()) brickSpecial[i] = b->ShapeCode();
      }
      if (bm) {
        // The row counts as occupied again, and a clear declared during the volley is withdrawn.
        bm->EndGameCheck(brick_idx_, true);
        bm->isClear = false;
      }
    } else if (i < Undo_item.size() && Undo_item[i] != -1) {
      if (Items* it = ItemAt(static_cast<int>(i))) it->undoItem(Undo_item[i]);
    }
  }
}

void BrickCount::OnMoreCheck() {
  for (Brick* b : bricks_) {
    b->CancelInvoke("FalseMySelf");
    b->hitCnt = 0;
    // With no count left the label reports nothing to the row, so the board does not see a cleared
    // row and call the balls home at the result screen.
    b->LabelSetting(false);
    b->SetOn(false);
    const size_t c = static_cast<size_t>(b->idx_);
    // The lists are cleared by hand because the label does not report the zero, and the save below
    // would otherwise keep the old counts.
    if (c < brickInt.size()) brickInt[c] = 0;
    if (c < brickSpecial.size()) brickSpecial[c] = 0;
  }
  SetSaveBlock();
}

// Empties the bricks without touching brickInt or brickSpecial, so a caller that needs clean lists
// has to clear them itself, as SetBrick does.
void BrickCount::FalseBrick(bool isBossStage) {
  for (Brick* b : bricks_) {
    b->hitCnt = 0;
    b->LabelSetting(isBossStage);
    b->SetOn(false);
  }
}

void BrickCount::FalseItemAll() {
  for (Items* it : items_) it->FalseMy();
  // In shooting mode a slide does not make growing bricks grow.
  if (ShootingMode()) return;
  for (Brick* b : bricks_)
    if (b->isOn()) b->IncreseBrick();
}

void BrickCount::playComboEffect() {
  BrickManager* bm = Board();
  if (!bm) return;
  bm->brickCombo += 1;
  comboText = std::to_string(bm->brickCombo) + "x";
}

void BrickCount::SoundChanger() {
  SoundManager* sm = SoundManager::instance;
  Engine* e = engine();
  if (!e) return;
  if (e->time.timeScale <= 1) {
    if (sm) sm->ChangeEffects(9, 0.7f);
    return;
  }
  // At raised game speed one call in three is heard. Starting from 3, the first call plays and
  // leaves idSound at 1, two silent calls bring it back to 3, and the fourth call plays again.
  if (idSound > 2) {
    if (sm) sm->ChangeEffects(9, 0.7f);
    idSound = 0;
  }
  idSound += 1;
}

void BrickCount::SetTweenDuration(float t) {
  if (tPos) tPos->duration = t;
}

void BrickCount::SetGray() {
  for (Brick* b : bricks_) b->SetGray();
}

void BrickCount::ResetSprite() {
  // Triangle bodies keep their own sprite; giving them the square background would show the wrong
  // shape.
  for (Brick* b : bricks_)
    if (b->bodySprite != "Sprite_Brick_Bg" && b->brickStateCnt == 0) b->bodySprite = "Sprite_Brick_Bg";
}

}  // namespace sv
