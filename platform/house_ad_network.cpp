/*
 * Simulates an ad network with timers. Units live in a map by id, and delayed answers wait in
 * calls_ until Pump runs them, after checking that the unit still exists with the same generation.
 * A full-screen ad moves its creative from the unit into the single screen_, which Pump counts
 * down and PressClose clears. Banners and medium rectangles never use screen_: their visibility
 * follows from showWanted and loaded.
 */
#include "platform/house_ad_network.h"

#include "platform/platform_log.h"

namespace sv {

HouseAdNetwork::HouseAdNetwork(std::function<bool()> networkReachable, RandomSource& random,
                               std::vector<std::string> creatives, HouseAdTiming timing)
    : networkReachable_(std::move(networkReachable)),
      random_(random),
      creatives_(std::move(creatives)),
      timing_(timing) {}

void HouseAdNetwork::Initialize(std::function<void(bool ok)> done) {
  if (initialized_) {
    // Posted even though the answer is known, so the callback still arrives from Pump and not
    // inside this request.
    calls_.Post(0, [done] {
      if (done) done(true);
    });
    return;
  }
  initializing_ = true;
  calls_.Post(timing_.initSeconds, [this, done] {
    initializing_ = false;
    // Reachability is read when the delay ends, not when asked. After a failure initialized_ stays
    // false, so a later call tries again.
    initialized_ = networkReachable_();
    if (!initialized_) PlatformLog::Log("ads: initialisation failed: network unreachable");
    if (done) done(initialized_);
  });
}

void HouseAdNetwork::CreateUnit(const std::string& unitId, AdFormat format, AdListener listener) {
  Unit u;
  u.format = format;
  u.listener = std::move(listener);
  // A fresh number makes replies still queued for a previous unit of the same id fail their
  // generation check.
  u.generation = nextGeneration_++;
  units_[unitId] = std::move(u);
}

void HouseAdNetwork::DestroyUnit(const std::string& unitId) {
  units_.erase(unitId);
}

// Runs fn on the unit later, unless the unit was destroyed or replaced meanwhile.
void HouseAdNetwork::Report(const std::string& unitId, std::function<void(Unit&)> fn) {
  auto it = units_.find(unitId);
  if (it == units_.end()) return;
  uint64_t gen = it->second.generation;
  calls_.Post(timing_.reportSeconds, [this, unitId, gen, fn] {
    auto u = units_.find(unitId);
    if (u != units_.end() && u->second.generation == gen) fn(u->second);
  });
}

void HouseAdNetwork::Load(const std::string& unitId) {
  auto it = units_.find(unitId);
  if (it == units_.end()) {
    PlatformLog::LogOnce("ads.unknown." + unitId, "ads: load of unknown unit \"" + unitId + "\"");
    return;
  }
  Unit& unit = it->second;
  // A repeated load is ignored without any listener call, so one pending load gives one answer.
  if (unit.loading || unit.loaded) return;
  unit.loading = true;
  uint64_t gen = unit.generation;
  calls_.Post(timing_.loadSeconds, [this, unitId, gen] {
    auto u = units_.find(unitId);
    if (u == units_.end() || u->second.generation != gen) return;
    Unit& unit = u->second;
    // Cleared before the listeners run, so onFailedToLoad may call Load again straight away.
    unit.loading = false;
    std::string reason;
    if (!initialized_) {
      reason = "not initialised";
    } else if (!networkReachable_()) {
      reason = "network unreachable";
    } else if (!fill_ || creatives_.empty()) {
      reason = "no fill";
    }
    if (!reason.empty()) {
      PlatformLog::Log("ads: unit \"" + unitId + "\" failed to load: " + reason);
      if (unit.listener.onFailedToLoad) unit.listener.onFailedToLoad(reason);
      return;
    }
    unit.loaded = true;
    // creatives_ cannot be empty here, since that case has already ended as "no fill".
    unit.creative = creatives_[static_cast<size_t>(random_.Range(0, static_cast<int>(creatives_.size())))];
    if (unit.listener.onLoaded) unit.listener.onLoaded();
  });
}

bool HouseAdNetwork::IsLoaded(const std::string& unitId) const {
  auto it = units_.find(unitId);
  return it != units_.end() && it->second.loaded;
}

bool HouseAdNetwork::Show(const std::string& unitId) {
  auto it = units_.find(unitId);
  if (it == units_.end()) {
    PlatformLog::LogOnce("ads.unknown." + unitId, "ads: show of unknown unit \"" + unitId + "\"");
    return false;
  }
  Unit& unit = it->second;
  if (unit.format == AdFormat::kBanner || unit.format == AdFormat::kMediumRectangle) {
    // The wish is kept even when nothing is loaded yet: Show returns false, and IsVisible turns
    // true once the load succeeds.
    unit.showWanted = true;
    return unit.loaded;
  }
  // One full-screen ad at a time; a refused Show leaves the unit's loaded creative untouched.
  if (!unit.loaded || screen_.visible) return false;
  unit.loaded = false;  // a full-screen creative is used up by showing it
  screen_ = AdScreen{};
  screen_.visible = true;
  screen_.unitId = unitId;
  screen_.format = unit.format;
  screen_.creative = unit.creative;
  screen_.secondsLeft =
      unit.format == AdFormat::kRewarded ? timing_.rewardedSeconds : timing_.interstitialSeconds;
  // A rewarded ad can be closed from the start, whereas an interstitial waits for Pump to end the
  // countdown.
  screen_.closeEnabled = unit.format == AdFormat::kRewarded;
  if (presenter_) presenter_->ShowAd(screen_);
  Report(unitId, [](Unit& u) {
    if (u.listener.onOpened) u.listener.onOpened();
  });
  return true;
}

void HouseAdNetwork::Hide(const std::string& unitId) {
  auto it = units_.find(unitId);
  if (it != units_.end()) it->second.showWanted = false;
}

bool HouseAdNetwork::IsVisible(const std::string& unitId) const {
  auto it = units_.find(unitId);
  if (it == units_.end()) return false;
  if (it->second.format == AdFormat::kBanner || it->second.format == AdFormat::kMediumRectangle) {
    return it->second.showWanted && it->second.loaded;
  }
  return screen_.visible && screen_.unitId == unitId;
}

std::string HouseAdNetwork::CreativeOf(const std::string& unitId) const {
  // Showing cleared the unit's loaded flag, so a creative on screen has to be read from screen_.
  if (screen_.visible && screen_.unitId == unitId) return screen_.creative;
  auto it = units_.find(unitId);
  return it != units_.end() && it->second.loaded ? it->second.creative : std::string();
}

void HouseAdNetwork::PressClose() {
  if (!screen_.visible || !screen_.closeEnabled) return;
  // Copied before the reset below wipes the id that the report needs.
  std::string unitId = screen_.unitId;
  screen_ = AdScreen{};
  if (presenter_) presenter_->HideAd();
  Report(unitId, [](Unit& u) {
    if (u.listener.onClosed) u.listener.onClosed();
  });
}

void HouseAdNetwork::Pump(double realSeconds) {
  if (screen_.visible && !screen_.watchedToEnd) {
    screen_.secondsLeft -= realSeconds;
    if (screen_.secondsLeft <= 0) {
      screen_.secondsLeft = 0;
      screen_.watchedToEnd = true;
      screen_.closeEnabled = true;
      if (screen_.format == AdFormat::kRewarded) {
        // Queued when the countdown ends, with the same delay as onClosed, so a later close is
        // reported after the reward. Closing a 10 s ad at 9 s resets screen_ first, and no reward
        // is queued.
        Report(screen_.unitId, [](Unit& u) {
          if (u.listener.onEarnedReward) u.listener.onEarnedReward("reward", 1);
        });
      }
    }
    if (presenter_) presenter_->UpdateAd(screen_);
  }
  // Runs after the countdown, so a report queued above already counts this frame's time: with the
  // default 0.05 s delay, a 0.1 s frame delivers it in this same call.
  calls_.Pump(realSeconds);
}

}  // namespace sv
