// TrustedGameClock: the platform's trusted clock as the data singleton reads it (local date-time).
#pragma once

#include "game/data/game_clock.h"
#include "platform/trusted_clock.h"

namespace sv {

class TrustedGameClock : public IGameClock {
 public:
  explicit TrustedGameClock(const TrustedClock* clock = nullptr) : clock_(clock) {}
  DateTime Now() const override {
    if (!clock_) return {};
    const ClockTime t = clock_->Now();
    return DateTime{t.year, t.month, t.day, t.hour, t.minute, t.second};
  }

 private:
  const TrustedClock* clock_;
};

}  // namespace sv
