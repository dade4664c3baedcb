/*
 * Forwards presses and drags to the linked scroll view. Presses and drag starts need that view
 * active and enabled; moves and the end do not, so a drag under way can still finish after the
 * view is switched off.
 */
#include "ui/drag_scroll_view.h"

#include "engine/game_object.h"
#include "ui/scroll_view.h"
#include "ui/widget.h"

namespace sv {

void DragScrollView::Awake() {
  // Widgets without a collider are left out of the hit targets, so no press would land here.
  if (auto* w = gameObject()->GetComponent<Widget>()) w->collider = true;
}

void DragScrollView::OnCloned(const CloneMap& map) {
  scrollView = map.Map(scrollView);
}

void DragScrollView::OnPress(bool pressed, Vec2 pos) {
  if (scrollView && scrollView->isActiveAndEnabled()) scrollView->OnPress(pressed, pos);
}

bool DragScrollView::OnDragStart(Vec2 pos) {
  return scrollView && scrollView->isActiveAndEnabled() && scrollView->OnDragStart(pos);
}

void DragScrollView::OnDrag(Vec2 pos, Vec2 delta) {
  if (scrollView) scrollView->OnDrag(pos, delta);
}

void DragScrollView::OnDragEnd() {
  if (scrollView) scrollView->OnDragEnd();
}

}  // namespace sv
