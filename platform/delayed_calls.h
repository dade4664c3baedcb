// DelayedCalls: callbacks due after some real time, run from Pump on the frame loop's thread in the
// order they fall due (ties in posting order). A callback posted while pumping runs at the earliest
// on the next Pump, so a service never answers inside the request that asked.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace sv {

class DelayedCalls {
 public:
  void Post(double delaySeconds, std::function<void()> fn);
  void Pump(double realSeconds);
  size_t Pending() const { return calls_.size(); }
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  std::vector<Call> calls_;
  double now_ = 0;
  uint64_t nextOrder_ = 0;
};

}  // namespace sv
