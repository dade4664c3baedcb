/*
 * Gives each listed child a cell by its index and writes only its local x and y, so z is kept.
 * GetChildList settles who takes part and in what order; Reposition places them and then tells the
 * listeners.
 */
#include "ui/grid.h"

#include <algorithm>

#include "engine/game_object.h"

namespace sv {

std::vector<Transform*> Grid::GetChildList() const {
  std::vector<Transform*> out;
  for (Transform* ch : transform()->children())
    if (!hideInactive || ch->gameObject()->activeSelf()) out.push_back(ch);
  if (sorting == Sorting::kAlphabetic) {
    // Names compare character by character, so "Item10" comes before "Item2"; equal names keep
    // their sibling order.
    std::stable_sort(out.begin(), out.end(), [](Transform* a, Transform* b) {
      return a->gameObject()->name < b->gameObject()->name;
    });
  }
  return out;
}

void Grid::Reposition() {
  // Cleared first, so a listener that sets it again gets another pass in a later LateUpdate.
  repositionNow = false;
  int i = 0;
  for (Transform* t : GetChildList()) {
    int line = maxPerLine > 0 ? i / maxPerLine : 0;
    int cell = maxPerLine > 0 ? i % maxPerLine : i;
    float x, y;
    if (arrangement == Arrangement::kHorizontal) {
      x = cellWidth * static_cast<float>(cell);
      y = -cellHeight * static_cast<float>(line);
    } else {
      x = cellWidth * static_cast<float>(line);
      y = -cellHeight * static_cast<float>(cell);
    }
    t->localPosition.x = x;
    t->localPosition.y = y;
    ++i;
  }
  auto fns = onReposition;
  for (auto& fn : fns)
    if (fn) fn();
}

void Grid::LateUpdate() {
  if (repositionNow) Reposition();
}

}  // namespace sv
