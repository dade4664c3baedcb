/*
 * Starts the matching tweeners of a target and reports once they have stopped. The pointer
 * handlers lead into Play, which records the running tweeners in playing_ and sets pending_.
 * LateUpdate polls that list and calls Finish, which may switch the target off before it runs the
 * callbacks. Play calls Finish itself when nothing is left running.
 */
#include "ui/play_tween.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/tweener.h"

namespace sv {

void PlayTween::OnCloned(const CloneMap& map) {
  tweenTarget = map.Map(tweenTarget);
  playing_.clear();
  pending_ = false;
}

void PlayTween::OnClick() {
  if (trigger == Trigger::kOnClick) Play(true);
}

void PlayTween::OnPress(bool pressed, Vec2) {
  if (trigger == Trigger::kOnPress && pressed) Play(true);
  if (trigger == Trigger::kOnRelease && !pressed) Play(true);
}

void PlayTween::OnHover(bool over) {
  if (trigger == Trigger::kOnHover) Play(over);
}

void PlayTween::Play(bool forward) {
  GameObject* target = tweenTarget ? tweenTarget : gameObject();
  if (!target) return;
  if (!target->activeInHierarchy()) {
    if (ifDisabledOnPlay != EnableCondition::kEnableThenPlay) return;
    target->SetActive(true);
    if (!target->activeInHierarchy()) return;  // a parent is off
  }
  std::vector<Tweener*> tweens =
      includeChildren ? target->GetComponentsInChildren<Tweener>() : target->GetComponents<Tweener>();
  bool fwd = playDirection == Direction::kReverse ? !forward : forward;
  lastForward_ = fwd;
  playing_.clear();
  for (Tweener* tw : tweens) {
    if (tw->tweenGroup != tweenGroup) continue;
    if (playDirection == Direction::kToggle) {
      // A running tween turns round; a resting one goes to the end it is not at.
      bool toEnd = tw->enabled() ? tw->direction() < 0 : tw->tweenFactor() < 0.5f;
      tw->Play(toEnd);
      // With several tweeners the last matching one decides which direction Finish compares with
      // disableWhenFinished.
      lastForward_ = toEnd;
    } else {
      if (resetOnPlay) {
        tw->Play(fwd);
        tw->ResetToBeginning();
      }
      tw->Play(fwd);
    }
    if (tw->enabled()) playing_.push_back(tw);
  }
  pending_ = true;
  if (playing_.empty()) Finish();  // zero-length tweens end at once
}

void PlayTween::LateUpdate() {
  if (!pending_) return;
  for (Tweener* tw : playing_)
    if (tw->enabled() && tw->isActiveAndEnabled()) return;
  Finish();
}

void PlayTween::Finish() {
  pending_ = false;
  playing_.clear();
  GameObject* target = tweenTarget ? tweenTarget : gameObject();
  int dir = lastForward_ ? 1 : -1;
  // The enum values equal the direction's sign: after a reverse run dir is -1 and matches only
  // kDisableAfterReverse, while kDoNotDisable is 0 and never matches.
  if (target && static_cast<int>(disableWhenFinished) == dir) target->SetActive(false);
  // Running a copy lets a callback edit onFinished, and since pending_ is already cleared, a
  // callback that calls Play starts a new round.
  auto fns = onFinished;
  for (auto& fn : fns)
    if (fn) fn();
}

}  // namespace sv
