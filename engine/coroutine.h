// Timed sequences: the engine's coroutines, without C++20 <coroutine> (it must build for the browser).
//
// A coroutine is a step function that the engine calls again each time its wait is over; each call
// does the work up to the next wait and returns that wait (or Done()). Loops keep their counters in
// the lambda's captures. `Sequence` builds the common straight-line case:
//
//   StartCoroutine(Sequence().Do([this] { Open(); }).Wait(WaitForSeconds(0.5)).Do([this] { Close(); }));
//
// Game-time waits run on the fixed timeline (they stop at time scale 0); real-time waits do not.
// A coroutine belongs to the component that started it and stops when that component's object is
// deactivated or destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/time.h"

namespace sv {

struct Yield {
  enum Kind : uint8_t { kDone, kNextFrame, kGameTime, kRealTime, kUntil, kFixedStep };
  Kind kind = kDone;
  Ticks ticks = 0;
  std::function<bool()> until;
};

inline Yield Done() {
  return {};
}
inline Yield NextFrame() {
  return {Yield::kNextFrame, 0, {}};
}
inline Yield WaitForSeconds(double s) {
  return {Yield::kGameTime, SecondsToTicks(s), {}};
}
inline Yield WaitForSecondsRealtime(double s) {
  return {Yield::kRealTime, SecondsToTicks(s), {}};
}
inline Yield WaitUntil(std::function<bool()> pred) {
  return {Yield::kUntil, 0, std::move(pred)};
}
inline Yield WaitWhile(std::function<bool()> pred) {
  return {Yield::kUntil, 0, [p = std::move(pred)] { return !p(); }};
}
inline Yield WaitForFixedUpdate() {
  return {Yield::kFixedStep, 0, {}};
}

using CoroutineFn = std::function<Yield()>;
using CoroutineId = uint64_t;

// A straight-line list of actions and waits, turned into a CoroutineFn.
class Sequence {
 public:
  Sequence& Do(std::function<void()> action) {
    steps_->push_back({std::move(action), {}, false});
    return *this;
  }
  Sequence& Wait(Yield y) {
    steps_->push_back({{}, std::move(y), true});
    return *this;
  }
  operator CoroutineFn() const {
    return [steps = steps_, i = size_t{0}]() mutable -> Yield {
      while (i < steps->size()) {
        Step& s = (*steps)[i++];
        if (s.isWait) return s.wait;
        if (s.action) s.action();
      }
      return Done();
    };
  }

 private:
  struct Step {
    std::function<void()> action;
    Yield wait;
    bool isWait;
  };
  std::shared_ptr<std::vector<Step>> steps_ = std::make_shared<std::vector<Step>>();
};

}  // namespace sv
