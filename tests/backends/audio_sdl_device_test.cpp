/*
 * Runs the SDL audio device on SDL's dummy driver, so no sound hardware is needed, and checks
 * playback, pausing, the source limit and the fallback to a silent device. Every test sets the
 * driver name through a scoped object before it opens a device and plays a generated tone. Time
 * passes for real: the mixer runs on its own thread, so the tests poll or sleep and do not step
 * it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "backends/headless/null_audio_device.h"
#include "backends/sdl/sdl_audio_device.h"
#include "engine/audio/synth.h"
#include "engine/log.h"

namespace sv {
namespace {

// SDL reads the driver name when its audio subsystem starts, so each test sets it first.
class ScopedAudioDriver {
 public:
  // Copies the old value, since setenv may invalidate the pointer from getenv. The flag separates
  // a variable that was unset from one that was empty.
  explicit ScopedAudioDriver(const char* name) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  // Runs after the test's device pointer is destroyed, because each test declares this object
  // first and locals are destroyed in reverse order.
  ~ScopedAudioDriver() {
    if (had_) {
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  bool had_ = false;
  std::string old_;
};

AudioClip Beep(double seconds) {
  AudioClip c;
  std::string error;
  const std::string recipe =
      R"({"voices": [{"freq": 440, "dur": )" + std::to_string(seconds) + R"(, "env": {"r": 0.001}}]})";
  EXPECT_TRUE(Synth::Render(recipe, &c, &error)) << error;
  c.name = "beep";
  return c;
}

// Waits on the mixer's own clock (its callback thread), at most `limit` seconds.
template <class Pred>
bool WaitFor(Pred done, double limit) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look, for a condition that came true during the final sleep.
  return done();
}

TEST(SdlAudioDevice, PlaysOnTheDummyDriverAndReportsTheEnd) {
  ScopedAudioDriver driver("dummy");
  std::string error;
  auto d = SdlAudioDevice::Open({}, &error);
  ASSERT_NE(d, nullptr) << error;
  EXPECT_STREQ(d->Name(), "sdl");
  const AudioClipHandle clip = d->LoadClip(Beep(0.1));
  ASSERT_NE(clip, 0);
  EXPECT_EQ(d->ClipName(clip), "beep");
  EXPECT_EQ(d->LoadClip(AudioClip()), 0);
  const AudioSourceId s = d->CreateSource();
  ASSERT_EQ(s, 0);
  d->Play(s, clip, {0.5f, false});
  EXPECT_TRUE(d->IsPlaying(s));
  EXPECT_TRUE(WaitFor([&] { return !d->IsPlaying(s); }, 3.0)) << "a 0.1 s clip never ended";
  // Looping keeps it going past its length.
  d->Play(s, clip, {1.f, true});
  // Three times the clip's 0.1 s, long enough for a sound that did not loop to have ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(d->IsPlaying(s));
  d->Stop(s);
  EXPECT_FALSE(d->IsPlaying(s));
  EXPECT_FALSE(d->IsPaused(s));
}

TEST(SdlAudioDevice, GamePauseOutlivesAnApplicationPause) {
  ScopedAudioDriver driver("dummy");
  std::string error;
  auto d = SdlAudioDevice::Open({}, &error);
  ASSERT_NE(d, nullptr) << error;
  const AudioClipHandle clip = d->LoadClip(Beep(0.5));
  // One source is paused by the game and the other only by the application, so the two kinds of
  // pause can be told apart.
  const AudioSourceId paused = d->CreateSource(), running = d->CreateSource();
  d->Play(paused, clip, {1.f, true});
  d->Play(running, clip, {1.f, true});
  d->Pause(paused);
  EXPECT_TRUE(d->IsPaused(paused));
  d->SetAppPaused(true);
  d->SetAppPaused(false);
  EXPECT_TRUE(d->IsPaused(paused));  // the game paused it; coming back to the app must not resume it
  EXPECT_TRUE(d->IsPlaying(running));
  d->Resume(paused);
  EXPECT_TRUE(d->IsPlaying(paused));
  // Bad sources and handles are ignored.
  d->Play(99, clip, {});
  d->Play(running, 99, {});
  // This source was looping until then, so a Play with an unknown clip is expected to end the old
  // sound.
  EXPECT_FALSE(d->IsPlaying(running));
  EXPECT_FALSE(d->IsPlaying(-1));
}

TEST(SdlAudioDevice, VoicesAreLimitedByTheConfiguration) {
  ScopedAudioDriver driver("dummy");
  SdlAudioConfig config;
  config.maxSources = 3;
  std::string error;
  auto d = SdlAudioDevice::Open(config, &error);
  ASSERT_NE(d, nullptr) << error;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d->CreateSource(), i);
  EXPECT_EQ(d->CreateSource(), -1);
  EXPECT_EQ(d->SourceCount(), 3);
  const AudioClipHandle clip = d->LoadClip(Beep(0.5));
  d->Play(1, clip, {1.f, true});
  d->ReleaseSource(1);
  EXPECT_FALSE(d->IsPlaying(1));
  EXPECT_EQ(d->SourceCount(), 2);
  // The freed number 1 is handed out again, and the new source must not inherit the looping sound.
  EXPECT_EQ(d->CreateSource(), 1);
  EXPECT_FALSE(d->IsPlaying(1));
}

TEST(SdlAudioDevice, FallsBackToTheNullDeviceWithOneLogLine) {
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0)
    GTEST_SKIP() << "SDL audio already started by an earlier test in this process";
  ScopedAudioDriver driver("no-such-driver");
  std::string log;
  SetLogCapture(&log);
  auto d = SdlAudioDevice::OpenOrFallback();
  // Ends the capture before later calls can add lines to the count, and before the local string
  // goes away.
  SetLogCapture(nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(d->Name(), "null");
  EXPECT_NE(dynamic_cast<NullAudioDevice*>(d.get()), nullptr);
  size_t lines = 0;
  for (char ch : log) lines += ch == '\n';
  EXPECT_EQ(lines, 1u) << log;
  EXPECT_NE(log.find("no sound device"), std::string::npos) << log;
  // The fallback still works as a device: the game goes on, silently, and the dump sees the sounds.
  const AudioClipHandle clip = d->LoadClip(Beep(0.1));
  const AudioSourceId s = d->CreateSource();
  d->Play(s, clip, {});
  EXPECT_TRUE(d->IsPlaying(s));
  EXPECT_EQ(static_cast<NullAudioDevice*>(d.get())->PlayCount("beep"), 1);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // the failed attempt left nothing running
}

}  // namespace
}  // namespace sv
