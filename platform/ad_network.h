// AdNetwork: the advertising SDK as the game's advertising singleton drives it. Units are made once
// by id and format, each with a listener; loads, shows and their reports arrive later as listener
// calls from Pump on the frame loop's thread, never inside the request.
//
// Banner and medium rectangle: Load, then Show/Hide (a shown unit is on screen once loaded).
// Interstitial: Load, IsLoaded, Show, then onClosed. Rewarded: the same plus onEarnedReward, sent
// only when the creative was watched to its end, before onClosed. A shown full-screen ad is used up:
// load the unit again for the next one.
#pragma once

#include <functional>
#include <string>

namespace sv {

enum class AdFormat { kBanner, kMediumRectangle, kInterstitial, kRewarded };

struct AdListener {
  std::function<void()> onLoaded;
  std::function<void(const std::string& reason)> onFailedToLoad;
  std::function<void()> onOpened;
  std::function<void(const std::string& rewardType, int amount)> onEarnedReward;
  std::function<void()> onClosed;
};

// What a full-screen advertisement shows while it is up.
struct AdScreen {
  bool visible = false;
  std::string unitId;
  AdFormat format = AdFormat::kInterstitial;
  std::string creative;       // the promotional creative's sprite name
  double secondsLeft = 0;     // countdown to the end of the creative
  bool closeEnabled = false;  // the close button answers
  bool watchedToEnd = false;  // the countdown ran out while on screen
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(std::function<void(bool ok)> done) = 0;
  virtual bool IsInitialized() const = 0;
  // Makes or replaces the unit; a replaced unit forgets its loaded creative.
  virtual void CreateUnit(const std::string& unitId, AdFormat format, AdListener listener) = 0;
  virtual void DestroyUnit(const std::string& unitId) = 0;
  virtual void Load(const std::string& unitId) = 0;
  virtual bool IsLoaded(const std::string& unitId) const = 0;
  // Full screen: false (nothing shown) when not loaded or another ad is up. Banner and medium
  // rectangle: marks the unit to be on screen.
  virtual bool Show(const std::string& unitId) = 0;
  virtual void Hide(const std::string& unitId) = 0;
  virtual bool IsVisible(const std::string& unitId) const = 0;

  virtual const AdScreen& Screen() const = 0;
  // The close button of the full-screen panel.
  virtual void PressClose() = 0;

  // Scripts: `ads ready` (true) or `ads none` (false: every load fails with no fill).
  virtual void SetFill(bool fill) = 0;
  virtual void Pump(double realSeconds) = 0;
};

}  // namespace sv
