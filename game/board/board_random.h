// BoardRandom: where the board and the volley draw their random numbers: the platform's random
// source of the run (seeded with --seed), or a source a test installs. Crypto bytes drive the row
// shuffles; the uniform generator drives everything else.
#pragma once

#include <cstdint>

namespace sv {

class RandomSource;

class BoardRandom {
 public:
  static RandomSource& Source();
  // A test's own source (nullptr: the platform's again).
  static void SetOverride(RandomSource* source);
  // Uniform in [minInclusive, maxExclusive).
  static int Range(int minInclusive, int maxExclusive);
  static uint8_t CryptoByte();
};

}  // namespace sv
