// RenderSystem: the frame's last step. Gathers the active object tree into a draw list (CollectFrame)
// and hands it to the renderer backend. Install() makes it the engine's render hook.
//
// Without a renderer it still gathers, so tests can read the list; text then measures as empty.
#pragma once

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace sv {

class Engine;

class RenderSystem {
 public:
  explicit RenderSystem(IRenderer* renderer = nullptr) : renderer_(renderer) {}

  void SetRenderer(IRenderer* r) { renderer_ = r; }
  IRenderer* renderer() const { return renderer_; }
  // Sets engine.renderHook to RenderFrame(engine); the system must outlive the hook.
  void Install(Engine& engine);
  void RenderFrame(Engine& engine);
  const DrawList& lastList() const { return list_; }

  Color clearColor = Color::Black();

 private:
  IRenderer* renderer_;
  DrawList list_;
};

}  // namespace sv
