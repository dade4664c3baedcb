// IGameRandom: the uniform generator the data singleton draws from (the hundred-ball map choice).
// Seeded by the platform for replayable runs.
#pragma once

namespace sv {

class IGameRandom {
 public:
  virtual ~IGameRandom() = default;
  // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace sv
