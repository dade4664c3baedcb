/*
 * Keeps two number streams that do not disturb each other. The generator words in state_ feed
 * NextU64, Value and both Range overloads; CryptoBytes and CryptoUniform use libsodium, driven by
 * byteSeed_ and byteCounter_ once Seed has run. Nothing here locks, so threads sharing one object
 * must take turns.
 */
#include "platform/random_source.h"

#include <sodium.h>

#include <cstdlib>

namespace sv {

namespace {
// Advances x as well as returning a word, so repeated calls fill state_ with differing words. That
// matters because the generator would stay at zero forever from an all-zero state.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

RandomSource::RandomSource() {
  // Must come before the first randombytes call. A repeated initialization returns 1, so just
  // negative results are failures.
  if (sodium_init() < 0) std::abort();
  uint64_t seed;
  randombytes_buf(&seed, sizeof seed);
  uint64_t x = seed;
  for (auto& s : state_) s = SplitMix(x);
}

void RandomSource::Seed(uint64_t seed) {
  seeded_ = true;
  uint64_t x = seed;
  for (auto& s : state_) s = SplitMix(x);
  unsigned char le[8];
  // Shifts fix the byte order, so the hash input is the same on big-endian and little-endian
  // machines.
  for (int i = 0; i < 8; ++i) le[i] = static_cast<unsigned char>(seed >> (8 * i));
  static const unsigned char kLabel[] = "sugarvolley.random.bytes";
  crypto_generichash(byteSeed_.data(), byteSeed_.size(), le, sizeof le, kLabel, sizeof kLabel - 1);
  byteCounter_ = 0;
}

// When seeded, a call uses up one counter step whatever its size, so two 4-byte calls do not give
// the bytes of one 8-byte call.
void RandomSource::CryptoBytes(void* out, size_t size) {
  if (!seeded_) {
    randombytes_buf(out, size);
    return;
  }
  // One deterministic stream per call, keyed by the seed and the call's number.
  unsigned char counter[8];
  for (int i = 0; i < 8; ++i) counter[i] = static_cast<unsigned char>(byteCounter_ >> (8 * i));
  ++byteCounter_;
  unsigned char callSeed[randombytes_SEEDBYTES];
  crypto_generichash(callSeed, sizeof callSeed, counter, sizeof counter, byteSeed_.data(), byteSeed_.size());
  randombytes_buf_deterministic(out, size, callSeed);
}

uint32_t RandomSource::CryptoUniform(uint32_t bound) {
  if (bound == 0) return 0;
  // For bound 10 the limit is 6: dropping 0 to 5 leaves 4294967290 values, a multiple of 10. A
  // power of two drops none.
  uint32_t limit = static_cast<uint32_t>(-bound) % bound;  // 2^32 mod bound values are rejected
  for (;;) {
    uint32_t r;
    CryptoBytes(&r, sizeof r);
    if (r >= limit) return r % bound;
  }
}

uint64_t RandomSource::NextU64() {
  uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the span of two ints can reach 4294967295, too big for int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  uint64_t limit = (0 - span) % span;
  for (;;) {
    uint64_t r = NextU64();
    if (r >= limit) return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
  }
}

float RandomSource::Value() {
  // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never rounds up to
  // 1.
  return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);
}

float RandomSource::Range(float min, float max) {
  // 24 bits over the closed interval, so max itself can come up.
  float t = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

}  // namespace sv
