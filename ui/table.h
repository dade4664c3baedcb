// Table: lays out the active children of its object in rows of `columns` cells (0: one row) whose
// sizes follow their content: each column is as wide as its widest child, each row as tall as its
// tallest, plus padding on every side of a cell. A child's bounds are those of every widget in its
// subtree; its top-left corner goes to its cell's top-left corner. Rows grow down (or up).
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace sv {

class Table : public Component {
  SV_COMPONENT(Table)

 public:
  enum class Direction { kDown, kUp };

  int columns = 0;
  Direction direction = Direction::kDown;
  Vec2 padding;
  bool hideInactive = true;
  bool repositionNow = false;
  std::vector<std::function<void()>> onReposition;

  void Reposition();
  std::vector<Transform*> GetChildList() const;

 protected:
  void Start() override { Reposition(); }
  void LateUpdate() override;
};

// Bounds of every active widget under `root` (itself included), in `space`'s local coordinates;
// false when there is none.
bool WidgetBounds(Transform* root, const Transform* space, Rect* out);

}  // namespace sv
