// WidgetGamesScreen: the game-services client's leaderboard and achievement screens drawn with the
// widget toolkit: a backdrop that takes every press, a title, one line per leaderboard (its id and
// the player's best) or achievement (its id and whether it is unlocked), and a close button
// ("GamesScreen/Close"). Sync, once per frame, follows the client's Screen(). Its objects survive
// scene loads; it must not outlive the engine.
#pragma once

#include <vector>

#include "platform/game_services_client.h"

namespace sv {

class Engine;
class GameObject;
class Label;

class WidgetGamesScreen {
 public:
  static constexpr int kPanelDepth = 990;
  WidgetGamesScreen(Engine& engine, GameServicesClient& games) : engine_(engine), games_(games) {}

  void Sync();
  GameObject* Root() const { return root_; }

 private:
  void Build();
  Engine& engine_;
  GameServicesClient& games_;
  GamesScreen shown_;
  GameObject* root_ = nullptr;
  Label* title_ = nullptr;
  std::vector<Label*> rows_;
};

}  // namespace sv
