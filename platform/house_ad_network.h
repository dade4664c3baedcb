// HouseAdNetwork: a local advertising network serving our own promotional creatives behind the
// AdNetwork interface. A load succeeds after a short delay when the network is reachable and fill is
// on, picking a creative with the game's random source. A shown interstitial can be closed once its
// countdown ends; a rewarded ad can be closed at any time, but earns its reward only when its
// countdown ran out on screen.
#pragma once

#include <map>
#include <vector>

#include "platform/ad_presenter.h"
#include "platform/delayed_calls.h"
#include "platform/random_source.h"

namespace sv {

struct HouseAdTiming {
  double initSeconds = 0.1;
  double loadSeconds = 0.3;
  double interstitialSeconds = 5;  // countdown before close answers
  double rewardedSeconds = 10;     // watch time that earns the reward
  double reportSeconds = 0.05;     // delay of opened/reward/closed reports
};

class HouseAdNetwork : public AdNetwork {
 public:
  HouseAdNetwork(std::function<bool()> networkReachable, RandomSource& random,
                 std::vector<std::string> creatives, HouseAdTiming timing = {});

  void Initialize(std::function<void(bool ok)> done) override;
  bool IsInitialized() const override { return initialized_; }
  void CreateUnit(const std::string& unitId, AdFormat format, AdListener listener) override;
  void DestroyUnit(const std::string& unitId) override;
  void Load(const std::string& unitId) override;
  bool IsLoaded(const std::string& unitId) const override;
  bool Show(const std::string& unitId) override;
  void Hide(const std::string& unitId) override;
  bool IsVisible(const std::string& unitId) const override;
  const AdScreen& Screen() const override { return screen_; }
  void PressClose() override;
  void SetFill(bool fill) override { fill_ = fill; }
  bool Fill() const { return fill_; }
  void Pump(double realSeconds) override;

  void SetPresenter(AdPresenter* presenter) { presenter_ = presenter; }
  // The creative a loaded (or shown) unit carries; empty when none.
  std::string CreativeOf(const std::string& unitId) const;

 private:
  struct Unit {
    AdFormat format = AdFormat::kInterstitial;
    AdListener listener;
    bool loading = false;
    bool loaded = false;
    bool showWanted = false;  // banner and medium rectangle
    std::string creative;
    uint64_t generation = 0;  // a reply for an older incarnation of the unit is dropped
  };
  void Report(const std::string& unitId, std::function<void(Unit&)> fn);

  std::function<bool()> networkReachable_;
  RandomSource& random_;
  std::vector<std::string> creatives_;
  HouseAdTiming timing_;
  std::map<std::string, Unit> units_;
  DelayedCalls calls_;
  AdScreen screen_;
  AdPresenter* presenter_ = nullptr;
  bool initialized_ = false;
  bool initializing_ = false;
  bool fill_ = true;
  uint64_t nextGeneration_ = 1;
};

}  // namespace sv
