// Grid: places the active children of its object on a regular grid of cells, in sibling order
// (or by name), starting at the object's origin and growing right and down.
//
// kHorizontal fills a row of maxPerLine cells (0: one row), then the next row below; kVertical fills
// columns. Reposition runs at Start, and in LateUpdate whenever repositionNow is set.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"

namespace sv {

class Grid : public Component {
  SV_COMPONENT(Grid)

 public:
  enum class Arrangement { kHorizontal, kVertical };
  enum class Sorting { kNone, kAlphabetic };

  Arrangement arrangement = Arrangement::kHorizontal;
  Sorting sorting = Sorting::kNone;
  int maxPerLine = 0;
  float cellWidth = 200;
  float cellHeight = 200;
  bool hideInactive = true;  // inactive children take no cell
  bool repositionNow = false;
  std::vector<std::function<void()>> onReposition;

  void Reposition();
  // The children that take cells, in placing order.
  std::vector<Transform*> GetChildList() const;

 protected:
  void Start() override { Reposition(); }
  void LateUpdate() override;
};

}  // namespace sv
