/*
 * Sorts items by each key in turn, so panelDepth outranks depth: (0, 9) comes before (1, 0).
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace sv {

void DrawList::Sort() {
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  });
}

}  // namespace sv
