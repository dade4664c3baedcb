// RecordingAudioDevice: an IAudioDevice that makes no sound and remembers everything asked of it.
//
// Playback is simulated on the time passed to Update, so a clip that is not looping finishes after
// its duration and IsPlaying turns false, exactly as a real device would report it. Every Play,
// Stop, Pause and Resume is appended to a history (the newest `historyLimit` entries are kept) so
// tests and the headless dump can see what the game played. The headless backend builds on it.
#pragma once

#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/source_slots.h"

namespace sv {

struct AudioEvent {
  enum class Kind { kPlay, kStop, kPause, kResume };
  Kind kind = Kind::kPlay;
  AudioSourceId source = -1;
  AudioClipHandle clip = 0;
  std::string clipName;
  float volume = 1.f;
  bool loop = false;
  int64_t seq = 0;  // 1, 2, 3 ... over the device's life
};

class RecordingAudioDevice : public IAudioDevice {
 public:
  explicit RecordingAudioDevice(int maxSources = 64, size_t historyLimit = 4096);

  const char* Name() const override { return "recording"; }
  AudioClipHandle LoadClip(const AudioClip& clip) override;
  std::string ClipName(AudioClipHandle clip) const override;
  AudioSourceId CreateSource() override;
  void ReleaseSource(AudioSourceId source) override;
  int SourceCount() const override;
  void Play(AudioSourceId source, AudioClipHandle clip, AudioPlay how) override;
  void Stop(AudioSourceId source) override;
  void Pause(AudioSourceId source) override;
  void Resume(AudioSourceId source) override;
  bool IsPlaying(AudioSourceId source) const override;
  bool IsPaused(AudioSourceId source) const override;
  void SetAppPaused(bool paused) override { appPaused_ = paused; }
  void Update(double realSeconds) override;

  // What the source holds now (0 when it never played or was stopped), and its play position.
  AudioClipHandle CurrentClip(AudioSourceId source) const;
  double Position(AudioSourceId source) const;
  bool AppPaused() const { return appPaused_; }

  const std::deque<AudioEvent>& History() const { return history_; }
  // Only the plays, oldest first.
  std::vector<AudioEvent> Plays() const;
  // How many times a clip of this name was started over the device's life (not limited by history).
  int PlayCount(const std::string& clipName) const;
  void ClearHistory() { history_.clear(); }

  // {"device", "sources": [every source that holds a clip], "plays", "recent": [last 16 clip names]}.
  nlohmann::json Summary() const;

 private:
  struct Clip {
    std::string name;
    double duration = 0;
  };
  struct Source {
    AudioClipHandle clip = 0;
    double position = 0;
    float volume = 1.f;
    bool loop = false;
    bool playing = false;  // started and not finished or stopped (may be paused)
    bool paused = false;
    bool inUse = true;
  };
  const Source* Find(AudioSourceId id) const { return sources_.Find(id); }
  Source* Find(AudioSourceId id) { return sources_.Find(id); }
  void Record(AudioEvent::Kind kind, AudioSourceId source, const Source& s);

  size_t historyLimit_;
  std::vector<Clip> clips_;  // handle h is clips_[h - 1]
  SourceSlots<Source> sources_;
  std::deque<AudioEvent> history_;
  std::vector<std::pair<std::string, int>> playCounts_;
  int64_t seq_ = 0;
  int64_t totalPlays_ = 0;
  bool appPaused_ = false;
};

}  // namespace sv
