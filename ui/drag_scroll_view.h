// DragScrollView: lets a widget outside a scroll view's content (the still frame behind a list, the
// gaps between entries) drag that scroll view. Presses and drags on this object go to `scrollView`.
#pragma once

#include "engine/component.h"
#include "ui/pointer_handler.h"

namespace sv {

class ScrollView;

class DragScrollView : public Component, public IPointerHandler {
  SV_COMPONENT(DragScrollView)

 public:
  ScrollView* scrollView = nullptr;

  void OnPress(bool pressed, Vec2 pos) override;
  bool OnDragStart(Vec2 pos) override;
  void OnDrag(Vec2 pos, Vec2 delta) override;
  void OnDragEnd() override;

 protected:
  void Awake() override;
  void OnCloned(const CloneMap& map) override;
};

}  // namespace sv
