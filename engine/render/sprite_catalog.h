// SpriteCatalog: what the engine knows about atlas sprites without a renderer: each sprite's natural
// size in units (for pixel-perfect sizing) and its nine-slice insets from content/art/slices.json.
//
// The renderer backend fills the sizes when it loads the atlas; the insets come from the content.
// One catalog per process (sprites are content, not scene state); tests Clear() it.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/math.h"

namespace sv {

class IResourceLoader;

class SpriteCatalog {
 public:
  using Border = std::array<float, 4>;  // left, bottom, right, top in units

  static SpriteCatalog& Instance();

  void SetSize(const std::string& name, Vec2 size) { sizes_[name] = size; }
  // {0,0} when the sprite is unknown.
  Vec2 Size(const std::string& name) const;
  bool Has(const std::string& name) const { return sizes_.count(name) != 0; }

  void SetBorder(const std::string& name, Border b) { borders_[name] = b; }
  // All zeros when the sprite has no insets.
  Border GetBorder(const std::string& name) const;

  // Reads {"NAME":[l,b,r,t]} text; entries that are not four numbers are skipped and logged.
  // Returns how many entries were taken; -1 when the text is not a JSON object.
  int LoadSlicesJson(const std::string& text);
  // The same from "art/slices.json" of the content; 0 when it is missing.
  int LoadSlices(IResourceLoader& resources);

  void Clear() {
    sizes_.clear();
    borders_.clear();
  }

 private:
  std::map<std::string, Vec2> sizes_;
  std::map<std::string, Border> borders_;
};

}  // namespace sv
