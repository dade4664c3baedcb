// Engine: owns every object, runs the frame, and holds the clocks, input, scenes and scheduler.
//
// One frame (RunFrame) in this order: input events -> fixed steps (FixedUpdate, the fixed-step hooks
// such as the physics step with its contact callbacks, then game-time scheduled calls and coroutines
// that fell due at that step) -> Update -> real-time and frame-driven scheduled calls and coroutines
// -> AnimateUpdate (tweeners, animators) -> LateUpdate -> deferred destruction and scene switch ->
// end-of-frame hooks (the store flush) -> render hook. RunFrame never blocks.
//
// Engine::Current() is the engine of the running program: the most recently built one still alive
// (tests make a fresh one each, often before the last one is gone).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/debug_dump.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene_manager.h"
#include "engine/scheduler.h"
#include "engine/time.h"

namespace sv {

class IResourceLoader;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  Time time;
  Input input;
  SceneManager scenes;
  DumpRegistry dump;
  Scheduler scheduler{&time};
  IResourceLoader* resources = nullptr;
  // Subsystems that live as long as this engine, by name (the physics world). They are destroyed
  // after every object, so components may still reach them while they are torn down.
  std::map<std::string, std::shared_ptr<void>> services;

  // A new active object at the origin, under `parent` (nullptr: a root of the current scene).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Deep copy of `original` and its subtree with every component's field values. The copy keeps the
  // original's active flag; it wakes at once if it ends up active.
  GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  template <class T>
  T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
    GameObject* go = Instantiate(originalComponent->gameObject(), parent);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Deferred to the end of the frame (or after `delay` game seconds).
  void Destroy(GameObject* go, double delay = 0);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* go);

  // Active objects only. A name, or a path "Root/Child".
  GameObject* Find(std::string_view nameOrPath) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Transform* r : roots_)
      if (T* t = r->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<Transform*>& rootTransforms() const { return roots_; }
  std::vector<Transform*>& mutableRootTransforms() { return roots_; }
  size_t objectCount() const { return objects_.size(); }

  void RunFrame(Ticks realDelta);
  int64_t frame() const { return time.frameCount(); }

  // Called once per fixed step after FixedUpdate (the physics world steps here).
  int AddFixedStepHook(std::function<void()> fn);
  // Called after the frame's logic, before rendering (the settings store flushes here).
  int AddEndOfFrameHook(std::function<void()> fn);
  // Called at pause (true) and resume (false), after the components heard it.
  int AddPauseHook(std::function<void(bool)> fn);
  void RemoveHook(int id);
  std::function<void()> renderHook;

  // Application life cycle: OnApplicationPause on every live component, then the pause hooks.
  void SetApplicationPause(bool paused);
  bool applicationPaused() const { return paused_; }
  void Quit();
  bool quitRequested() const { return quit_; }

  // Scene building: objects created inside a builder wake together when it returns.
  void BuildScene(const std::function<void(Engine&)>& build);

  // Internal hooks used by GameObject, Component and Transform.
  void OnComponentAttached(Component* c);
  void RefreshComponent(Component* c);
  void SetObjectActive(GameObject* go, bool active);
  void Reparent(Transform* t, Transform* newParent);
  // Every enabled component of an active object, started or not (application notifications).
  template <class Fn>
  void ForEachEnabled(Fn&& fn) {
    std::vector<Component*> all;
    for (Component* c : live_)
      if (c) all.push_back(c);
    for (Component* c : pendingStart_)
      if (c->pendingStart_ && c->live_) all.push_back(c);
    for (Component* c : all)
      if (c->live_) fn(c);
  }
  template <class Fn>
  void ForEachLive(Fn&& fn) {
    size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
      if (Component* c = live_[i]) fn(c);
  }

 private:
  void RefreshTree(GameObject* go);
  void RunPendingStarts();
  void ApplyDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void SwitchScene();
  void CompactLive();
  GameObject* CloneTree(const GameObject* src, Transform* parent, CloneMap& map);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Component*> live_;
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponents_;
  struct Hook {
    int id;
    int kind;
    std::function<void()> fn;
    std::function<void(bool)> pauseFn;
  };
  std::vector<Hook> hooks_;
  int nextHook_ = 1;
  int suspendAwake_ = 0;
  uint64_t nextId_ = 1;
  bool liveDirty_ = false;
  bool paused_ = false;
  bool quit_ = false;
};

}  // namespace sv
