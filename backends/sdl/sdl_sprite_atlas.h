// SdlSpriteAtlas: the sprites of content/art/*.svg as SDL textures, rasterised by SDL2_image at the
// output's pixel scale so they stay sharp on any window size and density.
//
// Each SVG's width and height are its natural size in units. Load() reads every file, records the
// sizes (also in the SpriteCatalog, with the nine-slice insets) and rasterises them; a change of pixel
// scale drops the textures, which come back at the new scale when next drawn. One texture per sprite.
#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "engine/math.h"

namespace sv {

class IResourceLoader;

class SdlSpriteAtlas {
 public:
  struct Sprite {
    SDL_Texture* texture = nullptr;
    Vec2 size;  // natural size in units
  };

  explicit SdlSpriteAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlSpriteAtlas();
  SdlSpriteAtlas(const SdlSpriteAtlas&) = delete;
  SdlSpriteAtlas& operator=(const SdlSpriteAtlas&) = delete;

  // Every "art/NAME.svg" of the content; returns how many sprites were taken. `rasterise` false
  // defers the rasterising to first use.
  int Load(IResourceLoader& resources, float pixelScale, bool rasterise = true);
  // One sprite from SVG text; false (and a log line) when it cannot be read.
  bool AddSvg(const std::string& name, std::string svg);

  void SetPixelScale(float scale);
  float pixelScale() const { return scale_; }

  // The sprite with its texture at the current scale; a null texture when unknown or unreadable.
  Sprite Get(const std::string& name);
  bool Has(const std::string& name) const { return entries_.count(name) != 0; }
  Vec2 Size(const std::string& name) const;
  size_t count() const { return entries_.size(); }
  // A magenta and black checker drawn where a sprite is missing.
  SDL_Texture* Placeholder();
  double lastLoadMs() const { return loadMs_; }

  // The width and height attributes of an <svg> element (or its viewBox); {0,0} when absent.
  static Vec2 ParseSvgSize(const std::string& svg);

 private:
  struct Entry {
    std::string svg;
    Vec2 size;
    SDL_Texture* texture = nullptr;
    bool failed = false;
  };
  void Rasterise(const std::string& name, Entry& e);
  void DropTextures();

  SDL_Renderer* renderer_;
  std::map<std::string, Entry> entries_;
  SDL_Texture* placeholder_ = nullptr;
  float scale_ = 1.f;
  double loadMs_ = 0;
};

}  // namespace sv
