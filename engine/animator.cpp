/*
 * Plays a controller's states on an object and its children. Each update moves the clock of the
 * current state, sends the clip events it passed, writes the tracks into transforms and visuals,
 * and checks transitions before and after. Parameters of every type share one map of floats, which
 * the transition conditions read. Every change of state goes through Enter, which resets the clock
 * and applies the new pose at once.
 */
#include "engine/animator.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/visual.h"

namespace sv {

// Controllers are shared between animators, keyed by loader and path. A failed load is cached as
// null too, so the same path is not tried again.
std::shared_ptr<const AnimatorController> Animator::Load(std::string_view path) {
  Engine* e = Engine::Current();
  if (!e || !e->resources) return nullptr;
  static std::map<std::pair<IResourceLoader*, std::string>, std::shared_ptr<const AnimatorController>> cache;
  auto key = std::make_pair(e->resources, std::string(path));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const AnimatorController> result;
  if (auto text = e->resources->LoadText(path)) {
    if (auto c = AnimatorController::Parse(*text, path))
      result = std::make_shared<AnimatorController>(std::move(*c));
  } else {
    LogOnce(LogLevel::kError, std::string("anim:") + std::string(path), "animation controller %s is missing",
            std::string(path).c_str());
  }
  cache[key] = result;
  return result;
}

void Animator::Awake() {
  if (!controller && !controllerPath.empty()) controller = Load(controllerPath);
  EnsureStarted();
}

// An empty state name means not started. Awake, Play and AnimateUpdate all call this, so a
// controller assigned after Awake still starts.
void Animator::EnsureStarted() {
  if (!controller || !state_.empty()) return;
  // Values set before the start win over the defaults, and triggers begin unset whatever their
  // default says.
  for (auto& p : controller->parameters)
    if (params_.find(p.name) == params_.end())
      params_[p.name] = p.type == AnimParamType::kTrigger ? 0 : p.defaultValue;
  Enter(controller->defaultState, 0);
}

void Animator::Set(std::string_view name, float v) {
  auto it = params_.find(name);
  if (it == params_.end()) {
    params_.emplace(std::string(name), v);
  } else {
    it->second = v;
  }
}

float Animator::Get(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.f : it->second;
}

// The trigger stays set until a transition that tests it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  Set(name, 1);
}
void Animator::ResetTrigger(std::string_view name) {
  Set(name, 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
  // Must come before Enter: once a state name is set, EnsureStarted returns early and the
  // parameter defaults would never be filled in.
  EnsureStarted();
  if (!controller) return;
  const AnimState* s = controller->FindState(state);
  if (!s) {
    LogOnce(LogLevel::kWarn, std::string("animstate:") + std::string(state), "animator has no state '%s'",
            std::string(state).c_str());
    return;
  }
  const AnimClip* clip = controller->FindClip(s->clip);
  Enter(s->name, clip ? normalizedTime * clip->length : 0);
}

// Not wrapped for loops: 2.5 seconds into a one-second clip gives 2.5, so an exit time of 2 means
// after two passes.
float Animator::normalizedTime() const {
  if (!controller) return 0;
  const AnimState* s = controller->FindState(state_);
  const AnimClip* clip = s ? controller->FindClip(s->clip) : nullptr;
  return clip && clip->length > 0 ? time_ / clip->length : 0;
}

bool Animator::Holds(const AnimCondition& c) const {
  float v = Get(c.param);
  switch (c.mode) {
    case AnimCondition::kTrigger:
    case AnimCondition::kTrue:
      return v != 0;
    case AnimCondition::kFalse:
      return v == 0;
    case AnimCondition::kGreater:
      return v > c.value;
    case AnimCondition::kLess:
      return v < c.value;
    case AnimCondition::kEquals:
      return v == c.value;
    case AnimCondition::kNotEqual:
      return v != c.value;
  }
  return false;
}

void Animator::Enter(const std::string& state, float time) {
  state_ = state;
  time_ = time;
  entered_ = true;
  SampleAt(time);
}

// Takes at most one transition per call, the first in list order whose exit time and conditions
// are all met.
bool Animator::TryTransition() {
  float nt = normalizedTime();
  // Transitions from any state are checked first.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimTransition& t : controller->transitions) {
      bool fromAny = t.from == "Any";
      if ((pass == 0) != fromAny) continue;
      if (!fromAny && t.from != state_) continue;
      if (t.hasExitTime && nt < t.exitTime) continue;
      // With neither an exit time nor a condition the transition would fire at once, so it is
      // ignored.
      if (!t.hasExitTime && t.conditions.empty()) continue;
      bool ok = true;
      for (auto& c : t.conditions) ok = ok && Holds(c);
      if (!ok) continue;
      // Triggers are used up only once the whole transition is accepted; a partly met one leaves
      // them set for later.
      for (auto& c : t.conditions) {
        for (auto& p : controller->parameters)
          if (p.name == c.param && p.type == AnimParamType::kTrigger) Set(c.param, 0);
      }
      Enter(t.to, 0);
      return true;
    }
  }
  return false;
}

void Animator::FireEvents(float from, float to) {
  const AnimState* s = controller->FindState(state_);
  const AnimClip* clip = s ? controller->FindClip(s->clip) : nullptr;
  if (!clip || clip->events.empty()) return;
  float len = clip->length > 0 ? clip->length : 1;
  // A copy, because a handler may call Play and change state_ during the walk.
  std::string st = state_;
  // Walk whole loops so a long frame still fires each event once per pass.
  float start = from;
  while (start < to) {
    // Each turn covers one pass of the clip. With length 1, going from 0.9 to 2.1 gives the
    // windows 0.9 to 1, 1 to 2 and 2 to 2.1.
    float base = clip->loop ? std::floor(start / len) * len : 0;
    float end = clip->loop ? std::fmin(to, base + len) : to;
    for (const AnimEvent& ev : clip->events) {
      float t = base + ev.time;
      // A window excludes its start and includes its end, so an event on a boundary is not sent
      // twice. An event at time 0 would then be missed on entry, hence the extra test with
      // entered_.
      bool hit = entered_ && ev.time == 0 && start == from && t == base ? true : (t > start && t <= end);
      if (hit) {
        MessageArg arg{ev.text, ev.number, true};
        if (!gameObject()->SendMessage(ev.function, arg)) {
          LogOnce(LogLevel::kWarn, "animevent:" + ev.function,
                  "animation event '%s' found no receiver on '%s'", ev.function.c_str(),
                  gameObject()->name.c_str());
        }
        if (state_ != st) return;  // the handler changed the state
      }
    }
    if (!clip->loop) break;
    start = base + len;
  }
}

void Animator::SampleAt(float clipTime) {
  if (!controller) return;
  const AnimState* s = controller->FindState(state_);
  const AnimClip* clip = s ? controller->FindClip(s->clip) : nullptr;
  if (!clip) return;
  float len = clip->length > 0 ? clip->length : 1;
  // A looping clip wraps, so 2.3 seconds in a one-second clip samples 0.3; other clips hold their
  // last pose while time_ keeps growing.
  float t = clip->loop ? std::fmod(clipTime, len) : std::fmin(clipTime, len);
  for (const AnimTrack& track : clip->tracks) {
    Transform* tr = track.path.empty() ? transform() : transform()->Find(track.path);
    // A track whose child is not found is skipped, and the other tracks still apply.
    if (!tr) continue;
    float v = track.Evaluate(t);
    switch (track.property) {
      case AnimProperty::kPosX:
        tr->localPosition.x = v;
        break;
      case AnimProperty::kPosY:
        tr->localPosition.y = v;
        break;
      case AnimProperty::kPosZ:
        tr->localPosition.z = v;
        break;
      case AnimProperty::kScaleX:
        tr->localScale.x = v;
        break;
      case AnimProperty::kScaleY:
        tr->localScale.y = v;
        break;
      case AnimProperty::kRotation:
        tr->localRotation = v;
        break;
      case AnimProperty::kAlpha:
        if (IVisual* vis = FindVisual(tr->gameObject())) vis->SetAlpha(v);
        break;
      case AnimProperty::kSprite:
        if (IVisual* vis = FindVisual(tr->gameObject())) vis->SetSpriteName(track.TextAt(t));
        break;
      case AnimProperty::kActive:
        tr->gameObject()->SetActive(v != 0);
        break;
    }
  }
}

void Animator::AnimateUpdate() {
  EnsureStarted();
  if (!controller || state_.empty()) return;
  const Time& tm = engine()->time;
  // Runs before the clock moves, so parameters set since the last update take effect first and the
  // speed below is that of the new state.
  TryTransition();
  const AnimState* s = controller->FindState(state_);
  float stateSpeed = s ? s->speed : 1;
  float dt = (unscaledTime ? tm.unscaledDeltaTime() : tm.deltaTime()) * speed * stateSpeed;
  float from = time_;
  time_ += dt;
  FireEvents(from, time_);
  // Cleared before the last TryTransition, so a state entered there still sends its time 0 events
  // on the next update.
  entered_ = false;
  // Reads time_ again instead of from + dt, since an event handler may have called Play and reset
  // it.
  SampleAt(time_);
  // Lets an exit time reached in this step switch the state now instead of one update later.
  TryTransition();
}

}  // namespace sv
