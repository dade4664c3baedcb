/*
 * Plays music, effects and taps through audio sources that the manager creates once and reuses.
 * Awake gathers sources and clips, and LateStart later applies the stored on/off settings. Music
 * uses musicSound[0], effects take turns through the effectSounds pool, and the bomb effect has a
 * source of its own. The flags bMusicEnabled and bSoundEnabled decide whether a request is heard,
 * while the store keeps the settings between runs. A clip handle of 0 stands for no clip
 * throughout.
 */
#include "game/services/sound_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "platform/platform_services.h"

namespace sv {

SoundManager* SoundManager::instance = nullptr;

namespace {

constexpr const char* kBgmKey = "BGMState_";
constexpr const char* kFxKey = "FXState_";
constexpr const char* kFirstKey = "SoundFirst";

// bank clips PREFIX_00, PREFIX_01, ... up to the highest number present; gaps stay 0.
std::vector<AudioClipHandle> NumberedClips(const char* prefix) {
  std::vector<AudioClipHandle> out;
  const AudioBank& bank = AudioSystem::Bank();
  // Numbers 0 to 99 are tried, and the index in the result equals the number in the name. If only
  // 00 and 03 exist, the result has four entries with 0 at 1 and 2.
  for (int i = 0; i < 100; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d", prefix, i);
    if (AudioClipHandle h = bank.Find(name)) {
      out.resize(i + 1, 0);
      out[i] = h;
    }
  }
  return out;
}

// An index out of range gives the same 0 as a gap in the numbering, so callers have one value to
// test.
AudioClipHandle At(const std::vector<AudioClipHandle>& clips, int i) {
  return i >= 0 && i < static_cast<int>(clips.size()) ? clips[i] : 0;
}

}  // namespace

void SoundManager::Awake() {
  instance = this;
  engine()->DontDestroyOnLoad(gameObject());
  FillFromAudioSystem();
  // The callback captures this, so the entry must not outlive the manager; OnDestroy removes it
  // with the token kept here.
  dumpToken_ = engine()->dump.Set("sound", [this] {
    nlohmann::json j = {{"music", bMusicEnabled},
                        {"effects", bSoundEnabled},
                        {"soundClipCnt", soundClipCnt},
                        {"pool", static_cast<int>(effectSounds.size())},
                        {"clips", static_cast<int>(AudioSystem::Bank().Names().size())}};
    // The cast gives null for any other device, and the extra entry is then left out.
    if (auto* rec = dynamic_cast<RecordingAudioDevice*>(AudioSystem::Device())) j["device"] = rec->Summary();
    return j;
  });
}

void SoundManager::Start() {
  // Until the delay has passed, the enabled flags keep their initial values and the stored
  // settings are not yet applied.
  Invoke("LateStart", kLateStartDelay, [this] { LateStart(); });
}

void SoundManager::OnDestroy() {
  // Cleared only if it still points here, so that destroying an old manager does not wipe out a
  // newer one.
  if (instance == this) instance = nullptr;
  // A restarted game builds a new manager on the same device: give the voices back.
  for (AudioSource& s : musicSound) s.Release();
  for (AudioSource& s : effectSounds) s.Release();
  bombEffect.Release();
  if (Engine* e = engine()) e->dump.Remove("sound", dumpToken_);
}

// Fills in only what is still empty, so anything assigned beforehand is kept and a second call
// creates no further sources.
void SoundManager::FillFromAudioSystem() {
  if (!store && PlatformServices::Current()) store = &PlatformServices::Current()->Store();
  if (musicSound.empty()) musicSound.push_back(AudioSource::Create());
  if (effectSounds.empty()) {
    for (int i = 0; i < kPoolSize; ++i) effectSounds.push_back(AudioSource::Create());
  }
  if (!bombEffect.Bound()) bombEffect = AudioSource::Create();
  if (bgm.empty()) bgm = NumberedClips("bgm");
  if (effect.empty()) effect = NumberedClips("fx");
  if (tapSound.empty()) tapSound = NumberedClips("tap");
  // Has to follow the filling of effect, since the bomb clip is looked up there.
  if (bombEffect.clip == 0) bombEffect.clip = At(effect, kBombEffect);
  for (AudioSource& m : musicSound) m.loop = true;
}

// A paused source carries on from where it stopped; any other is started with Play.
void SoundManager::PlayOrResume(const AudioSource& s) {
  if (s.isPaused()) {
    s.UnPause();
  } else {
    s.Play();
  }
}

void SoundManager::LateStart() {
  // On the first run neither setting is stored and both would read as false, that is, off. They
  // are written as on once, and kFirstKey keeps later runs from overwriting the player's choice.
  if (store && !store->GetBool(kFirstKey, false)) {
    store->SetBool(kFxKey, true);
    store->SetBool(kBgmKey, true);
    store->SetBool(kFirstKey, true);
  }
  toggleBGM(BGMSoundState());
  toggleFXSound(FXSoundState());
}

// Without a store the flag in memory is the answer, so the setting still works for the current
// run.
bool SoundManager::FXSoundState() const {
  return store ? store->GetBool(kFxKey, false) : bSoundEnabled;
}

// Writes the store only; the flag that silences effects is changed by the toggle methods.
void SoundManager::SetFXSoundState(bool on) {
  if (store) store->SetBool(kFxKey, on);
}

bool SoundManager::BGMSoundState() const {
  return store ? store->GetBool(kBgmKey, false) : bMusicEnabled;
}

void SoundManager::SetBGMSoundState(bool on) {
  if (store) store->SetBool(kBgmKey, on);
}

void SoundManager::toggleBGM(bool state) {
  SetBGMSoundState(state);
  SetFXSoundState(state);
  bSoundEnabled = bMusicEnabled = state;
  // An empty list gives a null entry, which the loop skips. Of the pool only entry 0 is paused or
  // resumed; the other entries are left to finish, and the cleared flag holds back new effects.
  for (const AudioSource* s :
       {musicSound.empty() ? nullptr : &musicSound[0], effectSounds.empty() ? nullptr : &effectSounds[0]}) {
    if (!s) continue;
    if (state) {
      PlayOrResume(*s);
    } else {
      s->Pause();
    }
  }
}

void SoundManager::toggleFXSound(bool state) {
  SetFXSoundState(state);
  bSoundEnabled = state;
  if (effectSounds.empty()) return;
  if (state) {
    PlayOrResume(effectSounds[0]);
  } else {
    effectSounds[0].Pause();
  }
}

void SoundManager::ChangeBGM(int clipNum) {
  if (musicSound.empty()) return;
  AudioSource& m = musicSound[0];
  // The clip is set even while music is off, so turning music on later finds the latest choice on
  // the source.
  m.clip = At(bgm, clipNum);
  if (m.clip == 0) LogOnce(LogLevel::kWarn, "bgm-" + std::to_string(clipNum), "sound: no music %d", clipNum);
  if (bMusicEnabled) {
    m.Play();
  } else {
    m.Stop();
  }
}

void SoundManager::ChangeEffects(int clipNum, float volume) {
  (void)volume;
  if (!bSoundEnabled) return;
  const AudioClipHandle clip = At(effect, clipNum);
  if (clip == 0) {
    LogOnce(LogLevel::kWarn, "fx-" + std::to_string(clipNum), "sound: no effect %d", clipNum);
    return;
  }
  // The bomb stays out of the rotation, so later effects cannot cut it off. A new bomb restarts
  // the sound from the beginning, and soundClipCnt does not move.
  if (clipNum == kBombEffect) {
    bombEffect.Stop();
    bombEffect.Play();
    return;
  }
  if (effectSounds.empty()) return;
  // Brings the counter back into range before it is used as an index, for instance when the pool
  // is smaller than the counter expects.
  if (soundClipCnt < 0 || soundClipCnt >= static_cast<int>(effectSounds.size())) soundClipCnt = 0;
  AudioSource& s = effectSounds[soundClipCnt];
  // The entry may still be playing an older effect, which ends here: once the pool has gone round,
  // the newest effect replaces the oldest.
  s.Stop();
  s.clip = clip;
  s.Play();
  // Wraps at the end of the pool: with 4 entries the counter runs 0, 1, 2, 3 and then 0 again.
  soundClipCnt = (soundClipCnt + 1) % static_cast<int>(effectSounds.size());
}

void SoundManager::TapSound(int clipNum) {
  if (effectSounds.empty()) return;
  // A scene with a short pool still gets taps, on its last entry.
  const int entry = std::min(kTapEntry, static_cast<int>(effectSounds.size()) - 1);
  AudioSource& s = effectSounds[entry];
  s.clip = At(tapSound, clipNum);
  if (bSoundEnabled && s.clip != 0) s.Play();
}

// Stops the music but leaves the flags and the stored settings alone, so the next ChangeBGM plays
// again if music is enabled.
void SoundManager::OffSound() {
  if (!musicSound.empty()) musicSound[0].Stop();
}

}  // namespace sv
