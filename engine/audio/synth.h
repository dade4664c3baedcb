// Synth: renders a sound recipe (JSON, format in content/audio/README.md) into an AudioClip.
//
// Oscillators (sine, square, triangle, saw, noise), ADSR envelopes, pitch slides, vibrato, a
// one-pole low-pass per voice, note sequences on a beat grid, then mixing, master gain and a soft
// limiter. Rendering is deterministic: the same recipe gives the same samples on every run (noise
// comes from a seeded generator). A looping recipe is exactly its bars long and the tails of its
// last notes are folded onto its start, so the loop point has no click. A recipe that is not valid
// JSON, names an unknown waveform or note, or would exceed the length and voice limits is refused
// with a message, never half rendered.
#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace sv {

class Synth {
 public:
  static constexpr double kMaxSeconds = 60.0;
  static constexpr int kMaxVoices = 2048;  // voices plus sequenced notes

  // Fills `out` (its name is left to the caller) and returns true, or returns false with `error` set.
  static bool Render(std::string_view recipeJson, AudioClip* out, std::string* error);
  // "C4", "F#5", "Bb3" -> Hz (A4 = 440); 0 for anything else.
  static double NoteFrequency(std::string_view note);
};

}  // namespace sv
