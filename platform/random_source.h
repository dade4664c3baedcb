// RandomSource: the game's two random sources. Crypto bytes come from libsodium (the shuffles); the
// uniform generator (xoshiro256**) serves everything else. Seed(n) makes both repeat exactly: the byte
// stream then comes from randombytes_buf_deterministic and the generator starts from n, so a seeded
// run making the same calls gets the same numbers on every machine. Unseeded, both draw from the OS.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sv {

class RandomSource {
 public:
  RandomSource();
  void Seed(uint64_t seed);
  bool IsSeeded() const { return seeded_; }

  void CryptoBytes(void* out, size_t size);
  // Uniform in [0, bound) from the crypto bytes, without modulo bias; 0 when bound is 0.
  uint32_t CryptoUniform(uint32_t bound);

  uint64_t NextU64();
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max].
  float Range(float min, float max);
  // Uniform in [0, 1).
  float Value();

 private:
  std::array<uint64_t, 4> state_{};
  std::array<unsigned char, 32> byteSeed_{};
  uint64_t byteCounter_ = 0;
  bool seeded_ = false;
};

}  // namespace sv
