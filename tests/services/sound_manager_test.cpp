/*
 * Drives SoundManager on a real Engine with a RecordingAudioDevice, so what would be heard is
 * checked as recorded play and stop events. SetUp puts a new engine, recorder and clip bank behind
 * the static AudioSystem, Boot adds the component with an in-memory store, and Run steps frames
 * until the delayed start-up has applied the switches. Tests then call the manager and read the
 * device, the store keys and the pool counter. AudioSystem and SoundManager::instance are static
 * and would carry over between tests, so the fixture resets them.
 */
#include "game/services/sound_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/memory_settings_store.h"

namespace sv {
namespace {

using Kind = AudioEvent::Kind;

// A fresh engine and recording device with every numbered clip in the bank (one second long, so
// nothing finishes on its own unless a test lets time run), and a SoundManager on a preload object.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioSystem::Reset();
    ResetLogOnce();
    engine = std::make_unique<Engine>();
    recorder = std::make_unique<RecordingAudioDevice>();
    // Matters when a test calls SetUp again on the same fixture, as the table of stored switches
    // does for each row.
    store.DeleteAll();
    AudioSystem::SetDevice(recorder.get());
    AudioSystem::AttachTo(*engine);
    auto add = [&](const char* prefix, int n) {
      for (int i = 0; i < n; ++i) {
        char name[16];
        // Numbers are padded to two digits, giving fx_00 to fx_28, tap_00 to tap_01 and bgm_00 to
        // bgm_02; numbers beyond these have no clip.
        std::snprintf(name, sizeof name, "%s_%02d", prefix, i);
        AudioClip c;
        c.sampleRate = 1000;
        c.samples.assign(1000, 100);
        AudioSystem::Bank().Add(name, c, *recorder);
      }
    };
    add("fx", 29);
    add("tap", 2);
    add("bgm", 3);
  }
  void TearDown() override {
    // The engine goes first, while the device is still there to take back the sources its objects
    // hold.
    engine.reset();
    AudioSystem::Reset();
    SoundManager::instance = nullptr;
  }

  SoundManager* Boot() {
    SoundManager* sm = nullptr;
    engine->BuildScene([&](Engine& e) {
      sm = e.CreateObject("SoundManager")->AddComponent<SoundManager>();
      // The store is handed over while the scene is being built, so it is in place before the
      // start-up step reads the switches.
      sm->store = &store;
    });
    return sm;
  }
  void Run(double seconds) {
    // Frames last 10 ms. Adding 0.5 rounds to the nearest count, since a product such as 0.29 *
    // 100 comes out just below 29 and would lose a frame when truncated.
    const int frames = static_cast<int>(seconds * 100 + 0.5);
    for (int i = 0; i < frames; ++i) engine->RunFrame(SecondsToTicks(0.01));
  }
  // Boot and let the delayed start-up step run.
  SoundManager* Started() {
    SoundManager* sm = Boot();
    Run(0.25);
    // Drops whatever start-up recorded, so play counts and history indexes in a test begin with
    // its own calls.
    device().ClearHistory();
    return sm;
  }
  std::string Name(AudioSourceId s) { return device().ClipName(device().CurrentClip(s)); }

  std::unique_ptr<RecordingAudioDevice> recorder;
  RecordingAudioDevice& device() { return *recorder; }
  MemorySettingsStore store;
  std::unique_ptr<Engine> engine;
};

TEST_F(SoundManagerTest, FreshInstallStartsWithMusicAndEffectsOnAfterTheDelay) {
  SoundManager* sm = Boot();
  EXPECT_EQ(SoundManager::instance, sm);
  // Nothing is stored after 0.1 s and everything is after 0.25 s, so the delay ends between the
  // two; Started runs 0.25 s for that reason.
  Run(0.1);
  EXPECT_FALSE(store.HasKey("SoundFirst"));
  Run(0.15);
  EXPECT_TRUE(store.GetBool("SoundFirst"));
  EXPECT_TRUE(store.GetBool("BGMState_"));
  EXPECT_TRUE(store.GetBool("FXState_"));
  EXPECT_TRUE(sm->bMusicEnabled);
  EXPECT_TRUE(sm->bSoundEnabled);
  EXPECT_TRUE(sm->BGMSoundState());
  EXPECT_GE(static_cast<int>(sm->effectSounds.size()), 20);
}

TEST_F(SoundManagerTest, StoredSwitchesApplyAtStartAndEffectsFollowTheMusicSwitch) {
  const struct {
    bool music, fx;
    bool wantMusic, wantFx;
  } cases[] = {
      {true, true, true, true},
      {false, false, false, false},
      {false, true, false, false},  // effects turned on with music off are off again after a start
      {true, false, true, true},
  };
  for (const auto& c : cases) {
    // Each row needs its own first start, so the fixture is torn down and built again by hand;
    // otherwise the row would inherit the previous manager, device and store.
    TearDown();
    SetUp();
    store.SetBool("SoundFirst", true);
    store.SetBool("BGMState_", c.music);
    store.SetBool("FXState_", c.fx);
    SoundManager* sm = Started();
    EXPECT_EQ(sm->bMusicEnabled, c.wantMusic) << c.music << c.fx;
    EXPECT_EQ(sm->bSoundEnabled, c.wantFx) << c.music << c.fx;
    // The corrected switch is also written back: with music off and effects on, the stored
    // FXState_ changes from true to false.
    EXPECT_EQ(store.GetBool("FXState_"), c.wantFx) << c.music << c.fx;
    EXPECT_TRUE(store.GetBool("SoundFirst"));
    // Sources of this run's device, so what follows the switches is really heard.
    ASSERT_TRUE(sm->effectSounds[19].Bound());
    sm->ChangeEffects(3, 1);
    EXPECT_EQ(device().PlayCount("fx_03"), c.wantFx ? 1 : 0);
  }
}

TEST_F(SoundManagerTest, MusicOffTurnsEffectsOffAndEffectsBackOnLeaveMusicOff) {
  SoundManager* sm = Started();
  sm->ChangeBGM(0);
  const AudioSourceId music = sm->musicSound[0].Id();
  EXPECT_TRUE(device().IsPlaying(music));

  sm->toggleBGM(false);
  EXPECT_FALSE(store.GetBool("BGMState_"));
  EXPECT_FALSE(store.GetBool("FXState_"));
  // Music is paused rather than stopped, which keeps its position for a later resume.
  EXPECT_TRUE(device().IsPaused(music));
  device().ClearHistory();
  sm->ChangeEffects(9, 0.7f);
  sm->TapSound(0);
  EXPECT_TRUE(device().Plays().empty());

  sm->toggleFXSound(true);
  EXPECT_TRUE(store.GetBool("FXState_"));
  // The switches are not symmetrical: turning music off also turns effects off, but turning
  // effects on leaves the music switch as it was.
  EXPECT_FALSE(store.GetBool("BGMState_"));
  EXPECT_FALSE(sm->bMusicEnabled);
  EXPECT_TRUE(device().IsPaused(music));
  sm->ChangeEffects(9, 0.7f);
  EXPECT_EQ(device().PlayCount("fx_09"), 1);
  // New music while music is off does not sound.
  sm->ChangeBGM(1);
  // Neither playing nor paused: choosing a new track drops the paused one, so the old tune is no
  // longer waiting on this source.
  EXPECT_FALSE(device().IsPlaying(music));
  EXPECT_FALSE(device().IsPaused(music));
}

TEST_F(SoundManagerTest, MusicLoopsAndResumesWhereItWasPaused) {
  SoundManager* sm = Started();
  sm->ChangeBGM(2);
  const AudioSourceId music = sm->musicSound[0].Id();
  ASSERT_FALSE(device().Plays().empty());
  EXPECT_EQ(device().Plays().back().clipName, "bgm_02");
  EXPECT_TRUE(device().Plays().back().loop);
  Run(1.5);  // past the clip's one second: it loops
  EXPECT_TRUE(device().IsPlaying(music));
  const double at = device().Position(music);
  sm->toggleBGM(false);
  Run(0.5);
  sm->toggleBGM(true);
  EXPECT_TRUE(device().IsPlaying(music));
  // The half second run while paused must not move the position.
  EXPECT_NEAR(device().Position(music), at, 1e-9);
  EXPECT_EQ(device().PlayCount("bgm_02"), 1);  // resumed, not restarted
  sm->OffSound();
  EXPECT_FALSE(device().IsPlaying(music));
}

TEST_F(SoundManagerTest, PoolOfNSourcesUsesEachOnceThenCutsEntryZero) {
  SoundManager* sm = Started();
  const int n = static_cast<int>(sm->effectSounds.size());
  // The remainder keeps the numbers within 0 to 27, because effect 28 is the bomb and bypasses the
  // pool. No frames run in between, so the one-second clips are all still sounding when the pool
  // is full.
  for (int i = 0; i < n; ++i) sm->ChangeEffects(i % 28, 0.5f);
  std::vector<AudioEvent> plays = device().Plays();
  ASSERT_EQ(static_cast<int>(plays.size()), n);
  for (int i = 0; i < n; ++i) EXPECT_EQ(plays[i].source, sm->effectSounds[i].Id()) << i;
  // The counter is the index of the next entry to use, and after the last entry it wraps to 0.
  EXPECT_EQ(sm->soundClipCnt, 0);

  device().ClearHistory();
  sm->ChangeEffects(4, 0.5f);
  const auto& h = device().History();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].kind, Kind::kStop);  // entry 0 was still sounding its first effect
  EXPECT_EQ(h[0].clipName, "fx_00");
  EXPECT_EQ(h[1].kind, Kind::kPlay);
  EXPECT_EQ(h[1].source, sm->effectSounds[0].Id());
  EXPECT_EQ(Name(sm->effectSounds[0].Id()), "fx_04");
  EXPECT_EQ(sm->soundClipCnt, 1);
  // The volume argument is not applied; recipes carry their own level.
  EXPECT_FLOAT_EQ(h[1].volume, 1.f);
}

TEST_F(SoundManagerTest, TheBombHasItsOwnSourceAndNeverTakesAPoolEntry) {
  SoundManager* sm = Started();
  sm->ChangeEffects(9, 1);
  sm->ChangeEffects(28, 1);
  sm->ChangeEffects(28, 1);
  EXPECT_EQ(sm->soundClipCnt, 1);
  std::vector<AudioEvent> plays = device().Plays();
  // Three plays but four history events: play fx_09, play fx_28, stop, play fx_28. The stop at
  // index 2 is the first explosion being cut.
  ASSERT_EQ(plays.size(), 3u);
  const AudioSourceId bomb = sm->bombEffect.Id();
  EXPECT_EQ(plays[1].source, bomb);
  EXPECT_EQ(plays[2].source, bomb);
  EXPECT_EQ(plays[2].clipName, "fx_28");
  for (const AudioSource& s : sm->effectSounds) EXPECT_NE(s.Id(), bomb);
  // The second explosion restarts the first.
  EXPECT_EQ(device().History()[2].kind, Kind::kStop);
  EXPECT_EQ(Name(sm->effectSounds[0].Id()), "fx_09");
}

TEST_F(SoundManagerTest, TapsPlayOnEntry19WithoutMovingThePool) {
  SoundManager* sm = Started();
  sm->TapSound(1);
  // Entry 19 also belongs to the effect pool, but a tap neither reads nor moves the counter, and a
  // second tap replaces the first on that entry.
  EXPECT_EQ(sm->soundClipCnt, 0);
  EXPECT_EQ(Name(sm->effectSounds[19].Id()), "tap_01");
  sm->TapSound(0);
  EXPECT_EQ(Name(sm->effectSounds[19].Id()), "tap_00");
  sm->toggleFXSound(false);
  sm->TapSound(1);
  // Still 1 from the first tap, so the tap made after effects were switched off was not played.
  EXPECT_EQ(device().PlayCount("tap_01"), 1);
}

TEST_F(SoundManagerTest, UnknownNumbersAreIgnoredAndLogged) {
  std::string log;
  SetLogCapture(&log);
  SoundManager* sm = Started();
  sm->ChangeEffects(40, 1);
  sm->ChangeEffects(-1, 1);
  sm->TapSound(9);
  sm->ChangeBGM(7);
  // The capture points at a local string, so it is detached before the test ends.
  SetLogCapture(nullptr);
  EXPECT_TRUE(device().Plays().empty());
  // A refused number does not use up a pool entry.
  EXPECT_EQ(sm->soundClipCnt, 0);
  EXPECT_NE(log.find("no effect 40"), std::string::npos) << log;
  EXPECT_NE(log.find("no music 7"), std::string::npos) << log;
}

TEST_F(SoundManagerTest, SurvivesSceneLoadsWithItsMusic) {
  SoundManager* sm = nullptr;
  // The builder runs when scene 0 is loaded, not when it is registered, so sm stays null until
  // LoadScene(0).
  engine->scenes.Register(0, "Preload", [&](Engine& e) {
    sm = e.CreateObject("SoundManager")->AddComponent<SoundManager>();
    sm->store = &store;
  });
  engine->scenes.Register(1, "Lobby", [](Engine& e) { e.CreateObject("LobbyThing"); });
  engine->scenes.LoadScene(0);
  Run(0.3);
  ASSERT_NE(sm, nullptr);
  sm->ChangeBGM(0);
  engine->scenes.LoadScene(1);
  Run(0.1);
  EXPECT_EQ(engine->scenes.activeName(), "Lobby");
  EXPECT_EQ(SoundManager::instance, sm);
  EXPECT_NE(engine->Find("SoundManager"), nullptr);
  EXPECT_TRUE(device().IsPlaying(sm->musicSound[0].Id()));
  const nlohmann::json dump = engine->dump.Build();
  EXPECT_EQ(dump["sound"]["music"], true);
  EXPECT_EQ(dump["sound"]["device"]["sources"][0]["clip"], "bgm_00");
}

TEST_F(SoundManagerTest, ARestartedGameGetsEveryVoiceBack) {
  // The scenario runner and the app restart on a fresh engine but keep the device.
  for (int boot = 0; boot < 5; ++boot) {
    // Reset on its own line, because a plain assignment would construct the new engine while the
    // old one still held its sources.
    engine.reset();
    engine = std::make_unique<Engine>();
    SoundManager* sm = Started();
    // The pool plus one source for music and one for the bomb. Sources left over from an earlier
    // boot would raise this count.
    EXPECT_EQ(device().SourceCount(), static_cast<int>(sm->effectSounds.size()) + 2) << boot;
    for (const AudioSource& s : sm->effectSounds) ASSERT_TRUE(s.Bound()) << boot;
    ASSERT_TRUE(sm->bombEffect.Bound());
    sm->ChangeBGM(1);
    EXPECT_TRUE(device().IsPlaying(sm->musicSound[0].Id()));
  }
  engine.reset();
  EXPECT_EQ(device().SourceCount(), 0);
  EXPECT_EQ(SoundManager::instance, nullptr);
}

TEST_F(SoundManagerTest, WithoutAStoreTheSwitchesLastTheSession) {
  SoundManager* sm = nullptr;
  // Built without Boot, which would set the store; here the switches live only in the manager's
  // own fields.
  engine->BuildScene([&](Engine& e) { sm = e.CreateObject("SoundManager")->AddComponent<SoundManager>(); });
  Run(0.25);
  EXPECT_TRUE(sm->bMusicEnabled);
  sm->toggleBGM(false);
  EXPECT_FALSE(sm->BGMSoundState());
  sm->ChangeEffects(9, 1);
  EXPECT_EQ(device().PlayCount("fx_09"), 0);
}

}  // namespace
}  // namespace sv
