// Time: the engine's clocks, kept in integer microsecond ticks.
//
// Three clocks run: real time (unaffected by timeScale), continuous game time (real delta times
// timeScale, what Update and game-time tweeners see) and fixed time, which advances in exact 10 ms
// steps of game time. Game-time waits and scheduled calls live on the fixed timeline, so "every
// 0.04 s" is exactly every 4 steps at any time scale.
#pragma once

#include <cstdint>

namespace sv {

using Ticks = int64_t;
constexpr Ticks kTicksPerSecond = 1'000'000;
constexpr Ticks kFixedStepTicks = 10'000;

constexpr Ticks SecondsToTicks(double s) {
  return static_cast<Ticks>(s * kTicksPerSecond + (s >= 0 ? 0.5 : -0.5));
}
constexpr double TicksToSeconds(Ticks t) {
  return static_cast<double>(t) / kTicksPerSecond;
}

class Time {
 public:
  // 1 in play, 2 or 3 in a speed-up, 0 when paused. Negative values are treated as 0.
  double timeScale = 1.0;

  // Seconds of game time of this frame (0 while paused) and of real time.
  float deltaTime() const { return static_cast<float>(TicksToSeconds(frameGameDelta_)); }
  float unscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(frameRealDelta_)); }
  float fixedDeltaTime() const { return static_cast<float>(TicksToSeconds(kFixedStepTicks)); }

  // Game seconds: the fixed time inside a fixed step or a game-time callback, else continuous time.
  double time() const { return TicksToSeconds(inFixed_ ? fixedTicks_ : gameTicks_); }
  double realtimeSinceStartup() const { return TicksToSeconds(realTicks_); }

  Ticks realTicks() const { return realTicks_; }
  Ticks gameTicks() const { return gameTicks_; }
  Ticks fixedTicks() const { return fixedTicks_; }
  int64_t frameCount() const { return frameCount_; }
  int64_t stepCount() const { return fixedTicks_ / kFixedStepTicks; }
  // The time new game-time waits count from.
  Ticks ScheduleNow() const { return inFixed_ ? fixedTicks_ : gameTicks_; }

  // Advances real and game time by one frame; returns how many fixed steps are now due.
  int BeginFrame(Ticks realDelta);
  // Marks the start of fixed step `i` of this frame; the fixed clock moves one step.
  void BeginFixedStep() {
    fixedTicks_ += kFixedStepTicks;
    inFixed_ = true;
  }
  void EndFixedStep() { inFixed_ = false; }

 private:
  Ticks realTicks_ = 0, gameTicks_ = 0, fixedTicks_ = 0;
  Ticks frameRealDelta_ = 0, frameGameDelta_ = 0;
  double scaleCarry_ = 0;  // fraction of a tick left by a non-integer timeScale
  int64_t frameCount_ = 0;
  bool inFixed_ = false;
};

}  // namespace sv
