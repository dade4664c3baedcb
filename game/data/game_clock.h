// IGameClock: the trusted local date-time every timer of the player record is measured against
// (gift and get-coin cool-downs, the daily reward, the day change that ends trials).
//
// Now() is local time, never the device's adjustable clock directly; tests and scenario scripts set it.
#pragma once

#include "game/data/date_time.h"

namespace sv {

class IGameClock {
 public:
  virtual ~IGameClock() = default;
  virtual DateTime Now() const = 0;
};

}  // namespace sv
