/*
 * Drives the board as a ring of reused rows. SetUpCount is the step: it refills one row, moves
 * every row down by 74, takes the undo copies and advances the ring counters, or restores a saved
 * game instead. Lasers, bombs and speakers become calls on rows and columns, and the flags set
 * through EndGameCheck decide when the board is clear and the balls are recalled. Continue, undo
 * and the bottom bomb act outside a step, so they refresh or restore the undo state themselves. A
 * boss stage is cleared through EndGameBoss.
 */
#include "game/board/brick_manager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/tweener.h"
#include "game/balls/ball_manager.h"
#include "game/board/board_random.h"
#include "game/board/boss_control.h"
#include "game/board/brick.h"
#include "game/board/brick_count.h"
#include "game/board/items.h"
#include "game/board/side_wall.h"
#include "game/data/data_manager.h"
#include "game/ingame_ui/lobby_controller.h"
#include "game/ingame_ui/ui_manager.h"
#include "game/services/sound_manager.h"

namespace sv {

BrickManager* BrickManager::instance = nullptr;

GameMode BrickManager::Mode() const {
  return DataManager::instance ? DataManager::instance->CurGameMode() : GameMode::CLASSIC;
}

void BrickManager::Awake() {
  instance = this;
  allBombBrickList.clear();
  slideBrickTP.clear();
  m_Boss.clear();
  // The board has 9, 15 or 21 columns for bIndex 0, 1 or 2.
  bCount = 6 * bIndex + 9;
  // There is one flag per row, indexed like bundleList; EndGameCheck ignores an index outside it.
  if (isEndGame.size() < bundleList.size()) isEndGame.resize(bundleList.size(), false);
}

void BrickManager::OnDestroy() {
  // If another board has already taken over as instance, its pointer must survive this one's
  // destruction.
  if (instance == this) instance = nullptr;
  // The lobby holds a pointer to a member of this object, which would dangle once the board is
  // gone.
  if (LobbyController::instance && LobbyController::instance->slideTweeners == &slideBrickTP)
    LobbyController::instance->slideTweeners = nullptr;
}

void BrickManager::OnCloned(const CloneMap& map) {
  for (auto*& r : bundleList) r = map.Map(r);
  warningSprite = map.Map(warningSprite);
  wallCheck = map.Map(wallCheck);
  bossTrans = map.Map(bossTrans);
  // The boss templates stay shared: they live outside the board.
}

void BrickManager::OnEnable() {
  if (Mode() == GameMode::STAGE && DataManager::instance) DataManager::instance->SetStageStarScore();
  isAutoResetBall = false;
  // The layout is delayed because the rows' positions use posCorrection, which Start sets.
  Invoke("DelayStart", 0.1, [this] { DelayStart(); });
}

void BrickManager::Start() {
  if (DataManager::instance) posCorrection = static_cast<float>(DataManager::instance->stagePosCorrection);
  // The correction applies to STAGE alone; in other modes the rows sit on the uncorrected grid.
  if (Mode() != GameMode::STAGE) posCorrection = 0;
  // The pause holds the slides of this board's sliding blocks.
  if (LobbyController::instance) LobbyController::instance->slideTweeners = &slideBrickTP;
  if (Mode() == GameMode::SHOOTING && LobbyController::instance)
    for (BrickCount* r : bundleList) r->SetTweenDuration(LobbyController::instance->tweenTime);
  if (UIManager::instance) {
    UIManager::instance->brickPanel = gameObject();
    UIManager::instance->BrickPanelSetting();
  }
}

void BrickManager::Update() {
  if (Mode() != GameMode::SHOOTING) return;
  LobbyController* lc = LobbyController::instance;
  // Each time the timer reaches 60, the slide takes a tenth less time: a duration of 10 would go
  // to 9 and then to 8.1. Resetting the timer begins the next interval.
  if (lc && lc->timer >= 60.f) {
    lc->tweenTime *= 0.9f;
    for (BrickCount* r : bundleList) r->SetTweenDuration(lc->tweenTime);
    lc->timer = 0;
  }
}

void BrickManager::DelayStart() {
  const GameMode m = Mode();
  if (m == GameMode::STAGE || m == GameMode::BALL100) {
    SetStageMode();
  } else {
    bCount = 6 * bIndex + 9;
    SetUpCount(DataManager::instance && DataManager::instance->GetSaveFile());
  }
}

void BrickManager::Init() {
  brickCount = 0;
  counts_ = 0;
}

BrickCount* BrickManager::Row(int i) const {
  const int n = RowCount();
  if (n == 0) return nullptr;
  // The index wraps both ways. With ten rows, -1 gives a remainder of -1 and becomes 9, and 10
  // becomes 0. An empty ring returns null.
  i %= n;
  if (i < 0) i += n;
  return bundleList[static_cast<size_t>(i)];
}

void BrickManager::SetStageMode() {
  isStage = true;
  const int n = RowCount();
  // The last rows of the ring stay out of the opening, two of them or three for bIndex 2. With
  // twelve rows that fills 0 to 9, or 0 to 8.
  const int last = bIndex == 2 ? n - 4 : n - 3;
  for (int i = 0; i <= last && i < n; ++i) bundleList[static_cast<size_t>(i)]->ShowStageBrick();
  counts_ = 0;
  // The first hole leads to the second and every other hole leads to the first, so two holes lead
  // to each other. A single hole gets a null target.
  for (size_t i = 0; i < holeList.size(); ++i)
    holeList[i]->OnHoleTarget(i == 0 ? (holeList.size() > 1 ? holeList[1] : nullptr) : holeList[0]);
  bCount = 6 * bIndex + 9;
}

bool BrickManager::isAddLineMore() const {
  return DataManager::instance && addLineNumber < DataManager::instance->GetCurStageAddLineCount();
}

// With isBool true this restores the saved rows and counters and stops there; with false it plays
// one step. The step must run in this order: counts, refill, moves, undo copies, ring counters.
void BrickManager::SetUpCount(bool isBool) {
  DataManager* dm = DataManager::instance;
  const int n = RowCount();
  if (n == 0) return;
  if (isBool) {
    if (!dm) return;
    brickCount = dm->GetSaveBrickCount();
    counts_ = dm->GetSaveBrickPosCnt();
    isOver = dm->GetSaveBrickBool();
    isOneMore = dm->GetOneMoreBool();
    moreCnt_ = dm->GetSaveOnemoreCnt();
    // Greyed now: a later touch of the bottom line clears the stored flag before the result shows.
    if (UIManager::instance) UIManager::instance->ResultOneMoreBtnDelete();
    // Every row of the ring once it has wrapped: a row left out would lose its bricks on resume.
    const int rows = isOver ? n : (counts_ < n ? counts_ : n);
    for (int i = 0; i < rows; ++i) bundleList[static_cast<size_t>(i)]->ShowSaveBrick();
    return;
  }
  const GameMode m = Mode();
  const float c = posCorrection;
  LobbyController* lc = LobbyController::instance;
  // In the shooting edit mode the turn number stands still, while the rows still step down.
  if (!(m == GameMode::SHOOTING && lc && lc->editMode)) brickCount += 1;
  // The counts advance before the moves because MovingPos picks the row that decides the warning
  // by countNum.
  for (BrickCount* r : bundleList) r->countNum += 1;
  const int last = n - 1;
  BrickCount* refilled = nullptr;
  if (isStage) {
    // In a stage row 0 lies at the top, so the ring is refilled from its highest index downwards:
    // counts_ 0 takes the last row, counts_ 1 the one before it.
    refilled = Row(last - counts_);
    refilled->MovingPos(347 + c, 273 + c, bIndex);
    refilled->countNum = 0;
    if (isAddLineMore()) {
      refilled->AddLineBrick(addLineNumber);
      addLineNumber += 1;
    }
  } else {
    refilled = Row(counts_);
    // The classic refill goes forward from row 0. The content is set before the move, since
    // MovingPos stores the lists.
    refilled->SetBrick();
    refilled->MovingPos(347 + c, 273 + c, bIndex);
    refilled->countNum = 0;
  }
  // Rows are visited from TopbundleNum on and around the ring: with ten rows and a start of 8 the
  // order is 8, 9, 0 and so on to 7.
  for (int i = 0; i < n; ++i) {
    int k = TopbundleNum + i;
    if (k > n - 1) k -= n;
    BrickCount* row = Row(k);
    // The refilled row moves from where its slide-in starts; the others from where their last move
    // ends, so a step that comes before a slide has finished still lands on the grid.
    const float y = row == refilled ? row->transform()->localPosition.y : row->TargetY();
    // The refilled row was put at 347, so this repeats its slide to 273, while a row whose last
    // target was 273 goes on to 199.
    row->MovingPos(y, y - 74, bIndex);
  }
  TopbundleNum -= 1;
  if (TopbundleNum < 0) TopbundleNum = n - 1;
  // The copies wait until every row has moved, because a move can expire items, grow bricks and
  // shift blocks into other rows. An undo then returns to the board as the volley found it.
  for (BrickCount* r : bundleList) r->SaveUndo();
  // Bosses advance on every second turn, and the warning is judged again after they have moved.
  if (IsBossStage() && !m_Boss.empty() && brickCount % 2 == 0) {
    for (size_t i = 0; i < m_Boss.size(); ++i) m_Boss[i]->MoveBoss(bIndex + bCount);
    TurnWarningSpriteBoss();
  }
  counts_ += 1;
  // isOver records that the whole ring has been used at least once; it is saved, and the resume
  // then restores every row.
  if (counts_ > n - 1) {
    counts_ = 0;
    isOver = true;
  }
  if (!isStage) {
    if (brickCount % 50 == 0) increseCnt += 1;
    if (dm) {
      dm->SetSaveBrickCount(brickCount);
      dm->SetSaveBrickPosCnt(counts_);
      dm->SetSaveBrickBool(isOver);
    }
  }
  if (dm && dm->CurrentScore() > dm->GetBestScore(-1)) {
    dm->SetBestScore();
    if (UIManager::instance) UIManager::instance->SetBestScore();
  }
  // This is the score that an undo in the coming volley goes back to.
  undoScore = dm ? dm->CurrentScore() : 0;
}

// Sets row cnt as occupied or empty and then judges the whole board. An index out of range changes
// no flag but still starts the judgement.
void BrickManager::EndGameCheck(int cnt, bool isTrue) {
  if (cnt >= 0 && cnt < static_cast<int>(isEndGame.size())) isEndGame[static_cast<size_t>(cnt)] = isTrue;
  bool any = false;
  for (bool b : isEndGame) any = any || b;
  if (IsBossStage()) return;  // a boss stage is won by its bosses alone (EndGameBoss)
  if (!any) {
    // Once no row is occupied the balls are called home, and isAutoResetBall tells the bottom bomb
    // that this is already under way.
    isClear = true;
    isAutoResetBall = true;
    RecallBall();
  } else {
    isClear = false;
  }
}

bool BrickManager::IsBossStage() const {
  return DataManager::instance &&
         (DataManager::instance->curMapDataList.MyGM == static_cast<int>(GameMode::STAGEBOSS));
}

bool BrickManager::CheckBossWarning() const {
  for (BossControl* b : m_Boss)
    if (b->mWarning) return true;
  return false;
}

int BrickManager::BossHpLeft() const {
  int hp = 0;
  // A boss hit below zero counts as zero, so the excess damage does not lower the sum of the
  // others.
  for (BossControl* b : m_Boss) hp += std::max(b->bossHP, 0);
  return hp;
}

void BrickManager::SetBoss() {
  bossCnt += 1;
}

void BrickManager::EndGameBoss() {
  bossCnt -= 1;
  // With two bosses the first defeat only lowers the count; the second one clears the stage.
  if (bossCnt > 0) return;
  isClear = true;
  isAutoResetBall = true;
  RecallBall();
  UIManager* ui = UIManager::instance;
  // The grey-out is skipped when a result is already shown or pending, so it is not started twice.
  if (!(ui && (ui->resultNum >= 0 || ui->pendingResult >= 0))) SetBrickGray(0, 1);
}

BossControl* BrickManager::CreateBoss(int kind, int health, BrickCount* row, Brick* cell) {
  // Kind 32 uses template 0 and kind 43 template 11. A missing template, cell or row yields null
  // and places nothing.
  const int k = kind - 32;
  if (k < 0 || k >= static_cast<int>(bossStage.size()) || !bossStage[static_cast<size_t>(k)] || !cell || !row)
    return nullptr;
  // Starting as a child of its cell, the boss takes its place and follows the slide until it
  // changes layers.
  GameObject* go = engine()->Instantiate(bossStage[static_cast<size_t>(k)]->gameObject(), cell->transform());
  auto* boss = go->GetComponent<BossControl>();
  go->transform()->localScale = {1, 1, 1};
  go->transform()->localPosition = Vec3(boss->placeOffset, 0);
  boss->bossHP = health;
  boss->posCount = row->brick_idx_;
  go->SetActive(true);
  // On the boss layer it keeps the place its cell is sliding to, not where the slide is now.
  Invoke("BossLayer", 0.1, [this, go, row, cell] {
    if (!bossTrans) return;
    const Vec3 corner =
        cell->transform()->localPosition + Vec3(row->transform()->localPosition.x, row->TargetY(), 0);
    go->transform()->SetParent(bossTrans->transform(), false);
    auto* b = go->GetComponent<BossControl>();
    go->transform()->localPosition = corner + Vec3(b->placeOffset, 0);
    // Both tween ends get the new local position, because the old values were measured under the
    // cell.
    if (b->b_Pos) b->b_Pos->from = b->b_Pos->to = go->transform()->localPosition;
  });
  return boss;
}

void BrickManager::RecallBall() {
  // A pending recall is dropped first, so several clears in a row lead to one recall, 0.5 s of
  // real time after the last.
  CancelInvoke("RecallBall");
  InvokeRealtime("RecallBall", 0.5, [] {
    if (SoundManager::instance) SoundManager::instance->ChangeEffects(1, 0.5f);
    if (BallManager::instance) BallManager::instance->ResetBall(false);
  });
}

// Scores one broken brick. The multiplier rises before it is used, so outside shooting mode three
// bricks bring 1, 2 and 3 times scores_, six times in total. With undo set, the score first goes
// back to undoScore.
void BrickManager::UpScore(bool undo) {
  DataManager* dm = DataManager::instance;
  scoreMutiple += 1;
  if (!dm) return;
  if (undo) dm->SetCurrentScore(undoScore);
  if (Mode() == GameMode::SHOOTING) {
    // Shooting mode pays the same amount for every brick, though the multiplier keeps counting.
    dm->SetCurrentScore(dm->CurrentScore() + scores_);
  } else {
    dm->SetCurrentScore(dm->CurrentScore() + scores_ * scoreMutiple);
    if (UIManager::instance) UIManager::instance->SetVolumeScore(scores_ * scoreMutiple);
  }
  if (UIManager::instance) {
    UIManager::instance->SetScore();
    if (Mode() == GameMode::STAGE) UIManager::instance->CheckScoreStar();
  }
}

void BrickManager::ScoreBrokenBrick() {
  if (!IsBossStage()) UpScore(false);
}

// Both counters go back to zero, so the next broken brick earns the plain scores_ again.
void BrickManager::ResetScore() {
  scoreMutiple = 0;
  brickCombo = 0;
}

std::string BrickManager::ComboTrigger(int num, int* used) {
  int k = num;
  // From 10 on two triggers alternate: 10 gives 8Combo, 11 gives 7Combo and 12 gives 8Combo.
  // Smaller numbers keep their own.
  if (num >= 10) k = (num % 2 == 1) ? 7 : 8;
  if (used) *used = k;
  return std::to_string(k) + "Combo";
}

void BrickManager::ComboAnim(int num) {
  lastComboBanner = num % 2 == 1 ? 0 : 1;
  lastComboBlend = static_cast<float>(BoardRandom::Range(0, 2));
  int used = 0;
  lastComboTrigger = ComboTrigger(num, &used);
  saveComboNum = used;
}

void BrickManager::TurnWarningSprite(int i) {
  // The warning follows row i's occupied flag, and an index out of range counts as empty.
  isBrickWarn = i >= 0 && i < static_cast<int>(isEndGame.size()) && isEndGame[static_cast<size_t>(i)];
  // A boss in its warning state keeps the sign lit even when the row itself is empty.
  if (warningSprite) warningSprite->SetActive(isBrickWarn || CheckBossWarning());
}

void BrickManager::TurnWarningSpriteBoss() {
  if (warningSprite) warningSprite->SetActive(isBrickWarn || CheckBossWarning());
}

bool BrickManager::warningOn() const {
  return warningSprite && warningSprite->activeSelf();
}

// Greys the board out row by row and schedules the result num after time. The result is scheduled
// at once and does not wait for the greying to finish.
void BrickManager::SetBrickGray(int num, float time) {
  if (BallManager::instance) BallManager::instance->SetSpeedUpOff();
  if (num != 0 && SoundManager::instance) SoundManager::instance->ChangeEffects(19, 0.5f);
  grayOrder.clear();
  const int n = RowCount();
  // The row order is shared with the coroutine, which goes on running after this function has
  // returned.
  auto order = std::make_shared<std::vector<int>>();
  if (!isStage) {
    // Endless boards start at the row at step bCount + 1 and go around the ring: with ten rows and
    // a start at 7 the order is 7, 8, 9, 0 to 6. If no row stands there, the earlier lastBrickIdx
    // is used.
    for (int i = 0; i < n; ++i)
      if (bundleList[static_cast<size_t>(i)]->countNum == bCount + 1) lastBrickIdx = i;
    for (int i = lastBrickIdx; i < n; ++i) order->push_back(i);
    for (int i = 0; i < lastBrickIdx; ++i) order->push_back(i);
  } else {
    for (int i = n - 1; i >= 0; --i) {
      // With num 0 the rows are emptied at once and none is queued; otherwise the occupied rows
      // turn grey from the highest index down.
      if (num == 0) {
        bundleList[static_cast<size_t>(i)]->FalseBrick(true);
      } else if (isEndGame[static_cast<size_t>(i)]) {
        order->push_back(i);
      }
    }
  }
  // Then every boss still standing turns grey, one every 0.01 s.
  auto bosses = std::make_shared<std::vector<BossControl*>>();
  if (isStage)
    for (BossControl* b : m_Boss)
      if (b->bossHP > 0) bosses->push_back(b);
  // Each pass greys one row and waits 0.05 s, so ten rows take about half a second. The bosses
  // follow when the row list is used up.
  StartCoroutine([this, order, bosses, k = size_t{0}, kb = size_t{0}]() mutable -> Yield {
    if (k >= order->size()) {
      if (kb >= bosses->size()) return Done();
      (*bosses)[kb++]->SetGray();
      return WaitForSeconds(0.01);
    }
    BrickCount* row = bundleList[static_cast<size_t>((*order)[k++])];
    row->ResetSprite();
    row->SetGray();
    grayOrder.push_back(row->brick_idx_);
    return WaitForSeconds(0.05);
  });
  if (UIManager::instance) UIManager::instance->SetDelayResult(num, time);
}

void BrickManager::AddHole(Items* hole) {
  // A hole is listed once, however often it is added.
  if (std::find(holeList.begin(), holeList.end(), hole) == holeList.end()) holeList.push_back(hole);
}

static bool LiveHole(const Items* h) {
  // A hole counts as live while it is switched on and still has a hole kind; items are reused, so
  // an old pointer may now be something else.
  return h && h->isOn() && (h->itemType == ItemInfo::Hole_In || h->itemType == ItemInfo::Hole_Out);
}

static void PruneHoles(std::vector<Items*>& holes) {
  std::erase_if(holes, [](Items* h) { return !LiveHole(h); });
}

// Keeps a partner that is still live. Otherwise dead holes are dropped from the list and a new
// partner is sought among the rest; null means the hole has no live partner.
Items* BrickManager::HoleTargetOf(Items* hole) {
  if (LiveHole(hole->holeTarget)) return hole->holeTarget;
  PruneHoles(holeList);
  for (Items* h : holeList)
    if (h != hole) hole->OnHoleTarget(h);
  return LiveHole(hole->holeTarget) ? hole->holeTarget : nullptr;
}

void BrickManager::DeleteHoleItem() {
  PruneHoles(holeList);
  for (Items* h : holeList) h->BottomTrue();
}

void BrickManager::SetSaveSkillBrick() {
  for (BrickCount* r : bundleList) r->SetSaveBlock();
}

void BrickManager::EndBrickCountMove() {
  // In shooting mode the end of one slide starts the next step, which keeps the board coming down
  // without a volley.
  if (Mode() == GameMode::SHOOTING) SetUpCount(false);
}

void BrickManager::SetShootingBrickDown(float time) {
  if (LobbyController* lc = LobbyController::instance) {
    // The lobby's duration is set along with the rows', because Update shortens that value;
    // clearing the timer gives the new speed a full interval.
    lc->tweenTime = time;
    lc->timer = 0;
  }
  for (BrickCount* r : bundleList) r->SetTweenDuration(time);
}

void BrickManager::Laser(ItemInfo type_, int BrickCountNum, int BrickNum) {
  // The ball's attack counts in shooting mode; elsewhere a laser takes one hit.
  const int d = Mode() == GameMode::SHOOTING && BallManager::instance ? BallManager::instance->attack : 1;
  const int n = RowCount();
  // Laser rows do not wrap: an index outside the ring gives null and the line is skipped.
  auto rowAt = [&](int r) { return r >= 0 && r < n ? bundleList[static_cast<size_t>(r)] : nullptr; };
  switch (type_) {
    case ItemInfo::Width:
      if (BrickCount* row = rowAt(BrickCountNum))
        for (int c = 0; c < bCount; ++c) row->OnLaserLineBrick(c, d);
      break;
    case ItemInfo::Height:
      for (BrickCount* row : bundleList) row->OnLaserLineBrick(BrickNum, d);
      break;
    case ItemInfo::Cross:
      if (BrickCount* row = rowAt(BrickCountNum))
        for (int c = 0; c < bCount; ++c) row->OnLaserLineBrick(c, d);
      for (int r = 0; r < n; ++r)
        if (r != BrickCountNum) bundleList[static_cast<size_t>(r)]->OnLaserLineBrick(BrickNum, d);
      break;
    case ItemInfo::Xcross:
      for (BrickCount* row : bundleList) {
        // The diagonals use the rows' steps, because ring indices do not follow the board from top
        // to bottom once it has wrapped. Here BrickCountNum is compared with countNum: from step
        // 4, column 3, the row at step 6 is hit in columns 1 and 5.
        const int k = std::abs(BrickCountNum - row->countNum);
        if (BrickNum - k >= 0) row->OnLaserLineBrick(BrickNum - k, d);
        if (BrickNum + k < bCount) row->OnLaserLineBrick(BrickNum + k, d);
      }
      break;
    default:
      break;
  }
  // This ends the sweep for blocks of several cells, so the next laser can damage them again.
  ClearTakeDamage();
}

void BrickManager::ClearTakeDamage() {
  for (BrickCount* row : bundleList)
    for (Brick* b : row->bricks_) {
      const int k = static_cast<int>(b->types_);
      if ((k >= 23 && k <= 27) || k == 44) b->takeDamage = false;
    }
}

// Sets off a block's effect around its cell. Rows wrap through Row, so with ten rows the
// neighbours of row 0 are rows 9 and 1; columns do not wrap and are cut off at the edges.
void BrickManager::SpecialBlock(BlockTypes type_, int BrickCountNum, int BrickNum) {
  const int n = RowCount();
  BrickCount* row = Row(BrickCountNum);
  if (!row) return;
  auto bombRow = [&](BrickCount* r) {
    for (int c = 0; c < bCount; ++c) r->OnBombLineBrick(c);
  };
  switch (type_) {
    case BlockTypes::Speaker:
      for (int dr = -1; dr <= 1; ++dr)
        for (int c = BrickNum - 1; c <= BrickNum + 1; ++c) {
          // The speaker's own cell is left out, so a speaker in the middle of the board reaches
          // eight neighbours for one hit each.
          if (c < 0 || c >= bCount || (dr == 0 && c == BrickNum)) continue;
          Row(BrickCountNum + dr)->OnLaserLineBrick(c, 1);
        }
      // Like a laser sweep: the next hit may reach a neighbouring block through its covered cells again.
      ClearTakeDamage();
      break;
    case BlockTypes::BombNormal_Hor:
      bombRow(row);
      break;
    case BlockTypes::BombNormal_Ver:
      for (int j = 0; j < n; ++j) Row(j)->OnBombLineBrick(BrickNum);
      break;
    case BlockTypes::BombNormal_XCro:
      for (int j = 0; j < n; ++j) {
        BrickCount* r = Row(j);
        // Distance is measured in steps, as for the diagonal laser: two steps away from column 4,
        // columns 2 and 6 are bombed.
        const int k = std::abs(row->countNum - r->countNum);
        if (BrickNum - k >= 0) r->OnBombLineBrick(BrickNum - k);
        if (BrickNum + k < bCount) r->OnBombLineBrick(BrickNum + k);
      }
      break;
    case BlockTypes::BombNormal_Cro:
      bombRow(row);
      for (int j = 0; j < n; ++j)
        if (Row(j) != row) Row(j)->OnBombLineBrick(BrickNum);
      break;
    case BlockTypes::BombNormal_Box:
      for (int dr = -1; dr <= 1; ++dr)
        for (int c = BrickNum - 1; c <= BrickNum + 1; ++c)
          if (c >= 0 && c < bCount) Row(BrickCountNum + dr)->OnBombLineBrick(c);
      break;
    case BlockTypes::BombAll:
      // Real time: the blast goes off on schedule even while the game is paused or sped up.
      InvokeRealtime("AllBombBoard", 1.0, [this] {
        if (SoundManager::instance) SoundManager::instance->ChangeEffects(28, 1.f);
        for (BrickCount* r : bundleList)
          for (int c = 0; c < bCount; ++c) r->OnBombLineBrick(c);
      });
      break;
    default:
      break;
  }
}

void BrickManager::BottomBombBtn(bool eff) {
  (void)eff;  // the all-brick effect arrives with the in-game effects
  // Every column of every row takes ten hits, and a block of several cells must not keep its
  // damage mark beyond this sweep.
  for (BrickCount* r : bundleList)
    for (int c = 0; c < bCount; ++c) r->OnLaserLineBrick(c, 10);
  ClearTakeDamage();
  // Fresh copies make the bomb final: a later undo goes back to the board after it, with the score
  // it earned.
  for (BrickCount* r : bundleList) r->SaveUndo();
  DataManager* dm = DataManager::instance;
  undoScore = dm ? dm->CurrentScore() : 0;
  for (size_t i = 0; i < m_Boss.size(); ++i) m_Boss[i]->HitBossCount(10);
  const GameMode m = Mode();
  // A boss stage is clear only once its bosses are defeated, and that starts its own grey-out.
  const bool boardClear = IsBossStage() ? isClear : BricksLeft() == 0;
  if (boardClear) {
    // A stage with no extra lines left is won and greys out after a second, while BALL100 goes to
    // its continue step.
    if (m == GameMode::STAGE && !isAddLineMore()) {
      Invoke("BottomBombGray", 1.0, [this] {
        // The volley's close may already have started the won result.
        UIManager* ui = UIManager::instance;
        if (!(ui && (ui->resultNum >= 0 || ui->pendingResult >= 0))) SetBrickGray(0, 1);
      });
    } else if (m == GameMode::BALL100) {
      if (UIManager::instance) UIManager::instance->Continue(2);
    } else if (!isAutoResetBall) {
      SetUpCount(false);
    }
  } else if (m == GameMode::CLASSIC && dm && dm->CurrentScore() > dm->GetBestScore(-1)) {
    dm->SetBestScore();
    if (UIManager::instance) UIManager::instance->SetBestScore();
  }
  isAutoResetBall = false;
}

void BrickManager::RandomDamageBrick() {
  const int n = RowCount();
  if (n == 0 || bCount <= 0) return;
  // Each round picks a random cell that still has hits and damages it; the same brick may be
  // picked more than once.
  for (int k = 0; k < randomDamageCount; ++k) {
    const int d = BoardRandom::Range(1, randomDamageMaxCount);
    int redraws = 0;
    Brick* b = nullptr;
    for (;;) {
      BrickCount* r = Row(BoardRandom::Range(0, n));
      const int i = BoardRandom::Range(0, bCount);
      b = i < static_cast<int>(r->bricks_.size()) ? r->bricks_[static_cast<size_t>(i)] : nullptr;
      if (b && b->hitCnt > 0) break;
      // The redraw limit keeps a nearly empty board from looping forever. With twelve rows of nine
      // columns, more than 108 misses in one round end the whole call.
      if (++redraws > n * bCount) return;
    }
    b->OnLaser(d);
  }
}

void BrickManager::SideLineBombBrick(bool isFirst) {
  // The side lines are column 0 and column bCount - 1, bombed in every row.
  const int c = isFirst ? 0 : bCount - 1;
  for (BrickCount* r : bundleList) r->OnBombLineBrick(c);
}

void BrickManager::OnemoreSet() {
  DataManager* dm = DataManager::instance;
  // The marked row is emptied and stored before the save flag is set, and the pointer is then
  // dropped so that a second call cannot empty the reused row.
  if (lastMoreCheck) lastMoreCheck->OnMoreCheck();
  lastMoreCheck = nullptr;
  isOneMore = true;
  if (dm) {
    dm->SetSaveFile(true);
    dm->SetOnemore(true);
    dm->isGameClear = true;
  }
  if (UIManager::instance) UIManager::instance->ResultOneMoreBtnDelete();
  if (LobbyController::instance) LobbyController::instance->SetTween(UIState::ResultSuc, false);
}

// Resumes a lost game: the lowest rows are bombed away, the undo state is renewed, and a board
// that this leaves empty goes on to its next stage of play.
void BrickManager::deleteBrickToContinue() {
  DataManager* dm = DataManager::instance;
  BallManager* vm = BallManager::instance;
  const GameMode m = Mode();
  if (vm) vm->isDelay = false;
  if (LobbyController::instance) LobbyController::instance->isResult = false;
  if (m == GameMode::SHOOTING) {
    // The slides are switched back on here, since shooting mode depends on their running to bring
    // the next step.
    for (BrickCount* r : bundleList)
      if (r->tPos) r->tPos->SetEnabled(true);
    if (vm) vm->isFire = true;
  }
  if (UIManager::instance) UIManager::instance->ClickContinueBtn();
  // Collect the rows first: a bombed bomb may set off effects that touch other rows meanwhile.
  std::vector<BrickCount*> lowest;
  for (BrickCount* r : bundleList)
    if (r->countNum >= bIndex + bCount - 2 && r->countNum <= bIndex + bCount) lowest.push_back(r);
  for (BrickCount* r : lowest) SpecialBlock(BlockTypes::BombNormal_Hor, r->brick_idx_, 0);
  // The bombs scored with the multiplier; the next volley starts again at 10.
  ResetScore();
  for (BrickCount* r : bundleList) r->SaveUndo();
  if (LobbyController::instance) LobbyController::instance->SetTween(UIState::ReStartGame, false);
  continueThisStage = true;
  // The wall check's mark is cleared before play goes on.
  if (wallCheck) wallCheck->isFirst = false;
  if (UIManager::instance) UIManager::instance->BottmSetting();
  // Read after the bombs have scored, so a later undo keeps those points.
  undoScore = dm ? dm->CurrentScore() : 0;
  if (!isClear) return;
  // A stage with extra lines left steps on to the next one instead of ending.
  if (isStage && isAddLineMore()) {
    SetUpCount(false);
  } else if (m == GameMode::BALL100) {
    if (UIManager::instance) UIManager::instance->Continue(2);
  } else if (m == GameMode::STAGE) {
    SetBrickGray(0, 1);
  }
  // Classic and shooting: the emptied board has already called the balls home, and that brings the
  // next row; a won-stage grey-out would end an endless game.
}

void BrickManager::BottomUndoBtn() {
  DataManager* dm = DataManager::instance;
  if (UIManager::instance) UIManager::instance->startShow -= 1;
  saveComboNum = 0;
  isClear = false;
  // A volley that emptied the board has its recall pending; after the undo the board is full again.
  CancelInvoke("RecallBall");
  isAutoResetBall = false;
  if (BallManager::instance) BallManager::instance->ResetBall(true);
  // The rows are restored after the balls have been reset and the recall cancelled, so nothing
  // from the old volley acts on the restored board.
  for (BrickCount* r : bundleList) r->UndoBrickCount();
  // Straight back to the volley's start: scoring the undo as a broken brick would pay for it.
  if (dm) dm->SetCurrentScore(undoScore);
  if (UIManager::instance) {
    UIManager::instance->SetScore();
    UIManager::instance->SetMoney();
  }
}

// Counts columns with hits left from the rows' lists, so a brick at zero that only waits to be
// switched off is not included.
int BrickManager::BricksLeft() const {
  int n = 0;
  for (BrickCount* r : bundleList)
    for (int i = 0; i < bCount && i < static_cast<int>(r->brickInt.size()); ++i)
      if (r->brickInt[static_cast<size_t>(i)] > 0) ++n;
  return n;
}

}  // namespace sv
