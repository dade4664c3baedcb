#include "engine/audio/audio_system.h"

namespace sv {

namespace {
IAudioDevice* gDevice = nullptr;
AudioBank& TheBank() {
  static AudioBank bank;
  return bank;
}
}  // namespace

void AudioSystem::SetDevice(IAudioDevice* device) {
  if (device != gDevice) TheBank().Clear();
  gDevice = device;
}

IAudioDevice* AudioSystem::Device() {
  return gDevice;
}

AudioBank& AudioSystem::Bank() {
  return TheBank();
}

void AudioSystem::Reset() {
  gDevice = nullptr;
  TheBank().Clear();
}

}  // namespace sv
