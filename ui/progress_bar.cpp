/*
 * Keeps a clamped, optionally snapped value and pushes it to the foreground and thumb through
 * Apply. Set ignores a value equal to the stored one, updates the visuals before it notifies, and
 * exposes the bar as current while the callbacks run.
 */
#include "ui/progress_bar.h"

#include <cmath>

#include "engine/game_object.h"
#include "ui/sprite.h"
#include "ui/widget.h"

namespace sv {

ProgressBar* ProgressBar::current = nullptr;

void ProgressBar::Awake() {
  Apply();
}

void ProgressBar::OnCloned(const CloneMap& map) {
  foregroundWidget = map.Map(foregroundWidget);
  thumb = map.Map(thumb);
}

void ProgressBar::Set(float v, bool notify) {
  v = Clamp01(std::isfinite(v) ? v : 0.f);
  if (numberOfSteps > 1) {
    // Five steps make four intervals: 0.6 * 4 = 2.4 rounds to 2, so the value becomes 0.5.
    float steps = static_cast<float>(numberOfSteps - 1);
    v = std::round(v * steps) / steps;
  }
  if (v == value_) return;
  value_ = v;
  Apply();
  if (!notify) return;
  // The previous bar is put back afterwards, so a callback that sets another bar finds its own bar
  // in current again.
  ProgressBar* before = current;
  current = this;
  auto fns = onChange;
  for (auto& fn : fns) {
    if (fn) fn();
  }
  current = before;
}

void ProgressBar::Apply() {
  if (foregroundWidget) {
    auto* sprite = dynamic_cast<Sprite*>(foregroundWidget);
    if (sprite && sprite->type == SpriteType::kFilled) {
      sprite->fillAmount = value_;
      sprite->fillInvert = inverted();
      sprite->fillMethod = horizontal() ? FillMethod::kHorizontal : FillMethod::kVertical;
    } else {
      // Taken once, before the first resize; reading it again later would scale a size that is
      // already scaled.
      if (fullSize_ < 0) fullSize_ = horizontal() ? foregroundWidget->width : foregroundWidget->height;
      (horizontal() ? foregroundWidget->width : foregroundWidget->height) = fullSize_ * value_;
    }
  }
  if (thumb && gameObject()) {
    if (auto* w = gameObject()->GetComponent<Widget>()) {
      Rect r = w->LocalRect();
      float t = inverted() ? 1.f - value_ : value_;
      Vec3& p = thumb->localPosition;
      if (horizontal()) {
        p.x = r.x + r.w * t;
      } else {
        p.y = r.y + r.h * t;
      }
    }
  }
}

}  // namespace sv
