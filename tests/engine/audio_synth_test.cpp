#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace sv {
namespace {

AudioClip Render(const std::string& json) {
  AudioClip clip;
  std::string error;
  EXPECT_TRUE(Synth::Render(json, &clip, &error)) << error << " in " << json;
  return clip;
}

// RMS of the clip between two times, 0..1 of full scale.
double WindowRms(const AudioClip& c, double from, double to) {
  const size_t a = static_cast<size_t>(from * c.sampleRate);
  const size_t b = std::min(c.samples.size(), static_cast<size_t>(to * c.sampleRate));
  if (b <= a) return 0;
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += (c.samples[i] / 32768.0) * (c.samples[i] / 32768.0);
  return std::sqrt(sum / static_cast<double>(b - a));
}

// Upward zero crossings per second between two times: the pitch of a clean tone.
double CrossingsPerSecond(const AudioClip& c, double from, double to) {
  const size_t a = static_cast<size_t>(from * c.sampleRate) + 1;
  const size_t b = std::min(c.samples.size(), static_cast<size_t>(to * c.sampleRate));
  int n = 0;
  for (size_t i = a; i < b; ++i) n += c.samples[i - 1] < 0 && c.samples[i] >= 0;
  return n / (to - from);
}

TEST(AudioSynth, NoteNames) {
  const struct {
    const char* note;
    double hz;
  } cases[] = {{"A4", 440.0},   {"A5", 880.0}, {"C4", 261.6256}, {"F#5", 739.9888}, {"Bb3", 233.0819},
               {"C0", 16.3516}, {"H4", 0},     {"C", 0},         {"C9", 0},         {"C#", 0},
               {"c4", 0},       {"C44", 0},    {"", 0},          {"Bb", 0}};
  for (const auto& c : cases) EXPECT_NEAR(Synth::NoteFrequency(c.note), c.hz, 1e-3) << c.note;
}

TEST(AudioSynth, ToneHasItsPitchLengthAndLevel) {
  const AudioClip c = Render(
      R"({"rate": 22050, "voices": [{"wave": "sine", "freq": 440, "dur": 1.0, "vol": 0.5,
          "env": {"a": 0.001, "d": 0.001, "s": 1, "r": 0.1}}]})");
  EXPECT_EQ(c.sampleRate, 22050);
  EXPECT_NEAR(c.DurationSeconds(), 1.1, 1e-3);
  EXPECT_NEAR(CrossingsPerSecond(c, 0.1, 0.9), 440, 3);
  // Below the limiter's knee the level is the recipe's.
  EXPECT_NEAR(WindowRms(c, 0.1, 0.9), 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_FALSE(c.loopable);
}

TEST(AudioSynth, EveryWaveSoundsAtItsPitchAndIsCentred) {
  const char* waves[] = {R"("wave": "sine")", R"("wave": "square")", R"("wave": "square", "duty": 0.25)",
                         R"("wave": "triangle")", R"("wave": "saw")"};
  for (const char* wave : waves) {
    const AudioClip c =
        Render(std::string(R"({"voices": [{)") + wave + R"(, "note": "A3", "dur": 0.5, "lowpass": 1500}]})");
    EXPECT_NEAR(CrossingsPerSecond(c, 0.1, 0.5), 220, 6) << wave;
    EXPECT_GT(WindowRms(c, 0.1, 0.5), 0.1) << wave;
    // No DC offset, which would waste headroom and thump when the sound starts and stops.
    double sum = 0;
    for (int16_t v : c.samples) sum += v / 32768.0;
    EXPECT_NEAR(sum / static_cast<double>(c.samples.size()), 0.0, 0.01) << wave;
  }
}

TEST(AudioSynth, PitchSlidesFromStartToTarget) {
  for (const char* curve : {"exp", "linear"}) {
    const AudioClip c = Render(std::string(R"({"voices": [{"freq": 200, "to": 800, "dur": 1.0, "slide": ")") +
                               curve + R"("}]})");
    EXPECT_NEAR(CrossingsPerSecond(c, 0.0, 0.1), 200, 40) << curve;
    EXPECT_NEAR(CrossingsPerSecond(c, 0.9, 1.0), 800, 60) << curve;
  }
  // Half way an exponential slide is at the geometric mean, a linear one at the arithmetic mean.
  const AudioClip e = Render(R"({"voices": [{"freq": 200, "to": 800, "dur": 1.0, "slide": "exp"}]})");
  const AudioClip l = Render(R"({"voices": [{"freq": 200, "to": 800, "dur": 1.0, "slide": "linear"}]})");
  EXPECT_NEAR(CrossingsPerSecond(e, 0.45, 0.55), 400, 40);
  EXPECT_NEAR(CrossingsPerSecond(l, 0.45, 0.55), 500, 40);
}

TEST(AudioSynth, EnvelopeShapesTheLevel) {
  const AudioClip c = Render(
      R"({"voices": [{"freq": 440, "dur": 0.6, "vol": 0.6,
          "env": {"a": 0.2, "d": 0.1, "s": 0.5, "r": 0.2}}]})");
  const double full = 0.6 / std::sqrt(2.0);
  EXPECT_LT(WindowRms(c, 0.0, 0.02), 0.1 * full);                  // attack starts from silence
  EXPECT_NEAR(WindowRms(c, 0.19, 0.21), full, 0.05 * full);        // top of the attack
  EXPECT_NEAR(WindowRms(c, 0.35, 0.55), 0.5 * full, 0.03 * full);  // sustain level
  EXPECT_LT(WindowRms(c, 0.75, 0.8), 0.1 * full);                  // release dying away
  EXPECT_NEAR(c.DurationSeconds(), 0.8, 1e-3);
}

TEST(AudioSynth, SequencePlaysHoldsAndRests) {
  // One step per second: A4 held two steps, a rest, then a drum strike of the track's own pitch.
  const AudioClip c = Render(
      R"({"bpm": 60, "tracks": [{"step": 1, "gate": 1, "freq": 330, "notes": "A4 - | . x",
          "env": {"a": 0.005, "d": 0.005, "s": 1, "r": 0.01}}]})");
  EXPECT_GT(WindowRms(c, 0.2, 1.8), 0.2);
  EXPECT_NEAR(CrossingsPerSecond(c, 0.2, 1.8), 440, 3);
  EXPECT_LT(WindowRms(c, 2.1, 2.9), 1e-4);
  EXPECT_NEAR(CrossingsPerSecond(c, 3.1, 3.9), 330, 3);
}

TEST(AudioSynth, RepeatTransposeAndStartOffset) {
  const AudioClip c = Render(
      R"({"bpm": 120, "tracks": [{"step": 1, "at": 2, "gate": 1, "repeat": 3, "transpose": 12,
          "notes": "A3 .", "env": {"a": 0.005, "d": 0.005, "s": 1, "r": 0.01}}]})");
  // Starts after two beats (1 s), then a 0.5 s note every second, an octave up.
  EXPECT_LT(WindowRms(c, 0.0, 0.95), 1e-4);
  for (double t : {1.0, 2.0, 3.0}) {
    EXPECT_NEAR(CrossingsPerSecond(c, t + 0.05, t + 0.45), 440, 6) << t;
    EXPECT_LT(WindowRms(c, t + 0.55, t + 0.95), 1e-3) << t;
  }
}

TEST(AudioSynth, SameRecipeSameSamplesAndSeedsMatter) {
  const std::string noise = R"({"voices": [{"wave": "noise", "dur": 0.2, "seed": 7}]})";
  EXPECT_EQ(Render(noise).samples, Render(noise).samples);
  const AudioClip other = Render(R"({"voices": [{"wave": "noise", "dur": 0.2, "seed": 8}]})");
  EXPECT_NE(Render(noise).samples, other.samples);
  EXPECT_GT(other.Rms(), 0.1);
}

TEST(AudioSynth, LoudMixIsLimitedNotWrapped) {
  std::string voices;
  for (int i = 0; i < 8; ++i) voices += std::string(i ? "," : "") + R"({"freq": 220, "dur": 0.3, "vol": 1})";
  const AudioClip c = Render(R"({"voices": [)" + voices + "]}");
  // Eight in-phase full-scale sines: a naive sum would overflow int16 and wrap to the other sign.
  EXPECT_GT(c.Peak(), 30000);
  EXPECT_LE(c.Peak(), 32767);
  for (size_t i = 1; i < c.samples.size(); ++i) {
    ASSERT_LT(std::abs(c.samples[i] - c.samples[i - 1]), 20000) << "a jump at sample " << i;
  }
}

TEST(AudioSynth, LoopIsExactlyItsBarsAndFoldsTails) {
  // A note on the last beat with a long release rings past the end; the loop carries it to its start.
  const AudioClip c = Render(
      R"({"loop": true, "bpm": 120, "bars": 1, "tracks": [{"step": 1, "gate": 1,
          "notes": ". . . A4", "env": {"a": 0.005, "d": 0.005, "s": 1, "r": 0.3}}]})");
  EXPECT_TRUE(c.loopable);
  EXPECT_EQ(c.samples.size(), 22050u * 2);  // 4 beats at 120 bpm
  EXPECT_GT(WindowRms(c, 0.0, 0.1), 0.05);
  EXPECT_LT(WindowRms(c, 0.35, 1.4), 1e-4);
  // Across the seam the wave goes on as within it: no step bigger than the wave's own.
  int innerJump = 0;
  for (size_t i = 1; i < c.samples.size(); ++i)
    innerJump = std::max(innerJump, std::abs(c.samples[i] - c.samples[i - 1]));
  const int seamJump = std::abs(c.samples.front() - c.samples.back());
  EXPECT_LE(seamJump, innerJump * 11 / 10);
}

TEST(AudioSynth, BadRecipesAreRefusedWithAReason) {
  const struct {
    const char* why;
    const char* json;
  } cases[] = {
      {"not JSON", "{\"voices\": ["},
      {"not an object", "[1, 2]"},
      {"no sound", "{}"},
      {"unknown wave", R"({"voices": [{"wave": "organ"}]})"},
      {"unknown note", R"({"voices": [{"note": "Q4"}]})"},
      {"unknown note in a track", R"({"tracks": [{"notes": "C4 D4 Z9"}]})"},
      {"voices not an array", R"({"voices": {"freq": 3}})"},
      {"a voice not an object", R"({"voices": [3]})"},
      {"loop without bars", R"({"loop": true, "voices": [{"freq": 440}]})"},
      {"too long", R"({"voices": [{"freq": 440, "dur": 1000}]})"},
      {"starting too late", R"({"voices": [{"freq": 440, "at": 500}]})"},
      {"loop too long", R"({"loop": true, "bars": 1000, "bpm": 20, "voices": [{"freq": 440}]})"},
      {"rate out of range", R"({"rate": 1000000, "voices": [{"freq": 440}]})"},
      {"negative pitch", R"({"voices": [{"freq": -5}]})"},
      {"too many notes",
       R"({"tracks": [{"repeat": 64, "notes": "C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4 C4"}]})"},
  };
  for (const auto& c : cases) {
    AudioClip clip;
    std::string error;
    EXPECT_FALSE(Synth::Render(c.json, &clip, &error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
    EXPECT_TRUE(clip.samples.empty()) << c.why;
  }
}

TEST(AudioSynth, WrongTypedFieldsFallBackToDefaults) {
  // A field of the wrong type reads as absent instead of throwing out of the parser.
  const AudioClip c =
      Render(R"({"rate": "fast", "gain": [1], "voices": [{"freq": "high", "dur": 0.1, "env": 3}]})");
  EXPECT_EQ(c.sampleRate, 22050);
  EXPECT_NEAR(CrossingsPerSecond(c, 0.02, 0.1), 440, 30);
}

}  // namespace
}  // namespace sv
