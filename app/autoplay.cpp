#include "app/autoplay.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/application.h"
#include "app/options.h"
#include "engine/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "game/balls/ball_manager.h"
#include "game/board/brick.h"
#include "game/board/brick_collider.h"
#include "game/board/brick_count.h"
#include "game/board/brick_manager.h"
#include "game/board/items.h"
#include "game/data/data_manager.h"
#include "game/ingame_ui/lobby_controller.h"
#include "game/ingame_ui/ui_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/ingame_scene.h"

namespace sv {
namespace {

constexpr int kFps = 60;
constexpr int kTurnLimit = 5000;

// The bot's hand: a seeded wobble of the released angle, up to a degree either way. A stage map is
// fixed, so without it every seed would play the same game; with it the seeds give a spread of
// scores, as players' aims differ.
class Hand {
 public:
  explicit Hand(uint64_t seed) : state_(seed) {}
  float Wobble() { return static_cast<float>(Unit() + Unit() - 1.0); }

 private:
  double Unit() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
  }
  uint64_t state_;
};

bool ParseMode(const std::string& name, GameMode* out) {
  static const std::pair<const char*, GameMode> kModes[] = {{"STAGE", GameMode::STAGE},
                                                            {"BALL100", GameMode::BALL100},
                                                            {"CLASSIC", GameMode::CLASSIC},
                                                            {"SHOOTING", GameMode::SHOOTING}};
  for (auto& [n, m] : kModes)
    if (name == n) return *out = m, true;
  return false;
}

void Pointer(Application& app, InputEvent::Type type, Vec2 screen) {
  InputEvent e;
  e.type = type;
  e.pos = screen;
  app.engine().input.Queue(e);
  app.Frame();
}

bool GameEnded() {
  UIManager* ui = UIManager::instance;
  if (ui && (ui->resultNum >= 0 || ui->pendingResult >= 0)) return true;
  return LobbyController::instance && LobbyController::instance->uiState != UIState::InGame;
}

// What the bot sees of the board before a volley: live bricks and items with their world positions.
struct BoardView {
  struct Target {
    Vec2 pos;
    int hit = 0;
  };
  struct Item {
    Vec2 pos;
    float value = 0;  // what passing through it is worth
  };
  std::vector<Target> bricks;
  std::vector<Item> items;
  float cell = 74;
  int balls = 1;
};

// 0 at the top wall, 1 at the floor: a brick near the floor ends the game when it steps down.
float Danger(float y, const IngameLayout& L) {
  return Clamp((L.topY - y) / (L.topY - L.floorTopY), 0, 1);
}

// A laser hits every brick on its line once per ball that passes, a bounce item scatters the volley.
float ItemValue(const BoardView& v, ItemInfo kind, Vec2 at, const IngameLayout& L) {
  const float half = v.cell * 0.5f;
  auto onLine = [&](Vec2 p) {
    const Vec2 d = p - at;
    const bool row = std::fabs(d.y) < half, column = std::fabs(d.x) < half;
    const bool diagonal = std::fabs(std::fabs(d.x) - std::fabs(d.y)) < half;
    switch (kind) {
      case ItemInfo::Width:
        return row;
      case ItemInfo::Height:
        return column;
      case ItemInfo::Cross:
        return row || column;
      case ItemInfo::Xcross:
        return diagonal;
      default:
        return false;
    }
  };
  switch (kind) {
    case ItemInfo::Ball:
    case ItemInfo::Balls:
      return 60;
    case ItemInfo::PingPong:
      return 15;
    case ItemInfo::Width:
    case ItemInfo::Height:
    case ItemInfo::Cross:
    case ItemInfo::Xcross: {
      float value = 0;
      for (const BoardView::Target& b : v.bricks)
        if (onLine(b.pos))
          value += (4.f + 8.f * Danger(b.pos.y, L)) * std::min(1.f, static_cast<float>(v.balls) / b.hit);
      return value;
    }
    default:
      return 0;
  }
}

BoardView LookAtBoard(const BrickManager& bm, const BallManager& vm, const IngameLayout& L) {
  BoardView v;
  v.balls = std::max(1, vm.ballCnt);
  size_t columns = 9;
  for (BrickCount* row : bm.bundleList) {
    columns = std::max(columns, row->bricks_.size());
    for (Brick* b : row->bricks_)
      if (b->isOn() && b->hitCnt > 0) v.bricks.push_back({b->transform()->position().xy(), b->hitCnt});
  }
  v.cell = 2 * L.wallX / static_cast<float>(columns);
  for (BrickCount* row : bm.bundleList)
    for (Items* it : row->items_)
      if (it->isOn()) {
        const Vec2 at = it->transform()->position().xy();
        const float value = ItemValue(v, it->itemType, at, L);
        if (value > 0) v.items.push_back({at, value});
      }
  return v;
}

// Follows one guide over a few reflections, as a player reads the aim line and imagines it going on.
// The whole volley takes the first ball's path, so the first contacts get every ball: contacts count
// less with each reflection. Bricks low on the board count most (they are what loses a game), a brick
// the volley can break more than one it only dents, items on the way by their worth, and a path that
// slips through to the top wall and comes down on the rows' tops most of all, since the balls then
// rattle behind the bricks.
float ScoreGuide(PhysicsWorld& world, Vec2 origin, Vec2 dir, const IngameLayout& L, BoardView view) {
  const uint32_t mask = (1u << L.wallLayer) | (1u << L.brickLayer) | (1u << L.floorLayer);
  const float balls = static_cast<float>(view.balls);
  float score = 0, weight = 1;
  float behind = -1;  // what reaching the top wall is worth, once the path then lands on a brick
  bool touchedBrick = false;
  for (int seg = 0; seg < 8; ++seg) {
    RaycastHit2D hit = world.CircleCast(origin, L.ballRadius, dir, 3000, mask);
    if (!hit) break;
    const Vec2 end = hit.centroid;
    const Vec2 d = end - origin;
    const float len2 = d.SqrLength();
    for (BoardView::Item& item : view.items) {
      const float t = len2 > 0 ? Clamp(Vec2::Dot(item.pos - origin, d) / len2, 0, 1) : 0;
      if (item.value > 0 && Vec2::Distance(origin + d * t, item.pos) < L.ballRadius + L.itemRadius) {
        score += item.value * weight;
        item.value = 0;  // counted once
      }
    }
    GameObject* go = hit.collider->gameObject();
    if (go->CompareTag("Bottom")) break;
    if (go->CompareTag("Boss")) {
      score += 40.f * weight;
      touchedBrick = true;
    } else if (go->CompareTag("Brick")) {
      auto* relay = go->GetComponent<BrickCollider>();
      Brick* b = relay ? relay->FindBrick() : nullptr;
      if (b && b->hitCnt > 0) {
        const float danger = Danger(b->transform()->position().y, L);
        const float breaks = b->hitCnt <= balls ? 1.f : balls / static_cast<float>(b->hitCnt);
        score += weight * (6.f + 30.f * danger * danger + 12.f * breaks);
        touchedBrick = true;
        if (behind > 0 && hit.normal.y > 0.5f) {
          score += behind;
          behind = 0;
        }
      }
    } else if (go->CompareTag("Wall") && hit.normal.y < -0.5f && behind < 0 && !view.bricks.empty()) {
      // Above the bricks the balls keep bouncing between the wall and the rows' tops; a path that
      // comes straight back down its gap from the wall gains nothing.
      float above = 0;
      for (const BoardView::Target& b : view.bricks) above += 1.f + 2.f * Danger(b.pos.y, L);
      behind = weight * (touchedBrick ? 0.5f : 1.f) * std::min(above * 2.f, 150.f);
    }
    weight *= 0.8f;
    origin = origin + d * 0.995f;
    dir = dir - hit.normal * (2 * Vec2::Dot(dir, hit.normal));
  }
  return score;
}

}  // namespace

bool StartGame(Application& app, const std::string& modeName, int stage, std::string* why, int balls,
               int bossHp) {
  GameMode mode;
  if (!ParseMode(modeName, &mode)) {
    *why = "unknown mode " + modeName;
    return false;
  }
  Engine& e = app.engine();
  if (!DataManager::instance) {
    GameObject* go = e.CreateObject("DataManager");
    go->AddComponent<DataManager>();
  }
  DataManager* dm = DataManager::instance;
  if (!dm) {
    *why = "no data singleton";
    return false;
  }
  if (mode == GameMode::STAGE) dm->SetCurGameStage(stage);
  // A new game, not the resume of a stored one.
  dm->SetSaveFile(false);
  dm->GameStartCall(static_cast<int>(mode));
  // The in-game scene reads the count when it loads, a frame later.
  if (mode == GameMode::STAGE && balls > 0) dm->maxStageBall = balls;
  if (mode == GameMode::STAGE && bossHp > 0 && SetBossHitPoints(&dm->curMapDataList, bossHp))
    dm->BossHPCount = dm->curMapDataList.BossHPCount;
  for (int i = 0; i < 30 * kFps && !app.quit(); ++i) {
    app.Frame();
    if (BallManager::instance && BrickManager::instance && BallManager::instance->AimReady()) return true;
  }
  *why = "the in-game scene did not become ready to aim";
  return false;
}

void AimAndRelease(Application& app, float deg) {
  BallManager* vm = BallManager::instance;
  if (!vm) return;
  const Vec2 b = Input::WorldToScreen(vm->LaunchPoint());
  const float r = deg * kDeg2Rad;
  const Vec2 dir{std::sin(r), std::cos(r)};
  Pointer(app, InputEvent::kPointerDown, b);
  Pointer(app, InputEvent::kPointerMove, b + dir * 150.f);
  Pointer(app, InputEvent::kPointerMove, b + dir * 300.f);
  Pointer(app, InputEvent::kPointerUp, b + dir * 300.f);
}

float ChooseAim(Application& app) {
  BallManager* vm = BallManager::instance;
  BrickManager* bm = BrickManager::instance;
  if (!vm || !bm) return 0;
  const IngameLayout L;
  PhysicsWorld& world = PhysicsWorld::Of(app.engine());
  const BoardView view = LookAtBoard(*bm, *vm, L);
  const Vec2 origin = vm->LaunchPoint();
  constexpr int kSteps = 156;  // half degrees either side of straight up
  std::vector<float> scores(2 * kSteps + 1);
  for (int d = -kSteps; d <= kSteps; ++d) {
    const float r = static_cast<float>(d) * 0.5f * kDeg2Rad;
    scores[d + kSteps] = ScoreGuide(world, origin, {std::sin(r), std::cos(r)}, L, view);
  }
  // The volley spreads a little from the guide: an angle whose neighbours score too is safer than a
  // lucky thread through a gap.
  float best = 0, bestScore = -1e9f;
  for (int i = 0; i < static_cast<int>(scores.size()); ++i) {
    const float left = scores[i > 0 ? i - 1 : i],
                right = scores[i + 1 < static_cast<int>(scores.size()) ? i + 1 : i];
    const float s = scores[i] + 0.5f * std::min(left, right);
    const float deg = static_cast<float>(i - kSteps) * 0.5f;
    if (s > bestScore + 1e-4f || (std::fabs(s - bestScore) <= 1e-4f && std::fabs(deg) < std::fabs(best))) {
      bestScore = s;
      best = deg;
    }
  }
  return best;
}

int RunAutoplay(Application& app, const AppOptions& o) {
  app.Boot();
  // The start-up flow runs until the lobby (or a screen waiting for the player).
  for (int i = 0; i < 60 * kFps && !app.quit(); ++i) {
    app.Frame();
    if (!app.engine().scenes.loadPending() && app.engine().scenes.activeIndex() == kSceneLobby) break;
  }
  std::string why;
  if (!StartGame(app, o.autoplay, o.stage, &why, o.balls, o.bossHp)) {
    std::fprintf(stderr, "sugarvolley: %s\n", why.c_str());
    return 1;
  }
  std::string result = "over";
  int turns = 0;
  Hand hand(o.seed.value_or(0));
  const auto playStart = std::chrono::steady_clock::now();
  for (;;) {
    BallManager* vm = BallManager::instance;
    if (!vm || GameEnded()) break;
    if (o.turns > 0 && turns >= o.turns) {
      result = "turns";
      break;
    }
    // A board that can no longer end (a boss stage without its bosses) stops here.
    if (turns >= kTurnLimit) {
      result = "limit";
      break;
    }
    const int before = vm->volleys;
    AimAndRelease(app, ChooseAim(app) + hand.Wobble());
    // Each volley ends: every ball lands or is recalled. A long wait means it did not.
    long guard = 0;
    while (BallManager::instance && BallManager::instance->volleys == before && !GameEnded()) {
      app.Frame();
      if (++guard > 600L * kFps) {
        result = "stuck";
        break;
      }
    }
    if (result == "stuck") break;
    for (long i = 0;
         i < 30L * kFps && BallManager::instance && !BallManager::instance->AimReady() && !GameEnded(); ++i)
      app.Frame();
    ++turns;
    BrickManager* bm = BrickManager::instance;
    DataManager* dm = DataManager::instance;
    std::printf("turn %d balls %d score %d bricks %d", turns,
                BallManager::instance ? BallManager::instance->ballCnt : 0, dm ? dm->CurrentScore() : 0,
                bm ? bm->BricksLeft() : 0);
    if (bm && bm->IsBossStage()) std::printf(" boss hp %d", bm->BossHpLeft());
    std::printf("\n");
  }
  // Let a delayed result appear.
  for (int i = 0; i < 2 * kFps && UIManager::instance && UIManager::instance->pendingResult >= 0; ++i)
    app.Frame();
  if (result == "over" && UIManager::instance) {
    static const char* kResults[] = {"won", "lost", "over", "continue"};
    const int n = UIManager::instance->resultNum;
    if (n >= 0 && n <= 3) result = kResults[n];
  }
  // Throughput goes to standard error, so that standard output stays the same for a seed.
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - playStart).count();
  std::fprintf(stderr, "autoplay: %d turns in %.3f s (%.1f turns/s)\n", turns, secs,
               secs > 0 ? turns / secs : 0.0);
  DataManager* dm = DataManager::instance;
  nlohmann::json j;
  j["mode"] = o.autoplay;
  j["stage"] = o.autoplay == "STAGE" ? o.stage : 0;
  j["seed"] = o.seed ? static_cast<long long>(*o.seed) : 0;
  j["turns"] = turns;
  j["score"] = dm ? dm->CurrentScore() : 0;
  j["result"] = result;
  j["balls"] = BallManager::instance ? BallManager::instance->ballCnt : 0;
  std::printf("%s\n", j.dump().c_str());
  std::fflush(stdout);
  return result == "stuck" ? 1 : 0;
}

}  // namespace sv
