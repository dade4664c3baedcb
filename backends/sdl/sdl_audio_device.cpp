/*
 * Plays clips through SDL_mixer, using a source id directly as the mixer channel number and as the
 * index into the slot table. Open brings up the audio subsystem and then the mixer; LoadClip
 * yields handles that Play resolves to chunks. Two separate pauses meet here, the game's per
 * source and the application's for the whole device, and a channel runs only when neither holds
 * it.
 */
#include "backends/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "backends/headless/null_audio_device.h"
#include "engine/log.h"

namespace sv {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const SdlAudioConfig& config, std::string* error) {
  std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (error) *error = SDL_GetError();
      return nullptr;
    }
    d->ownsSubsystem_ = true;
  }
  if (Mix_OpenAudio(config.frequency, AUDIO_S16SYS, config.channels, config.chunkSize) != 0) {
    if (error) *error = Mix_GetError();
    if (d->ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared because d is destroyed on return, and its destructor would quit the subsystem a
    // second time.
    d->ownsSubsystem_ = false;
    return nullptr;
  }
  // Set only after the mixer has opened, and to at least 1: the destructor reads a positive max as
  // an open mixer.
  d->sources_.SetMax(std::max(1, config.maxSources));
  Mix_AllocateChannels(d->sources_.max());
  return d;
}

std::unique_ptr<IAudioDevice> SdlAudioDevice::OpenOrFallback(const SdlAudioConfig& config) {
  std::string error;
  if (auto d = Open(config, &error)) return d;
  SV_LOG_WARN("audio: no sound device (%s); playing silently", error.c_str());
  return std::make_unique<NullAudioDevice>();
}

SdlAudioDevice::~SdlAudioDevice() {
  if (sources_.max() > 0) {
    Mix_HaltChannel(-1);
    for (Clip& c : clips_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
  }
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipHandle SdlAudioDevice::LoadClip(const AudioClip& clip) {
  if (clip.Empty()) return 0;
  // Through WAV bytes so SDL_mixer resamples to the output format once, here, not while mixing.
  const std::string wav = clip.EncodeWav();
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (!rw) return 0;
  // The 1 makes SDL_mixer close rw itself. rw reads the bytes of wav in place, so wav must outlive
  // this call.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) {
    SV_LOG_WARN("audio: clip %s not loaded: %s", clip.name.c_str(), Mix_GetError());
    return 0;
  }
  clips_.push_back({clip.name, chunk});
  // A handle is the clip's index plus one, which leaves 0 to mean no clip.
  return static_cast<AudioClipHandle>(clips_.size());
}

std::string SdlAudioDevice::ClipName(AudioClipHandle clip) const {
  if (clip <= 0 || clip > static_cast<int>(clips_.size())) return {};
  return clips_[clip - 1].name;
}

AudioSourceId SdlAudioDevice::CreateSource() {
  return sources_.Create();
}

void SdlAudioDevice::ReleaseSource(AudioSourceId source) {
  if (!Valid(source)) return;
  // Silence the channel before its slot can be handed out again.
  Mix_HaltChannel(source);
  sources_.Release(source);
}

int SdlAudioDevice::SourceCount() const {
  return sources_.Count();
}

void SdlAudioDevice::Play(AudioSourceId source, AudioClipHandle clip, AudioPlay how) {
  if (!Valid(source)) return;
  // Halting first means an unknown clip leaves the source stopped rather than playing its old
  // sound.
  Mix_HaltChannel(source);
  sources_.Find(source)->pausedByGame = false;
  if (clip <= 0 || clip > static_cast<int>(clips_.size())) return;
  Mix_Volume(source, static_cast<int>(std::clamp(how.volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f));
  if (Mix_PlayChannel(source, clips_[clip - 1].chunk, how.loop ? -1 : 0) < 0) {
    LogOnce(LogLevel::kWarn, "sdl-audio-play", "audio: play failed: %s", Mix_GetError());
    return;
  }
  // A source started while the application is paused waits with the rest.
  if (appPaused_) Mix_Pause(source);
}

void SdlAudioDevice::Stop(AudioSourceId source) {
  if (!Valid(source)) return;
  Mix_HaltChannel(source);
  sources_.Find(source)->pausedByGame = false;
}

void SdlAudioDevice::Pause(AudioSourceId source) {
  // Mix_Playing also counts a paused channel, so this rejects just the sources with no sound under
  // way.
  if (!Valid(source) || !Mix_Playing(source)) return;
  sources_.Find(source)->pausedByGame = true;
  Mix_Pause(source);
}

void SdlAudioDevice::Resume(AudioSourceId source) {
  if (!Valid(source) || !sources_.Find(source)->pausedByGame) return;
  sources_.Find(source)->pausedByGame = false;
  // While the application is paused just the flag is cleared; SetAppPaused(false) then restarts
  // the channel.
  if (!appPaused_) Mix_Resume(source);
}

bool SdlAudioDevice::IsPlaying(AudioSourceId source) const {
  // Application pause is not considered: a source held by it still reports as playing.
  return Valid(source) && Mix_Playing(source) && !sources_.Find(source)->pausedByGame;
}

bool SdlAudioDevice::IsPaused(AudioSourceId source) const {
  return Valid(source) && Mix_Playing(source) && sources_.Find(source)->pausedByGame;
}

void SdlAudioDevice::SetAppPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  for (int i = 0; i < static_cast<int>(sources_.all().size()); ++i) {
    if (!sources_.all()[i].inUse || sources_.all()[i].pausedByGame)
      continue;  // stays paused after the application resumes
    if (paused) {
      Mix_Pause(i);
    } else {
      Mix_Resume(i);
    }
  }
}

}  // namespace sv
