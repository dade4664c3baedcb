/*
 * Turns a JSON recipe into 16-bit samples by parsing, mixing and limiting. Render reads the global
 * settings first, because ParseTracks needs the beat length, then ParseVoices and ParseTracks
 * append to one list of Voice notes timed in seconds. RenderVoice adds each note to a shared float
 * buffer; loop tails are folded back and Limit is applied only once all notes are summed. Optional
 * numbers of the wrong type fall back to defaults, while unknown waves, unknown notes and exceeded
 * limits fail with a message before the clip is touched.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace sv {

namespace {

using Json = nlohmann::json;
constexpr double kTwoPi = 6.28318530717958647692;

enum class Wave { kSine, kSquare, kTriangle, kSaw, kNoise };

// Times are in seconds and s is a level from 0 to 1. ParseTimbre keeps a, d and r at 0.0005 or
// more, because At and Held divide by them.
struct Envelope {
  double a = 0.005, d = 0.06, s = 0.7, r = 0.06;

  // Attack and decay are linear; the release falls off with a square so tails fade out softly.
  double At(double t, double gate) const {
    if (t < gate) return Held(t);
    const double x = t - gate;
    if (x >= r) return 0.0;
    const double k = 1.0 - x / r;
    // The release starts from the level reached when the gate closed, even in mid-attack, so the
    // volume does not jump. With the defaults and a long gate that level is 0.7; 0.03 s into the
    // 0.06 s release k is 0.5, giving 0.175.
    return Held(gate) * k * k;
  }
  double Held(double t) const {
    if (t < a) return t / a;
    t -= a;
    // Falls from 1 to s: with the defaults, 0.03 s into the decay gives 1 - 0.3 * 0.5 = 0.85.
    if (t < d) return 1.0 - (1.0 - s) * t / d;
    return s;
  }
};

// One sounding note: a free voice of the recipe or one step of a sequence.
struct Voice {
  Wave wave = Wave::kSine;
  double at = 0, dur = 0.1;
  double f0 = 440, f1 = 440;
  bool expSlide = true;
  double slideTime = 0;  // 0: over the whole gate
  double vol = 0.5;
  double duty = 0.5;
  Envelope env;
  double vibRate = 0, vibDepth = 0;
  double lowpass = 0;  // Hz, 0 = off
  uint32_t seed = 1;
};

// A missing key and a value of another type both yield the default, so a mistyped setting is
// ignored rather than reported.
double Num(const Json& o, const char* key, double def) {
  auto it = o.find(key);
  return it != o.end() && it->is_number() ? it->get<double>() : def;
}

bool Flag(const Json& o, const char* key, bool def) {
  auto it = o.find(key);
  return it != o.end() && it->is_boolean() ? it->get<bool>() : def;
}

std::string Text(const Json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool ParseWave(const std::string& name, Wave* out) {
  static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::kSine},
                                                        {"square", Wave::kSquare},
                                                        {"triangle", Wave::kTriangle},
                                                        {"saw", Wave::kSaw},
                                                        {"noise", Wave::kNoise}};
  for (const auto& w : kWaves) {
    if (name == w.first) {
      *out = w.second;
      return true;
    }
  }
  return false;
}

// The sound of a voice or a track: everything except where and which pitch.
bool ParseTimbre(const Json& o, Voice* v, std::string* error) {
  const std::string wave = Text(o, "wave");
  if (!ParseWave(wave.empty() ? "sine" : wave, &v->wave)) {
    *error = "unknown wave \"" + wave + "\"";
    return false;
  }
  v->vol = std::clamp(Num(o, "vol", 0.5), 0.0, 4.0);
  v->duty = std::clamp(Num(o, "duty", 0.5), 0.05, 0.95);
  v->expSlide = Text(o, "slide") != "linear";
  v->slideTime = std::max(0.0, Num(o, "slideTime", 0.0));
  v->lowpass = std::max(0.0, Num(o, "lowpass", 0.0));
  if (auto it = o.find("env"); it != o.end() && it->is_object()) {
    v->env.a = std::clamp(Num(*it, "a", v->env.a), 0.0005, 10.0);
    v->env.d = std::clamp(Num(*it, "d", v->env.d), 0.0005, 10.0);
    v->env.s = std::clamp(Num(*it, "s", v->env.s), 0.0, 1.0);
    v->env.r = std::clamp(Num(*it, "r", v->env.r), 0.0005, 10.0);
  }
  if (auto it = o.find("vibrato"); it != o.end() && it->is_object()) {
    v->vibRate = std::clamp(Num(*it, "rate", 0.0), 0.0, 50.0);
    v->vibDepth = std::clamp(Num(*it, "depth", 0.0), 0.0, 0.5);
  }
  const double seed = Num(o, "seed", 0.0);
  // The fmod keeps the value within 32 bits, since converting a larger double to uint32_t is
  // undefined. Without a positive "seed" the one the caller put in the voice stays.
  if (seed > 0) v->seed = static_cast<uint32_t>(std::fmod(seed, 4294967296.0));
  return true;
}

// A pitch given as "freq" (Hz) or "note" ("A4"); noise takes "freq" as its hold rate, 0 = white.
bool ParsePitch(const Json& o, const char* freqKey, const char* noteKey, double def, double* out,
                std::string* error) {
  // A note name wins over a frequency when both are given.
  const std::string note = Text(o, noteKey);
  if (!note.empty()) {
    *out = Synth::NoteFrequency(note);
    if (*out <= 0) {
      *error = "unknown note \"" + note + "\"";
      return false;
    }
    return true;
  }
  *out = Num(o, freqKey, def);
  return true;
}

// Correction that rounds off a jump of the waveform at phase 0, to reduce aliasing. It is nonzero
// only within one sample (dt) of the jump: -1 at phase 0, rising towards 1 just before the wrap. A
// saw that steps from 1 to -1 therefore passes through 0 there.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The state must not be 0, or every further value would be 0 too.
uint32_t XorShift(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// Adds one note to the mix, from its start through gate and release. Per sample the order is
// pitch, oscillator, low-pass, then envelope and volume, so the filter state does not depend on
// the note's loudness.
void RenderVoice(const Voice& v, int rate, std::vector<float>& mix) {
  const double nyquist = rate * 0.5;
  const double gate = v.dur;
  const double total = gate + v.env.r;
  const int64_t first = static_cast<int64_t>(std::llround(v.at * rate));
  const int64_t count = static_cast<int64_t>(std::ceil(total * rate));
  const double slideT = v.slideTime > 0 ? v.slideTime : gate;
  const bool slides = v.f1 != v.f0;
  // Share of the distance to the input that the filter covers per sample; 1 leaves the signal
  // unchanged. A cutoff of 1000 Hz at rate 22050 gives about 0.25.
  const double lpA = v.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * std::min(v.lowpass, nyquist) / rate) : 1.0;
  uint32_t rng = v.seed ? v.seed : 1;
  double phase = 0, hold = 0, noise = 0, lp = 0;
  for (int64_t i = 0; i < count; ++i) {
    const int64_t at = first + i;
    if (at < 0) continue;
    // Notes running past the buffer are cut here, as when "length" ends a recipe before its last
    // release.
    if (at >= static_cast<int64_t>(mix.size())) break;
    const double t = static_cast<double>(i) / rate;
    double f = v.f0;
    if (slides) {
      const double u = std::min(t / slideT, 1.0);
      // The exponential slide covers equal intervals in equal times: halfway from 440 to 880 it is
      // at 622 Hz, the linear one at 660. A ratio needs both ends above 0, so a slide from or to 0
      // is linear.
      f = v.expSlide && v.f0 > 0 && v.f1 > 0 ? v.f0 * std::pow(v.f1 / v.f0, u) : v.f0 + (v.f1 - v.f0) * u;
    }
    if (v.vibDepth > 0) f *= 1.0 + v.vibDepth * std::sin(kTwoPi * v.vibRate * t);
    // Capping at half the sample rate keeps dt at 0.5 or less, so the two branches of Blep do not
    // overlap.
    f = std::clamp(f, 0.0, nyquist);
    const double dt = f / rate;
    double x = 0;
    switch (v.wave) {
      case Wave::kSine:
        x = std::sin(kTwoPi * phase);
        break;
      case Wave::kSquare: {
        // Centred: a pulse narrower than half its cycle would otherwise carry a DC offset.
        x = (phase < v.duty ? 1.0 : -1.0) - (2.0 * v.duty - 1.0);
        // The upward jump at phase 0 adds a correction and the downward one at phase == duty
        // subtracts it. The fmod shifts the phase so that the duty edge lands on 0, where Blep
        // expects a jump.
        if (dt > 0) x += Blep(phase, dt) - Blep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
        break;
      }
      case Wave::kTriangle:
        x = 1.0 - 4.0 * std::fabs(phase - 0.5);
        break;
      case Wave::kSaw:
        x = 2.0 * phase - 1.0;
        if (dt > 0) x -= Blep(phase, dt);
        break;
      case Wave::kNoise:
        // Counts up to the next random value: 2205 Hz at rate 22050 holds each one for about 10
        // samples, and frequency 0 draws a new one every sample. The first sample always draws, or
        // the note would begin with silence.
        hold += f > 0 ? dt : 1.0;
        if (i == 0 || hold >= 1.0) {
          hold -= std::floor(hold);
          noise = static_cast<double>(XorShift(rng)) / 2147483648.0 - 1.0;
        }
        x = noise;
        break;
    }
    // Summing the phase step by step, instead of computing it from t, keeps the wave continuous
    // while slides and vibrato change the frequency.
    phase += dt;
    phase -= std::floor(phase);
    lp += lpA * (x - lp);
    mix[at] += static_cast<float>(v.vol * v.env.At(t, gate) * lp);
  }
}

// Soft knee above 0.7 of full scale: loud mixes round off instead of clipping.
double Limit(double x) {
  // The curve leaves the knee with slope 1, so there is no kink, and levels off at 1. An input of
  // 1.0 becomes 0.7 + 0.3 * tanh(1), about 0.93.
  constexpr double kKnee = 0.7;
  const double a = std::fabs(x);
  if (a <= kKnee) return x;
  const double y = kKnee + (1.0 - kKnee) * std::tanh((a - kKnee) / (1.0 - kKnee));
  return x < 0 ? -y : y;
}

struct Recipe {
  int rate = 22050;
  double gain = 1.0;
  bool loop = false;
  double length = 0;  // seconds; 0 = until the last voice ends
  double beat = 0.5;  // seconds per beat
  std::vector<Voice> voices;
};

bool ParseVoices(const Json& root, Recipe* r, std::string* error) {
  auto it = root.find("voices");
  if (it == root.end()) return true;
  if (!it->is_array()) {
    *error = "\"voices\" is not an array";
    return false;
  }
  for (const Json& o : *it) {
    if (!o.is_object()) {
      *error = "a voice is not an object";
      return false;
    }
    Voice v;
    // Set before ParseTimbre so that a "seed" in the recipe can replace it; otherwise each voice
    // gets noise of its own.
    v.seed = static_cast<uint32_t>(r->voices.size() * 7919u + 17u);
    if (!ParseTimbre(o, &v, error)) return false;
    v.at = std::max(0.0, Num(o, "at", 0.0));
    v.dur = std::clamp(Num(o, "dur", 0.1), 0.001, Synth::kMaxSeconds);
    // Needs the wave from ParseTimbre, because the default pitch differs for noise.
    if (!ParsePitch(o, "freq", "note", v.wave == Wave::kNoise ? 0.0 : 440.0, &v.f0, error)) return false;
    v.f1 = v.f0;
    if (o.contains("to") || o.contains("toNote")) {
      if (!ParsePitch(o, "to", "toNote", v.f0, &v.f1, error)) return false;
    }
    if (v.f0 < 0 || v.f1 < 0) {
      *error = "negative frequency";
      return false;
    }
    r->voices.push_back(v);
    // Checked after the push, so exactly kMaxVoices notes are accepted and the next one fails.
    if (r->voices.size() > static_cast<size_t>(Synth::kMaxVoices)) {
      *error = "too many voices";
      return false;
    }
  }
  return true;
}

// "C5 E5 G5 - . x | ...": one token per step; "-" holds the previous note, "." rests, "x" strikes
// the track's own pitch, "|" is only for the eye.
bool ParseTracks(const Json& root, Recipe* r, std::string* error) {
  auto it = root.find("tracks");
  if (it == root.end()) return true;
  if (!it->is_array()) {
    *error = "\"tracks\" is not an array";
    return false;
  }
  for (const Json& o : *it) {
    if (!o.is_object()) {
      *error = "a track is not an object";
      return false;
    }
    Voice base;
    if (!ParseTimbre(o, &base, error)) return false;
    double hit = 0;
    if (!ParsePitch(o, "freq", "note", 0.0, &hit, error)) return false;
    // Track times are given in beats, unlike "at" and "dur" of a free voice, which are seconds. At
    // 120 bpm a beat is 0.5 s, so the default step lasts 0.25 s.
    const double step = std::clamp(Num(o, "step", 0.5), 1.0 / 64, 64.0) * r->beat;
    const double offset = std::max(0.0, Num(o, "at", 0.0)) * r->beat;
    const double gate = std::clamp(Num(o, "gate", 0.85), 0.05, 1.0);
    const int repeat = static_cast<int>(std::clamp(Num(o, "repeat", 1.0), 1.0, 64.0));
    // Semitones to a frequency ratio: 12 gives 2, -12 gives 0.5. Transpose affects named notes
    // only, bend also the "x" hits.
    const double transpose = std::pow(2.0, std::clamp(Num(o, "transpose", 0.0), -48.0, 48.0) / 12.0);
    const double bend = std::pow(2.0, std::clamp(Num(o, "bend", 0.0), -48.0, 48.0) / 12.0);
    const std::string notes = Text(o, "notes");

    struct Hit {
      int step;
      int len;
      double freq;
    };
    std::vector<Hit> hits;
    int pos = 0;
    bool holding = false;
    size_t i = 0;
    while (i < notes.size()) {
      while (i < notes.size() && std::isspace(static_cast<unsigned char>(notes[i]))) ++i;
      size_t j = i;
      while (j < notes.size() && !std::isspace(static_cast<unsigned char>(notes[j]))) ++j;
      if (j == i) break;
      const std::string tok = notes.substr(i, j - i);
      i = j;
      if (tok == "|") continue;
      if (tok == "-") {
        // After a rest or at the start there is nothing to lengthen, so "-" only takes up a step;
        // the check also protects back() on an empty list.
        if (holding) ++hits.back().len;
      } else if (tok == ".") {
        holding = false;
      } else if (tok == "x") {
        hits.push_back({pos, 1, hit});
        holding = true;
      } else {
        const double f = Synth::NoteFrequency(tok);
        if (f <= 0) {
          *error = "unknown note \"" + tok + "\" in a track";
          return false;
        }
        hits.push_back({pos, 1, f * transpose});
        holding = true;
      }
      ++pos;
    }
    // Rests and holds count, so "C5 E5 G5 - . x" is 6 steps, and at 0.25 s each the next repeat
    // starts 1.5 s later.
    const double pattern = pos * step;
    for (int rep = 0; rep < repeat; ++rep) {
      for (const Hit& h : hits) {
        Voice v = base;
        v.at = offset + rep * pattern + h.step * step;
        // The gate shortens the whole held length: at 0.85 a two-step note of 0.25 s steps sounds
        // for 0.425 s before its release.
        v.dur = h.len * step * gate;
        v.f0 = h.freq;
        v.f1 = h.freq * bend;
        // The list size varies the seed, so repeated noise hits do not sound identical. The
        // unsigned product may wrap.
        v.seed = base.seed + static_cast<uint32_t>(r->voices.size()) * 2654435761u;
        r->voices.push_back(v);
        if (r->voices.size() > static_cast<size_t>(Synth::kMaxVoices)) {
          *error = "too many notes";
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

double Synth::NoteFrequency(std::string_view note) {
  if (note.size() < 2 || note.size() > 4) return 0;
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = note[0];
  if (letter < 'A' || letter > 'G') return 0;
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semi;
    ++i;
  } else if (note[i] == 'b') {
    --semi;
    ++i;
  }
  // The length test comes first, so "C#" is refused before the missing octave digit is read.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return 0;
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; Bb3 gives 58, about 233 Hz.
  const int midi = 12 * (note[i] - '0' + 1) + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool Synth::Render(std::string_view recipeJson, AudioClip* out, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  // With exceptions turned off, malformed text comes back as a discarded value.
  const Json root = Json::parse(recipeJson.begin(), recipeJson.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    *error = "not a JSON object";
    return false;
  }
  Recipe r;
  const double rate = Num(root, "rate", 22050);
  if (rate < 8000 || rate > 48000) {
    *error = "rate out of 8000..48000";
    return false;
  }
  r.rate = static_cast<int>(rate);
  r.gain = std::clamp(Num(root, "gain", 1.0), 0.0, 8.0);
  r.loop = Flag(root, "loop", false);
  r.beat = 60.0 / std::clamp(Num(root, "bpm", 120.0), 20.0, 960.0);
  if (r.loop) {
    const double bars = Num(root, "bars", 0);
    const double perBar = std::clamp(Num(root, "beatsPerBar", 4.0), 1.0, 16.0);
    if (bars <= 0) {
      *error = "a looping recipe needs \"bars\"";
      return false;
    }
    // Two bars of 4 beats at 120 bpm last 2 * 4 * 0.5 = 4 s.
    r.length = bars * perBar * r.beat;
  } else {
    r.length = std::max(0.0, Num(root, "length", 0.0));
  }
  if (!ParseVoices(root, &r, error) || !ParseTracks(root, &r, error)) return false;
  if (r.voices.empty()) {
    *error = "no voices and no notes";
    return false;
  }
  double end = 0;
  for (const Voice& v : r.voices) end = std::max(end, v.at + v.dur + v.env.r);
  if (r.length <= 0) r.length = end;
  // The end is bounded separately because notes may run past the length, and a loop's buffer must
  // hold them.
  if (r.length > kMaxSeconds || end > 2 * kMaxSeconds) {
    *error = "longer than the limit";
    return false;
  }

  const size_t n = static_cast<size_t>(std::ceil(r.length * r.rate));
  // A loop renders its overhang too and folds it back onto the start.
  const size_t room = r.loop ? static_cast<size_t>(std::ceil(std::max(end, r.length) * r.rate)) : n;
  std::vector<float> mix(std::max(room, n) + 1, 0.f);
  for (const Voice& v : r.voices) RenderVoice(v, r.rate, mix);
  if (r.loop) {
    // With n = 88200, sample 88210 is added to sample 10. The modulo also wraps tails longer than
    // the whole loop. This precedes Limit so that the combined sum is limited.
    for (size_t i = n; i < mix.size(); ++i) mix[i % n] += mix[i];
  }

  out->sampleRate = r.rate;
  out->loopable = r.loop;
  out->samples.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const double y = Limit(mix[i] * r.gain);
    // Limit stays within -1 to 1, so the result fits in 16 bits.
    out->samples[i] = static_cast<int16_t>(std::lround(y * 32767.0));
  }
  return true;
}

}  // namespace sv
