/*
 * Names the silent device; its other behaviour comes from RecordingAudioDevice.
 */
#include "backends/headless/null_audio_device.h"

namespace sv {

const char* NullAudioDevice::Name() const {
  return "null";
}

}  // namespace sv
