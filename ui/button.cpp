/*
 * Turns pointer callbacks into one of four looks and runs the click list. Presses, hovers,
 * enabling and the per-frame check go through SetState, which records the state and calls
 * ApplyLook. ApplyLook computes the colour from the stored normal look, not from the tinted one on
 * screen, so it does nothing until ResetDefaultLook has found a visual to read.
 */
#include "ui/button.h"

#include "engine/game_object.h"
#include "engine/visual.h"
#include "ui/widget.h"

namespace sv {

Button* Button::current = nullptr;

void Button::Awake() {
  if (auto* w = gameObject()->GetComponent<Widget>()) w->collider = true;
  if (!hasDefaults_) ResetDefaultLook();
}

void Button::ResetDefaultLook() {
  IVisual* v = FindVisual(tweenTarget ? tweenTarget : gameObject());
  if (!v) return;
  normalColor_ = v->GetColor();
  normalSprite_ = v->GetSpriteName();
  hasDefaults_ = true;
}

void Button::OnCloned(const CloneMap& map) {
  tweenTarget = map.Map(tweenTarget);
}

void Button::OnEnable() {
  pressed_ = hovered_ = false;
  // Defeats the early return in SetState, so the look is written again even when state_ already
  // matches, and the target is not re-read as normal first.
  lookApplied_ = false;
  SetState(isEnabled ? State::kNormal : State::kDisabled);
}

void Button::OnDisable() {
  // Leave the target in its normal look, as the scene set it.
  pressed_ = hovered_ = false;
  if (hasDefaults_ && isEnabled) SetState(State::kNormal);
}

// isEnabled is a plain field, so a change to it is noticed by polling here. Once the disabled look
// is on, later frames return early in SetState.
void Button::LateUpdate() {
  if (!isEnabled) {
    pressed_ = hovered_ = false;
    SetState(State::kDisabled);
  } else if (state_ == State::kDisabled) {
    SetState(State::kNormal);
  }
}

void Button::OnPress(bool pressed, Vec2) {
  if (!isEnabled) return;
  pressed_ = pressed;
  SetState(pressed ? State::kPressed : (hovered_ ? State::kHover : State::kNormal));
}

void Button::OnHover(bool over) {
  if (!isEnabled) return;
  hovered_ = over;
  // During a press the hover is only recorded; OnPress(false) then uses it to choose between hover
  // and normal.
  if (!pressed_) SetState(over ? State::kHover : State::kNormal);
}

void Button::OnClick() {
  if (!isEnabled) return;
  // Put back afterwards, so a click raised inside a handler leaves the outer button current for
  // its remaining handlers.
  Button* before = current;
  current = this;
  auto fns = onClick;  // a handler may rebind the list
  for (auto& fn : fns) {
    if (fn) fn();
  }
  current = before;
}

void Button::SetState(State s) {
  if (s == state_ && lookApplied_) return;
  // Game code may restyle the target while it rests (a sound button's sprite): keep that as normal.
  if (state_ == State::kNormal && lookApplied_) ResetDefaultLook();
  state_ = s;
  ApplyLook();
}

void Button::ApplyLook() {
  if (!hasDefaults_) return;
  lookApplied_ = true;
  IVisual* v = FindVisual(tweenTarget ? tweenTarget : gameObject());
  if (!v) return;
  Color tint = Color::White();
  const std::string* sprite = nullptr;
  switch (state_) {
    case State::kNormal:
      break;
    case State::kHover:
      tint = hoverTint;
      sprite = &hoverSprite;
      break;
    case State::kPressed:
      tint = pressedTint;
      sprite = &pressedSprite;
      break;
    case State::kDisabled:
      tint = disabledTint;
      sprite = &disabledSprite;
      break;
  }
  // A normal red of 0.5 under the default pressed tint of 0.78 gives 0.39.
  Color c = normalColor_ * tint;
  c.a = v->GetColor().a;  // alpha belongs to fades, not to the look
  v->SetColor(c);
  // A state without a sprite of its own falls back to the normal one; if that is empty too, the
  // visual's sprite is left alone.
  const std::string& name = sprite && !sprite->empty() ? *sprite : normalSprite_;
  if (!normalSprite_.empty() || (sprite && !sprite->empty())) v->SetSpriteName(name);
}

}  // namespace sv
