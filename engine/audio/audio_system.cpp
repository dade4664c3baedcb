#include "engine/audio/audio_system.h"

#include "engine/engine.h"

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

void AudioSystem::AttachTo(Engine& engine) {
  Engine* e = &engine;
  // The device is looked up at each call, so a device set after attaching is followed too.
  engine.AddEndOfFrameHook([e] {
    if (IAudioDevice* d = AudioSystem::Device()) d->Update(e->time.unscaledDeltaTime());
  });
  engine.AddPauseHook([](bool paused) {
    if (IAudioDevice* d = AudioSystem::Device()) d->SetAppPaused(paused);
  });
}

void AudioSystem::Reset() {
  gDevice = nullptr;
  TheBank().Clear();
}

}  // namespace sv
