// Scheduler: the scheduled calls (Invoke) and coroutines of all components.
//
// Game-time entries are run on the fixed timeline right after the step at which they fall due, in
// due order, so cadences are exact in steps. Real-time entries, next-frame and WaitUntil resumptions
// run once per frame after Update.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/coroutine.h"
#include "engine/time.h"

namespace sv {

class Component;

class Scheduler {
 public:
  explicit Scheduler(Time* time) : time_(time) {}

  void Invoke(Component* owner, std::string name, Ticks delay, Ticks interval, bool realtime,
              std::function<void()> fn);
  void Cancel(Component* owner, std::string_view name);  // empty name: all of owner's
  bool IsInvoking(const Component* owner, std::string_view name) const;

  CoroutineId Start(Component* owner, CoroutineFn fn);
  void Stop(CoroutineId id);
  void StopAll(Component* owner);
  size_t runningCoroutines() const;

  // All of a component's entries, when it is destroyed.
  void Forget(Component* owner);

  void RunFixed();  // after a fixed step
  void RunFrame();  // after Update

 private:
  struct Timer {
    Component* owner;
    std::string name;
    Ticks interval;
    bool realtime;
    std::function<void()> fn;
  };
  struct Co {
    Component* owner;
    CoroutineId id;
    CoroutineFn fn;
    Yield wait;
    Ticks due = 0;
    int64_t notBeforeFrame = 0;
    bool dead = false;
  };
  using Key = std::pair<Ticks, uint64_t>;
  void RunTimers(std::multimap<Key, Timer>& q, Ticks now);
  void Advance(Co& c);  // calls the step function and arms its next wait
  void Reap();

  Time* time_;
  std::multimap<Key, Timer> gameTimers_, realTimers_;
  uint64_t seq_ = 0;
  const Timer* running_ = nullptr;
  bool runningCancelled_ = false;
  std::list<std::unique_ptr<Co>> cos_;
  CoroutineId nextCo_ = 1;
};

}  // namespace sv
