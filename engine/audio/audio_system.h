// AudioSystem: where engine and game code find the audio device and the clip bank.
//
// The application picks the device (SDL or null) and hands it over with SetDevice before the first
// scene loads; the device is not owned and must outlive its use. With no device set every source
// operation is a silent no-op, so code that plays sounds never needs to check. Changing the device
// empties the bank, since clip handles belong to the device that made them.
#pragma once

#include "engine/audio/audio_bank.h"
#include "engine/audio/audio_device.h"

namespace sv {

class Engine;

class AudioSystem {
 public:
  static void SetDevice(IAudioDevice* device);
  static IAudioDevice* Device();
  static AudioBank& Bank();
  // Lets the device follow the engine: it advances by each frame's real time (sound is not slowed
  // by timeScale) and holds everything while the application is paused.
  static void AttachTo(Engine& engine);
  // No device, empty bank: each test starts here.
  static void Reset();
};

}  // namespace sv
