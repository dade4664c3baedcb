// PlayTween: plays the tweeners of a target (its own object by default) when the object is
// clicked, pressed, released or hovered, or when Play is called.
//
// Only tweeners whose tweenGroup equals ours play; includeChildren takes the target's subtree.
// kToggle reverses each tweener's current direction. An inactive target plays only with
// kEnableThenPlay (which switches it on first). When every played tweener has finished, the target
// may be switched off (disableWhenFinished) and onFinished runs.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "ui/pointer_handler.h"

namespace sv {

class Tweener;

class PlayTween : public Component, public IPointerHandler {
  SV_COMPONENT(PlayTween)

 public:
  enum class Trigger { kOnClick, kOnPress, kOnRelease, kOnHover, kManual };
  enum class Direction { kReverse = -1, kToggle = 0, kForward = 1 };
  enum class EnableCondition { kDoNothing, kEnableThenPlay };
  enum class DisableCondition { kDisableAfterReverse = -1, kDoNotDisable = 0, kDisableAfterForward = 1 };

  GameObject* tweenTarget = nullptr;
  int tweenGroup = 0;
  bool includeChildren = false;
  Trigger trigger = Trigger::kOnClick;
  Direction playDirection = Direction::kForward;
  bool resetOnPlay = false;
  EnableCondition ifDisabledOnPlay = EnableCondition::kDoNothing;
  DisableCondition disableWhenFinished = DisableCondition::kDoNotDisable;
  std::vector<std::function<void()>> onFinished;

  // forward=false plays the configured direction backwards.
  void Play(bool forward);
  bool playing() const { return pending_; }

  void OnClick() override;
  void OnPress(bool pressed, Vec2 pos) override;
  void OnHover(bool over) override;

 protected:
  void LateUpdate() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void Finish();
  std::vector<Tweener*> playing_;
  bool pending_ = false;
  bool lastForward_ = true;
};

}  // namespace sv
