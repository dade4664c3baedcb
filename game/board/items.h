// Items: the field item of one cell of a row (one per column). A ball passing through its trigger
// makes it act: balls, line lasers, the bounce throw, a coin, shooting money or a hole jump. Laser and
// bounce items stay for the volley; one-shot items vanish at once; touched items go at the row move.
#pragma once

#include <string>

#include "engine/component.h"
#include "game/data/game_enums.h"

namespace sv {

class BrickCount;

class Items : public Component {
  SV_COMPONENT(Items)

 public:
  using Info = ItemInfo;

  ItemInfo itemType = ItemInfo::None;
  int idx_ = 0;  // layout: the column
  int b_CntIDX = 0;
  std::string spriteName_;
  bool isFalse = false;
  bool isToong = false;
  Items* holeTarget = nullptr;
  BrickCount* counts_ = nullptr;
  // Coins given by this item since it was placed (a coin pays once however many balls pass).
  int coinsGiven = 0;

  void SetItemType(ItemInfo type_);
  void StageSetting(BlockTypes types_, int b_Idx);
  void FalseMy();
  void BottomTrue();
  void undoItem(int info);
  // Carries the item one row up (pushed by a fixed block) or one row down (swapped with one).
  void LockBlockSetting();
  void jumpBounceBrick();
  void OnHoleTarget(Items* t) { holeTarget = t; }
  void SetOn(bool on);
  bool isOn() const;
  BrickCount* Row();

  void OnTriggerEnter2D(Collider2D* other) override;
  void CollectDraw(RenderContext& ctx) override;

 protected:
  void OnCloned(const CloneMap& map) override;

 private:
  void SetRowKind(int kind);
};

}  // namespace sv
