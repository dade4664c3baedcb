// PlatformGameRandom: the platform's seedable uniform generator behind the data singleton's draws.
#pragma once

#include "game/data/game_random.h"
#include "platform/random_source.h"

namespace sv {

class PlatformGameRandom : public IGameRandom {
 public:
  explicit PlatformGameRandom(RandomSource* source = nullptr) : source_(source) {}
  int Range(int minInclusive, int maxExclusive) override {
    return source_ ? source_->Range(minInclusive, maxExclusive) : minInclusive;
  }

 private:
  RandomSource* source_;
};

}  // namespace sv
