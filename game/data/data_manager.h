// DataManager: the data singleton as a scene component of the preload scene. It is PlayerData (the
// record, the run-time fields, the ledger and the cloud record) plus its life: the first instance
// becomes `instance` and survives every scene load, a later one destroys its own object; it keeps the
// screen on, follows the device language, prepares the record when it starts, and then starts the
// automatic sign-in.
//
// Its dependencies come from PlatformServices::Current() unless the fields below are set before it
// wakes (tests and sandboxes). The hooks let later subsystems take over what they own: the
// interstitial request, the in-game screen's booked flag, the options popup refresh, and the
// play-services singleton in place of the built-in bridge.
#pragma once

#include <functional>
#include <memory>

#include "engine/component.h"
#include "game/data/analytics_bridge.h"
#include "game/data/data_host.h"
#include "game/data/game_services_bridge.h"
#include "game/data/platform_game_random.h"
#include "game/data/player_data.h"
#include "game/data/trusted_game_clock.h"

namespace sv {

class AppServices;
class GameServicesClient;

class DataManager : public Component, public PlayerData, public IDataHost {
  SV_COMPONENT(DataManager)

 public:
  static DataManager* instance;

  DataManager() = default;
  DataManager(const DataManager& o);
  ~DataManager() override;

  // ---- Seams (unset: the platform's) ----
  ISettingsStore* storeOverride = nullptr;
  IGameClock* clockOverride = nullptr;
  IResourceLoader* resourcesOverride = nullptr;
  IGameRandom* randomOverride = nullptr;
  IGameAnalytics* analyticsOverride = nullptr;
  IPlayServices* playServicesOverride = nullptr;  // the play-services singleton, once it exists
  GameServicesClient* gamesClientOverride = nullptr;
  AppServices* appOverride = nullptr;
  int developmentRunOverride = -1;  // -1: the platform's run flag; 0 or 1: forced

  // ---- Hooks of later subsystems ----
  std::function<void()> requestInterstitial;
  std::function<void()> onGameBooked;
  std::function<void()> refreshOptionsPopup;

  // The play-services calls in use (the override or the built-in bridge).
  IPlayServices& PlayServices();
  GameServicesBridge& Bridge() { return *bridge_; }

  // IDataHost
  SceneType ActiveScene() const override;
  void LoadScene(SceneType scene) override;
  void SetTimeScale(double scale) override;
  bool IsNetworkReachable() const override;
  bool IsDevelopmentRun() const override;
  void RequestInterstitial() override;
  void OnGameBooked() override;
  void CheckLongTimeReward() override;
  void RefreshOptionsPopup() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void WireDeps();

  TrustedGameClock clock_;
  PlatformGameRandom random_;
  AnalyticsBridge analytics_;
  std::unique_ptr<GameServicesBridge> bridge_ = std::make_unique<GameServicesBridge>();
  AppServices* app_ = nullptr;
  int dumpToken_ = 0;
  bool isInstance_ = false;
};

}  // namespace sv
