/*
 * Runs one board cell: the block it holds, the hits it has left, how it is damaged and how it is
 * drawn. StageSetting fills the cell; SetCollider (balls), OnLaser and OnBomb damage it;
 * FalseMySelf removes it and sets off its special effect. Counts go back to the row through
 * ReportToRow, and effects on other cells go through BrickManager. A block larger than one cell
 * has an origin that holds the hits and lists its cells in mySubBricks, while the covered cells
 * point back with myOriginBrick.
 */
#include "game/board/brick.h"

#include "engine/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/render_context.h"
#include "engine/tweener.h"
#include "game/balls/ball_manager.h"
#include "game/board/board_random.h"
#include "game/board/brick_count.h"
#include "game/board/brick_manager.h"
#include "game/data/data_manager.h"
#include "game/services/sound_manager.h"

namespace sv {
namespace {

// Used when the colour table is missing: purple, blue, green, yellow, orange, pink.
const Color kFallbackInner[6] = {Color::RGBA8(168, 110, 220), Color::RGBA8(96, 150, 235),
                                 Color::RGBA8(110, 200, 120), Color::RGBA8(240, 205, 80),
                                 Color::RGBA8(245, 150, 70),  Color::RGBA8(240, 120, 170)};

GameMode CurMode() {
  return DataManager::instance ? DataManager::instance->CurGameMode() : GameMode::CLASSIC;
}

void Sound(int n, float v) {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(n, v);
}

}  // namespace

bool Brick::ShootingMode() const {
  return CurMode() == GameMode::SHOOTING;
}

void Brick::SetOn(bool on) {
  gameObject()->SetActive(on);
}

bool Brick::isOn() const {
  return gameObject()->activeSelf();
}

// Gives the shape as the row stores it in brickSpecial: 0 plain, 1 growing, 2 to 5 a triangle, so
// triNum 3 gives 5. SetSpecialBrick reads the same codes, so the two must change together.
int Brick::ShapeCode() const {
  if (brickStateCnt == 1) return triNum + 2;
  return isIncre ? 1 : 0;
}

void Brick::OnCloned(const CloneMap& map) {
  brickCount_ = map.Map(brickCount_);
  squareBody = map.Map(squareBody);
  triBody = map.Map(triBody);
  bounceBody = map.Map(bounceBody);
  bounceTR = map.Map(bounceTR);
  myTP = map.Map(myTP);
}

// Advances the two timers CollectDraw reads: flash runs down and whitens the body while above 0,
// glowPhase runs up and drives the dynamite's blink.
void Brick::Update() {
  if (flash > 0) flash -= engine()->time.deltaTime();
  if (allBombGlow) glowPhase += engine()->time.deltaTime();
}

// The offset is the box's centre measured from the cell's top-left corner, with y pointing up;
// {cell / 2, -cell / 2} centres a one-cell box.
void Brick::SizeCollider(float w, float h, Vec2 offset) {
  if (!squareBody) return;
  if (auto* box = squareBody->GetComponent<BoxCollider2D>()) {
    box->SetSize({w, h});
    box->SetOffset(offset);
  }
}

// These are the kinds whose covered cells pass a laser on to the origin. Sliding blocks, 28 to 31,
// are left out, so their covered cells ignore lasers.
bool Brick::IsBlockCell() const {
  const int k = static_cast<int>(types_);
  return (k >= 23 && k <= 27) || k == 44;
}

void Brick::SoundSpeaker() {
  // Two speakers side by side would otherwise pass one hit back and forth until both were empty.
  if (speakerSounding || !BrickManager::instance) return;
  speakerSounding = true;
  BrickManager::instance->SpecialBlock(BlockTypes::Speaker, b_CntIDX, idx_);
  speakerSounding = false;
}

void Brick::ReportToRow(int count, bool anim) {
  if (brickCount_) brickCount_->SetChildeHitCount(idx_, count, anim);
}

void Brick::SquareBody() {
  if (squareBody) squareBody->SetActive(true);
  if (triBody) triBody->SetActive(false);
  if (bounceBody) bounceBody->SetActive(false);
  brickStateCnt = 0;
}

void Brick::BouncerBody() {
  if (squareBody) squareBody->SetActive(false);
  if (triBody) triBody->SetActive(false);
  if (bounceBody) bounceBody->SetActive(true);
  if (bounceTR) {
    if (myBrickManager) bounceTR->duration = myBrickManager->roTime;
    bounceTR->PlayForward();
  }
  brickStateCnt = 0;
  // CollectDraw draws the bouncer from bounceBody, so a leftover body sprite would show underneath
  // it.
  bodySprite.clear();
  outlineShown = false;
}

void Brick::StopSlide() {
  // Without this check a cell that is not sliding would jump to an old slideHome.
  if (!sliding) return;
  sliding = false;
  if (myTP) myTP->SetEnabled(false);
  transform()->localPosition = slideHome;
  if (BrickManager* bm = myBrickManager ? myBrickManager : BrickManager::instance) {
    auto& list = bm->slideBrickTP;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == myTP) {
        list.erase(list.begin() + static_cast<long>(i));
        // One removal is enough, since SettingSlideBrick lists a tween only if it is not there
        // yet.
        break;
      }
  }
}

// Cells are reused, so what the last block left behind is reset before the new kind is set up. The
// hit count decides the role in a multi-cell block: above 0 makes the cell the origin, otherwise
// it is a covered one. An origin must be filled before its covered cells, because they search for
// it while being filled.
void Brick::StageSetting(int hit, BlockTypes bloc, int blockColor, BrickCount* pa, int bIDX) {
  // A reused cell may still be sliding from the block it held before.
  StopSlide();
  brickCount_ = pa;
  hitCnt = myOriginHit = hit;
  types_ = bloc;
  colorType = blockColor < 0 ? 0 : blockColor;
  b_CntIDX = bIDX;
  labelShown = true;
  isIncre = false;
  myBrickManager = BrickManager::instance;
  myOriginBrick = nullptr;
  mySubBricks.clear();
  // Only a cell that was part of a larger block as its origin has a changed box to restore.
  if (bigWidth != 1 || bigHeight != 1) SizeCollider(cell, cell, {cell / 2, -cell / 2});
  bigWidth = bigHeight = 1;
  allBombGlow = false;
  takeDamage = false;
  const int k = static_cast<int>(bloc);
  if (bloc == BlockTypes::Blank) {
    SetOn(false);
    return;
  }
  if (k >= 2 && k <= 5) {
    // Kinds 2 to 5 are the four triangle turns, stored as 0 to 3.
    TriSetting(k - 2);
  } else if (bloc == BlockTypes::TriBounce) {
    BouncerBody();
    iconSprite.clear();
    if (brickCount_) brickCount_->lockbrickNum = idx_;
    hitCnt = 0;
    // Only a count left by the cell's last content needs clearing; an empty report into an empty
    // entry would count the row as just emptied (and, at the map fill, the board as cleared).
    if (brickCount_ && idx_ >= 0 && idx_ < static_cast<int>(brickCount_->brickInt.size()) &&
        brickCount_->brickInt[static_cast<size_t>(idx_)] != 0)
      ReportToRow(0, false);
    labelShown = false;
  } else if (bloc == BlockTypes::BombAll || (k >= 23 && k <= 31)) {
    // Width x height in cells: big blocks 23..27 (dynamite 2 x 2), sliding blocks 28..31.
    static const int kSize[][2] = {{2, 2}, {3, 3}, {4, 4}, {1, 2}, {2, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}};
    SquareBody();
    iconSprite.clear();
    if (bloc == BlockTypes::BombAll) {
      SettingBigSizeBrick(2, 2);
    } else if (k <= 27) {
      // The table starts at kind 23: kind 24 takes entry 1, 3 x 3, and kind 29 takes entry 6, one
      // cell wide and three high.
      SettingBigSizeBrick(kSize[k - 23][0], kSize[k - 23][1]);
    } else {
      SettingSlideBrick(kSize[k - 23][0], kSize[k - 23][1]);
    }
    if (!myOriginBrick) {
      // A covered cell with no block above it to belong to: nothing to show or to hit.
      types_ = BlockTypes::Blank;
      SetOn(false);
      return;
    }
  } else {
    SquareBody();
    if (bloc == BlockTypes::Speaker || bloc == BlockTypes::Fixed) {
      if (bloc == BlockTypes::Fixed && brickCount_) brickCount_->lockbrickNum = idx_;
      SpecialBrickSprite();
    } else {
      iconSprite.clear();
    }
  }
  SetOn(true);
  LabelSetting(false);
}

void Brick::SettingBigSizeBrick(int width, int height) {
  takeDamage = false;
  if (hitCnt > 0) {
    bigWidth = width;
    bigHeight = height;
    myOriginBrick = this;
    // Entry 0 is the origin itself. Loops that reach out to the covered cells therefore start at
    // 1.
    mySubBricks.assign(1, this);
    if (types_ == BlockTypes::BombAll) {
      // The dynamite's art is smaller than its cells: the balls meet a 104 x 104 box at its centre.
      SizeCollider(104, 104, {cell * width / 2.f, -cell * height / 2.f});
      allBombGlow = true;
      allBombBlink = 1.f;
      glowPhase = 0;
      BrickManager* bm = myBrickManager;
      if (bm) {
        // The list may still hold this cell from an earlier fill, and a second entry would be
        // redundant.
        bool listed = false;
        for (Brick* b : bm->allBombBrickList) listed = listed || b == this;
        if (!listed) bm->allBombBrickList.push_back(this);
      }
    } else {
      SizeCollider(cell * static_cast<float>(width), cell * static_cast<float>(height),
                   {cell * static_cast<float>(width) / 2.f, -cell * static_cast<float>(height) / 2.f});
      allBombGlow = false;
    }
    return;
  }
  AttachToOrigin(width, height);
}

void Brick::SettingSlideBrick(int width, int height) {
  takeDamage = false;
  if (hitCnt <= 0) {
    AttachToOrigin(width, height);
    return;
  }
  // The body keeps one cell's size and runs over the block's cells; covered cells only take bombs.
  myOriginBrick = this;
  mySubBricks.assign(1, this);
  if (!myTP) return;
  slideHome = transform()->localPosition;
  sliding = true;
  // The path covers the block's length less the body's own cell. A block one wide and three high
  // goes two cells down from home, with a duration of 3.
  myTP->from = slideHome;
  myTP->to =
      slideHome + Vec3(cell * static_cast<float>(width - 1), -cell * static_cast<float>(height - 1), 0);
  myTP->duration = static_cast<float>(width > height ? width : height);
  myTP->PlayForward();
  myTP->ResetToBeginning();
  if (BrickManager* bm = myBrickManager) {
    bool listed = false;
    for (Tweener* t : bm->slideBrickTP) listed = listed || t == myTP;
    if (!listed) bm->slideBrickTP.push_back(myTP);
  }
}

// Links a covered cell to its origin by searching its own row and those above, leftwards. For a 2
// x 2 block, a cell at row 6, column 4 looks at columns 4 and 3 of rows 6 and 5. If no origin is
// found, myOriginBrick stays null and StageSetting blanks the cell.
void Brick::AttachToOrigin(int width, int height) {
  // The origin stands up to height - 1 rows above and width - 1 columns to the left.
  BrickManager* bm = myBrickManager;
  if (!bm || !brickCount_) return;
  Brick* origin = nullptr;
  for (int dr = 0; dr < height; ++dr) {
    BrickCount* row = bm->Row(b_CntIDX - dr);
    if (!row) continue;
    for (int dc = 0; dc < width; ++dc) {
      // Near the left edge the column is held at 0, so column 0 may be looked at more than once.
      const int c = idx_ - dc < 0 ? 0 : idx_ - dc;
      Brick* b = row->BrickAt(c);
      // The search does not stop at a match, so the last one found wins: the farthest row up, and
      // in it the farthest column left.
      if (b && b != this && b->isOn() && b->types_ == types_ && b->hitCnt > 0) origin = b;
    }
  }
  bodySprite.clear();
  outlineShown = false;
  labelShown = false;
  // Balls meet the origin's box only; a covered cell of its own would absorb hits that do nothing.
  if (squareBody) squareBody->SetActive(false);
  if (!origin || !origin->myOriginBrick) return;
  myOriginBrick = origin;
  origin->mySubBricks.push_back(this);
}

void Brick::TriSetting(int num) {
  if (squareBody) squareBody->SetActive(false);
  if (bounceBody) bounceBody->SetActive(false);
  if (triBody) {
    triBody->SetActive(true);
    // The mask keeps the turn in 0 to 3, whatever number comes in.
    triBody->transform()->localRotation = triPos[static_cast<size_t>(num & 3)];
  }
  brickStateCnt = 1;
  triNum = num & 3;
}

void Brick::SpecialBrickSprite() {
  brickStateCnt = 0;
  if (types_ == BlockTypes::Fixed) {
    iconSprite = "Sprite_FixBrick";
  } else if (types_ == BlockTypes::Speaker) {
    iconSprite = "Sprite_Speaker";
  } else {
    iconSprite.clear();
  }
}

// Brings the label, the row's count and the colour in line with hitCnt; call it after changing the
// count. A covered cell reports its origin's count instead and stops before colouring, as it shows
// no body of its own.
void Brick::LabelSetting(bool isBossStage) {
  labelText = std::to_string(hitCnt);
  const bool covered = static_cast<int>(types_) > 22 && myOriginBrick && myOriginBrick != this;
  if (hitCnt > 0) {
    ReportToRow(hitCnt, !ShootingMode());
    // Covered cells hold no hits, so the origin has them repeat its count: when it drops from 30
    // to 29, their columns report 29 too.
    if (myOriginBrick == this)
      for (size_t i = 1; i < mySubBricks.size(); ++i) mySubBricks[i]->LabelSetting(isBossStage);
  } else if (covered) {
    // The covered cell's column counts as holding the block, so the row is not empty and bombs reach it.
    ReportToRow(myOriginBrick->hitCnt, !ShootingMode() && !isBossStage);
  }
  if (covered) return;
  const GameMode m = CurMode();
  if (m == GameMode::CLASSIC || m == GameMode::SHOOTING) {
    BrickColor();
  } else {
    StageBrickColor();
  }
}

// Sets body and outline colour from the colour table. A shade index past the end of the family's
// list falls back to shade 0; a missing table, unknown family or empty list falls back to the
// fixed colours with a white outline.
void Brick::ApplyFamily(int family, int size) {
  const auto* lists = DataManager::instance ? &DataManager::instance->blockColorLists : nullptr;
  if (lists && family >= 0 && family < static_cast<int>(lists->size())) {
    const auto& shades = (*lists)[static_cast<size_t>(family)].BlockColorList;
    if (!shades.empty()) {
      const auto& s = shades[static_cast<size_t>(size < static_cast<int>(shades.size()) ? size : 0)];
      bodyColor = s.BlockInColor;
      outlineColor = s.BlockOutColor;
      return;
    }
  }
  bodyColor = kFallbackInner[family < 0 || family > 5 ? 0 : family];
  outlineColor = Color::White();
}

// Grades a count against the turn, 0 being the highest. 40 hits at turn 50 give 0.8, which is
// family 2; exactly 50 give 1.0, which is family 1. turn must be above 0, which BrickColor checks
// before calling.
int BrickManager::FamilyByRatio(int hit, int turn) {
  const double r = static_cast<double>(hit) / static_cast<double>(turn);
  if (r > 1) return 0;
  if (r > 0.9) return 1;
  if (r > 0.75) return 2;
  if (r > 0.5) return 3;
  if (r > 0.25) return 4;
  return 5;
}

void Brick::BrickColor() {
  // Growing bricks keep the white body they were given, and an empty cell has nothing to colour.
  if (isIncre || hitCnt == 0) return;
  const int k = static_cast<int>(types_);
  if (k == 14 || k == 15 || k == 22) {
    bodySprite.clear();
  } else if (k >= 16 && k <= 20) {
    static const char* kBombs[] = {"Sprite_Bomb_Hor", "Sprite_Bomb_Ver", "Sprite_Bomb_XCross",
                                   "Sprite_Bomb_Cross", "Sprite_Bomb_3x3"};
    bodySprite = kBombs[k - 16];
  } else {
    bodySprite = brickStateCnt == 1 ? "Sprite_Tri_Bg" : "Sprite_Brick_Bg";
  }
  const int turn = BrickManager::instance ? BrickManager::instance->brickCount : 1;
  // A board at turn 0 has no ratio yet; every count is above it.
  ApplyFamily(turn > 0 ? BrickManager::FamilyByRatio(hitCnt, turn) : 0, 0);
}

void Brick::StageBrickColor() {
  const int k = static_cast<int>(types_);
  if (k == 14 || k == 15 || k == 22) {
    bodySprite.clear();
    outlineShown = false;
    return;
  }
  if (types_ == BlockTypes::BombAll) {
    bodySprite = "Sprite_Dynamite";
    outlineShown = false;
    return;
  }
  if (k >= 16 && k <= 20) {
    static const char* kBombs[] = {"Sprite_Bomb_Hor", "Sprite_Bomb_Ver", "Sprite_Bomb_XCross",
                                   "Sprite_Bomb_Cross", "Sprite_Bomb_3x3"};
    bodySprite = kBombs[k - 16];
    outlineShown = false;
    return;
  }
  // The family comes from the map here, not from the turn; the count only picks the shade: 49
  // gives 0, 50 gives 1 and 100 gives 2.
  ApplyFamily(colorType, hitCnt < 50 ? 0 : (hitCnt < 100 ? 1 : 2));
  outlineShown = true;
  bodySprite = brickStateCnt == 1 ? "Sprite_Tri_Bg" : "Sprite_Brick_Bg";
}

// Handles a ball's hit. A bouncer only makes a sound and loses nothing; a cell with no hits left
// is passed over, which also covers the short wait before a broken brick is removed.
void Brick::SetCollider(GameObject* go) {
  if (!go || !go->CompareTag("Ball")) return;
  if (types_ == BlockTypes::TriBounce) {
    if (brickCount_) brickCount_->SoundChanger();
    return;
  }
  if (hitCnt <= 0) return;
  if (types_ == BlockTypes::Speaker) {
    Sound(16, 0.5f);
    SoundSpeaker();
  } else if (brickCount_) {
    brickCount_->SoundChanger();
  }
  BrickManager* bm = BrickManager::instance;
  if (bm && bm->isRandomDamage) bm->RandomDamageBrick();
  // The line-bomb skill is spent on a single hit: the brick goes whatever its count, a horizontal
  // bomb is set off from its cell, and the normal damage below is skipped.
  if (bm && bm->isLineBombSkill) {
    FalseMySelf();
    bm->SpecialBlock(BlockTypes::BombNormal_Hor, b_CntIDX, idx_);
    bm->isLineBombSkill = false;
    return;
  }
  const int damage = BallManager::instance ? BallManager::instance->ballHit : 1;
  hitCnt -= damage;
  if (hitCnt > 0) {
    alphaOn();
    LabelSetting(false);
    // The blink gets shorter as the dynamite weakens: 5 of 20 hits left give a quarter of a
    // second.
    if (types_ == BlockTypes::BombAll && myOriginHit > 0)
      allBombBlink = static_cast<float>(hitCnt) / static_cast<float>(myOriginHit);
    return;
  }
  hitCnt = 0;
  if (ShootingMode() && BallManager::instance) BallManager::instance->GetMoney(getCoin);
  if (bm) bm->ScoreBrokenBrick();
  // The count is already 0, so another ball arriving during the delay cannot score or pay for this
  // brick a second time.
  Invoke("FalseMySelf", 0.02, [this] { FalseMySelf(); });
}

// Takes laser damage. A plain cell or an origin loses multiDamage; a covered cell of a big block
// hands the hit to its origin, and one of a sliding block does nothing. Unlike a ball's last hit,
// a laser's removes the brick at once.
void Brick::OnLaser(int multiDamage) {
  const bool covered = static_cast<int>(types_) > 22 && myOriginBrick != this;
  if (static_cast<int>(types_) > 22 && myOriginBrick) {
    // A covered cell has no hits of its own, so whether the block is still alive is read from its
    // origin.
    if (myOriginBrick->hitCnt <= 0) return;
  } else if (hitCnt <= 0) {
    return;
  }
  if (types_ == BlockTypes::Speaker) SoundSpeaker();
  if (IsBlockCell() && myOriginBrick) {
    // One sweep reaches the origin once through its covered cells, however many it crosses.
    for (Brick* b : myOriginBrick->mySubBricks) takeDamage = takeDamage || b->takeDamage;
    if (covered) {
      if (!takeDamage) {
        myOriginBrick->OnLaser(multiDamage);
        takeDamage = true;
      }
      return;
    }
  } else if (covered) {
    return;
  }
  hitCnt -= multiDamage;
  if (hitCnt > 0) {
    alphaOn();
    LabelSetting(false);
    if (brickCount_) brickCount_->SoundChanger();
    return;
  }
  hitCnt = 0;
  if (BrickManager::instance) BrickManager::instance->ScoreBrokenBrick();
  if (ShootingMode() && BallManager::instance) BallManager::instance->GetMoney(getCoin);
  FalseMySelf();
  if (brickCount_) brickCount_->SoundChanger();
}

// A bomb removes its target whole, whatever the count. A covered cell passes this to its origin
// once, using the takeDamage marks as OnLaser does.
void Brick::OnBomb() {
  const int k = static_cast<int>(types_);
  if (((k >= 23 && k <= 31) || k == 44) && myOriginBrick) {
    for (Brick* b : myOriginBrick->mySubBricks) takeDamage = takeDamage || b->takeDamage;
    if (myOriginBrick != this) {
      if (!takeDamage) {
        takeDamage = true;
        myOriginBrick->FalseMySelf();
      }
      return;
    }
    // A dynamite origin goes off only through one of its covered cells.
    if (k == 44 || k >= 28) return;
  }
  FalseMySelf();
}

// Removes the block and reports the cell as empty. A covered cell only clears itself; an origin
// also removes its covered cells; dynamite needs a further step and finishes in FinishDynamite.
void Brick::FalseMySelf() {
  // A bomb or laser may arrive while a ball's delayed removal is waiting; without this the removal
  // would run again and set off the special effect twice.
  CancelInvoke("FalseMySelf");
  hitCnt = 0;
  // Tells SetNext to roll a new shape before the cell is used again.
  isReset = true;
  labelText = "0";
  ReportToRow(0, !ShootingMode());
  if (brickCount_ && idx_ >= 0 && idx_ < static_cast<int>(brickCount_->brickSpecial.size()))
    brickCount_->brickSpecial[static_cast<size_t>(idx_)] = 0;
  const int k = static_cast<int>(types_);
  // Leaving here keeps a covered cell from setting off the block's effect; that comes from the
  // origin alone.
  if (k > 22 && myOriginBrick != this) {
    types_ = BlockTypes::Blank;
    myOriginBrick = nullptr;
    mySubBricks.clear();
    SetOn(false);
    return;
  }
  if (k > 13) {
    // Must run while types_ still holds the old kind, because that kind selects the effect.
    if (BrickManager::instance) BrickManager::instance->SpecialBlock(types_, b_CntIDX, idx_);
    if (types_ == BlockTypes::Fixed && brickCount_) brickCount_->lockbrickNum = -1;
  }
  iconSprite.clear();
  if (k >= 23 && k <= 31 && myOriginBrick == this) {
    // A big or sliding block goes as a whole; the cell is a plain one-cell brick again for reuse.
    const std::vector<Brick*> subs = mySubBricks;
    // The list is taken out first, and the loop skips entry 0, which is this cell; calling it
    // would start its own removal again.
    mySubBricks.clear();
    for (size_t i = 1; i < subs.size(); ++i) subs[i]->FalseMySelf();
    flash = 0;
    StopSlide();
    if (bigWidth != 1 || bigHeight != 1) SizeCollider(cell, cell, {cell / 2, -cell / 2});
    bigWidth = bigHeight = 1;
    myOriginBrick = nullptr;
    types_ = BlockTypes::Blank;
    SetOn(false);
    return;
  }
  if (types_ != BlockTypes::BombAll || myOriginBrick != this) {
    SetOn(false);
    return;
  }
  // Dynamite: the covered cells go now; the origin stays lit for its second, then finishes.
  const std::vector<Brick*> subs = mySubBricks;
  mySubBricks.clear();
  for (size_t i = 1; i < subs.size(); ++i) subs[i]->FalseMySelf();
  flash = 0;
  labelText = "0";
  BrickManager* bm = BrickManager::instance;
  // The first dynamite sets isAllBomb and then sets off the others that are still alive. Those
  // find the flag set, so they only quicken their blink and do not spread the call further.
  if (bm && bm->isAllBomb) {
    allBombBlink = 0.001f;
  } else if (bm) {
    bm->isAllBomb = true;
    for (Brick* o : bm->allBombBrickList)
      if (o != this && o->isOn() && o->types_ == BlockTypes::BombAll && o->myOriginBrick == o &&
          o->hitCnt > 0)
        o->FalseMySelf();
  }
  // Until this fires the count is 0, so balls and lasers pass the cell over, while types_ and the
  // glow stay in place for drawing.
  InvokeRealtime("FinishDynamite", 1.0, [this] { FinishDynamite(); });
}

// Second half of a dynamite's removal: gives the box and the cell their one-cell form back, so the
// cell can be filled again, then hides it and has BrickManager recall the balls.
void Brick::FinishDynamite() {
  SizeCollider(cell, cell, {cell / 2, -cell / 2});
  bigWidth = bigHeight = 1;
  myOriginBrick = nullptr;
  allBombGlow = false;
  types_ = BlockTypes::Blank;
  bodySprite = "Sprite_Brick_Bg";
  SetOn(false);
  if (BrickManager::instance) BrickManager::instance->RecallBall();
}

// Prepares the cell for its next use: rolls a new shape if the old brick was removed, then sets
// the body sprite to match.
void Brick::SetNext() {
  if (isReset) {
    ResetBrick();
    isReset = false;
  }
  if (ShootingMode()) isIncre = false;
  if (isIncre && !ShootingMode()) {
    bodyColor = Color::White();
    bodySprite = "Sprite_Brick_Rrecovery";
    outlineShown = false;
  } else if (brickStateCnt == 0) {
    bodySprite = "Sprite_Brick_Bg";
  }
}

void Brick::ResetBrick() {
  types_ = BlockTypes::Normal;
  isIncre = false;
  iconSprite.clear();
  // The draw is 0 to 100, so 80 of 101 values give a square and 21 a triangle. Of the squares, 11
  // in 101 become growing bricks.
  if (BoardRandom::Range(0, 101) > 20) {
    isIncre = BoardRandom::Range(0, 101) <= 10;
    SquareBody();
    outlineShown = true;
    labelShown = true;
  } else {
    TriSetting(BoardRandom::Range(0, 4));
  }
  if (brickCount_ && idx_ >= 0 && idx_ < static_cast<int>(brickCount_->brickSpecial.size()))
    brickCount_->brickSpecial[static_cast<size_t>(idx_)] = ShapeCode();
  BrickColor();
}

// Restores a shape from its brickSpecial code, the reverse of ShapeCode: 4 gives triangle turn 2.
// Code 0 leaves the body as it is and is only stored.
void Brick::SetSpecialBrick(int i) {
  if (i > 1) {
    TriSetting(i - 2);
  } else if (i == 1) {
    SquareBody();
    isIncre = true;
    bodyColor = Color::White();
    bodySprite = "Sprite_Brick07";
  }
  if (brickCount_ && idx_ >= 0 && idx_ < static_cast<int>(brickCount_->brickSpecial.size()))
    brickCount_->brickSpecial[static_cast<size_t>(idx_)] = i;
  BrickColor();
}

// Growing bricks gain increseCnt hits, or 2 without a BrickManager. Empty cells are skipped, so a
// removed brick does not come back.
void Brick::IncreseBrick() {
  if (!isIncre || hitCnt <= 0) return;
  hitCnt += BrickManager::instance ? BrickManager::instance->increseCnt : 2;
  LabelSetting(false);
}

void Brick::UndoBrick(int hit) {
  hitCnt = hit;
  SetOn(true);
  // LabelSetting leaves out a plain cell's count of 0, so the row is told here in any case.
  ReportToRow(hit, !ShootingMode());
  LabelSetting(false);
  // Removing a Fixed block sets the row's lock to -1, so bringing it back has to set the lock
  // again, and its icon too.
  if ((types_ == BlockTypes::Fixed || types_ == BlockTypes::TriBounce) && brickCount_)
    brickCount_->lockbrickNum = idx_;
  if (types_ == BlockTypes::Fixed || types_ == BlockTypes::Speaker) SpecialBrickSprite();
}

// Darkens the cell. The gray flag is needed for the bouncer, which is otherwise drawn in white and
// does not use bodyColor.
void Brick::SetGray() {
  gray = true;
  bodyColor = Color(41 / 255.f, 41 / 255.f, 41 / 255.f, 1);
  outlineColor = Color(116 / 255.f, 116 / 255.f, 116 / 255.f, 1);
}

// Adds the cell's layers by depth: glow 1, body or bouncer 2, icon 3, label 4. Covered cells have
// no sprite or label, so the origin's picture alone stands for the whole block.
void Brick::CollectDraw(RenderContext& ctx) {
  const float w = cell * static_cast<float>(bigWidth);
  const float h = cell * static_cast<float>(bigHeight);
  // The cell's transform sits at its top-left corner; this moves the drawing to the centre of the
  // block, so a 2 x 2 block is centred one full cell right and down.
  const Mat23 m = transform()->LocalToWorld() * Mat23::TRS({w / 2, -h / 2}, 0, {1, 1});
  const float a = ctx.state.alpha;
  const float half = cell / 2 - 2;
  const Rect body = {-w / 2 + 2, -h / 2 + 2, w - 4, h - 4};
  if (allBombGlow) {
    // Ping-pong blink: one blink fades out and back over allBombBlink seconds.
    const float t = allBombBlink > 0 ? glowPhase / allBombBlink : 0;
    // f is the position within the current blink, from 0 up to 1. The alpha factor is 1 at the
    // start, 0.5 at a quarter, 0 halfway, and rises again after that.
    const float f = t - static_cast<float>(static_cast<int>(t));
    DrawItem& it = ctx.Add(DrawKind::kSprite);
    it.depth = 1;
    it.transform = m;
    it.local = {-w / 2 - 15, -h / 2 - 15, w + 30, h + 30};
    it.color = Color(1, 1, 1, a * (f < 0.5f ? 1 - 2 * f : 2 * f - 1));
    it.sprite = "Sprite_Dynamite_Glow";
  }
  if (!bodySprite.empty()) {
    DrawItem& it = ctx.Add(DrawKind::kSprite);
    it.depth = 2;
    // Only triangles are turned; the rotation is put on the body alone, so icon and label stay
    // upright.
    float rot = brickStateCnt == 1 ? triPos[static_cast<size_t>(triNum)] : 0.f;
    it.transform = m * Mat23::TRS({0, 0}, rot, {1, 1});
    it.local = body;
    Color c = flash > 0 ? Color::White() : bodyColor;
    c.a *= a;
    it.color = c;
    it.sprite = bodySprite;
  }
  if (bounceBody && bounceBody->activeSelf()) {
    DrawItem& it = ctx.Add(DrawKind::kSprite);
    it.depth = 2;
    // Uses the bouncer's own transform instead of the cell's centre, so the picture follows the
    // body that the balls meet.
    it.transform = bounceBody->transform()->LocalToWorld();
    it.local = {-cell / 2, -cell / 2, cell, cell};
    it.color = gray ? bodyColor : Color(1, 1, 1, a);
    it.color.a = a;
    it.sprite = "Sprite_TriBounce";
  }
  if (!iconSprite.empty()) {
    DrawItem& it = ctx.Add(DrawKind::kSprite);
    it.depth = 3;
    it.transform = m;
    // Icon and label keep one cell's size, in the middle of the block, however large it is.
    it.local = {-half, -half, 2 * half, 2 * half};
    it.color = Color(1, 1, 1, a);
    it.sprite = iconSprite;
  }
  if (labelShown && hitCnt > 0) {
    DrawItem& it = ctx.Add(DrawKind::kText);
    it.depth = 4;
    it.transform = m;
    it.local = {-half, -half, 2 * half, 2 * half};
    it.color = Color(1, 1, 1, a);
    it.text = labelText;
    it.fontSize = 26;
    it.effect = TextEffect::kOutline;
  }
}

}  // namespace sv
