/*
 * Keeps every toggle in one shared list, from constructor to destructor, so that group rules also
 * reach toggles that are inactive or have not woken. Awake settles the starting value, clicks go
 * through Set, and Set switches the rest of the group off before it changes its own value and runs
 * the callbacks.
 */
#include "ui/toggle.h"

#include <algorithm>

#include "engine/engine.h"
#include "ui/widget.h"

namespace sv {
namespace {
// Every toggle alive, so a group can be switched off including its inactive members.
std::vector<Toggle*>& AllToggles() {
  static std::vector<Toggle*> all;
  return all;
}
}  // namespace

Toggle* Toggle::current = nullptr;

Toggle::Toggle() {
  AllToggles().push_back(this);
}

// A copy starts unwoken but with setEarly_ on, so its Awake keeps the copied value instead of
// falling back to startsActive.
Toggle::Toggle(const Toggle& o)
    : Component(o),
      group(o.group),
      startsActive(o.startsActive),
      optionCanBeNone(o.optionCanBeNone),
      activeSprite(o.activeSprite),
      onChange(o.onChange),
      value_(o.value_),
      awoken_(false),
      setEarly_(true) {
  AllToggles().push_back(this);
}

Toggle::~Toggle() {
  auto& all = AllToggles();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Toggle::Awake() {
  auto& all = AllToggles();
  awoken_ = true;
  if (auto* w = gameObject()->GetComponent<Widget>()) w->collider = true;
  if (!setEarly_) value_ = startsActive;
  // Waking as the group's one on switches the others off, as a click would.
  if (value_ && group != 0) {
    for (Toggle* t : std::vector<Toggle*>(all))
      if (t != this && t->group == group && t->gameObject() && t->engine() == engine() && t->value_)
        t->Set(false, false);
  }
  ShowValue();
}

void Toggle::OnCloned(const CloneMap& map) {
  activeSprite = map.Map(activeSprite);
}

Toggle* Toggle::GetActiveToggle(int group) {
  Engine* e = Engine::Current();
  for (Toggle* t : AllToggles())
    if (t->group == group && t->value_ && t->gameObject() && t->engine() == e) return t;
  return nullptr;
}

void Toggle::OnClick() {
  if (group != 0 && value_ && !optionCanBeNone) return;
  Set(!value_);
}

void Toggle::Set(bool state, bool notify) {
  // Recorded before the equality test, so that Set(false) on an unwoken toggle still beats a
  // startsActive of true.
  if (!awoken_) setEarly_ = true;
  if (state == value_) return;
  if (state && group != 0) {
    for (Toggle* t : std::vector<Toggle*>(AllToggles()))
      if (t != this && t->group == group && t->gameObject() && t->engine() == engine() && t->value_)
        t->Set(false, notify);
  }
  value_ = state;
  ShowValue();
  if (!notify) return;
  // A callback may call Set on another toggle; restoring the earlier pointer lets the outer
  // callbacks still see their own toggle.
  Toggle* before = current;
  current = this;
  auto fns = onChange;
  for (auto& fn : fns) {
    if (fn) fn();
  }
  current = before;
}

void Toggle::ShowValue() {
  if (activeSprite) activeSprite->color.a = value_ ? 1.f : 0.f;
}

}  // namespace sv
