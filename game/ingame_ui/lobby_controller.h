// LobbyController: the in-game screen-state controller, reduced to what the board and the volley
// need until the in-game interface is in: the current UIState with its history, the shooting-mode
// descent timing, and the choice of the board set at start-up (one of `boardSets` is switched on).
#pragma once

#include <vector>

#include "engine/component.h"
#include "game/data/game_enums.h"

namespace sv {

class GameObject;
class Tweener;

class LobbyController : public Component {
  SV_COMPONENT(LobbyController)

 public:
  static LobbyController* instance;

  UIState uiState = UIState::InGame;
  std::vector<UIState> addState;
  float tweenTime = 5.f;  // shooting-mode descent duration
  float timer = 0.f;      // seconds in play (shooting mode)
  bool editMode = false;
  bool isResult = false;

  // Layout: the three board sets, and the floor of the volley (moved for board set 2).
  std::vector<GameObject*> boardSets;
  GameObject* bottomWall = nullptr;
  float bottomWallSet2Y = -430.f;
  int boardIndex = 0;
  // The board in play's running slides (its slideBrickTP), held while paused.
  std::vector<Tweener*>* slideTweeners = nullptr;
  double saveTimeScale = 1;

  void SetTween(UIState state, bool enter);
  UIState GetGameState() const { return uiState; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnCloned(const CloneMap& map) override;
};

}  // namespace sv
