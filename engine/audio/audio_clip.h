// AudioClip: a sound held in memory as mono signed 16-bit PCM at one sample rate.
//
// Clips are plain values (copyable, no device state); a device takes its own copy when a clip is
// loaded into it. EncodeWav gives the standard RIFF bytes of the clip, which is how backends that
// want a file format get it and how tools write clips to disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sv {

class AudioClip {
 public:
  std::string name;
  int sampleRate = 22050;
  std::vector<int16_t> samples;
  // Music tracks are rendered so their end joins their start; sources may loop any clip, this is a hint.
  bool loopable = false;

  bool Empty() const { return samples.empty() || sampleRate <= 0; }
  double DurationSeconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
  // Largest absolute sample, 0..32768.
  int Peak() const;
  // Root mean square over the whole clip, 0..1 of full scale.
  double Rms() const;

  // RIFF/WAVE, PCM, 1 channel, 16 bits, little-endian.
  std::string EncodeWav() const;
  // Reads what EncodeWav writes (mono 16-bit PCM only); false on anything else.
  static bool DecodeWav(const std::string& bytes, AudioClip* out);
};

}  // namespace sv
