// AudioBank: the clips of the game by name, rendered from the recipes in content/audio at start-up.
//
// Each `NAME.json` below the folder becomes clip "NAME" in the device (fx_09, bgm_01, tap_00).
// A recipe that fails to render is logged with its reason and skipped; the rest still load.
// Handles belong to the device they were loaded into: load again after changing devices.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/resources.h"

namespace sv {

class AudioBank {
 public:
  // Renders and loads every recipe of the folder; returns how many clips loaded.
  int LoadRecipes(IResourceLoader& resources, IAudioDevice& device, std::string_view folder = "audio");
  // Loads one clip under a name (replacing an earlier clip of that name); false when the device refuses it.
  bool Add(const std::string& name, const AudioClip& clip, IAudioDevice& device);

  // 0 when absent.
  AudioClipHandle Find(std::string_view name) const;
  std::vector<std::string> Names() const;
  void Clear() { clips_.clear(); }

  // Wall time the last LoadRecipes took, rendering included.
  double LastLoadSeconds() const { return lastLoadSeconds_; }

 private:
  std::vector<std::pair<std::string, AudioClipHandle>> clips_;
  double lastLoadSeconds_ = 0;
};

}  // namespace sv
