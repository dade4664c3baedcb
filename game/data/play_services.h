// IPlayServices: what the data singleton needs from the play-services singleton (GPGSManager):
// score reports, achievement unlocks, the signed-in player, the cloud save and the reason of the
// current cloud load.
//
// The play-services singleton implements it; tests fake it. Calls are fire-and-forget and never fail
// loudly: a report without a signed-in player is dropped by the client.
#pragma once

#include <string>

#include "game/data/game_enums.h"

namespace sv {

class IPlayServices {
 public:
  virtual ~IPlayServices() = default;
  virtual bool bLogin() const = 0;
  virtual std::string PlayerId() const = 0;
  virtual std::string PlayerName() const = 0;
  virtual void setScoreLeaderBoard(int lId, int score) = 0;
  // Does nothing when "Achievement_{0}" is already set for idx.
  virtual void setAchievements(int idx) = 0;
  // Builds the record through DataManager::SaveGameDataChange and writes it as the saved game.
  virtual void SaveToCloud() = 0;
  virtual GpgsLoginType LoginType() const = 0;
  virtual void SetLoginType(GpgsLoginType type) = 0;
};

}  // namespace sv
