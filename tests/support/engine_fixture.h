// A fresh engine per test, stepped at exactly 60 frames per second of real time.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/log.h"

namespace sv::test {

// Real ticks of frame n at 60 fps, so that 60 frames are exactly one second.
inline Ticks FrameDelta(int64_t n) {
  return (n * kTicksPerSecond) / 60 - ((n - 1) * kTicksPerSecond) / 60;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLogOnce();
    engine = std::make_unique<Engine>();
  }
  void TearDown() override { engine.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame(FrameDelta(engine->frame() + 1));
  }
  std::unique_ptr<Engine> engine;
};

}  // namespace sv::test
