/*
 * Builds the platform's services in dependency order, owns them and drives them from Pump. Create
 * returns either a complete object or null with an error text, and only a complete one becomes
 * Current(). The engine is attached later and separately: this adds the widgets that show ads and
 * games screens and a dump section, and DetachEngine takes them away again.
 */
#include "platform/platform_services.h"

#include <filesystem>

#include "engine/engine.h"
#include "platform/platform_log.h"

namespace sv {

namespace {
PlatformServices* gCurrent = nullptr;
}

PlatformServices* PlatformServices::Current() {
  return gCurrent;
}

PlatformServices::PlatformServices(const PlatformConfig& config)
    : config_(config), resources_(config.contentDir) {}

std::unique_ptr<PlatformServices> PlatformServices::Create(const PlatformConfig& config, std::string* error) {
  std::string scratch;
  if (!error) error = &scratch;
  std::error_code ec;
  std::filesystem::create_directories(config.dataDir, ec);
  if (ec) {
    *error = "cannot create the data directory " + config.dataDir + ": " + ec.message();
    return nullptr;
  }
  std::unique_ptr<PlatformServices> p(new PlatformServices(config));
  // The lock comes before the settings and the database are read, so an instance that cannot get
  // it touches neither.
  p->lock_ = DataDirLock::Acquire(config.dataDir, error);
  if (!p->lock_) return nullptr;
  p->settings_ = PlatformSettings::Load(config.dataDir);
  // Seed before ads and games receive the generator, so that none of their draws comes ahead of
  // the seed.
  if (config.seed) p->random_.Seed(*config.seed);
  p->store_ = SqliteSettingsStore::Open(config.dataDir + "/record.db", p->settings_.storeSecretKeys, error);
  if (!p->store_) return nullptr;

  p->app_ = std::make_unique<DesktopAppServices>(!config.headless, p->settings_.networkReachable);
  PlatformServices* self = p.get();
  // Asks app_ at each call, so a change of network state reaches ads, games and analytics alike.
  // The raw pointer holds because the object it points to owns all three.
  auto reachable = [self] { return self->app_->IsNetworkReachable(); };
  p->ads_ = std::make_unique<HouseAdNetwork>(reachable, p->random_, p->settings_.houseAdCreatives);
  LocalGameServicesConfig games;
  games.dataDir = config.dataDir;
  games.playerName = p->settings_.playerName;
  games.leaderboardIds = p->settings_.leaderboardIds;
  games.achievementIds = p->settings_.achievementIds;
  p->games_ = std::make_unique<LocalGameServicesClient>(games, reachable, p->random_);
  p->analytics_ =
      std::make_unique<JsonlAnalyticsClient>(config.dataDir + "/analytics.jsonl", p->clock_, reachable);
  // A failed load is not fatal: Get then shows the terms themselves.
  p->loc_.Load(p->resources_);
  gCurrent = self;
  return p;
}

PlatformServices::~PlatformServices() {
  // engine_ is a plain pointer and the engine may already be gone, so it is used only while it is
  // still the current one.
  if (engine_ && Engine::Current() == engine_) DetachEngine();
  if (store_) store_->FlushDurable();
  // A newer instance may have taken the slot, which must then stay.
  if (gCurrent == this) gCurrent = nullptr;
}

void PlatformServices::Pump(double realSeconds) {
  app_->Pump(realSeconds);
  ads_->Pump(realSeconds);
  games_->Pump(realSeconds);
  // Last, so the screen can show what this Pump changed.
  if (gamesScreen_) gamesScreen_->Sync();
}

void PlatformServices::AttachEngine(Engine& engine) {
  if (engine_) DetachEngine();
  engine_ = &engine;
  adPresenter_ = std::make_unique<WidgetAdPresenter>(engine, *ads_);
  gamesScreen_ = std::make_unique<WidgetGamesScreen>(engine, *games_);
  ads_->SetPresenter(adPresenter_.get());
  dumpToken_ = engine.dump.Set("platform", [this] { return DumpSection(); });
}

void PlatformServices::DetachEngine() {
  if (!engine_) return;
  // Clear the pointer before the presenter is destroyed, or ads_ could keep one to a dead object.
  ads_->SetPresenter(nullptr);
  engine_->dump.Remove("platform", dumpToken_);
  adPresenter_.reset();
  gamesScreen_.reset();
  engine_ = nullptr;
}

nlohmann::json PlatformServices::DumpSection() const {
  const AdScreen& ad = ads_->Screen();
  nlohmann::json adScreen = {{"visible", ad.visible}};
  if (ad.visible) {
    adScreen["unitId"] = ad.unitId;
    adScreen["format"] = ad.format == AdFormat::kRewarded ? "rewarded" : "interstitial";
    adScreen["creative"] = ad.creative;
    adScreen["secondsLeft"] = ad.secondsLeft;
    adScreen["closeEnabled"] = ad.closeEnabled;
    adScreen["watchedToEnd"] = ad.watchedToEnd;
  }
  const GamesScreen& gs = games_->Screen();
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& r : gs.rows) {
    // The kind decides which field of a row has meaning: score for leaderboards, unlocked
    // otherwise.
    rows.push_back(gs.kind == GamesScreen::Kind::kLeaderboards
                       ? nlohmann::json{{"id", r.id}, {"score", r.score}}
                       : nlohmann::json{{"id", r.id}, {"unlocked", r.unlocked}});
  }
  const char* kind = gs.kind == GamesScreen::Kind::kLeaderboards   ? "leaderboards"
                     : gs.kind == GamesScreen::Kind::kAchievements ? "achievements"
                                                                   : "none";
  return {{"network", app_->IsNetworkReachable()},
          {"clock", clock_.NowText()},
          {"clockFrozen", clock_.IsFrozen()},
          {"language", loc_.CurrentLanguage()},
          {"ads", {{"fill", ads_->Fill()}, {"screen", adScreen}}},
          {"games",
           {{"signedIn", games_->IsSignedIn()},
            {"playerId", games_->Player().id},
            {"screen", {{"kind", kind}, {"rows", rows}}}}}};
}

}  // namespace sv
