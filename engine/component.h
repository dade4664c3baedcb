// Component: the unit of behaviour attached to a GameObject, with the engine's life cycle.
//
// Life cycle, in order: Awake (once, when the object first becomes active; all components of a newly
// loaded scene wake before any starts), OnEnable (each activation), Start (once, before the first
// FixedUpdate or Update), then FixedUpdate per 10 ms physics step, Update per frame, AnimateUpdate
// (tweeners and animators), LateUpdate, and OnDisable / OnDestroy. Deactivating an object disables its
// components and stops their coroutines; scheduled calls (Invoke) survive deactivation and end with
// the component's destruction.
//
// Every concrete component puts SV_COMPONENT(ClassName) in its body: Instantiate copies components
// with their field values through the copy constructor. A component holding pointers into its own
// object tree overrides OnCloned to map them onto the copy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/coroutine.h"

namespace sv {

class GameObject;
class Transform;
class Engine;
class CloneMap;
class Collider2D;
struct Collision2D;
class RenderContext;

// The argument of SendMessage and animation events.
struct MessageArg {
  std::string text;
  float number = 0;
  bool has = false;
};

class Component {
 public:
  Component() = default;
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Engine* engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const { return live_; }

  // Scheduled calls, keyed by name for CancelInvoke. Game time unless "Realtime".
  void Invoke(std::string name, double delay, std::function<void()> fn);
  void InvokeRepeating(std::string name, double delay, double rate, std::function<void()> fn);
  void InvokeRealtime(std::string name, double delay, std::function<void()> fn);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // Runs `fn` at once up to its first wait. Returns 0 (and logs) when the object is inactive.
  CoroutineId StartCoroutine(CoroutineFn fn);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

  // Messages by method name (SendMessage, animation events). Return true when handled.
  virtual bool OnMessage(std::string_view method, const MessageArg& arg) {
    (void)method;
    (void)arg;
    return false;
  }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void AnimateUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  virtual void OnCloned(const CloneMap& map) { (void)map; }

 public:
  // Physics notifications, delivered after the step.
  virtual void OnCollisionEnter2D(const Collision2D& c) { (void)c; }
  virtual void OnCollisionExit2D(const Collision2D& c) { (void)c; }
  virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerStay2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
  // Drawing: add this component's items to the frame.
  virtual void CollectDraw(RenderContext& ctx) { (void)ctx; }

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable called and not yet OnDisable
  bool pendingStart_ = false;
  bool destroyPending_ = false;
  int liveSlot_ = -1;
};

}  // namespace sv

#define SV_COMPONENT(T)                                     \
 public:                                                    \
  const char* TypeName() const override {                   \
    return #T;                                              \
  }                                                         \
  std::unique_ptr<::sv::Component> Clone() const override { \
    return std::make_unique<T>(*this);                      \
  }
