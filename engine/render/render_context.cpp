/*
 * Walks the object tree depth first, letting components add draw items, then sorts the finished
 * list once.
 */
#include "engine/render/render_context.h"

#include "engine/engine.h"

namespace sv {
namespace {
void Visit(GameObject* go, RenderContext& ctx) {
  // Children are reached only through their parent, so returning here skips the subtree.
  if (!go->activeInHierarchy() || go->destroyPending()) return;
  RenderState saved = ctx.state;
  for (auto& c : go->components())
    if (c->isActiveAndEnabled()) c->CollectDraw(ctx);
  for (Transform* ch : go->transform()->children()) Visit(ch->gameObject(), ctx);
  ctx.state = saved;
}
}  // namespace

void CollectFrame(Engine& engine, RenderContext& ctx) {
  for (Transform* r : engine.rootTransforms()) Visit(r->gameObject(), ctx);
  ctx.list.Sort();
}

}  // namespace sv
