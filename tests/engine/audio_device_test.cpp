/*
 * Drives the recording audio device by hand through play, pause, release and its history, then the
 * layers above it: the bank that renders recipes into clips, the sources that play them and the
 * link to the engine's frames. Time on the device moves only through Update, called directly in
 * the early tests and by the attached engine in the last one. Clips are loaded first and played by
 * handle, with 0 standing for no clip. The device, bank and log state behind AudioSystem is
 * global, so the bank tests reset it around each case.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/audio/audio_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace sv {
namespace {

// Length follows from the sample count: 0.5 seconds at rate 1000 is 500 samples. The constant
// level does not matter to these tests, only the name and the duration do.
AudioClip Tone(const char* name, double seconds, int rate = 1000) {
  AudioClip c;
  c.name = name;
  c.sampleRate = rate;
  c.samples.assign(static_cast<size_t>(seconds * rate), 1000);
  return c;
}

using Kind = AudioEvent::Kind;

TEST(RecordingAudioDevice, ClipFinishesAfterItsDurationUnlessLooping) {
  RecordingAudioDevice d;
  const AudioClipHandle clip = d.LoadClip(Tone("half", 0.5));
  const AudioSourceId once = d.CreateSource(), looped = d.CreateSource();
  d.Play(once, clip, {});
  // The braces hold volume, then loop. Empty braces, as in the line above, play once without
  // looping.
  d.Play(looped, clip, {0.5f, true});
  d.Update(0.3);
  EXPECT_TRUE(d.IsPlaying(once));
  // The total is now 0.6 seconds on a clip of 0.5. The plain source has ended and dropped its
  // clip, while the looping one has wrapped round to 0.1.
  d.Update(0.3);
  EXPECT_FALSE(d.IsPlaying(once));
  EXPECT_EQ(d.CurrentClip(once), 0);
  EXPECT_TRUE(d.IsPlaying(looped));
  EXPECT_NEAR(d.Position(looped), 0.1, 1e-9);
  EXPECT_EQ(d.ClipName(d.CurrentClip(looped)), "half");
  // Finishing by itself is not a Stop.
  for (const AudioEvent& e : d.History()) EXPECT_NE(e.kind, Kind::kStop);
}

TEST(RecordingAudioDevice, PauseKeepsThePositionAndAppPauseHoldsEverything) {
  RecordingAudioDevice d;
  const AudioClipHandle clip = d.LoadClip(Tone("one", 1.0));
  const AudioSourceId a = d.CreateSource(), b = d.CreateSource();
  d.Play(a, clip, {});
  d.Play(b, clip, {});
  d.Update(0.25);
  d.Pause(a);
  EXPECT_TRUE(d.IsPaused(a));
  EXPECT_FALSE(d.IsPlaying(a));
  d.Update(0.25);
  EXPECT_NEAR(d.Position(a), 0.25, 1e-9);
  EXPECT_NEAR(d.Position(b), 0.5, 1e-9);
  // The app pause is separate from a source's own pause. Ten seconds pass without moving b, and
  // lifting it does not wake a, which needs its own Resume and then goes on from 0.25 to 0.5.
  d.SetAppPaused(true);
  d.Update(10);
  EXPECT_NEAR(d.Position(b), 0.5, 1e-9);
  d.SetAppPaused(false);
  d.Resume(a);
  d.Update(0.25);
  EXPECT_NEAR(d.Position(a), 0.5, 1e-9);
  EXPECT_TRUE(d.IsPlaying(a));
}

TEST(RecordingAudioDevice, PlayCutsAndRestartsAndBadArgumentsAreIgnored) {
  // The argument caps the number of sources at two, so the third request below gets -1.
  RecordingAudioDevice d(2);
  const AudioClipHandle a = d.LoadClip(Tone("a", 1.0)), b = d.LoadClip(Tone("b", 1.0));
  // An empty clip is refused with handle 0, the same value that means no clip.
  EXPECT_EQ(d.LoadClip(AudioClip()), 0);
  const AudioSourceId s = d.CreateSource();
  d.CreateSource();
  EXPECT_EQ(d.CreateSource(), -1);  // no third voice
  d.Play(s, a, {2.f, false});
  d.Update(0.5);
  // Playing on a busy source replaces its clip and starts from zero, although a had run for half a
  // second.
  d.Play(s, b, {});
  EXPECT_EQ(d.ClipName(d.CurrentClip(s)), "b");
  EXPECT_EQ(d.Position(s), 0.0);
  EXPECT_FLOAT_EQ(d.Plays().front().volume, 1.f);  // clamped
  // Unknown sources and clips change nothing; clip 0 stops.
  d.Play(7, a, {});
  d.Play(-1, a, {});
  d.Resume(1);
  d.Pause(5);
  EXPECT_FALSE(d.IsPlaying(7));
  // Source s is playing b at this point. A handle no clip has ends that, enters a stop in the
  // history and adds to no play count.
  d.Play(s, 99, {});
  EXPECT_FALSE(d.IsPlaying(s));
  EXPECT_EQ(d.PlayCount("a"), 1);
  EXPECT_EQ(d.PlayCount("b"), 1);
  EXPECT_EQ(d.History().back().kind, Kind::kStop);
}

TEST(RecordingAudioDevice, ReleasedSourcesStopAndAreHandedOutAgain) {
  RecordingAudioDevice d(3);
  const AudioClipHandle clip = d.LoadClip(Tone("a", 1.0));
  for (int i = 0; i < 3; ++i) d.CreateSource();
  EXPECT_EQ(d.CreateSource(), -1);
  d.Play(1, clip, {});
  d.ReleaseSource(1);
  EXPECT_EQ(d.SourceCount(), 2);
  EXPECT_FALSE(d.IsPlaying(1));
  EXPECT_EQ(d.History().back().kind, Kind::kStop);
  d.Play(1, clip, {});  // a released number is not a source any more
  EXPECT_FALSE(d.IsPlaying(1));
  d.ReleaseSource(1);  // twice is harmless
  // Sources 0 and 1 are now free and 2 is still held, so the next requests give 0, then 1, then
  // -1.
  d.ReleaseSource(0);
  EXPECT_EQ(d.CreateSource(), 0);  // lowest free first
  EXPECT_EQ(d.CreateSource(), 1);
  EXPECT_EQ(d.CreateSource(), -1);
  EXPECT_EQ(d.SourceCount(), 3);
  EXPECT_EQ(d.CurrentClip(1), 0);  // a reused voice starts empty
}

TEST(RecordingAudioDevice, HistoryIsBoundedButCountsAreNot) {
  // Four sources at most and a history of eight events. After 50 plays the history holds eight,
  // while the play counter goes on separately.
  RecordingAudioDevice d(4, 8);
  const AudioClipHandle c = d.LoadClip(Tone("tick", 0.01));
  const AudioSourceId s = d.CreateSource();
  for (int i = 0; i < 50; ++i) d.Play(s, c, {});
  EXPECT_EQ(d.History().size(), 8u);
  EXPECT_EQ(d.PlayCount("tick"), 50);
  const nlohmann::json j = d.Summary();
  EXPECT_EQ(j["plays"], 50);
  EXPECT_EQ(j["recent"].size(), 8u);
  EXPECT_EQ(j["sources"].size(), 1u);
  EXPECT_EQ(j["sources"][0]["clip"], "tick");
}

class MapResources : public IResourceLoader {
 public:
  std::map<std::string, std::string> files;  // "audio/fx_00.json" -> text
  std::optional<std::string> LoadText(std::string_view path) override {
    auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> LoadBytes(std::string_view path) override { return LoadText(path); }
  std::vector<std::string> List(std::string_view folder) override {
    std::vector<std::string> out;
    // The slash keeps a folder from matching another whose name merely begins the same way.
    // Results have the folder cut off: "audio/fx_00.json" is listed as "fx_00.json".
    const std::string prefix = std::string(folder) + "/";
    for (const auto& [k, v] : files) {
      if (k.rfind(prefix, 0) == 0) out.push_back(k.substr(prefix.size()));
    }
    return out;
  }
};

class AudioBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioSystem::Reset();
    // Clears the memory of lines already logged, so an earlier test cannot swallow the message
    // this one looks for.
    ResetLogOnce();
    SetLogCapture(&log);
  }
  void TearDown() override {
    // The capture points at a member of this fixture and must be detached before the fixture is
    // destroyed.
    SetLogCapture(nullptr);
    AudioSystem::Reset();
  }
  std::string log;
};

TEST_F(AudioBankTest, LoadsGoodRecipesAndSkipsBadOnesWithALogLine) {
  MapResources res;
  res.files["audio/fx_00.json"] = R"({"voices": [{"freq": 440, "dur": 0.05}]})";
  res.files["audio/fx_01.json"] = R"({"voices": [{"wave": "kazoo"}]})";
  res.files["audio/README.md"] = "# not a recipe";
  res.files["audio/bgm_00.json"] = R"({"loop": true, "bars": 1, "tracks": [{"notes": "C4 E4 G4 C5"}]})";
  res.files["other/fx_02.json"] = R"({"voices": [{"freq": 440}]})";
  RecordingAudioDevice device;
  AudioBank bank;
  // Only fx_00 and bgm_00 count: the unknown wave is refused, the README is no recipe, and the
  // last file lies in another folder.
  EXPECT_EQ(bank.LoadRecipes(res, device), 2);
  EXPECT_NE(bank.Find("fx_00"), 0);
  EXPECT_EQ(bank.Find("fx_01"), 0);
  EXPECT_EQ(bank.Find("fx_02"), 0);
  EXPECT_EQ(bank.Names(), (std::vector<std::string>{"bgm_00", "fx_00"}));
  EXPECT_EQ(device.ClipName(bank.Find("bgm_00")), "bgm_00");
  EXPECT_NE(log.find("audio/fx_01.json"), std::string::npos) << log;
  EXPECT_NE(log.find("kazoo"), std::string::npos) << log;
  EXPECT_GE(bank.LastLoadSeconds(), 0.0);
}

TEST_F(AudioBankTest, SourcesNeedADeviceAndChangingDevicesEmptiesTheBank) {
  // Created while no device is set, so it stays without a voice.
  AudioSource unbound = AudioSource::Create();
  EXPECT_FALSE(unbound.Bound());
  unbound.Play();  // no device: nothing happens, nothing breaks
  EXPECT_FALSE(unbound.isPlaying());

  RecordingAudioDevice first, second;
  AudioSystem::SetDevice(&first);
  ASSERT_TRUE(AudioSystem::Bank().Add("fx_00", Tone("x", 0.5), first));
  AudioSource s = AudioSource::Create();
  ASSERT_TRUE(s.Bound());
  // Clip, loop and volume are set before Play, and the device's record must show them arriving
  // with that call.
  s.clip = AudioSystem::Bank().Find("fx_00");
  s.loop = true;
  s.volume = 0.25f;
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  ASSERT_EQ(first.Plays().size(), 1u);
  EXPECT_TRUE(first.Plays()[0].loop);
  EXPECT_FLOAT_EQ(first.Plays()[0].volume, 0.25f);
  s.Pause();
  EXPECT_TRUE(s.isPaused());
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());

  AudioSystem::SetDevice(&second);
  EXPECT_EQ(AudioSystem::Bank().Find("fx_00"), 0);  // that handle meant something to `first` only
}

TEST_F(AudioBankTest, DeviceFollowsTheEnginesRealTimeAndPause) {
  Engine engine;
  RecordingAudioDevice device;
  AudioSystem::SetDevice(&device);
  AudioSystem::AttachTo(engine);
  const AudioClipHandle clip = device.LoadClip(Tone("one", 1.0));
  const AudioSourceId s = device.CreateSource();
  device.Play(s, clip, {});
  engine.time.timeScale = 0;  // game paused: sound still runs on real time
  // 30 frames of 0.01 seconds make 0.3. The tolerance leaves room for tick rounding and a frame's
  // offset, and the second round under app pause must add nothing.
  for (int i = 0; i < 30; ++i) engine.RunFrame(SecondsToTicks(0.01));
  EXPECT_NEAR(device.Position(s), 0.3, 0.02);
  engine.SetApplicationPause(true);
  EXPECT_TRUE(device.AppPaused());
  for (int i = 0; i < 30; ++i) engine.RunFrame(SecondsToTicks(0.01));
  EXPECT_NEAR(device.Position(s), 0.3, 0.02);
  engine.SetApplicationPause(false);
  EXPECT_FALSE(device.AppPaused());
}

}  // namespace
}  // namespace sv
