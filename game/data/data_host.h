// IDataHost: the parts of the running game the data singleton acts on but does not own: the scene
// switch, the time scale, the network and development-run conditions, the interstitial request, and
// the screens that react to its bookings (the preload screen's start-up step, the lobby's options
// popup, the in-game screen's booked flag).
//
// The DataManager component implements it on the engine; tests fake it. No call may re-enter the
// data singleton synchronously with a scene switch: loads happen at the end of the frame.
#pragma once

#include "game/data/game_enums.h"

namespace sv {

class IDataHost {
 public:
  virtual ~IDataHost() = default;
  virtual SceneType ActiveScene() const = 0;
  virtual void LoadScene(SceneType scene) = 0;
  virtual void SetTimeScale(double scale) = 0;
  virtual bool IsNetworkReachable() const = 0;
  virtual bool IsDevelopmentRun() const = 0;
  // A fresh interstitial for the game being started.
  virtual void RequestInterstitial() = 0;
  // The in-game screen's result has been booked (so it is not booked twice).
  virtual void OnGameBooked() = 0;
  // The preload screen's last start-up step; only meaningful while the preload scene is active.
  virtual void CheckLongTimeReward() = 0;
  // The lobby's options popup: show the cloud summary (after a sign-in) or refresh its data (after a
  // restore or a save).
  virtual void RefreshOptionsPopup() = 0;
};

}  // namespace sv
