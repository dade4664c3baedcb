// A fresh engine holding the in-game scene for one game mode, with a data singleton on an empty
// in-memory store and seeded random sources. Time moves only when the test steps it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "game/balls/ball_manager.h"
#include "game/balls/ball_move.h"
#include "game/board/board_random.h"
#include "game/board/brick.h"
#include "game/board/brick_count.h"
#include "game/board/brick_manager.h"
#include "game/board/items.h"
#include "game/data/data_manager.h"
#include "game/ingame_ui/lobby_controller.h"
#include "game/ingame_ui/ui_manager.h"
#include "game/scenes/ingame_scene.h"
#include "platform/random_source.h"
#include "tests/data/data_fakes.h"

namespace sv::test {

class BoardFixture : public ::testing::Test {
 protected:
  MemorySettingsStore store;
  FakeClock clock;
  FakeResources resources;
  FakeGames games;
  RandomSource random;
  std::unique_ptr<Engine> engine;
  DataManager* dm = nullptr;
  IngameLayout layout;
  int stage = 1;  // the stage number of a STAGE game

  void SetUp() override { Seed(1); }
  void TearDown() override {
    engine.reset();
    BoardRandom::SetOverride(nullptr);
  }
  void Seed(uint64_t s) {
    random.Seed(s);
    BoardRandom::SetOverride(&random);
  }

  // A 9-column stage map for stage `stageNo`: `placed` cells as (line, column, type, health), the
  // rest empty; mapMode 1 makes it a boss map with `bossHp`. `addLines` extra lines hold the `added`
  // cells the same way (line = extra line number).
  struct MapCell {
    int line, col, type, health;
  };
  void StageMap(int stageNo, std::initializer_list<MapCell> placed, int mapMode = 0,
                std::initializer_list<MapCell> added = {}, int addLines = 0, int bossHp = 50) {
    auto lines = [](int count, std::initializer_list<MapCell> set) {
      nlohmann::json cells = nlohmann::json::array();
      for (int i = 0; i < count * 9; ++i)
        cells.push_back({{"mIdx", i}, {"type_", 0}, {"colorType", 0}, {"health", 0}, {"uType", 0}});
      for (const MapCell& m : set)
        cells[static_cast<size_t>(m.line * 9 + m.col)] = {{"mIdx", m.line * 9 + m.col},
                                                          {"type_", m.type},
                                                          {"colorType", 1},
                                                          {"health", m.health},
                                                          {"uType", 0}};
      return cells;
    };
    nlohmann::json m = {{"curCol", 0},
                        {"curRow", 9},
                        {"StageIdx", stageNo},
                        {"MyGM", mapMode},
                        {"BallCount", 3},
                        {"BossHPCount", bossHp},
                        {"StartArr", {10, 20, 30}},
                        {"myBlockDatas", lines(11, placed)},
                        {"AddBlockDatas", lines(addLines, added)}};
    resources.texts["NewMapData/Stage/" + std::to_string(stageNo)] = m.dump();
    stage = stageNo;
  }

  // Builds the data singleton and the in-game scene; `ready` runs frames until the balls are
  // delivered and the first row step is taken.
  void Start(GameMode mode, bool ready = true) {
    engine = std::make_unique<Engine>();
    engine->resources = &resources;
    engine->BuildScene([&](Engine& e) {
      auto* d = e.CreateObject("Data")->AddComponent<DataManager>();
      d->storeOverride = &store;
      d->clockOverride = &clock;
      d->resourcesOverride = &resources;
      d->playServicesOverride = &games;
      d->developmentRunOverride = 0;
      dm = d;
    });
    // The data singleton's first start resets the record; the game's mode comes after it.
    engine->RunFrame(kFixedStepTicks);
    dm->SetCurGameMode(mode);
    dm->SetCurGameStage(stage);
    if (mode == GameMode::STAGE || mode == GameMode::BALL100) dm->SetCurSelectMap();
    dm->SetStageBallCount();
    engine->BuildScene([&](Engine& e) { BuildIngameScene(e, layout); });
    if (ready) Frames(40);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(kTicksPerSecond / 60);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(kFixedStepTicks);
  }
  BrickManager& board() { return *BrickManager::instance; }
  BallManager& volley() { return *BallManager::instance; }
  UIManager& ui() { return *UIManager::instance; }
  BrickCount& row(int i) { return *board().bundleList[static_cast<size_t>(i)]; }

  // Empties every row of the board (no end-of-board recall is left pending).
  void ClearBoard() {
    for (BrickCount* r : board().bundleList) {
      for (Brick* b : r->bricks_) {
        b->CancelInvoke();
        b->hitCnt = 0;
        b->SetOn(false);
      }
      for (Items* it : r->items_) {
        it->itemType = ItemInfo::None;
        it->SetOn(false);
      }
      for (auto& v : r->brickInt) v = 0;
      for (auto& v : r->itemInt) v = -1;
    }
    for (size_t i = 0; i < board().isEndGame.size(); ++i) board().isEndGame[i] = false;
    board().CancelInvoke("RecallBall");
  }
  // Puts a plain brick with `hit` into column `col` of row `r` (brick entry found by column).
  Brick* PlaceBrick(int r, int col, int hit) {
    Brick* b = row(r).BrickAt(col);
    b->SetOn(true);
    b->types_ = BlockTypes::Normal;
    b->isIncre = false;
    b->brickCount_ = &row(r);
    b->b_CntIDX = r;
    b->hitCnt = b->myOriginHit = hit;
    b->LabelSetting(false);
    board().isEndGame[static_cast<size_t>(r)] = true;
    return b;
  }
  Items* PlaceItem(int r, int col, ItemInfo kind) {
    Items* it = row(r).ItemAt(col);
    it->SetOn(true);
    it->counts_ = &row(r);
    it->b_CntIDX = r;
    it->SetItemType(kind);
    return it;
  }
};

}  // namespace sv::test
