// GameServicesBridge: the play-services calls of the data singleton and of start-up, made directly on
// the platform's game-services client until the play-services singleton takes them over: automatic
// sign-in, the cloud record's load and save under "<player id>_DATA", score reports and achievement
// unlocks by index.
//
// Results arrive later from the client's Pump. A callback that comes back after the bridge is gone
// (the engine was rebuilt) is dropped. Every failure during start-up continues start-up with the local
// record, so the preload screen never waits for an answer that cannot come.
#pragma once

#include <memory>
#include <string>

#include "game/data/play_services.h"

namespace sv {

class GameServicesClient;
class ISettingsStore;
class IDataHost;
class PlayerData;

class GameServicesBridge : public IPlayServices {
 public:
  GameServicesBridge() = default;
  GameServicesBridge(GameServicesClient* client, ISettingsStore* store, PlayerData* data, IDataHost* host);
  GameServicesBridge(const GameServicesBridge&) = delete;
  GameServicesBridge& operator=(const GameServicesBridge&) = delete;

  bool bLogin() const override;
  std::string PlayerId() const override;
  std::string PlayerName() const override;
  void setScoreLeaderBoard(int lId, int score) override;
  void setAchievements(int idx) override;
  void SaveToCloud() override;
  GpgsLoginType LoginType() const override { return mType; }
  void SetLoginType(GpgsLoginType type) override { mType = type; }

  // Start-up: no network stores "GoogleLogin_" false; a player who signed out is left alone;
  // otherwise signs in (reason `first`) and loads the cloud record.
  void StartAutoSignIn();
  void LoginGPGS();
  void LoadFromCloud();
  // The name the cloud record is kept under for the signed-in player.
  std::string SavedGameName() const;

  GpgsLoginType mType = GpgsLoginType::none;
  bool onSaving = false, onLoading = false;
  std::string saveData;

 private:
  void ContinueStartUp();

  GameServicesClient* client_ = nullptr;
  ISettingsStore* store_ = nullptr;
  PlayerData* data_ = nullptr;
  IDataHost* host_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sv
