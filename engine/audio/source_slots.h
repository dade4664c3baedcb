// SourceSlots: the numbered sources of an audio device. Released slots are reused before new ones
// are added, up to the device's limit, so a source id stays a small stable index (an SDL channel).
// T is the device's per-source state with a `bool inUse = true` member.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/audio/audio_device.h"

namespace sv {

template <class T>
class SourceSlots {
 public:
  explicit SourceSlots(int maxSources = 0) : max_(maxSources) {}
  void SetMax(int maxSources) { max_ = maxSources; }
  int max() const { return max_; }

  // A fresh slot, or -1 when all `max` are in use.
  AudioSourceId Create() {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i].inUse) {
        slots_[i] = T();
        return static_cast<AudioSourceId>(i);
      }
    }
    if (static_cast<int>(slots_.size()) >= max_) return -1;
    slots_.emplace_back();
    return static_cast<AudioSourceId>(slots_.size() - 1);
  }
  void Release(AudioSourceId id) {
    if (!Find(id)) return;
    slots_[static_cast<size_t>(id)] = T();
    slots_[static_cast<size_t>(id)].inUse = false;
  }
  int Count() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const T& s) { return s.inUse; }));
  }
  T* Find(AudioSourceId id) {
    return id >= 0 && id < static_cast<int>(slots_.size()) && slots_[static_cast<size_t>(id)].inUse
               ? &slots_[static_cast<size_t>(id)]
               : nullptr;
  }
  const T* Find(AudioSourceId id) const { return const_cast<SourceSlots*>(this)->Find(id); }
  // Every slot, free ones included, by id.
  std::vector<T>& all() { return slots_; }
  const std::vector<T>& all() const { return slots_; }

 private:
  int max_;
  std::vector<T> slots_;
};

}  // namespace sv
