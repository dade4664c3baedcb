/*
 * Gives a board cell its item and plays out what happens when a ball touches it. SetItemType,
 * StageSetting and undoItem set the kind and copy it into the row's itemInt. OnTriggerEnter2D then
 * marks the item as touched through isFalse and acts by kind. FalseMy is the removal step and
 * works only while isFalse is set, so the flag has to be raised before the call. Lasers and
 * bounces keep the flag up for a later FalseMy, while holes lower it again.
 */
#include "game/board/items.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/render_context.h"
#include "game/balls/ball_manager.h"
#include "game/balls/ball_move.h"
#include "game/board/board_random.h"
#include "game/board/brick_count.h"
#include "game/board/brick_manager.h"
#include "game/data/data_manager.h"
#include "game/ingame_ui/ui_manager.h"
#include "game/services/sound_manager.h"

namespace sv {

namespace {
void Sound(int n, float v) {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(n, v);
}

// Null means the kind has no picture here; callers then keep the spriteName_ they had, as a hole
// does when undoItem restores it.
const char* GeneratedSprite(ItemInfo k) {
  switch (k) {
    case ItemInfo::Ball:
    case ItemInfo::Balls:
      return "Sprite_Ball+1";
    case ItemInfo::Width:
      return "Sprite_Hor";
    case ItemInfo::Height:
      return "Sprite_Ver";
    case ItemInfo::Cross:
      return "Sprite_Cross";
    case ItemInfo::Xcross:
      return "Sprite_XCross";
    case ItemInfo::PingPong:
      return "Sprite_Bounce";
    case ItemInfo::Coin:
      return "Sprite_Gem";
    case ItemInfo::Money:
      return "Sprite_ShootingCoin";
    default:
      return nullptr;
  }
}
}  // namespace

// Both pointers are remapped so that the clone can follow its own row and hole rather than those
// of the source item.
void Items::OnCloned(const CloneMap& map) {
  holeTarget = map.Map(holeTarget);
  counts_ = map.Map(counts_);
}

// Looked up in the parents on first use and then cached; while none is found, each call searches
// again.
BrickCount* Items::Row() {
  if (!counts_) counts_ = gameObject()->GetComponentInParent<BrickCount>();
  return counts_;
}

void Items::SetOn(bool on) {
  gameObject()->SetActive(on);
}

bool Items::isOn() const {
  return gameObject()->activeSelf();
}

// Does nothing without a row or with idx_ outside itemInt, so the setters can call it on an item
// that has no row.
void Items::SetRowKind(int kind) {
  BrickCount* row = Row();
  if (row && idx_ >= 0 && idx_ < static_cast<int>(row->itemInt.size()))
    row->itemInt[static_cast<size_t>(idx_)] = kind;
}

void Items::SetItemType(ItemInfo type_) {
  itemType = type_;
  isFalse = false;
  coinsGiven = 0;
  SetRowKind(static_cast<int>(type_));
  if (const char* s = GeneratedSprite(type_)) spriteName_ = s;
}

void Items::StageSetting(BlockTypes types_, int b_Idx) {
  b_CntIDX = b_Idx;
  isFalse = false;
  coinsGiven = 0;
  switch (types_) {
    case BlockTypes::Laser_Ver:
      itemType = ItemInfo::Height, spriteName_ = "Sprite_Ver";
      break;
    case BlockTypes::Laser_Hor:
      itemType = ItemInfo::Width, spriteName_ = "Sprite_Hor";
      break;
    case BlockTypes::Laser_XCro:
      itemType = ItemInfo::Xcross, spriteName_ = "Sprite_XCross";
      break;
    case BlockTypes::Laser_Cro:
      itemType = ItemInfo::Cross, spriteName_ = "Sprite_Cross";
      break;
    case BlockTypes::Bounce:
      itemType = ItemInfo::PingPong, spriteName_ = "Sprite_Bounce";
      break;
    case BlockTypes::AddBall:
      itemType = ItemInfo::Ball, spriteName_ = "Sprite_Ball+1";
      break;
    case BlockTypes::Coin:
      itemType = ItemInfo::Coin, spriteName_ = "Sprite_Coin";
      break;
    case BlockTypes::Hole_In:
      itemType = ItemInfo::Hole_In, spriteName_ = "Sprite_BlackHole";
      break;
    case BlockTypes::Hole_Out:
      itemType = ItemInfo::Hole_Out, spriteName_ = "Sprite_WhiteHole";
      break;
    default:
      itemType = ItemInfo::Ball;
      break;
  }
  // The kind must be settled before this check, as only holes are handed to the manager, which
  // OnTriggerEnter2D later asks for the target.
  if ((itemType == ItemInfo::Hole_In || itemType == ItemInfo::Hole_Out) && BrickManager::instance)
    BrickManager::instance->AddHole(this);
  SetRowKind(static_cast<int>(itemType));
}

// Acts only on a touched item, so calling it on an untouched one changes nothing. The -1 replaces
// the kind in the row's itemInt.
void Items::FalseMy() {
  if (!isFalse) return;
  itemType = ItemInfo::None;
  SetRowKind(-1);
  SetOn(false);
}

// Raises the flag itself, so even an item that no ball touched gets past the check in FalseMy.
void Items::BottomTrue() {
  isFalse = true;
  FalseMy();
}

// Reverses FalseMy: kind, row entry and active state come back. coinsGiven is left as it is, so a
// coin that has paid does not pay again.
void Items::undoItem(int info) {
  itemType = static_cast<ItemInfo>(info);
  isFalse = false;
  SetRowKind(info);
  if (const char* s = GeneratedSprite(itemType)) spriteName_ = s;
  SetOn(true);
}

void Items::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Ball")) return;
  BallMove* ball = other->gameObject()->GetComponent<BallMove>();
  BallManager* vm = BallManager::instance;
  BrickManager* bm = BrickManager::instance;
  BrickCount* row = Row();
  // Raised before the switch because FalseMy does nothing without it.
  isFalse = true;
  switch (itemType) {
    case ItemInfo::Ball:
      Sound(18, 0.5f);
      if (vm) vm->PlusBall(1);
      FalseMy();
      break;
    case ItemInfo::Width:
    case ItemInfo::Height:
    case ItemInfo::Cross:
      Sound(2, 0.5f);
      if (bm) bm->Laser(itemType, b_CntIDX, idx_);
      break;
    case ItemInfo::Xcross:
      Sound(2, 0.5f);
      // Passes the row's countNum where the kinds above pass the stored b_CntIDX, so this case
      // needs a row.
      if (bm && row) bm->Laser(itemType, row->countNum, idx_);
      break;
    case ItemInfo::PingPong:
      Sound(3, 0.5f);
      if (ball && ball->rd) {
        ball->ball_Pos_ = ball->transform()->position();
        // The bounce throw: up to 60 degrees either side of straight up, at launch speed.
        const float deg = static_cast<float>(BoardRandom::Range(-60, 60));
        const float f = vm ? vm->force : ball->saveForce;
        // Zero degrees is straight up and positive angles lean left: 30 gives about (-0.5, 0.87)
        // times f, so the speed is f at every angle.
        ball->rd->SetVelocity(Vec2{-std::sin(deg * kDeg2Rad), std::cos(deg * kDeg2Rad)} * f);
      }
      break;
    case ItemInfo::Coin:
      Sound(4, 0.5f);
      // Switched off at once, so a second ball in the same step cannot pay again.
      if (coinsGiven == 0) {
        coinsGiven = 1;
        if (DataManager::instance) DataManager::instance->SetCoin(1);
        if (UIManager::instance) UIManager::instance->SetMoney();
      }
      SetOn(false);
      break;
    case ItemInfo::Balls:
      if (vm) vm->PlusBall(10);
      FalseMy();
      break;
    case ItemInfo::Hole_In:
      // When a manager exists its answer is used, even if null; the holeTarget field counts only
      // without one.
      if (Items* target = BrickManager::instance ? BrickManager::instance->HoleTargetOf(this) : holeTarget;
          ball && target) {
        ball->transform()->SetPosition(target->transform()->position().xy());
        ball->RotateBall();
      }
      // Lowered again so that FalseMy leaves the hole in place for the next ball.
      isFalse = false;
      break;
    case ItemInfo::Hole_Out:
      isFalse = false;
      break;
    case ItemInfo::Money:
      Sound(20, 0.5f);
      if (vm && row) vm->GetMoney(row->getCoin);
      FalseMy();
      break;
    default:
      break;
  }
}

void Items::CollectDraw(RenderContext& ctx) {
  if (spriteName_.empty() || itemType == ItemInfo::None) return;
  DrawItem& it = ctx.Add(DrawKind::kSprite);
  it.depth = 3;
  it.transform = transform()->LocalToWorld();
  // A 52 by 52 square centred on the item, from -26 to 26 on both axes.
  it.local = {-26, -26, 52, 52};
  it.color = Color(1, 1, 1, ctx.state.alpha);
  it.sprite = spriteName_;
}

}  // namespace sv
