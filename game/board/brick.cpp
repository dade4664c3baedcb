#include "game/board/brick.h"

#include "engine/engine.h"
#include "engine/render/render_context.h"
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

bool BossMap() {
  return DataManager::instance &&
         (DataManager::instance->curMapDataList.MyGM == static_cast<int>(GameMode::STAGEBOSS));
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

int Brick::ShapeCode() const {
  if (brickStateCnt == 1) return triNum + 2;
  return isIncre ? 1 : 0;
}

void Brick::OnCloned(const CloneMap& map) {
  brickCount_ = map.Map(brickCount_);
  squareBody = map.Map(squareBody);
  triBody = map.Map(triBody);
}

void Brick::Update() {
  if (flash > 0) flash -= engine()->time.deltaTime();
}

void Brick::ReportToRow(int count, bool anim) {
  if (brickCount_) brickCount_->SetChildeHitCount(idx_, count, anim);
}

void Brick::SquareBody() {
  if (squareBody) squareBody->SetActive(true);
  if (triBody) triBody->SetActive(false);
  brickStateCnt = 0;
}

void Brick::StageSetting(int hit, BlockTypes bloc, int blockColor, BrickCount* pa, int bIDX) {
  brickCount_ = pa;
  hitCnt = myOriginHit = hit;
  types_ = bloc;
  colorType = blockColor < 0 ? 0 : blockColor;
  b_CntIDX = bIDX;
  labelShown = true;
  isIncre = false;
  myBrickManager = BrickManager::instance;
  const int k = static_cast<int>(bloc);
  if (bloc == BlockTypes::Blank) {
    SetOn(false);
    return;
  }
  if (k >= 2 && k <= 5) {
    TriSetting(k - 2);
  } else if (bloc == BlockTypes::TriBounce) {
    // The rotating bouncer arrives with the special blocks; until then it stands as a body with no count.
    SquareBody();
    if (brickCount_) brickCount_->lockbrickNum = idx_;
    hitCnt = 0;
    labelShown = false;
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

void Brick::TriSetting(int num) {
  if (squareBody) squareBody->SetActive(false);
  if (triBody) {
    triBody->SetActive(true);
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

void Brick::LabelSetting(bool isBossStage) {
  (void)isBossStage;
  labelText = std::to_string(hitCnt);
  if (hitCnt > 0) ReportToRow(hitCnt, !ShootingMode());
  const GameMode m = CurMode();
  if (m == GameMode::CLASSIC || m == GameMode::SHOOTING) {
    BrickColor();
  } else {
    StageBrickColor();
  }
}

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
  ApplyFamily(colorType, hitCnt < 50 ? 0 : (hitCnt < 100 ? 1 : 2));
  outlineShown = true;
  bodySprite = brickStateCnt == 1 ? "Sprite_Tri_Bg" : "Sprite_Brick_Bg";
}

void Brick::SetCollider(GameObject* go) {
  if (!go || !go->CompareTag("Ball")) return;
  if (types_ == BlockTypes::TriBounce) {
    if (brickCount_) brickCount_->SoundChanger();
    return;
  }
  if (hitCnt <= 0) return;
  if (types_ == BlockTypes::Speaker) {
    Sound(16, 0.5f);
    if (BrickManager::instance) BrickManager::instance->SpecialBlock(BlockTypes::Speaker, b_CntIDX, idx_);
  } else if (brickCount_) {
    brickCount_->SoundChanger();
  }
  BrickManager* bm = BrickManager::instance;
  if (bm && bm->isRandomDamage) bm->RandomDamageBrick();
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
    return;
  }
  hitCnt = 0;
  if (ShootingMode() && BallManager::instance) BallManager::instance->GetMoney(getCoin);
  if (!BossMap() && bm) bm->UpScore(false);
  Invoke("FalseMySelf", 0.02, [this] { FalseMySelf(); });
}

void Brick::OnLaser(int multiDamage) {
  if (hitCnt <= 0) return;
  if (types_ == BlockTypes::Speaker && BrickManager::instance)
    BrickManager::instance->SpecialBlock(BlockTypes::Speaker, b_CntIDX, idx_);
  hitCnt -= multiDamage;
  if (hitCnt > 0) {
    alphaOn();
    LabelSetting(false);
    if (brickCount_) brickCount_->SoundChanger();
    return;
  }
  hitCnt = 0;
  if (BrickManager::instance) BrickManager::instance->UpScore(false);
  if (ShootingMode() && BallManager::instance) BallManager::instance->GetMoney(getCoin);
  FalseMySelf();
  if (brickCount_) brickCount_->SoundChanger();
}

void Brick::OnBomb() {
  FalseMySelf();
}

void Brick::FalseMySelf() {
  CancelInvoke("FalseMySelf");
  hitCnt = 0;
  isReset = true;
  labelText = "0";
  ReportToRow(0, !ShootingMode());
  if (brickCount_ && idx_ >= 0 && idx_ < static_cast<int>(brickCount_->brickSpecial.size()))
    brickCount_->brickSpecial[static_cast<size_t>(idx_)] = 0;
  const int k = static_cast<int>(types_);
  if (k > 13) {
    if (BrickManager::instance) BrickManager::instance->SpecialBlock(types_, b_CntIDX, idx_);
    if (types_ == BlockTypes::Fixed && brickCount_) brickCount_->lockbrickNum = -1;
  }
  iconSprite.clear();
  SetOn(false);
}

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

void Brick::IncreseBrick() {
  if (!isIncre || hitCnt <= 0) return;
  hitCnt += BrickManager::instance ? BrickManager::instance->increseCnt : 2;
  LabelSetting(false);
}

void Brick::UndoBrick(int hit) {
  hitCnt = hit;
  SetOn(true);
  ReportToRow(hit, !ShootingMode());
  LabelSetting(false);
  if ((types_ == BlockTypes::Fixed || types_ == BlockTypes::TriBounce) && brickCount_)
    brickCount_->lockbrickNum = idx_;
  if (types_ == BlockTypes::Fixed || types_ == BlockTypes::Speaker) SpecialBrickSprite();
}

void Brick::SetGray() {
  gray = true;
  bodyColor = Color(41 / 255.f, 41 / 255.f, 41 / 255.f, 1);
  outlineColor = Color(116 / 255.f, 116 / 255.f, 116 / 255.f, 1);
}

void Brick::CollectDraw(RenderContext& ctx) {
  const Mat23 m = transform()->LocalToWorld() * Mat23::TRS({cell / 2, -cell / 2}, 0, {1, 1});
  const float a = ctx.state.alpha;
  const float half = cell / 2 - 2;
  if (!bodySprite.empty()) {
    DrawItem& it = ctx.Add(DrawKind::kSprite);
    it.depth = 2;
    float rot = brickStateCnt == 1 ? triPos[static_cast<size_t>(triNum)] : 0.f;
    it.transform = m * Mat23::TRS({0, 0}, rot, {1, 1});
    it.local = {-half, -half, 2 * half, 2 * half};
    Color c = flash > 0 ? Color::White() : bodyColor;
    c.a *= a;
    it.color = c;
    it.sprite = bodySprite;
  }
  if (!iconSprite.empty()) {
    DrawItem& it = ctx.Add(DrawKind::kSprite);
    it.depth = 3;
    it.transform = m;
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
