// StageRng: the generator's own random source. Integer-only (splitmix64), so a seed gives the same
// stages on every compiler and standard library; std distributions are not portable in that way.
#pragma once

#include <cstdint>

namespace sv {

class StageRng {
 public:
  explicit StageRng(uint64_t seed) : state_(seed) {}
  // One stream per (seed, stream): every stage draws from its own, so stages do not shift each other.
  StageRng(uint64_t seed, uint64_t stream) : state_(seed ^ (stream * 0xD1B54A32D192ED03ull)) { Next(); }

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Whole number in [lo, hi], both included.
  int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    return lo + static_cast<int>(Next() % span);
  }
  // True with probability percent / 100.
  bool Percent(int percent) { return Range(0, 99) < percent; }

 private:
  uint64_t state_;
};

}  // namespace sv
