#include "platform/platform_services.h"

#include <filesystem>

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
  p->lock_ = DataDirLock::Acquire(config.dataDir, error);
  if (!p->lock_) return nullptr;
  p->settings_ = PlatformSettings::Load(config.dataDir);
  if (config.seed) p->random_.Seed(*config.seed);
  p->store_ = SqliteSettingsStore::Open(config.dataDir + "/record.db", p->settings_.storeSecretKeys, error);
  if (!p->store_) return nullptr;

  p->app_ = std::make_unique<DesktopAppServices>(!config.headless, p->settings_.networkReachable);
  PlatformServices* self = p.get();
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
  p->loc_.Load(p->resources_);
  gCurrent = self;
  return p;
}

PlatformServices::~PlatformServices() {
  if (store_) store_->FlushDurable();
  if (gCurrent == this) gCurrent = nullptr;
}

void PlatformServices::Pump(double realSeconds) {
  app_->Pump(realSeconds);
  ads_->Pump(realSeconds);
  games_->Pump(realSeconds);
}

}  // namespace sv
