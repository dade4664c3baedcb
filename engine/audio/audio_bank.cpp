/*
 * Renders the JSON recipes of a folder into clips, loads them into a device and keeps a table from
 * name to device handle. LoadRecipes passes each rendered clip to Add, the one place where the
 * table gains or changes entries. Find and Names only read that table.
 */
#include "engine/audio/audio_bank.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/synth.h"
#include "engine/log.h"

namespace sv {

int AudioBank::LoadRecipes(IResourceLoader& resources, IAudioDevice& device, std::string_view folder) {
  const auto begin = std::chrono::steady_clock::now();
  int loaded = 0;
  for (const std::string& file : resources.List(folder)) {
    constexpr std::string_view kExt = ".json";
    // The <= also skips a file called just ".json", which would otherwise give a clip with an
    // empty name.
    if (file.size() <= kExt.size() || file.compare(file.size() - kExt.size(), kExt.size(), kExt) != 0)
      continue;
    const std::string name = file.substr(0, file.size() - kExt.size());
    const std::string path = std::string(folder) + "/" + file;
    const auto text = resources.LoadText(path);
    if (!text) continue;  // the loader has said why
    AudioClip clip;
    std::string error;
    if (!Synth::Render(*text, &clip, &error)) {
      SV_LOG_WARN("audio: recipe %s skipped: %s", path.c_str(), error.c_str());
      continue;
    }
    clip.name = name;
    if (Add(name, clip, device)) ++loaded;
  }
  lastLoadSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return loaded;
}

bool AudioBank::Add(const std::string& name, const AudioClip& clip, IAudioDevice& device) {
  // The copy makes the device know the clip by the table's name, whatever name the caller's clip
  // carries.
  AudioClip named = clip;
  named.name = name;
  const AudioClipHandle h = device.LoadClip(named);
  if (h == 0) {
    SV_LOG_WARN("audio: the %s device refused clip %s", device.Name(), name.c_str());
    return false;
  }
  auto it = std::find_if(clips_.begin(), clips_.end(), [&](const auto& p) { return p.first == name; });
  // Only the table entry changes: later lookups get the new handle, while IAudioDevice has no call
  // to unload the old clip.
  if (it != clips_.end()) {
    it->second = h;
  } else {
    clips_.emplace_back(name, h);
  }
  return true;
}

AudioClipHandle AudioBank::Find(std::string_view name) const {
  for (const auto& p : clips_) {
    if (p.first == name) return p.second;
  }
  return 0;
}

std::vector<std::string> AudioBank::Names() const {
  std::vector<std::string> out;
  for (const auto& p : clips_) out.push_back(p.first);
  // The table is in loading order, so the names are sorted for a stable result.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace sv
