// NullAudioDevice: the audio device of headless runs, and the fallback when no sound device opens.
//
// It makes no sound but keeps everything a real device would report (which source plays which
// clip, finished or paused, on the time of Update) and the history of what was played, which the
// scenario dump and the tests read through RecordingAudioDevice.
#pragma once

#include "engine/audio/recording_audio_device.h"

namespace sv {

class NullAudioDevice : public RecordingAudioDevice {
 public:
  NullAudioDevice() = default;
  const char* Name() const override;
};

}  // namespace sv
