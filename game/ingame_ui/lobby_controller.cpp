/*
 * Activates one board set as the scene wakes, then tracks the current UI state over a stack of
 * earlier ones. Play time accumulates only in the InGame state, and Pause also freezes the
 * engine's time scale and the board's slides.
 */
#include "game/ingame_ui/lobby_controller.h"

#include "engine/engine.h"
#include "engine/tweener.h"
#include "game/data/data_manager.h"

namespace sv {

LobbyController* LobbyController::instance = nullptr;

void LobbyController::Awake() {
  instance = this;
  // The board set is chosen before any board wakes, so only the chosen one ever starts.
  if (DataManager::instance) {
    DataManager::instance->CheckBossStage();
    boardIndex = DataManager::instance->SetStageSetIndex();
  }
  // An index with no matching board set falls back to set 0, so a non-empty list does not end up
  // with every board off.
  if (boardIndex < 0 || boardIndex >= static_cast<int>(boardSets.size())) boardIndex = 0;
  for (size_t i = 0; i < boardSets.size(); ++i)
    if (boardSets[i]) boardSets[i]->SetActive(static_cast<int>(i) == boardIndex);
  if (boardIndex == 2 && bottomWall) bottomWall->transform()->localPosition.y = bottomWallSet2Y;
}

void LobbyController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LobbyController::Update() {
  if (uiState == UIState::InGame) timer += engine()->time.deltaTime();
}

void LobbyController::SetTween(UIState state, bool enter) {
  if (state == UIState::Pause) {
    Time& t = engine()->time;
    if (enter) {
      saveTimeScale = t.timeScale;
      t.timeScale = 0;
    } else {
      t.timeScale = saveTimeScale;
    }
    if (slideTweeners)
      for (Tweener* tw : *slideTweeners) tw->SetEnabled(!enter);
  }
  if (enter) {
    if (uiState != state) addState.push_back(uiState);
    uiState = state;
  } else if (uiState == state) {
    // Returns to the state entered from: InGame, then Pause, pushes InGame, and leaving Pause pops
    // it. Leaving a state that is not current skips this and keeps the stack.
    uiState = addState.empty() ? UIState::InGame : addState.back();
    if (!addState.empty()) addState.pop_back();
  }
}

void LobbyController::OnCloned(const CloneMap& map) {
  for (auto*& g : boardSets) g = map.Map(g);
  bottomWall = map.Map(bottomWall);
}

}  // namespace sv
