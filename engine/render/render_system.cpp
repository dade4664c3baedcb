/*
 * Each frame empties the list, refills it from the object tree and, when a renderer is set, draws
 * it.
 */
#include "engine/render/render_system.h"

#include "engine/engine.h"
#include "engine/render/render_context.h"

namespace sv {

void RenderSystem::Install(Engine& engine) {
  Engine* e = &engine;
  engine.renderHook = [this, e] { RenderFrame(*e); };
}

void RenderSystem::RenderFrame(Engine& engine) {
  list_.Clear();
  RenderContext ctx(list_, renderer_);
  CollectFrame(engine, ctx);
  if (renderer_) renderer_->Render(list_, clearColor);
}

}  // namespace sv
