// SoundManager: the game's music and effect sounds, addressed by number, and the two sound switches.
//
// One music source plays the music clips (0 lobby, 1 normal game, 2 boss game) looping; effects take
// the next source of a rotating pool (at least 20; entry 19 also plays the tap sounds, so a tap and
// a rotated effect may cut each other, as on the device); the bomb (effect 28) has a source of its
// own so explosions never cut, and are never cut by, the pool. The switches live in the player
// record as "BGMState_" and "FXState_", defaulted to on at the first start ("SoundFirst") and applied
// 0.2 s after start. The music switch drives the effect switch too, so at every start effects follow
// the stored music state.
//
// Created in the preload scene and kept across scene loads; `instance` is taken in Awake. Sources
// and clips are scene content: whatever the scene leaves empty is filled in Awake from the audio
// system (its device and the clips fx_NN, tap_NN and bgm_NN of the bank), and `store` from the
// running platform services; with no store at all the switches work for the session only.
#pragma once

#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/settings_store.h"

namespace sv {

class SoundManager : public Component {
  SV_COMPONENT(SoundManager)

 public:
  static SoundManager* instance;

  static constexpr int kPoolSize = 20;
  static constexpr int kTapEntry = 19;
  static constexpr int kBombEffect = 28;
  static constexpr double kLateStartDelay = 0.2;

  std::vector<AudioSource> musicSound;    // entry 0 plays the music
  std::vector<AudioSource> effectSounds;  // the rotating pool
  AudioSource bombEffect;
  std::vector<AudioClipHandle> bgm;
  std::vector<AudioClipHandle> effect;
  std::vector<AudioClipHandle> tapSound;
  bool bSoundEnabled = true;
  bool bMusicEnabled = true;
  int soundClipCnt = 0;
  ISettingsStore* store = nullptr;

  // Music entry 0 takes bgm[clipNum]; it plays when music is on, else it stops.
  void ChangeBGM(int clipNum);
  // Plays effect clipNum when effects are on. The volume is accepted and not applied: each clip's
  // level is set in its recipe.
  void ChangeEffects(int clipNum, float volume);
  // Pool entry 19 plays tapSound[clipNum] when effects are on.
  void TapSound(int clipNum);
  // The master switch: stores and applies `state` for music and effects together.
  void toggleBGM(bool state);
  // The effect switch alone.
  void toggleFXSound(bool state);
  // Stops the music (boss maps in a development run).
  void OffSound();

  bool FXSoundState() const;
  void SetFXSoundState(bool on);
  bool BGMSoundState() const;
  void SetBGMSoundState(bool on);

  // The delayed start-up step: first-start defaults, then both switches from the record.
  void LateStart();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FillFromAudioSystem();
  // Unity-style play: a paused source resumes, any other starts its clip again.
  static void PlayOrResume(const AudioSource& s);
  int dumpToken_ = 0;
};

}  // namespace sv
