// AudioSource: one voice of the audio device as scene components use it: a clip, a volume and a
// loop flag, then Play, Stop, Pause and UnPause.
//
// A source is bound to the device current when Create was called; a default-constructed source is
// unbound and every call on it does nothing. Play always starts the clip from its beginning and
// cuts what the source was playing. Copies share the same device voice.
#pragma once

#include "engine/audio/audio_device.h"

namespace sv {

class AudioSource {
 public:
  AudioSource() = default;
  // A new voice on AudioSystem::Device(); unbound when there is no device or it has no voice left.
  static AudioSource Create();

  AudioClipHandle clip = 0;
  float volume = 1.f;
  bool loop = false;

  void Play() const;
  void Stop() const;
  void Pause() const;
  void UnPause() const;
  bool isPlaying() const;
  bool isPaused() const;
  // Gives the voice back to the current device; the source is unbound afterwards (copies must not
  // be used).
  void Release();

  bool Bound() const { return device_ && id_ >= 0; }
  AudioSourceId Id() const { return id_; }

 private:
  IAudioDevice* device_ = nullptr;
  AudioSourceId id_ = -1;
};

}  // namespace sv
