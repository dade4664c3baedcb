// Extensions: the row shuffles. A Fisher-Yates shuffle driven by crypto bytes, with rejection so that
// every permutation is equally likely; ShuffleCopy applies the same permutation to a second list.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/board/board_random.h"

namespace sv {

class Extensions {
 public:
  using ByteSource = std::function<uint8_t()>;

  template <class A, class B>
  static void ShuffleCopy(std::vector<A>& list, std::vector<B>& copyList,
                          const ByteSource& bytes = Default()) {
    Run(static_cast<int>(list.size()), bytes, [&](int k, int n) {
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
      if (static_cast<size_t>(n) < copyList.size())
        std::swap(copyList[static_cast<size_t>(k)], copyList[static_cast<size_t>(n)]);
    });
  }
  template <class A>
  static void Shuffle(std::vector<A>& list, const ByteSource& bytes = Default()) {
    Run(static_cast<int>(list.size()), bytes,
        [&](int k, int n) { std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]); });
  }

 private:
  static ByteSource Default() {
    return [] { return BoardRandom::CryptoByte(); };
  }
  template <class Swap>
  static void Run(int n, const ByteSource& bytes, Swap swap) {
    while (n > 1) {
      // Only bytes below the largest multiple of n keep k unbiased.
      const int limit = n * (255 / n);
      int b = 0;
      do {
        b = bytes();
      } while (b >= limit);
      const int k = b % n;
      --n;
      swap(k, n);
    }
  }
};

}  // namespace sv
