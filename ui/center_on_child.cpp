/*
 * Chooses a child and springs the scroll view above it into place. Recenter compares the active
 * children with the predicted resting point and hands the nearest to CenterOn, which measures
 * again from the present centre to get the spring's offset. Both work in the scroll view's local
 * space and drop the axis a one-way view does not scroll along.
 */
#include "ui/center_on_child.h"

#include "engine/game_object.h"
#include "ui/scroll_view.h"

namespace sv {

ScrollView* CenterOnChild::scrollView() const {
  return gameObject()->GetComponentInParent<ScrollView>();
}

void CenterOnChild::OnCloned(const CloneMap& map) {
  centered_ = map.Map(centered_);
}

void CenterOnChild::Recenter() {
  ScrollView* sv = scrollView();
  if (!sv) return;
  // With damping on, the aim moves ahead of the centre: a velocity of 600 and a damping of 6 shift
  // it by 100 units.
  Vec2 centre = sv->ViewRect().Center();
  // Where the glide would leave the window's centre.
  if (sv->momentumDamping > 0) centre += sv->velocity() / sv->momentumDamping;
  Transform* best = nullptr;
  float bestDist = 0;
  for (Transform* ch : transform()->children()) {
    if (!ch->gameObject()->activeInHierarchy()) continue;
    Vec2 p = sv->transform()->InverseTransformPoint(ch->position().xy());
    Vec2 d = p - centre;
    if (sv->movement == ScrollMovement::kHorizontal) d.y = 0;
    if (sv->movement == ScrollMovement::kVertical) d.x = 0;
    float dist = d.SqrLength();
    // The strict comparison lets the earlier sibling win a tie.
    if (!best || dist < bestDist) {
      best = ch;
      bestDist = dist;
    }
  }
  if (best) CenterOn(best);
}

void CenterOnChild::CenterOn(Transform* target) {
  ScrollView* sv = scrollView();
  if (!sv || !target) return;
  Vec2 p = sv->transform()->InverseTransformPoint(target->position().xy());
  Vec2 d = p - sv->ViewRect().Center();
  if (sv->movement == ScrollMovement::kHorizontal) d.y = 0;
  if (sv->movement == ScrollMovement::kVertical) d.x = 0;
  centered_ = target->gameObject();
  // The callback holds a weak pointer, since a shared one would keep the token alive and the check
  // could not tell that `this` is gone.
  std::weak_ptr<int> alive = alive_;
  sv->SpringToOffset(sv->clipOffset() + d, springStrength, [this, alive] {
    if (alive.expired()) return;
    auto fns = onFinished;
    for (auto& fn : fns)
      if (fn) fn();
  });
  auto fns = onCenter;
  for (auto& fn : fns)
    if (fn) fn();
}

}  // namespace sv
