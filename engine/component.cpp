/*
 * Passes a component's timer and coroutine calls to the engine's scheduler with the component as
 * owner, which is how they are later found and cancelled. Seconds become ticks here. Apart from
 * engine() and SetEnabled, which accept a component without an object, and StartCoroutine, which
 * refuses one, the calls that reach the engine need an attached component.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace sv {

Transform* Component::transform() const {
  return gameObject_->transform();
}
Engine* Component::engine() const {
  return gameObject_ ? gameObject_->engine() : nullptr;
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  if (gameObject_) gameObject_->engine()->RefreshComponent(this);
}

void Component::Invoke(std::string name, double delay, std::function<void()> fn) {
  engine()->scheduler.Invoke(this, std::move(name), SecondsToTicks(delay), 0, false, std::move(fn));
}

void Component::InvokeRepeating(std::string name, double delay, double rate, std::function<void()> fn) {
  Ticks r = SecondsToTicks(rate);
  // A period of 0 is what Invoke passes for a single call, so a repeat gets at least one tick.
  if (r <= 0) r = 1;
  engine()->scheduler.Invoke(this, std::move(name), SecondsToTicks(delay), r, false, std::move(fn));
}

void Component::InvokeRealtime(std::string name, double delay, std::function<void()> fn) {
  engine()->scheduler.Invoke(this, std::move(name), SecondsToTicks(delay), 0, true, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
  // An empty name is dropped because CancelInvoke() passes one to cancel everything.
  if (!name.empty()) engine()->scheduler.Cancel(this, name);
}

void Component::CancelInvoke() {
  engine()->scheduler.Cancel(this, {});
}

bool Component::IsInvoking(std::string_view name) const {
  return engine()->scheduler.IsInvoking(this, name);
}

CoroutineId Component::StartCoroutine(CoroutineFn fn) {
  // The enabled flag is not consulted, only the object's activity and pending destruction.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyPending_) {
    SV_LOG_WARN("coroutine not started: %s on '%s' is inactive", TypeName(),
                gameObject_ ? gameObject_->name.c_str() : "?");
    return 0;
  }
  return engine()->scheduler.Start(this, std::move(fn));
}

void Component::StopCoroutine(CoroutineId id) {
  engine()->scheduler.Stop(id);
}
void Component::StopAllCoroutines() {
  engine()->scheduler.StopAll(this);
}

}  // namespace sv
