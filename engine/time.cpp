#include "engine/time.h"

#include <cmath>

namespace sv {

int Time::BeginFrame(Ticks realDelta) {
  if (realDelta < 0) realDelta = 0;
  ++frameCount_;
  realTicks_ += realDelta;
  frameRealDelta_ = realDelta;
  double scale = timeScale > 0 ? timeScale : 0;
  double scaled = static_cast<double>(realDelta) * scale + scaleCarry_;
  Ticks game = static_cast<Ticks>(std::floor(scaled));
  scaleCarry_ = scaled - static_cast<double>(game);
  frameGameDelta_ = game;
  gameTicks_ += game;
  // Fixed time trails game time by less than one step.
  return static_cast<int>((gameTicks_ - fixedTicks_) / kFixedStepTicks);
}

}  // namespace sv
