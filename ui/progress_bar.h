// ProgressBar: shows a value 0..1 with a foreground widget and an optional thumb.
//
// A filled foreground sprite gets the value as its fill amount; any other foreground widget is
// resized along the fill direction from the size it had when the bar woke. The thumb (a transform
// under the bar's object) moves along the bar's own widget rectangle. numberOfSteps > 1 snaps the
// value to that many evenly spaced stops. onChange runs after every change of value.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"

namespace sv {

class Widget;

enum class FillDirection { kLeftToRight, kRightToLeft, kBottomToTop, kTopToBottom };

class ProgressBar : public Component {
  SV_COMPONENT(ProgressBar)

 public:
  Widget* foregroundWidget = nullptr;
  Transform* thumb = nullptr;
  FillDirection fillDirection = FillDirection::kLeftToRight;
  int numberOfSteps = 0;
  std::vector<std::function<void()>> onChange;

  static ProgressBar* current;

  float value() const { return value_; }
  // Clamps (and snaps) `v`; notify=false changes it without running onChange.
  void Set(float v, bool notify = true);
  bool horizontal() const {
    return fillDirection == FillDirection::kLeftToRight || fillDirection == FillDirection::kRightToLeft;
  }
  bool inverted() const {
    return fillDirection == FillDirection::kRightToLeft || fillDirection == FillDirection::kTopToBottom;
  }

 protected:
  void Awake() override;
  void OnCloned(const CloneMap& map) override;
  void Apply();

 private:
  float value_ = 1.f;
  float fullSize_ = -1;  // the foreground's size at full value
};

}  // namespace sv
