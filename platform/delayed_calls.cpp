/*
 * Keeps callbacks unsorted with an absolute due time and a posting number, and picks the earliest
 * by a scan in Pump.
 */
#include "platform/delayed_calls.h"

#include <algorithm>

namespace sv {

void DelayedCalls::Post(double delaySeconds, std::function<void()> fn) {
  calls_.push_back({now_ + std::max(0.0, delaySeconds), nextOrder_++, std::move(fn)});
}

void DelayedCalls::Pump(double realSeconds) {
  now_ += std::max(0.0, realSeconds);
  const uint64_t postedBefore = nextOrder_;
  for (;;) {
    auto best = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->order >= postedBefore || it->due > now_) continue;
      if (best == calls_.end() || it->due < best->due || (it->due == best->due && it->order < best->order)) {
        best = it;
      }
    }
    if (best == calls_.end()) return;
    // Moved out and erased before running, because fn may Post and so invalidate iterators into
    // calls_.
    auto fn = std::move(best->fn);
    calls_.erase(best);
    fn();
  }
}

}  // namespace sv
