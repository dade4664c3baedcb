/*
 * Measures what each child of a table covers, then moves the children into a grid. WidgetBounds
 * walks a subtree and merges its widgets' corners into one rectangle; Reposition turns those
 * rectangles into column widths and row heights, and a second pass writes the positions.
 */
#include "ui/table.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "ui/widget.h"

namespace sv {
namespace {
void Collect(Transform* t, const Transform* space, bool& any, Rect& out) {
  GameObject* go = t->gameObject();
  // Leaves out the whole branch, whereas a disabled widget below is skipped alone and its children
  // still count.
  if (!go->activeInHierarchy() || go->destroyPending()) return;
  for (auto& c : go->components()) {
    auto* w = dynamic_cast<Widget*>(c.get());
    if (!w || !w->isActiveAndEnabled()) continue;
    Rect r = w->LocalRect();
    Mat23 m = space->WorldToLocal() * t->LocalToWorld();
    Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                   m.Apply({r.xMax(), r.yMax()})};
    for (const Vec2& p : pts) {
      // The first corner seeds the rectangle; growing it from a default one would pull the origin
      // into the bounds.
      if (!any) {
        out = {p.x, p.y, 0, 0};
        any = true;
        continue;
      }
      float x0 = std::min(out.x, p.x), y0 = std::min(out.y, p.y);
      float x1 = std::max(out.xMax(), p.x), y1 = std::max(out.yMax(), p.y);
      out = {x0, y0, x1 - x0, y1 - y0};
    }
  }
  for (Transform* ch : t->children()) Collect(ch, space, any, out);
}
}  // namespace

bool WidgetBounds(Transform* root, const Transform* space, Rect* out) {
  bool any = false;
  Rect r;
  Collect(root, space, any, r);
  if (any && out) *out = r;
  return any;
}

std::vector<Transform*> Table::GetChildList() const {
  std::vector<Transform*> out;
  for (Transform* ch : transform()->children())
    if (!hideInactive || ch->gameObject()->activeSelf()) out.push_back(ch);
  return out;
}

void Table::Reposition() {
  repositionNow = false;
  std::vector<Transform*> kids = GetChildList();
  size_t n = kids.size();
  // With 0 columns the count becomes the number of children, and at least 1 so that the division
  // below holds when there are none. Rows round up: 7 children in 3 columns give 3 rows.
  size_t cols = columns > 0 ? static_cast<size_t>(columns) : std::max<size_t>(n, 1);
  size_t rows = (n + cols - 1) / cols;
  // Each child's bounds in the table's space, relative to the child's position.
  std::vector<Rect> b(n);
  for (size_t i = 0; i < n; ++i) {
    if (!WidgetBounds(kids[i], transform(), &b[i])) {
      b[i] = {};
      continue;
    }
    b[i].x -= kids[i]->localPosition.x;
    b[i].y -= kids[i]->localPosition.y;
  }
  std::vector<float> colW(cols, 0), rowH(rows, 0);
  for (size_t i = 0; i < n; ++i) {
    colW[i % cols] = std::max(colW[i % cols], b[i].w);
    rowH[i / cols] = std::max(rowH[i / cols], b[i].h);
  }
  float y = 0;
  for (size_t r = 0; r < rows; ++r) {
    float x = 0;
    for (size_t c = 0; c < cols && r * cols + c < n; ++c) {
      size_t i = r * cols + c;
      Transform* t = kids[i];
      float left = x + padding.x;
      // The bounds are measured from the child's own position, so subtracting them puts the
      // visible left edge on the padding: with left 5 and b[i].x -50 the child goes to 55.
      t->localPosition.x = left - b[i].x;
      if (direction == Direction::kDown) {
        float top = y - padding.y;
        t->localPosition.y = top - b[i].yMax();
      } else {
        float bottom = y + padding.y;
        t->localPosition.y = bottom - b[i].y;
      }
      x += colW[c] + 2 * padding.x;
    }
    float h = rowH[r] + 2 * padding.y;
    y += direction == Direction::kDown ? -h : h;
  }
  auto fns = onReposition;
  for (auto& fn : fns)
    if (fn) fn();
}

void Table::LateUpdate() {
  if (repositionNow) Reposition();
}

}  // namespace sv
