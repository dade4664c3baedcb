/*
 * Checks that RandomSource repeats under a seed, differs without one, and keeps its ranges. Draws
 * takes a fixed sequence through the integer, byte and bounded calls, so comparing two vectors
 * compares whole runs. The distribution checks use a fixed seed and so give the same counts each
 * time.
 */
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace sv {
namespace {

// Gives 40 + 7 + 50 + 10 + 1 = 108 values. The order and sizes of the calls are part of the
// sequence, so both sides of a comparison must go through here.
std::vector<uint64_t> Draws(RandomSource& r) {
  std::vector<uint64_t> out;
  unsigned char bytes[40];
  r.CryptoBytes(bytes, sizeof bytes);
  for (unsigned char b : bytes) out.push_back(b);
  r.CryptoBytes(bytes, 7);
  for (int i = 0; i < 7; ++i) out.push_back(bytes[i]);
  for (int i = 0; i < 50; ++i) out.push_back(static_cast<uint64_t>(r.Range(0, 100)));
  for (int i = 0; i < 10; ++i) out.push_back(r.CryptoUniform(6));
  out.push_back(r.NextU64());
  return out;
}

TEST(RandomSourceTest, ASeededRunRepeatsExactlyAndAnotherSeedDiffers) {
  RandomSource a, b, c;
  a.Seed(42);
  b.Seed(42);
  c.Seed(43);
  auto da = Draws(a);
  EXPECT_EQ(da, Draws(b));
  EXPECT_NE(da, Draws(c));
  // Reseeding restarts both streams.
  a.Seed(42);
  EXPECT_EQ(Draws(a), da);
  // Successive byte calls are not the same bytes again.
  unsigned char x[16], y[16];
  a.CryptoBytes(x, 16);
  a.CryptoBytes(y, 16);
  EXPECT_NE(std::vector<unsigned char>(x, x + 16), std::vector<unsigned char>(y, y + 16));
}

TEST(RandomSourceTest, UnseededSourcesDiffer) {
  RandomSource a, b;
  EXPECT_FALSE(a.IsSeeded());
  EXPECT_NE(Draws(a), Draws(b));
}

TEST(RandomSourceTest, RangesStayInBoundsAndCoverThem) {
  RandomSource r;
  r.Seed(7);
  std::map<int, int> seen;
  for (int i = 0; i < 6000; ++i) {
    int v = r.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    ++seen[v];
  }
  EXPECT_EQ(seen.size(), 6u);
  // The upper bound is excluded, leaving six values, -3 to 2, and 6000 / 6 = 1000 draws expected
  // for each.
  for (auto& [v, n] : seen) EXPECT_NEAR(n, 1000, 150) << v;
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range gives its lower bound.
  EXPECT_EQ(r.Range(5, 2), 5);
  // The width of this range does not fit in an int. The minimum is written as a subtraction
  // because 2147483648 is not an int literal.
  int lo = r.Range(-2147483647 - 1, 2147483647);
  EXPECT_LT(lo, 2147483647);
  std::map<uint32_t, int> crypto;
  for (int i = 0; i < 3000; ++i) ++crypto[r.CryptoUniform(3)];
  EXPECT_EQ(crypto.size(), 3u);
  for (auto& [v, n] : crypto) EXPECT_NEAR(n, 1000, 150) << v;
  // A bound of zero leaves nothing to choose from and is answered with 0.
  EXPECT_EQ(r.CryptoUniform(0), 0u);
  for (int i = 0; i < 1000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LT(v, 1.f);
    float f = r.Range(2.f, 3.f);
    ASSERT_GE(f, 2.f);
    // The upper end is allowed here, unlike for Value, because scaling a float just below 1 can
    // round up to it.
    ASSERT_LE(f, 3.f);
  }
}

}  // namespace
}  // namespace sv
