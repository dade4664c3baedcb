/*
 * Builds the whole in-game scene in code as one object tree under IngameRoot. BuildIngameScene
 * lays out the interface first, then the walls, floor and sensor line, three board sets, twelve
 * boss templates and the ball template, and last the BallManager that needs several of them.
 * Boards, bosses and the ball are made inactive, as stock for the components they are handed to.
 * Control runs from the buttons into UIManager and from there through callbacks back to the board.
 * GameSection reads the live managers on demand and reports their state as JSON for the engine's
 * dump.
 */
#include "game/scenes/ingame_scene.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/particle_recipe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/tweener.h"
#include "game/balls/aim_slider.h"
#include "game/balls/ball_manager.h"
#include "game/balls/ball_move.h"
#include "game/balls/bottom_wall.h"
#include "game/balls/touch_area.h"
#include "game/balls/wall_control.h"
#include "game/board/boss_control.h"
#include "game/board/brick.h"
#include "game/board/brick_collider.h"
#include "game/board/brick_count.h"
#include "game/board/brick_manager.h"
#include "game/board/items.h"
#include "game/board/side_wall.h"
#include "game/data/data_manager.h"
#include "game/ingame_ui/lobby_controller.h"
#include "game/ingame_ui/ui_manager.h"
#include "game/scenes/scene_kit.h"
#include "ui/button.h"
#include "ui/event_system.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/slider.h"
#include "ui/sprite.h"

namespace sv {
namespace {

GameObject* Node(Engine& e, const char* name, GameObject* parent, Vec2 pos) {
  GameObject* go = e.CreateObject(name, parent ? parent->transform() : nullptr);
  go->transform()->localPosition = Vec3(pos);
  return go;
}

BoxCollider2D* Box(GameObject* go, Vec2 size, Vec2 offset, bool trigger) {
  auto* b = go->AddComponent<BoxCollider2D>();
  b->SetSize(size);
  b->SetOffset(offset);
  b->SetTrigger(trigger);
  b->SetMaterial({1, 0});
  return b;
}

void Draw(GameObject* go, const char* sprite, Vec2 size, Color color, int depth) {
  auto* s = go->AddComponent<SpriteRenderer>();
  s->sprite = sprite;
  s->size = size;
  s->color = color;
  s->depth = depth;
}

// The height allows for one line, 1.4 times the font size: 48 gives 67.2. A label with more lines,
// such as the result title, must raise it afterwards.
Label* AddLabel(Engine& e, const char* name, GameObject* parent, Vec2 pos, float size, float width) {
  GameObject* go = Node(e, name, parent, pos);
  auto* l = go->AddComponent<Label>();
  l->fontSize = size;
  l->width = width;
  l->height = size * 1.4f;
  l->color = Color::RGBA8(92, 54, 72);
  l->depth = 5;
  return l;
}

// Mirrors the interface placeholder's texts into its labels.
class IngameHud : public Component {
  SV_COMPONENT(IngameHud)
 public:
  Label* score = nullptr;
  Label* best = nullptr;
  Label* balls = nullptr;

 protected:
  // Pulls the texts instead of being told of changes, so UIManager needs no pointer to these
  // labels. With no manager the labels keep their last text.
  void LateUpdate() override {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    if (score) score->text = ui->scoreText;
    if (best) best->text = "Best " + ui->bestScoreText;
    if (balls) balls->text = ui->ballCountText;
  }
  void OnCloned(const CloneMap& map) override {
    score = map.Map(score);
    best = map.Map(best);
    balls = map.Map(balls);
  }
};

// The warning line blinks while it is on.
class WarningBlink : public Component {
  SV_COMPONENT(WarningBlink)

 protected:
  void Update() override {
    if (auto* s = gameObject()->GetComponent<SpriteRenderer>()) {
      t_ += engine()->time.unscaledDeltaTime();
      // t_ * 4 counts quarter seconds, and the odd ones are brighter: at 0.1 s the alpha is 0.5,
      // at 0.3 s it is 0.9, at 0.6 s it is 0.5 again. Unscaled time keeps the rhythm when
      // timeScale changes.
      s->color.a = 0.5f + 0.4f * static_cast<float>(((static_cast<int>(t_ * 4)) % 2));
    }
  }

 private:
  float t_ = 0;
};

// Starts from nothing colliding among these layers, then opens the wanted pairs, so the clearing
// has to come first. The ball layer is not paired with itself, which lets balls pass through one
// another, nor with the line layer, which senses bricks and items only.
void SetLayers(PhysicsWorld& w, const IngameLayout& L) {
  const int all[] = {L.ballLayer, L.wallLayer, L.itemLayer, L.lineLayer, L.brickLayer, L.floorLayer};
  for (int a : all)
    for (int b : all) w.SetLayerCollision(a, b, false);
  for (int b : {L.wallLayer, L.itemLayer, L.brickLayer, L.floorLayer})
    w.SetLayerCollision(L.ballLayer, b, true);
  w.SetLayerCollision(L.lineLayer, L.brickLayer, true);
  w.SetLayerCollision(L.lineLayer, L.itemLayer, true);
}

// Fills one board set with all its rows, bricks and items up front, each brick and item switched
// off. The caller passes the same warning and sideWall to each board, so those two are shared and
// do not belong to the set.
GameObject* BuildBoardSet(Engine& e, const IngameLayout& L, GameObject* root, int bIndex, GameObject* warning,
                          SideWall* sideWall) {
  // Boards have 9, 15 and 21 columns for index 0, 1 and 2. The scale 9 / bCount makes up for it:
  // 15 columns at 0.6 are as wide as 9 at full size, so the three boards fill the same field.
  const int bCount = 6 * bIndex + 9;
  const int n = L.rowsPerBoard[static_cast<size_t>(bIndex)];
  const float scale = 9.f / static_cast<float>(bCount);
  const float c = L.positionCorrection[static_cast<size_t>(bIndex)];
  GameObject* set = Node(e, (std::string("Board") + std::to_string(bIndex)).c_str(), root, {0, 0});
  set->SetActive(false);
  set->transform()->localScale = {scale, scale, 1};
  auto* bm = set->AddComponent<BrickManager>();
  bm->bIndex = bIndex;
  bm->bCount = bCount;
  bm->isEndGame.assign(static_cast<size_t>(n), false);
  bm->TopbundleNum = 0;
  bm->warningSprite = warning;
  bm->wallCheck = sideWall;
  // Centres the columns on the set's origin: with 9 columns the first left edge is at -4.5 cells
  // and the last right edge at 4.5.
  const float left = -L.cell * static_cast<float>(bCount) / 2;
  for (int r = 0; r < n; ++r) {
    // Each row starts at its position step (step count r), the same place the map fill slides it to.
    GameObject* rowGo = Node(e, (std::string("Row") + std::to_string(r)).c_str(), set,
                             {0, L.rowTopY - L.cell * static_cast<float>(r)});
    auto* row = rowGo->AddComponent<BrickCount>();
    row->brick_idx_ = r;
    // At the start the row's index and its position step are the same number; rowTopY - cell * r
    // above is the height for step r. The three arrays below hold one entry per column, so their
    // length has to match bCount.
    row->countNum = r;
    row->board = bm;
    row->moveDuration = L.rowMoveDuration;
    row->brickInt.assign(static_cast<size_t>(bCount), 0);
    row->itemInt.assign(static_cast<size_t>(bCount), -1);
    row->brickSpecial.assign(static_cast<size_t>(bCount), 0);
    auto* tp = rowGo->AddComponent<TweenPosition>();
    tp->duration = L.rowMoveDuration;
    tp->SetEnabled(false);
    // Start and end are both the row's present place, so the tween moves nothing until it is given
    // a target.
    tp->from = tp->to = rowGo->transform()->localPosition;
    row->tPos = tp;
    (void)c;
    for (int i = 0; i < bCount; ++i) {
      const float x = left + L.cell * static_cast<float>(i);
      // A brick's origin is the top-left corner of its cell, so the square collider is shifted by
      // half a cell right and down to cover it.
      GameObject* bgo = Node(e, "Brick", rowGo, {x, 0});
      auto* brick = bgo->AddComponent<Brick>();
      brick->idx_ = i;
      brick->cell = L.cell;
      brick->brickCount_ = row;
      brick->b_CntIDX = r;
      brick->triPos = L.triPos;
      GameObject* sq = Node(e, "Square", bgo, {0, 0});
      sq->tag = "Brick";
      sq->layer = L.brickLayer;
      Box(sq, {L.cell, L.cell}, {L.cell / 2, -L.cell / 2}, false);
      sq->AddComponent<BrickCollider>()->brick = brick;
      // Placed at the centre of the cell, not its corner, with points measured from there, so a
      // rotation turns it in place. As built, the right angle is at the lower left.
      GameObject* tri = Node(e, "Triangle", bgo, {L.cell / 2, -L.cell / 2});
      tri->tag = "Brick";
      tri->layer = L.brickLayer;
      auto* poly = tri->AddComponent<PolygonCollider2D>();
      const float h = L.cell / 2;
      poly->SetPoints({{-h, -h}, {h, -h}, {-h, h}});
      poly->SetMaterial({1, 0});
      tri->AddComponent<BrickCollider>()->brick = brick;
      tri->SetActive(false);
      GameObject* bouncer = Node(e, "Bouncer", bgo, {L.cell / 2, -L.cell / 2});
      bouncer->tag = "Brick";
      bouncer->layer = L.brickLayer;
      auto* star = bouncer->AddComponent<PolygonCollider2D>();
      star->SetPoints({L.bouncerPoints.begin(), L.bouncerPoints.end()});
      star->SetMaterial({1, 0});
      bouncer->AddComponent<BrickCollider>()->brick = brick;
      // Turns the bouncer about the cell centre, where its object sits; it stays off, like the
      // bouncer itself, because a new brick starts with the square body.
      auto* turn = bouncer->AddComponent<TweenRotation>();
      turn->from = 0;
      turn->to = L.bouncerTurn;
      turn->style = TweenStyle::kLoop;
      turn->SetEnabled(false);
      bouncer->SetActive(false);
      auto* slide = bgo->AddComponent<TweenPosition>();
      slide->style = L.slideStyle;
      slide->SetEnabled(false);
      brick->squareBody = sq;
      brick->triBody = tri;
      brick->bounceBody = bouncer;
      brick->bounceTR = turn;
      brick->myTP = slide;
      bgo->SetActive(false);
      row->bricks_.push_back(brick);

      // Items hang on the row, beside the brick and not under it, so switching a brick off does
      // not hide the item. The trigger collider reports a ball without deflecting it.
      GameObject* igo = Node(e, "Item", rowGo, {x + L.cell / 2, -L.cell / 2});
      igo->tag = "Item";
      igo->layer = L.itemLayer;
      auto* cc = igo->AddComponent<CircleCollider2D>();
      cc->SetRadius(L.itemRadius);
      cc->SetTrigger(true);
      auto* item = igo->AddComponent<Items>();
      item->idx_ = i;
      item->b_CntIDX = r;
      item->counts_ = row;
      igo->SetActive(false);
      row->items_.push_back(item);
    }
    bm->bundleList.push_back(row);
  }
  // Placed bosses move here, above the rows, so they keep their own pace as the rows step down.
  bm->bossTrans = Node(e, "Bosses", set, {0, 0});
  return set;
}

// Monster number -> {width in columns, mHeight}, from content's "monster,width,mHeight" lines.
std::array<std::array<int, 2>, 12> BossSizes(Engine& e, const IngameLayout& L) {
  // The layout's sizes are the defaults and content may override single entries, so a missing text
  // or a line that fails a check leaves the old value. A repeated monster number takes its last
  // valid line.
  std::array<std::array<int, 2>, 12> sizes = L.bossSize;
  if (!e.resources) return sizes;
  const std::optional<std::string> text = e.resources->LoadText("BossSize");
  if (!text) return sizes;
  size_t at = 0;
  while (at < text->size()) {
    size_t end = text->find('\n', at);
    if (end == std::string::npos) end = text->size();
    int monster = -1, width = 0, height = 0;
    const std::string line = text->substr(at, end - at);
    // For example 3,2,1 makes monster 3 two columns wide with mHeight 1, while 12,2,1 is skipped
    // because the table ends at 11. Width is limited to 9, the column count of the smallest board.
    if (std::sscanf(line.c_str(), "%d,%d,%d", &monster, &width, &height) == 3 && monster >= 0 &&
        monster < 12 && width >= 1 && width <= 9 && height >= 0 && height <= 9)
      sizes[static_cast<size_t>(monster)] = {width, height};
    at = end + 1;
  }
  return sizes;
}

ParticleEmitter* Effect(Engine& e, const char* name, GameObject* parent, Vec2 pos, const char* recipe,
                        int depth) {
  auto* em = Node(e, name, parent, pos)->AddComponent<ParticleEmitter>();
  // A recipe that does not load leaves the emitter with its defaults. The three settings below
  // come after ApplyTo so that they win over the recipe's values.
  if (auto r = ParticleRecipe::Load(std::string("particles/") + recipe)) r->ApplyTo(*em);
  em->playOnAwake = false;
  em->loop = false;
  em->depth = depth;
  return em;
}

// The twelve boss templates (inactive), each a figure of width x (mHeight + 1) cells whose collider
// is tagged "Boss" on the brick layer, so a ball bounces off it and the contact reaches BossControl.
std::array<BossControl*, 12> BuildBossTemplates(Engine& e, const IngameLayout& L, GameObject* root) {
  std::array<BossControl*, 12> out = {};
  GameObject* holder = Node(e, "BossTemplates", root, {0, 0});
  holder->SetActive(false);
  // One explosion emitter serves all twelve bosses; it belongs to the holder and not to a single
  // boss.
  auto* boomFx = Effect(e, "BossBoom", holder, {0, 0}, "BossBoom", L.bossDepth + 4);
  const auto sizes = BossSizes(e, L);
  for (size_t k = 0; k < out.size(); ++k) {
    const std::string art = std::string("Boss_") + L.bossNames[k];
    const int width = sizes[k][0], mHeight = sizes[k][1];
    const Vec2 size = {L.cell * static_cast<float>(width), L.cell * static_cast<float>(mHeight + 1)};
    GameObject* go = Node(e, art.c_str(), holder, {0, 0});
    go->tag = "Boss";
    go->layer = L.brickLayer;
    Box(go, size, {0, 0}, false);
    auto* boss = go->AddComponent<BossControl>();
    // Template k has kind 32 + k, so 32 to 43, and the same k picks its name and its size;
    // reordering one list alone would mix up art and monster.
    boss->monsterKind = 32 + static_cast<int>(k);
    boss->mHeight = mHeight;
    // Leads from the top-left corner of a cell to the centre of the figure: a boss of width 2 and
    // mHeight 1 covers 2 by 2 cells, so the offset is one cell right and one down.
    boss->placeOffset = {size.x / 2, -size.y / 2};
    boss->stepDistance = L.cell;
    boss->moveDuration = L.bossMoveDuration;
    auto* tp = go->AddComponent<TweenPosition>();
    tp->duration = L.bossMoveDuration;
    tp->SetEnabled(false);
    boss->b_Pos = tp;
    go->AddComponent<Animator>()->controllerPath = "anim/Boss";

    GameObject* figure = Node(e, "Figure", go, {0, 0});
    GameObject* body = Node(e, "Body", figure, {0, 0});
    Draw(body, (art + "_Body").c_str(), size, Color::White(), L.bossDepth);
    auto* flash = body->AddComponent<TweenAlpha>();
    flash->from = L.bossFlashFrom;
    flash->to = 1;
    flash->duration = L.bossFlashDuration;
    flash->SetEnabled(false);
    boss->hitAlpha = flash;
    GameObject* gray = Node(e, "Gray", figure, {0, 0});
    Draw(gray, (art + "_Gray").c_str(), size, Color::White(), L.bossDepth);
    gray->SetActive(false);
    GameObject* face = Node(e, "Face", figure, {0, 0});
    Draw(face, (art + "_00").c_str(), size, Color::White(), L.bossDepth + 1);
    boss->bossFace = face->GetComponent<SpriteRenderer>();
    boss->boss_ = {body, gray};

    Label* label = AddLabel(e, "HP", go, {0, -size.y / 2 + L.bossLabelSize * 0.6f}, L.bossLabelSize, size.x);
    label->color = Color::White();
    label->effect = TextEffect::kOutline;
    label->effectColor = Color::RGBA8(92, 54, 72);
    label->depth = L.bossDepth + 2;
    boss->bossLabel = label;
    auto* pop = label->gameObject()->AddComponent<TweenScale>();
    pop->from = {1, 1, 1};
    pop->to = {L.bossLabelPop, L.bossLabelPop, 1};
    pop->duration = L.bossLabelPopDuration;
    pop->SetEnabled(false);
    // Waits for exactly the length of pop and starts from its end scale, so when both are started
    // together the label grows and then shrinks back without a jump: with 0.1 s it grows until 0.1
    // and is back at 0.2.
    auto* unpop = label->gameObject()->AddComponent<TweenScale>();
    unpop->from = pop->to;
    unpop->to = {1, 1, 1};
    unpop->delay = L.bossLabelPopDuration;
    unpop->duration = L.bossLabelPopDuration;
    unpop->SetEnabled(false);
    boss->m_tweenScale = pop;
    boss->m_tweenOffScale = unpop;

    boss->fx_BossSmoke = Effect(e, "Smoke", go, {0, -size.y / 2}, "BossSmoke", L.bossDepth + 3);
    boss->ps_ = {Effect(e, "Hit", go, {0, 0}, "BossHit", L.bossDepth + 3),
                 Effect(e, "HitHeart", go, {0, 0}, "BossHitHeart", L.bossDepth + 3)};
    boss->boomEffect = boomFx;
    out[k] = boss;
  }
  return out;
}

// Collects the state of the running game for the dump. Without a BrickManager or a BallManager it
// returns an empty object; a missing DataManager or UIManager only falls back to defaults or drops
// keys, so a reader has to allow for both.
nlohmann::json GameSection() {
  nlohmann::json j = nlohmann::json::object();
  BrickManager* bm = BrickManager::instance;
  BallManager* vm = BallManager::instance;
  DataManager* dm = DataManager::instance;
  if (!bm || !vm) return j;
  j["mode"] = dm ? std::string(EnumName(dm->CurGameMode())) : "CLASSIC";
  j["stage"] = dm ? dm->CurGameStage() : 0;
  j["uiState"] =
      LobbyController::instance ? std::string(EnumName(LobbyController::instance->uiState)) : "InGame";
  j["score"] = dm ? dm->CurrentScore() : 0;
  j["bestScore"] = dm ? dm->GetBestScore(-1) : 0;
  j["coins"] = dm ? dm->GetCoin() : 0;
  j["ballCnt"] = vm->ballCnt;
  j["aimReady"] = vm->AimReady();
  j["volleyInFlight"] = vm->isPlayGame;
  j["turn"] = bm->brickCount;
  j["volleys"] = vm->volleys;
  j["launchX"] = vm->ballPosX;
  j["bricksLeft"] = bm->BricksLeft();
  j["warning"] = bm->warningOn();
  j["scoreMutiple"] = bm->scoreMutiple;
  j["brickCombo"] = bm->brickCombo;
  j["result"] = UIManager::instance ? UIManager::instance->resultNum : -1;
  nlohmann::json board = nlohmann::json::object();
  board["index"] = bm->bIndex;
  board["columns"] = bm->bCount;
  nlohmann::json rows = nlohmann::json::array();
  for (BrickCount* r : bm->bundleList) {
    nlohmann::json row;
    row["ring"] = r->brick_idx_;
    row["countNum"] = r->countNum;
    // Local to the board, before its scale, while bosses and balls below report world positions:
    // on the 15-column board one cell of y here is 0.6 of a cell there.
    row["y"] = r->transform()->localPosition.y;
    nlohmann::json bricks = nlohmann::json::array();
    for (int col = 0; col < bm->bCount; ++col) {
      Brick* b = r->BrickAt(col);
      if (!b || !b->isOn()) continue;
      nlohmann::json cell = {
          {"col", col}, {"hit", b->hitCnt}, {"type", static_cast<int>(b->types_)}, {"shape", b->ShapeCode()}};
      // Cells of a multi-cell block: the origin holds the count, covered cells name their origin.
      if (const Brick* o = b->myOriginBrick; o == b) {
        cell["block"] = "origin";
        cell["cells"] = b->mySubBricks.size();
        if (b->sliding) {
          const Vec3 off = b->transform()->localPosition - b->slideHome;
          cell["slide"] = {off.x, off.y};
        }
      } else if (o && o->brickCount_) {
        cell["block"] = "covered";
        cell["origin"] = {o->brickCount_->brick_idx_, o->idx_};
      }
      if (b->bounceBody && b->bounceBody->activeSelf())
        cell["angle"] = b->bounceBody->transform()->localRotation;
      bricks.push_back(cell);
    }
    row["bricks"] = bricks;
    nlohmann::json items = nlohmann::json::array();
    // By column, as the bricks: the entries themselves are in shuffled order.
    for (int col = 0; col < bm->bCount; ++col) {
      Items* it = r->ItemAt(col);
      if (it && it->isOn() && it->itemType != ItemInfo::None)
        items.push_back({{"col", col}, {"kind", static_cast<int>(it->itemType)}});
    }
    row["items"] = items;
    rows.push_back(row);
  }
  board["rows"] = rows;
  board["bossHp"] = bm->BossHpLeft();
  j["board"] = board;
  nlohmann::json bosses = nlohmann::json::array();
  for (BossControl* b : bm->m_Boss) {
    const Vec2 p = b->transform()->position().xy();
    bosses.push_back({{"hp", b->bossHP},
                      {"posCount", b->posCount},
                      {"mWarning", b->mWarning},
                      {"isDead", b->isDead},
                      {"kind", b->monsterKind},
                      {"face", b->FaceName()},
                      {"x", p.x},
                      {"y", p.y}});
  }
  j["bosses"] = bosses;
  j["bossCnt"] = bm->bossCnt;
  if (UIManager* ui = UIManager::instance) {
    j["bossTotalHp"] = ui->totalBossHp;
    j["bossLostHp"] = ui->losBossHp;
    j["bossScore"] = ui->bossScore;
    j["bossStars"] = ui->ret;
  }
  nlohmann::json balls = nlohmann::json::array();
  for (BallMove* b : vm->ballList) {
    const Vec2 p = b->transform()->position().xy();
    balls.push_back({{"x", p.x}, {"y", p.y}, {"moving", b->isMove}});
  }
  j["balls"] = balls;
  return j;
}

}  // namespace

void BuildIngameScene(Engine& e, const IngameLayout& L) {
  PhysicsWorld& world = PhysicsWorld::Of(e);
  SetLayers(world, L);
  EventSystem::Ensure(e);
  // Captures nothing from this scene: GameSection looks up the managers each time it is called, so
  // the entry leaves no pointer behind when the scene goes.
  e.dump.Set("game", [] { return GameSection(); });

  GameObject* root = Node(e, "IngameRoot", nullptr, {0, 0});

  // ---- Interface placeholder ----
  GameObject* uiRoot = Node(e, "UI", root, {0, 0});
  uiRoot->AddComponent<Panel>()->depth = 10;
  auto* ui = uiRoot->AddComponent<UIManager>();
  auto* hud = uiRoot->AddComponent<IngameHud>();
  hud->score = AddLabel(e, "Score", uiRoot, {0, 560}, 48, 400);
  hud->best = AddLabel(e, "Best", uiRoot, {-220, 600}, 26, 260);
  hud->balls = AddLabel(e, "BallCount", uiRoot, {0, L.touchAreaBottom + 100}, 28, 200);
  GameObject* result = Node(e, "Result", uiRoot, {0, 0});
  result->AddComponent<Panel>()->depth = 20;
  auto* bg = Node(e, "Bg", result, {0, 0})->AddComponent<Sprite>();
  bg->width = L.resultWidth;
  bg->height = L.resultHeight;
  bg->color = Color::RGBA8(255, 246, 236, 235);
  bg->depth = 1;
  Label* resultLabel = AddLabel(e, "Title", result, {0, L.resultTitleY}, 48, L.resultWidth - 40);
  resultLabel->height = 200;
  ui->resultPanel = result;
  ui->resultLabel = resultLabel->gameObject();
  // Show uses the result number as the index, so the order has to stay won, lost, game over,
  // continue offer.
  ui->resultTitles = {kit::Term("Result_Clear"), kit::Term("Result_Fail"), kit::Term("Result_GameOver"),
                      kit::Term("Result_Continue")};
  ui->noAdsText = kit::Term("Lobby_NoAds");
  ui->continueTime = L.continueTime;
  const Vec2 pair{L.resultButtonWidth, L.resultButtonHeight};
  // Half the distance between the two centres: the pairs stand at -half and half. The one-more
  // button takes the middle of the row that the continue pair uses, which works because
  // ShowButtons never shows result 3's buttons together with result 2's.
  const float half = L.resultButtonGap / 2;
  ui->continueBtn =
      kit::AddButton(e, "ContinueBtn", result, {-half, L.resultButtonY}, pair, "UI_Button_Green",
                     kit::Term("Result_ContinueCoins"), 4, [ui] { ui->ClickContinueCoinBtn(); })
          ->gameObject();
  ui->declineBtn = kit::AddButton(e, "DeclineBtn", result, {half, L.resultButtonY}, pair, "UI_Button_Pink",
                                  kit::Term("Common_No"), 4, [ui] { ui->FalseContinue(); })
                       ->gameObject();
  Button* oneMore = kit::AddButton(e, "OneMoreBtn", result, {0, L.resultButtonY},
                                   {L.oneMoreButtonWidth, L.resultButtonHeight}, "UI_Button_Orange",
                                   kit::Term("Result_OneMore"), 4, [ui] { ui->ClickOneMoreBtn(); });
  oneMore->disabledSprite = "UI_Button_Disabled";
  ui->oneMoreBtn = oneMore->gameObject();
  if (Label* l = ui->oneMoreBtn->GetComponentInChildren<Label>()) ui->oneMoreLabel = l->gameObject();
  ui->replayBtn = kit::AddButton(e, "ReplayBtn", result, {-half, L.resultButtonLowY}, pair, "UI_Button_Blue",
                                 kit::Term("Result_Replay"), 4, [ui] { ui->ClickReplayBtn(); })
                      ->gameObject();
  ui->lobbyBtn = kit::AddButton(e, "LobbyBtn", result, {half, L.resultButtonLowY}, pair, "UI_Button_Purple",
                                kit::Term("Result_Lobby"), 4, [ui] { ui->ResetGame(); })
                     ->gameObject();
  // The board's side of the result actions (the interface library sits below the board).
  ui->onContinue = [] {
    if (BrickManager::instance) BrickManager::instance->deleteBrickToContinue();
  };
  ui->onDecline = [] {
    DataManager* dm = DataManager::instance;
    const GameMode m = dm ? dm->CurGameMode() : GameMode::CLASSIC;
    // The conditional applies to the whole || expression: CLASSIC and SHOOTING pass 2, any other
    // mode such as STAGE passes 1. Without a DataManager the mode counts as CLASSIC.
    if (BrickManager::instance)
      BrickManager::instance->SetBrickGray(m == GameMode::CLASSIC || m == GameMode::SHOOTING ? 2 : 1, 1);
  };
  ui->onOneMore = [] {
    if (BrickManager::instance) BrickManager::instance->OnemoreSet();
  };

  // ---- Field ----
  // The background carries the wafer walls and the sky above the field; the wall objects below
  // are only their colliders.
  Draw(Node(e, "Background", root, {0, 0}), "Field_Bg", {720, 1280}, Color::White(), -100);
  GameObject* field = Node(e, "Field", root, {0, 0});
  const float t = L.wallThickness;
  const float bottom = L.floorTopY - L.floorHeight;
  // The side walls overlap the top wall and reach past the floor by one thickness, so no gap is
  // left at the corners. With topY 500, bottom -500 and t 40 they are 1080 high around 0, from
  // -540 to 540.
  const float wallH = L.topY - bottom + 2 * t, midY = (L.topY + bottom) / 2;
  const Color wallColor = Color::RGBA8(238, 192, 128);  // the wafer of the background's side walls
  auto wall = [&](const char* name, Vec2 pos, Vec2 size, bool side) {
    GameObject* w = Node(e, name, field, pos);
    w->tag = "Wall";
    w->layer = L.wallLayer;
    Box(w, size, {0, 0}, false);
    w->AddComponent<WallControl>()->isSideWall = side;
    if (!side) Draw(w, "Sprite_Brick_Bg", size, wallColor, 1);
  };
  wall("WallLeft", {-L.wallX - t / 2, midY}, {t, wallH}, true);
  wall("WallRight", {L.wallX + t / 2, midY}, {t, wallH}, true);
  wall("WallTop", {0, L.topY + t / 2}, {2 * L.wallX + 2 * t, t}, false);

  GameObject* floor = Node(e, "BottomWall", field, {0, L.floorTopY - L.floorHeight / 2});
  floor->tag = "Bottom";
  floor->layer = L.floorLayer;
  // A trigger, unlike the walls: a ball is not bounced back here but reported to BottomWall.
  Box(floor, {2 * L.wallX, L.floorHeight}, {0, 0}, true);
  floor->AddComponent<BottomWall>();
  Draw(floor, "Field_BottomLine", {2 * L.wallX, 6}, Color::White(), 1);

  // A flat sensor across the field. Its layer meets only bricks and items, so balls fly through
  // it; all three boards get it as wallCheck.
  GameObject* line = Node(e, "SideWall", field, {0, L.sideWallY});
  line->layer = L.lineLayer;
  Box(line, {2 * L.wallX, L.sideWallHeight}, {0, 0}, true);
  auto* sideWall = line->AddComponent<SideWall>();

  GameObject* warning = Node(e, "Warning", field, {0, L.warningY});
  Draw(warning, "Sprite_Brick_Bg", {2 * L.wallX, 8}, Color::RGBA8(230, 60, 80, 200), 1);
  warning->AddComponent<WarningBlink>();
  warning->SetActive(false);

  auto* lc = root->AddComponent<LobbyController>();
  for (int b = 0; b < 3; ++b) lc->boardSets.push_back(BuildBoardSet(e, L, field, b, warning, sideWall));
  const std::array<BossControl*, 12> bossTemplates = BuildBossTemplates(e, L, root);
  for (GameObject* set : lc->boardSets) set->GetComponent<BrickManager>()->bossStage = bossTemplates;

  // ---- Volley ----
  GameObject* ballsRoot = Node(e, "Balls", field, {0, 0});
  GameObject* tmpl = Node(e, "BallTemplate", ballsRoot, {0, static_cast<float>(L.ballY)});
  tmpl->tag = "Ball";
  tmpl->layer = L.ballLayer;
  auto* rb = tmpl->AddComponent<Rigidbody2D>();
  // A ball can move far in one step; the bullet flag asks physics for continuous collision tests
  // so that it does not jump through a brick. Without gravity it keeps a straight path between
  // bounces.
  rb->SetBullet(true);
  rb->SetGravityScale(0);
  auto* cc = tmpl->AddComponent<CircleCollider2D>();
  cc->SetRadius(L.ballRadius);
  cc->SetMaterial({1, 0});
  auto* tp = tmpl->AddComponent<TweenPosition>();
  tp->SetEnabled(false);
  auto* bmv = tmpl->AddComponent<BallMove>();
  bmv->slideY = static_cast<float>(L.ballY);
  bmv->landY = L.floorTopY + 5;
  bmv->slideDuration = L.ballSlideDuration;
  tmpl->SetActive(false);

  GameObject* touch = Node(e, "TouchArea", uiRoot, {0, (L.topY + L.touchAreaBottom) / 2});
  auto* tw = touch->AddComponent<Widget>();
  tw->width = 720;
  // Covers the field from touchAreaBottom up to topY: with -400 and 500 the height is 900 and the
  // centre 50.
  tw->height = L.topY - L.touchAreaBottom;
  tw->collider = true;
  tw->depth = 0;
  touch->AddComponent<TouchArea>();

  GameObject* sliderGo = Node(e, "AimSlider", uiRoot, {0, L.sliderY});
  auto* sw = sliderGo->AddComponent<Sprite>();
  sw->width = L.sliderWidth;
  sw->height = L.sliderHeight;
  sw->color = Color::RGBA8(92, 54, 72, 120);
  sw->collider = true;
  sw->depth = 2;
  auto* slider = sliderGo->AddComponent<Slider>();
  auto* aim = sliderGo->AddComponent<AimSlider>();
  // Set before the listener is added, so the starting middle value does not reach AimSlider as if
  // the player had moved it.
  slider->Set(0.5f, false);
  slider->onChange.push_back([slider, aim] { aim->SliderValue(slider->value()); });

  auto* vm = field->AddComponent<BallManager>();
  vm->ballInstant = bmv;
  vm->bundleTrans = ballsRoot;
  vm->ballY = L.ballY;
  vm->box_ = touch;
  vm->sd = slider;
  // Show calls this before it opens the panel, so the volley is locked by the time the buttons
  // appear. It is wired at the end because vm exists only now.
  ui->onResultOpen = [vm] { vm->isDelay = true; };
}

}  // namespace sv
