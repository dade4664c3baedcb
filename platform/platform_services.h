// PlatformServices: every platform service of one run, made together for one data directory and
// one content directory. Creating it makes it Current(); destroying it flushes the record durably and
// clears Current(). The frame loop calls Pump once per frame (asynchronous results are delivered
// there) and EndFrame after the frame's logic (the record's frame flush); OnPause and OnQuit commit
// the record durably.
//
// Data directory: record.db (the record), settings.json (optional overrides, see PlatformSettings),
// games/ (the game-services client), analytics.jsonl, instance.lock.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/content_resource_loader.h"
#include "platform/data_dir_lock.h"
#include "platform/desktop_app_services.h"
#include "platform/house_ad_network.h"
#include "platform/jsonl_analytics_client.h"
#include "platform/local_game_services_client.h"
#include "platform/localization.h"
#include "platform/platform_settings.h"
#include "platform/random_source.h"
#include "platform/sqlite_settings_store.h"
#include "platform/trusted_clock.h"
#include "platform/widget_ad_presenter.h"
#include "platform/widget_games_screen.h"

namespace sv {

struct PlatformConfig {
  std::string dataDir, contentDir;
  std::optional<uint64_t> seed;
  bool headless = false;
  bool dev = false;
};

class PlatformServices {
 public:
  static PlatformServices* Current();
  // nullptr with `error` when the data directory is in use by another run or the record cannot be
  // opened at all.
  static std::unique_ptr<PlatformServices> Create(const PlatformConfig& config, std::string* error);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  ISettingsStore& Store() { return *store_; }
  SqliteSettingsStore& Record() { return *store_; }
  TrustedClock& Clock() { return clock_; }
  RandomSource& Random() { return random_; }
  IResourceLoader& Resources() { return resources_; }
  Localization& Loc() { return loc_; }
  AppServices& App() { return *app_; }
  AdNetwork& Ads() { return *ads_; }
  GameServicesClient& Games() { return *games_; }
  AnalyticsClient& Analytics() { return *analytics_; }
  // The desktop implementations, for what only they offer (JSON loading, the ad presenter).
  ContentResourceLoader& Content() { return resources_; }
  HouseAdNetwork& HouseAds() { return *ads_; }
  const PlatformSettings& Settings() const { return settings_; }
  const PlatformConfig& Config() const { return config_; }

  // Draws the advertisement panel and the games screens with the widget toolkit on `engine` and adds
  // the "platform" section to its dump (network, clock, language, the ad panel, the games screen).
  // DetachEngine (or destruction while the engine is current) undoes it; the engine must outlive
  // the attachment.
  void AttachEngine(Engine& engine);
  void DetachEngine();
  nlohmann::json DumpSection() const;

  // Delivers the asynchronous results due by now and keeps the drawn screens in step.
  void Pump(double realSeconds);
  void EndFrame() { store_->EndFrame(); }
  void OnPause() { store_->FlushDurable(); }
  void OnQuit() { store_->FlushDurable(); }

 private:
  explicit PlatformServices(const PlatformConfig& config);

  PlatformConfig config_;
  std::unique_ptr<DataDirLock> lock_;
  PlatformSettings settings_;
  TrustedClock clock_;
  RandomSource random_;
  ContentResourceLoader resources_;
  Localization loc_;
  std::unique_ptr<SqliteSettingsStore> store_;
  std::unique_ptr<DesktopAppServices> app_;
  std::unique_ptr<HouseAdNetwork> ads_;
  std::unique_ptr<LocalGameServicesClient> games_;
  std::unique_ptr<JsonlAnalyticsClient> analytics_;
  Engine* engine_ = nullptr;
  int dumpToken_ = 0;
  std::unique_ptr<WidgetAdPresenter> adPresenter_;
  std::unique_ptr<WidgetGamesScreen> gamesScreen_;
};

}  // namespace sv
