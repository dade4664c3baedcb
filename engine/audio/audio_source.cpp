#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"

namespace sv {

AudioSource AudioSource::Create() {
  AudioSource s;
  IAudioDevice* d = AudioSystem::Device();
  if (!d) return s;
  const AudioSourceId id = d->CreateSource();
  if (id < 0) return s;
  s.device_ = d;
  s.id_ = id;
  return s;
}

void AudioSource::Play() const {
  if (Bound()) device_->Play(id_, clip, {volume, loop});
}

void AudioSource::Stop() const {
  if (Bound()) device_->Stop(id_);
}

void AudioSource::Pause() const {
  if (Bound()) device_->Pause(id_);
}

void AudioSource::UnPause() const {
  if (Bound()) device_->Resume(id_);
}

bool AudioSource::isPlaying() const {
  return Bound() && device_->IsPlaying(id_);
}

bool AudioSource::isPaused() const {
  return Bound() && device_->IsPaused(id_);
}

void AudioSource::Release() {
  // A device that is no longer the current one may be gone already: then there is nothing to return.
  if (Bound() && device_ == AudioSystem::Device()) device_->ReleaseSource(id_);
  device_ = nullptr;
  id_ = -1;
}

}  // namespace sv
