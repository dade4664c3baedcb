/*
 * Decides what a brick or an item does on touching the bottom trigger, told apart by tag. The
 * first live brick raises isFirst and leads either to the continue offer or to SetBrickGray. A
 * later one, or any live brick while moreCnt_ is above zero, goes straight to the result. Items
 * are removed through BottomTrue, and in classic and shooting modes their row is then saved again.
 */
#include "game/board/side_wall.h"

#include "engine/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/balls/ball_manager.h"
#include "game/board/brick.h"
#include "game/board/brick_collider.h"
#include "game/board/brick_count.h"
#include "game/board/brick_manager.h"
#include "game/board/items.h"
#include "game/data/data_manager.h"
#include "game/ingame_ui/ui_manager.h"

namespace sv {

void SideWall::OnTriggerEnter2D(Collider2D* other) {
  if (!other) return;
  GameObject* go = other->gameObject();
  BrickManager* bm = BrickManager::instance;
  DataManager* dm = DataManager::instance;
  if (go->CompareTag("Brick")) {
    auto* relay = go->GetComponent<BrickCollider>();
    Brick* brick = relay ? relay->FindBrick() : nullptr;
    if (!bm || !brick || brick->hitCnt <= 0) return;
    if (bm->moreCnt_ > 0 || isFirst) {
      if (UIManager::instance) UIManager::instance->Result();
      if (dm) dm->SetSaveOnemoreCnt(0);
      return;
    }
    isFirst = true;
    const GameMode m = dm ? dm->CurGameMode() : GameMode::CLASSIC;
    const bool bossStage = dm && dm->GetCurStageMode() == GameMode::STAGEBOSS;
    // With continueTodayAD set, 299 coins rule the offer out and 300 allow it; a missing data
    // manager counts as too few coins.
    const bool noFreeContinue =
        UIManager::instance && UIManager::instance->continueTodayAD && (!dm || dm->GetCoin() < 300);
    if (bm->continueThisStage || bossStage || noFreeContinue) {
      if (m == GameMode::STAGE || m == GameMode::BALL100) {
        bm->SetBrickGray(1, 1);
      } else {
        if (m == GameMode::SHOOTING && BallManager::instance) BallManager::instance->isFire = false;
        bm->SetBrickGray(2, 1);
      }
    } else {
      if (m == GameMode::SHOOTING && BallManager::instance) BallManager::instance->isFire = false;
      if (UIManager::instance) UIManager::instance->Continue(3);
    }
    bm->lastMoreCheck = brick->brickCount_;
  } else if (go->CompareTag("Item")) {
    Items* item = go->GetComponent<Items>();
    if (!item || !item->isOn()) return;
    // This check and the ball check below must come before BottomTrue, which resets itemType to
    // None.
    if ((item->itemType == ItemInfo::Hole_In || item->itemType == ItemInfo::Hole_Out) && bm)
      bm->DeleteHoleItem();
    if (item->itemType == ItemInfo::Ball && BallManager::instance) BallManager::instance->PlusBall(1);
    item->BottomTrue();
    // The row stored its items when its move began; an item lost here would come back on a resume.
    const GameMode m = dm ? dm->CurGameMode() : GameMode::CLASSIC;
    if ((m == GameMode::CLASSIC || m == GameMode::SHOOTING) && item->Row()) item->Row()->SetSaveItem();
  }
}

}  // namespace sv
