// SdlAudioDevice: the IAudioDevice of the desktop window, on SDL2_mixer.
//
// Each source is one mixer channel; clips are converted to the output format once, when loaded.
// SDL_mixer mixes on its own callback thread; every call here comes from the engine's thread.
// OpenOrFallback is how the application gets its device: when SDL audio or Mix_OpenAudio fails
// (no sound card, a headless machine, SDL_AUDIODRIVER naming nothing usable) it logs one line and
// returns the null device instead, so the game runs the same, silently.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/source_slots.h"

struct Mix_Chunk;

namespace sv {

struct SdlAudioConfig {
  int frequency = 44100;
  int channels = 2;      // output channels; clips are mono and play centred
  int chunkSize = 1024;  // samples per mixing block: latency against underruns
  int maxSources = 32;   // mixer channels
};

class SdlAudioDevice : public IAudioDevice {
 public:
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // nullptr and the SDL reason in `error` when the device cannot open.
  static std::unique_ptr<SdlAudioDevice> Open(const SdlAudioConfig& config, std::string* error);
  // The SDL device, or the null device with one log line.
  static std::unique_ptr<IAudioDevice> OpenOrFallback(const SdlAudioConfig& config = {});

  const char* Name() const override { return "sdl"; }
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
  void SetAppPaused(bool paused) override;
  void Update(double) override {}

 private:
  SdlAudioDevice() = default;
  bool Valid(AudioSourceId source) const { return sources_.Find(source) != nullptr; }

  struct Clip {
    std::string name;
    Mix_Chunk* chunk = nullptr;
  };
  struct Source {
    bool pausedByGame = false;
    bool inUse = true;
  };
  bool ownsSubsystem_ = false;
  bool appPaused_ = false;
  std::vector<Clip> clips_;
  SourceSlots<Source> sources_;
};

}  // namespace sv
