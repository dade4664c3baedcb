// IAudioDevice: what the engine asks of a sound output.
//
// A device holds clips (copied in when loaded, addressed by a handle > 0) and a set of sources. A
// source plays one clip at a time, once or looping, at a volume given with each play (0..1); playing
// a source that is already sounding cuts it and starts the new clip. Music is a source like any
// other that plays a loopable clip with `loop` set. Clip handles stay valid for the device's life,
// source numbers until released; an unknown handle or source is ignored, never a crash. All calls come from
// the engine's one thread; a backend may mix on its own audio thread behind this interface.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace sv {

using AudioClipHandle = int;  // 0 = no clip
using AudioSourceId = int;    // -1 = no source

struct AudioPlay {
  float volume = 1.f;  // clamped to 0..1
  bool loop = false;
};

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;

  // "sdl", "null", ...: for the log and the dump.
  virtual const char* Name() const = 0;

  // Copies the clip in; 0 when it is empty or the backend cannot take it.
  virtual AudioClipHandle LoadClip(const AudioClip& clip) = 0;
  // The name the clip was loaded with; empty for an unknown handle.
  virtual std::string ClipName(AudioClipHandle clip) const = 0;

  // A source: the lowest free number, counting from 0; -1 when the backend has no voice left.
  virtual AudioSourceId CreateSource() = 0;
  // Stops the source and gives its voice back for a later CreateSource (a restarted game makes its
  // sources again on the same device).
  virtual void ReleaseSource(AudioSourceId source) = 0;
  // Sources created and not released.
  virtual int SourceCount() const = 0;

  // Cuts whatever the source was playing and starts `clip` from its beginning. Clip 0 only stops.
  virtual void Play(AudioSourceId source, AudioClipHandle clip, AudioPlay how) = 0;
  virtual void Stop(AudioSourceId source) = 0;
  // Pause keeps the position; Resume continues from it. Neither does anything to a stopped source.
  virtual void Pause(AudioSourceId source) = 0;
  virtual void Resume(AudioSourceId source) = 0;
  // Sounding now: started, not paused, not finished.
  virtual bool IsPlaying(AudioSourceId source) const = 0;
  virtual bool IsPaused(AudioSourceId source) const = 0;

  // Application pause (focus lost): silence everything and keep every position, then continue.
  virtual void SetAppPaused(bool paused) = 0;

  // Once per frame with the real time that passed (seconds).
  virtual void Update(double realSeconds) = 0;
};

}  // namespace sv
