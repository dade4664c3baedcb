/*
 * Keeps two independent name-keyed tables, sizes and nine-slice borders, behind one shared
 * instance. Lookups of unknown names return zeros instead of failing, and LoadSlices feeds the
 * borders from the content through LoadSlicesJson.
 */
#include "engine/render/sprite_catalog.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace sv {

SpriteCatalog& SpriteCatalog::Instance() {
  static SpriteCatalog catalog;
  return catalog;
}

Vec2 SpriteCatalog::Size(const std::string& name) const {
  auto it = sizes_.find(name);
  return it == sizes_.end() ? Vec2{} : it->second;
}

SpriteCatalog::Border SpriteCatalog::GetBorder(const std::string& name) const {
  auto it = borders_.find(name);
  return it == borders_.end() ? Border{0, 0, 0, 0} : it->second;
}

int SpriteCatalog::LoadSlicesJson(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // Text that fails to parse yields a discarded value, which is not an object either, so this test
  // covers both cases.
  if (!j.is_object()) {
    SV_LOG_WARN("slices: not a JSON object");
    return -1;
  }
  int taken = 0;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const nlohmann::json& v = it.value();
    bool ok = v.is_array() && v.size() == 4;
    Border b{0, 0, 0, 0};
    for (size_t i = 0; ok && i < 4; ++i) {
      if (!v[i].is_number() || v[i].get<float>() < 0)
        ok = false;
      else
        b[i] = v[i].get<float>();
    }
    if (!ok) {
      SV_LOG_WARN("slices: %s needs four non-negative numbers", it.key().c_str());
      continue;
    }
    // Replaces an earlier border of the same name; names absent from this text keep theirs.
    borders_[it.key()] = b;
    ++taken;
  }
  return taken;
}

int SpriteCatalog::LoadSlices(IResourceLoader& resources) {
  auto text = resources.LoadText("art/slices.json");
  if (!text) return 0;
  return LoadSlicesJson(*text);
}

}  // namespace sv
