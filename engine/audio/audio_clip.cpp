/*
 * Measures the level of a clip and converts it to and from WAV bytes. Encoding and decoding share
 * the small helpers that write and read little-endian integers byte by byte, so the result does
 * not depend on the host's byte order. DecodeWav walks the chunks and fills the output only once
 * it has reached valid sample data.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace sv {

namespace {

void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
// The caller must make sure four bytes exist at this position. The cast to uint8_t keeps bytes
// above 0x7f from being sign-extended into the higher bits.
uint32_t GetU32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}
uint16_t GetU16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

}  // namespace

int AudioClip::Peak() const {
  int peak = 0;
  // Widening to int first lets -32768 become 32768, which int16_t cannot hold.
  for (int16_t v : samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

double AudioClip::Rms() const {
  if (samples.empty()) return 0.0;
  double sum = 0;
  for (int16_t v : samples) {
    double x = v / 32768.0;
    sum += x * x;
  }
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

std::string AudioClip::EncodeWav() const {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36. One second
  // at 22050 Hz has 44100 data bytes and stores 44136.
  PutU32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  PutU32(s, 16);
  PutU16(s, 1);  // PCM
  PutU16(s, 1);  // mono
  PutU32(s, static_cast<uint32_t>(sampleRate));
  // Bytes per second, then bytes per sample frame, then bits per sample.
  PutU32(s, static_cast<uint32_t>(sampleRate) * 2);
  PutU16(s, 2);
  PutU16(s, 16);
  s += "data";
  PutU32(s, dataBytes);
  for (int16_t v : samples) PutU16(s, static_cast<uint16_t>(v));
  return s;
}

// On failure the output is left untouched; on success its name and loopable flag keep their old
// values.
bool AudioClip::DecodeWav(const std::string& bytes, AudioClip* out) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return false;
  size_t at = 12;
  bool haveFormat = false;
  uint32_t rate = 0;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = GetU32(bytes, at + 4);
    const size_t body = at + 8;
    // The loop condition ensures body <= bytes.size(), so this subtraction cannot wrap, whereas
    // body + size could where size_t has 32 bits.
    if (size > bytes.size() - body) return false;
    if (id == "fmt ") {
      if (size < 16) return false;
      if (GetU16(bytes, body) != 1 || GetU16(bytes, body + 2) != 1 || GetU16(bytes, body + 14) != 16)
        return false;
      rate = GetU32(bytes, body + 4);
      haveFormat = rate > 0;
    } else if (id == "data") {
      if (!haveFormat) return false;
      out->sampleRate = static_cast<int>(rate);
      out->samples.resize(size / 2);
      for (size_t i = 0; i < out->samples.size(); ++i) {
        out->samples[i] = static_cast<int16_t>(GetU16(bytes, body + 2 * i));
      }
      return true;
    }
    // RIFF pads chunks to an even length: after a 5-byte body the next chunk starts 6 bytes on.
    at = body + size + (size & 1);
  }
  return false;
}

}  // namespace sv
