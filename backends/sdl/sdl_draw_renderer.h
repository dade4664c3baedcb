// SdlDrawRenderer: draws a DrawList with an SDL_Renderer: the one drawing code behind the window and
// the headless renderer, so both produce the same picture.
//
// Everything becomes textured triangles (SDL_RenderGeometry): simple, nine-sliced, filled and tiled
// sprites, labels, lines, meshes and solid rectangles. Clip rectangles are applied to the geometry
// on the CPU, and a soft edge fades vertex alpha over the clip's softness. Items with a render target
// "rt:NAME" are drawn first into that off-screen texture (virtual-screen sized, cleared each frame);
// a mesh textured "rt:NAME" samples it with uv 0..1 over the virtual screen (v = 0 at the top; uvs
// outside 0..1 are held at the edge).
// A sprite name the atlas lacks draws a magenta checker and is logged once.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/letterbox.h"
#include "backends/sdl/sdl_sprite_atlas.h"
#include "backends/sdl/sdl_text_renderer.h"
#include "engine/render/draw_list.h"

namespace sv {

class IResourceLoader;

class SdlDrawRenderer : public IRenderer {
 public:
  SdlDrawRenderer(SDL_Renderer* renderer, FontFiles fonts = {});
  ~SdlDrawRenderer() override;
  SdlDrawRenderer(const SdlDrawRenderer&) = delete;
  SdlDrawRenderer& operator=(const SdlDrawRenderer&) = delete;

  // Opens the fonts and, with `resources`, loads the atlas at the letterbox's scale (rasterised now,
  // or each sprite when first drawn).
  bool Init(IResourceLoader* resources, bool rasterise = true);
  // Where the virtual screen lies in the output; the atlas follows its scale.
  void SetLetterbox(const Letterbox& box);
  const Letterbox& letterbox() const { return box_; }

  SdlSpriteAtlas& atlas() { return atlas_; }
  SdlTextRenderer& text() { return text_; }

  void Render(const DrawList& list, Color clear) override;
  // Reads the virtual-screen area of the output back and writes it as PNG.
  bool SaveScreenshot(const std::string& path) override;
  bool HasSprite(const std::string& name) const override { return atlas_.Has(name); }
  Vec2 SpriteSize(const std::string& name) const override { return atlas_.Size(name); }
  Vec2 MeasureText(const std::string& utf8, const std::string& font, float fontSize,
                   float maxWidth) override {
    return text_.Measure(utf8, font, fontSize, maxWidth);
  }

  // The virtual-screen area of the output as an ARGB8888 surface (caller frees); nullptr on failure.
  SDL_Surface* ReadScreen();
  int lastTriangleCount() const { return triangles_; }

 private:
  struct Vert {
    Vec2 p;  // virtual world units
    Vec2 uv;
    Color c;
  };
  void DrawItem_(const DrawItem& it);
  void DrawSprite(const DrawItem& it);
  void DrawText(const DrawItem& it);
  void DrawLine(const DrawItem& it);
  void DrawMesh(const DrawItem& it);
  void Quad(SDL_Texture* tex, const DrawItem& it, Rect r, float u0, float v0, float u1, float v1, Color c);
  // A convex polygon in the item's local space (transformed, clipped, then batched).
  void Polygon(SDL_Texture* tex, const DrawItem& it, std::vector<Vert> poly, bool local = true);
  void Batch(SDL_Texture* tex, const std::vector<Vert>& poly);
  void Subdivide(SDL_Texture* tex, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int level);
  void Emit(SDL_Texture* tex, const std::vector<SDL_Vertex>& v);
  void Flush();
  SDL_Texture* Target(const std::string& name);

  SDL_Renderer* r_;
  SdlSpriteAtlas atlas_;
  SdlTextRenderer text_;
  Letterbox box_;
  Letterbox drawBox_;  // box_ for the screen, the bare scale inside a render target
  std::map<std::string, SDL_Texture*> targets_;
  float targetScale_ = 0;

  SDL_Texture* batchTex_ = nullptr;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  bool software_ = false;
  int triangles_ = 0;
  // A flipped sprite mirrors its local geometry about the quad's centre (uvs stay).
  bool mirrorX_ = false, mirrorY_ = false;
  Vec2 mirrorCentre_;
};

}  // namespace sv
