/*
 * Runs the one data singleton on the engine and connects the player data to the platform. Awake
 * claims the instance and wires the dependencies, then Start loads the data and begins the
 * sign-in, so the wiring must be done by then. OnDestroy takes back the dump section and the
 * instance pointer. The host methods pass requests on to the engine, the app, the preload screen
 * or optional callbacks, and mostly do nothing when that target is absent.
 */
#include "game/data/data_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/data/data_dump.h"
#include "game/data/preload_control.h"
#include "platform/platform_services.h"

namespace sv {

DataManager* DataManager::instance = nullptr;

// A copy is a duplicate waiting to destroy itself: it takes the fields, never the live connections.
DataManager::DataManager(const DataManager& o)
    : Component(o),
      PlayerData(o),
      IDataHost(o),
      storeOverride(o.storeOverride),
      clockOverride(o.clockOverride),
      resourcesOverride(o.resourcesOverride),
      randomOverride(o.randomOverride),
      analyticsOverride(o.analyticsOverride),
      playServicesOverride(o.playServicesOverride),
      gamesClientOverride(o.gamesClientOverride),
      appOverride(o.appOverride),
      developmentRunOverride(o.developmentRunOverride),
      requestInterstitial(o.requestInterstitial),
      onGameBooked(o.onGameBooked),
      refreshOptionsPopup(o.refreshOptionsPopup) {}

// The comparison keeps a dying duplicate from clearing the pointer to the live instance.
DataManager::~DataManager() {
  if (instance == this) instance = nullptr;
}

// Without an override bridge_ is dereferenced, so WireDeps must have created it first.
IPlayServices& DataManager::PlayServices() {
  return playServicesOverride ? *playServicesOverride : static_cast<IPlayServices&>(*bridge_);
}

// For each dependency an override wins over the platform's own service. Without either, the store,
// resources and app stay null, while clock, random and analytics still point at wrapper members
// built on a null source.
void DataManager::WireDeps() {
  PlatformServices* p = PlatformServices::Current();
  PlayerDataDeps d;
  d.store = storeOverride ? storeOverride : (p ? &p->Store() : nullptr);
  clock_ = TrustedGameClock(p ? &p->Clock() : nullptr);
  d.clock = clockOverride ? clockOverride : &clock_;
  d.resources = resourcesOverride ? resourcesOverride : (p ? &p->Resources() : nullptr);
  random_ = PlatformGameRandom(p ? &p->Random() : nullptr);
  d.random = randomOverride ? randomOverride : &random_;
  analytics_ = AnalyticsBridge(p ? &p->Analytics() : nullptr);
  d.analytics = analyticsOverride ? analyticsOverride : &analytics_;
  app_ = appOverride ? appOverride : (p ? &p->App() : nullptr);
  GameServicesClient* client = gamesClientOverride ? gamesClientOverride : (p ? &p->Games() : nullptr);
  // Built after the store is chosen, since it receives d.store, and before PlayServices below,
  // which may return it.
  bridge_ = std::make_unique<GameServicesBridge>(client, d.store, this, this);
  d.games = &PlayServices();
  d.host = this;
  SetDeps(d);
}

void DataManager::Awake() {
  // A duplicate leaves before isInstance_ is set, so its Start and OnDestroy do nothing and it
  // never touches the live wiring.
  if (instance && instance != this) {
    engine()->Destroy(gameObject());
    return;
  }
  instance = this;
  isInstance_ = true;
  engine()->DontDestroyOnLoad(gameObject());
  WireDeps();
  if (app_) app_->SetKeepScreenOn(true);
  if (PlatformServices* p = PlatformServices::Current(); p && app_)
    p->Loc().SetLanguage(app_->DeviceLanguage());
  dumpToken_ = engine()->dump.Set("data", [] { return DataDumpSection(); });
}

void DataManager::Start() {
  if (!isInstance_ || !deps().store || !deps().clock) return;
  DataStart();
  // The bridge's sign-in is started only when it is the service in use, and after DataStart has
  // run.
  if (!playServicesOverride) bridge_->StartAutoSignIn();
}

void DataManager::OnDestroy() {
  // Only the instance that registered the dump section may remove it; a duplicate holds no token
  // of its own.
  if (!isInstance_) return;
  if (Engine* e = engine()) e->dump.Remove("data", dumpToken_);
  if (instance == this) instance = nullptr;
}

SceneType DataManager::ActiveScene() const {
  Engine* e = engine();
  // The scene index is cast directly, so SceneType values must match the engine's scene order.
  // Without an engine it reports Preload.
  return e ? static_cast<SceneType>(e->scenes.activeIndex()) : SceneType::Preload;
}

void DataManager::LoadScene(SceneType scene) {
  if (Engine* e = engine()) e->scenes.LoadSceneAsync(ToInt(scene));
}

void DataManager::SetTimeScale(double scale) {
  if (Engine* e = engine()) e->time.timeScale = scale;
}

bool DataManager::IsNetworkReachable() const {
  return app_ && app_->IsNetworkReachable();
}

bool DataManager::IsDevelopmentRun() const {
  // A negative override means not set and defers to the platform config; 1 forces true, and 0 or
  // any other value forces false.
  if (developmentRunOverride >= 0) return developmentRunOverride == 1;
  PlatformServices* p = PlatformServices::Current();
  return p && p->Config().dev;
}

void DataManager::RequestInterstitial() {
  if (requestInterstitial) requestInterstitial();
}

void DataManager::OnGameBooked() {
  if (onGameBooked) onGameBooked();
}

void DataManager::CheckLongTimeReward() {
  if (PreloadControl::instance) PreloadControl::instance->CheckLongTimeReward();
}

void DataManager::RefreshOptionsPopup() {
  if (refreshOptionsPopup) refreshOptionsPopup();
}

}  // namespace sv
