#include "app/autoplay.h"

#include <chrono>
#include <cmath>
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

// Score of one guide over ten segments: ball items on the way count most (balls are what keeps a
// classic game going), then every brick contact, low bricks more.
float ScoreGuide(PhysicsWorld& world, Vec2 origin, Vec2 dir, const IngameLayout& L,
                 std::vector<Vec2> ballItems) {
  const uint32_t mask = (1u << L.wallLayer) | (1u << L.brickLayer) | (1u << L.floorLayer);
  float score = 0;
  for (int seg = 0; seg < 10; ++seg) {
    RaycastHit2D hit = world.CircleCast(origin, L.ballRadius, dir, 3000, mask);
    if (!hit) break;
    const Vec2 end = hit.centroid;
    const Vec2 d = end - origin;
    const float len2 = d.SqrLength();
    for (Vec2& item : ballItems) {
      const float t = len2 > 0 ? Clamp(Vec2::Dot(item - origin, d) / len2, 0, 1) : 0;
      if (Vec2::Distance(origin + d * t, item) < L.ballRadius + L.itemRadius) {
        score += 60.f / static_cast<float>(seg + 1);
        item = {1e6f, 1e6f};  // counted once
      }
    }
    GameObject* go = hit.collider->gameObject();
    if (go->CompareTag("Bottom")) break;
    if (go->CompareTag("Boss")) score += 12.f;  // a boss is what a boss stage is won on
    if (go->CompareTag("Brick")) {
      auto* relay = go->GetComponent<BrickCollider>();
      Brick* b = relay ? relay->FindBrick() : nullptr;
      if (b && b->hitCnt > 0) {
        const int step = b->brickCount_ ? b->brickCount_->countNum : 0;
        score += 10.f + 2.f * static_cast<float>(step);
      }
    }
    origin = origin + d * 0.995f;
    dir = dir - hit.normal * (2 * Vec2::Dot(dir, hit.normal));
  }
  return score;
}

}  // namespace

bool StartGame(Application& app, const std::string& modeName, int stage, std::string* why) {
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
  std::vector<Vec2> ballItems;
  for (BrickCount* row : bm->bundleList)
    for (Items* it : row->items_)
      if (it->isOn() && (it->itemType == ItemInfo::Ball || it->itemType == ItemInfo::Balls))
        ballItems.push_back(it->transform()->position().xy());
  const Vec2 origin = vm->LaunchPoint();
  float best = 0, bestScore = -1e9f;
  for (int d = -156; d <= 156; ++d) {
    const float r = static_cast<float>(d) * 0.5f * kDeg2Rad;
    const float s = ScoreGuide(world, origin, {std::sin(r), std::cos(r)}, L, ballItems);
    if (s > bestScore + 1e-4f ||
        (std::fabs(s - bestScore) <= 1e-4f && std::fabs(static_cast<float>(d) * 0.5f) < std::fabs(best))) {
      bestScore = s;
      best = static_cast<float>(d) * 0.5f;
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
  if (!StartGame(app, o.autoplay, o.stage, &why)) {
    std::fprintf(stderr, "sugarvolley: %s\n", why.c_str());
    return 1;
  }
  std::string result = "over";
  int turns = 0;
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
    AimAndRelease(app, ChooseAim(app));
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
