/*
 * Checks WAV encoding and decoding against each other, then decoding against damaged bytes, and
 * pins the peak and length an AudioClip reports.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <string>

namespace sv {
namespace {

AudioClip Sample() {
  AudioClip c;
  c.sampleRate = 22050;
  // Holds zero, both signs and both ends of the 16-bit range, where a sign or byte-order slip
  // would show.
  c.samples = {0, 1, -1, 32767, -32768, 1234, -4321};
  return c;
}

TEST(AudioClip, WavRoundTripKeepsEverySample) {
  const AudioClip c = Sample();
  const std::string wav = c.EncodeWav();
  ASSERT_EQ(wav.size(), 44 + 2 * c.samples.size());
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  AudioClip back;
  ASSERT_TRUE(AudioClip::DecodeWav(wav, &back));
  EXPECT_EQ(back.sampleRate, 22050);
  EXPECT_EQ(back.samples, c.samples);
}

TEST(AudioClip, DecodeRefusesWhatItCannotRead) {
  const std::string good = Sample().EncodeWav();
  std::string stereo = good;
  // Each bad case changes one header field of a good file: channel count at byte 22, bits per
  // sample at 34, data size at 40. Seven samples take 14 bytes; the last change claims 127.
  stereo[22] = 2;
  std::string eightBit = good;
  eightBit[34] = 8;
  std::string oversizedData = good;
  oversizedData[40] = '\x7f';
  const struct {
    const char* why;
    std::string bytes;
  } cases[] = {{"empty", ""},
               {"not RIFF", "RIFX" + good.substr(4)},
               {"truncated header", good.substr(0, 30)},
               {"stereo", stereo},
               {"8-bit", eightBit},
               {"data size beyond the file", oversizedData},
               {"no data chunk", good.substr(0, 36)}};
  for (const auto& c : cases) {
    AudioClip out;
    EXPECT_FALSE(AudioClip::DecodeWav(c.bytes, &out)) << c.why;
  }
}

TEST(AudioClip, MeasuresPeakRmsAndDuration) {
  AudioClip c;
  c.sampleRate = 100;
  c.samples.assign(50, 16384);
  c.samples[10] = -32768;
  // The magnitude of -32768 does not fit in 16 bits, so the peak must be wider than a sample.
  EXPECT_EQ(c.Peak(), 32768);
  EXPECT_NEAR(c.DurationSeconds(), 0.5, 1e-9);
  EXPECT_GT(c.Rms(), 0.5);
  EXPECT_TRUE(AudioClip().Empty());
  EXPECT_EQ(AudioClip().Rms(), 0.0);
}

}  // namespace
}  // namespace sv
