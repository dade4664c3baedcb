/*
 * Finds an object's first drawable component by dynamic_cast, in component order; a null object
 * gives nullptr.
 */
#include "engine/visual.h"

#include "engine/game_object.h"

namespace sv {

IVisual* FindVisual(GameObject* go) {
  if (!go) return nullptr;
  for (auto& c : go->components())
    if (auto* v = dynamic_cast<IVisual*>(c.get())) return v;
  return nullptr;
}

}  // namespace sv
