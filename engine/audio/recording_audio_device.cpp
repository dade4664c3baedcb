/*
 * Simulates an audio device by keeping each clip's name and length and tracking the state of its
 * sources, without touching sample data after loading. Play, Stop, Pause and Resume change a
 * source and log an event, while Update moves the positions on and ends or wraps clips. The event
 * history is bounded, but the play totals are counted separately and survive its trimming. Queries
 * and Summary read this shared state without changing it.
 */
#include "engine/audio/recording_audio_device.h"

#include <algorithm>
#include <cmath>

namespace sv {

RecordingAudioDevice::RecordingAudioDevice(int maxSources, size_t historyLimit)
    : historyLimit_(historyLimit), sources_(maxSources) {}

AudioClipHandle RecordingAudioDevice::LoadClip(const AudioClip& clip) {
  if (clip.Empty()) return 0;
  clips_.push_back({clip.name, clip.DurationSeconds()});
  // The size after the push is the handle, so the first clip gets 1 and 0 stays free for "no
  // clip". Lookups therefore index with clip - 1.
  return static_cast<AudioClipHandle>(clips_.size());
}

std::string RecordingAudioDevice::ClipName(AudioClipHandle clip) const {
  if (clip <= 0 || clip > static_cast<int>(clips_.size())) return {};
  return clips_[clip - 1].name;
}

AudioSourceId RecordingAudioDevice::CreateSource() {
  return sources_.Create();
}

void RecordingAudioDevice::ReleaseSource(AudioSourceId source) {
  if (!Find(source)) return;
  // Stopping first puts a stop event in the history if the source was playing or paused; after the
  // release its number may be given out again.
  Stop(source);
  sources_.Release(source);
}

int RecordingAudioDevice::SourceCount() const {
  return sources_.Count();
}

// Copies clip, volume and loop from the source as they are now, so Play must fill those in before
// it calls this.
void RecordingAudioDevice::Record(AudioEvent::Kind kind, AudioSourceId source, const Source& s) {
  AudioEvent e;
  e.kind = kind;
  e.source = source;
  e.clip = s.clip;
  e.clipName = ClipName(s.clip);
  e.volume = s.volume;
  e.loop = s.loop;
  // The number keeps rising when old events are trimmed, so it still gives an event's place in the
  // whole run.
  e.seq = ++seq_;
  history_.push_back(std::move(e));
  while (history_.size() > historyLimit_) history_.pop_front();
}

void RecordingAudioDevice::Play(AudioSourceId source, AudioClipHandle clip, AudioPlay how) {
  Source* s = Find(source);
  if (!s) return;
  // An unknown handle, 0 included, only silences the source and does not count as a play.
  if (clip <= 0 || clip > static_cast<int>(clips_.size())) {
    Stop(source);
    return;
  }
  // Restarting a sounding source overwrites its state directly, so the history shows a new play
  // with no stop before it.
  s->clip = clip;
  s->position = 0;
  s->volume = std::clamp(how.volume, 0.f, 1.f);
  s->loop = how.loop;
  s->playing = true;
  s->paused = false;
  Record(AudioEvent::Kind::kPlay, source, *s);
  ++totalPlays_;
  const std::string& name = clips_[clip - 1].name;
  auto it =
      std::find_if(playCounts_.begin(), playCounts_.end(), [&](const auto& p) { return p.first == name; });
  if (it == playCounts_.end()) {
    playCounts_.emplace_back(name, 1);
  } else {
    ++it->second;
  }
}

void RecordingAudioDevice::Stop(AudioSourceId source) {
  Source* s = Find(source);
  // Stopping a silent source leaves no event; a paused one still counts as playing here and is
  // recorded.
  if (!s || !s->playing) return;
  Record(AudioEvent::Kind::kStop, source, *s);
  s->playing = false;
  s->paused = false;
  s->position = 0;
}

void RecordingAudioDevice::Pause(AudioSourceId source) {
  Source* s = Find(source);
  if (!s || !s->playing || s->paused) return;
  s->paused = true;
  Record(AudioEvent::Kind::kPause, source, *s);
}

void RecordingAudioDevice::Resume(AudioSourceId source) {
  Source* s = Find(source);
  if (!s || !s->playing || !s->paused) return;
  s->paused = false;
  Record(AudioEvent::Kind::kResume, source, *s);
}

bool RecordingAudioDevice::IsPlaying(AudioSourceId source) const {
  const Source* s = Find(source);
  return s && s->playing && !s->paused;
}

bool RecordingAudioDevice::IsPaused(AudioSourceId source) const {
  const Source* s = Find(source);
  return s && s->playing && s->paused;
}

void RecordingAudioDevice::Update(double realSeconds) {
  if (appPaused_ || realSeconds <= 0) return;
  for (Source& s : sources_.all()) {
    if (!s.inUse || !s.playing || s.paused) continue;
    // The index is in range because Play sets playing only after it has checked the handle.
    const double duration = clips_[s.clip - 1].duration;
    s.position += realSeconds;
    if (s.position < duration) continue;
    if (s.loop && duration > 0) {
      // The remainder keeps the loop in time: a 1 s clip at 0.9 s advanced by 0.25 s reaches 1.15
      // and continues at 0.15. It also covers a step longer than several rounds.
      s.position = std::fmod(s.position, duration);
    } else {
      s.playing = false;  // finished on its own: not a Stop, so not recorded
      s.position = 0;
    }
  }
}

// A paused source still reports its clip; one that was stopped or has finished reports 0.
AudioClipHandle RecordingAudioDevice::CurrentClip(AudioSourceId source) const {
  const Source* s = Find(source);
  return s && s->playing ? s->clip : 0;
}

double RecordingAudioDevice::Position(AudioSourceId source) const {
  const Source* s = Find(source);
  return s ? s->position : 0.0;
}

// Covers only plays still in the bounded history, oldest first, so the list can be shorter than
// the total count.
std::vector<AudioEvent> RecordingAudioDevice::Plays() const {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : history_) {
    if (e.kind == AudioEvent::Kind::kPlay) out.push_back(e);
  }
  return out;
}

// Counts go by name, so clips loaded more than once under one name share a count, and trimming the
// history does not lower it.
int RecordingAudioDevice::PlayCount(const std::string& clipName) const {
  for (const auto& p : playCounts_) {
    if (p.first == clipName) return p.second;
  }
  return 0;
}

nlohmann::json RecordingAudioDevice::Summary() const {
  nlohmann::json sources = nlohmann::json::array();
  for (size_t i = 0; i < sources_.all().size(); ++i) {
    const Source& s = sources_.all()[i];
    // Paused sources are listed too, since playing stays true during a pause.
    if (!s.inUse || !s.playing) continue;
    sources.push_back({{"source", static_cast<int>(i)},
                       {"clip", ClipName(s.clip)},
                       {"paused", s.paused},
                       {"loop", s.loop},
                       {"volume", s.volume}});
  }
  nlohmann::json recent = nlohmann::json::array();
  std::vector<AudioEvent> plays = Plays();
  // Keeps the last 16 plays, oldest first: with 20 in the history it starts at index 4.
  const size_t from = plays.size() > 16 ? plays.size() - 16 : 0;
  for (size_t i = from; i < plays.size(); ++i) recent.push_back(plays[i].clipName);
  return {{"device", Name()},
          {"appPaused", appPaused_},
          {"sources", sources},
          {"plays", totalPlays_},
          {"recent", recent}};
}

}  // namespace sv
