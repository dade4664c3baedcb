// AdPresenter: draws the full-screen advertisement panel the ad network describes: the creative, the
// countdown and the close button. The network calls it; the close button calls AdNetwork::PressClose.
// Headless runs need none: the panel's state is the network's Screen().
#pragma once

#include "platform/ad_network.h"

namespace sv {

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void ShowAd(const AdScreen& screen) = 0;
  // Every frame while up: the countdown and whether close answers.
  virtual void UpdateAd(const AdScreen& screen) = 0;
  virtual void HideAd() = 0;
};

}  // namespace sv
