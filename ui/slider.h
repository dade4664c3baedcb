// Slider: a progress bar the player sets by pressing and dragging along it.
//
// The value follows the pointer's place along the slider's own widget rectangle, clamped to 0..1
// however far the pointer leaves it; the slider takes the drag, so it works inside a scroll view.
#pragma once

#include "ui/pointer_handler.h"
#include "ui/progress_bar.h"

namespace sv {

class Slider : public ProgressBar, public IPointerHandler {
  SV_COMPONENT(Slider)

 public:
  void OnPress(bool pressed, Vec2 pos) override;
  bool OnDragStart(Vec2 pos) override;
  void OnDrag(Vec2 pos, Vec2 delta) override;

  // The value the point `world` stands for.
  float ValueAt(Vec2 world) const;

 protected:
  void Awake() override;
};

}  // namespace sv
