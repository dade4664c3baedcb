// BrickManager: the board of one board set. It owns the ring of rows, counts turns, moves the board
// one row step down after each volley and refills the top row (generated in classic mode, read from
// the stage map in stage and hundred-ball modes), scores broken bricks with the volley multiplier,
// plays combos, detects a cleared board, shows the danger warning, runs the laser sweeps of the field
// items and the grey-out that ends a game. One board set is switched on per game; `instance` is it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/data/game_enums.h"

namespace sv {

class BossControl;
class BrickCount;
class Brick;
class Items;
class SideWall;
class Tweener;

class BrickManager : public Component {
  SV_COMPONENT(BrickManager)

 public:
  static BrickManager* instance;
  static constexpr int randomDamageCount = 3;
  static constexpr int randomDamageMaxCount = 5;

  int bIndex = 0;  // layout
  int bCount = 9;
  std::vector<BrickCount*> bundleList;  // layout: the ring
  std::vector<Items*> holeList;
  int brickCount = 0;
  int moreCnt_ = 0;
  int increseCnt = 2;
  int brickCombo = 0;
  int counts_ = 0;
  bool isOver = false;
  bool isOneMore = false;
  bool continueThisStage = false;
  BrickCount* lastMoreCheck = nullptr;
  std::vector<bool> isEndGame;  // layout length: one per row
  bool isStage = false;
  bool isClear = false;
  GameObject* warningSprite = nullptr;  // layout
  SideWall* wallCheck = nullptr;        // layout
  float roTime = 2.f;
  int undoScore = 0;
  int addLineNumber = 0;
  int TopbundleNum = 0;  // layout start value
  int saveComboNum = 0;
  bool isBrickWarn = false;
  bool isAllBomb = false;
  std::vector<Brick*> allBombBrickList;
  std::vector<Tweener*> slideBrickTP;  // running slides of sliding blocks, held while paused
  bool isAutoResetBall = false;
  bool isLineBombSkill = false;
  bool isRandomDamage = false;
  int lastBrickIdx = 0;
  int scores_ = 10;
  int scoreMutiple = 0;
  float posCorrection = 0;  // c of the layout in play (stage position correction)
  // Bosses: those that move (registered when they start), how many are alive, the templates by
  // monster kind - 32 (layout), and the layer that holds them once placed (layout).
  std::vector<BossControl*> m_Boss;
  int bossCnt = 0;
  std::array<BossControl*, 12> bossStage = {};
  GameObject* bossTrans = nullptr;

  // What the combo banners were asked to show: the last trigger and its blend.
  std::string lastComboTrigger;
  int lastComboBanner = -1;
  float lastComboBlend = 0;
  // Bricks the grey-out has greyed, rows in order (for the look and for tests).
  std::vector<int> grayOrder;

  void SetUpCount(bool isBool);
  void EndGameCheck(int cnt, bool isTrue);
  void RecallBall();
  void UpScore(bool undo);
  // One broken brick, from a ball, a laser or a bomb: boss stages score only boss damage.
  void ScoreBrokenBrick();
  void ResetScore();
  void ComboAnim(int num);
  bool isAddLineMore() const;
  void TurnWarningSprite(int i);
  void TurnWarningSpriteBoss();
  bool CheckBossWarning() const;
  // A boss came to life / was defeated (the last one wins the stage).
  void SetBoss();
  void EndGameBoss();
  // Places boss kind (32..43) with `health` under the map cell `cell` of `row`; nullptr when the
  // kind has no template.
  BossControl* CreateBoss(int kind, int health, BrickCount* row, Brick* cell);
  bool IsBossStage() const;
  // Hit points the registered bosses still have.
  int BossHpLeft() const;
  void SetBrickGray(int num, float time);
  void SetStageMode();
  void Init();
  void DeleteHoleItem();
  // Holes move with fixed blocks as new items; the list keeps only the ones still on the board.
  void AddHole(Items* hole);
  Items* HoleTargetOf(Items* hole);
  void SetSaveSkillBrick();
  void EndBrickCountMove();
  void SetShootingBrickDown(float time);
  void Laser(ItemInfo type_, int BrickCountNum, int BrickNum);
  // Area effect of a speaker hit or a broken bomb or dynamite at ring row BrickCountNum, column
  // BrickNum. Bombed bricks score once each; a bomb reached by another sets itself off in turn.
  void SpecialBlock(BlockTypes type_, int BrickCountNum, int BrickNum);
  // 10 damage to every brick (the all-brick item and a monster skill).
  void BottomBombBtn(bool eff);
  // Monster skills: random damage to three bricks; bomb the left (isFirst) or right column.
  void RandomDamageBrick();
  void SideLineBombBrick(bool isFirst);
  // Fixed blocks and bouncers: LockBlock moves a cell's content into the row above r (isLock: room
  // further up, so what is in the way is pushed on), JumpBlcok into the row below r.
  void LockBlock(BlockTypes type_, int blockColor, int BrickCountNum, int BrickNum, int hit, bool isLock,
                 int item_);
  void JumpBlcok(BlockTypes type_, int blockColor, int BrickCountNum, int BrickNum, int hit, int item_);
  // Whether column brickNum is empty in one of the bundleCountNum rows above row brickCountIdx.
  bool isJumpBricksOnLockBrick(int brickNum, int brickCountIdx, int bundleCountNum) const;
  // What column brickNum of the row above row BrickCount holds (BrickCount::LockBrickMax).
  int NextBrickCheck(int brickNum, int BrickCount) const;
  // A fixed block or bouncer cannot move a block of several cells: true when one stands in the cells
  // its shift would push (up to the first empty cell, `reach` rows at most) or swap.
  bool LockPathBlocked(int brickNum, int brickCountIdx, int reach) const;
  // Clears the flags that let one sweep reach a block's origin only once through its covered cells.
  void ClearTakeDamage();
  // After a classic game over: the row that reached the bottom line is emptied and the snapshot is
  // marked for resuming, so the next classic game continues from it.
  void OnemoreSet();
  // The bought or watched continue: the three lowest rows are bombed and scored, and play goes on;
  // the next brick on the bottom line ends the game.
  void deleteBrickToContinue();
  // Undo: the balls come home to the last launch point and every row and the score return to the
  // start of the volley; balls collected in the volley are lost.
  void BottomUndoBtn();
  // The ring row with ring index i (wrapped).
  BrickCount* Row(int i) const;
  int RowCount() const { return static_cast<int>(bundleList.size()); }
  int BricksLeft() const;
  bool warningOn() const;
  // The combo trigger name for combo number `num` (7Combo/8Combo from 10 on).
  static std::string ComboTrigger(int num, int* used = nullptr);
  // The colour family of a classic brick: hit count against the turn counter.
  static int FamilyByRatio(int hit, int turn);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void DelayStart();
  GameMode Mode() const;
};

}  // namespace sv
