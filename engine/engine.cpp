/*
 * Drives the frame loop and owns the scene tree, carrying components from creation through Awake,
 * OnEnable, Start and the updates to OnDisable and OnDestroy. Activation, attaching, cloning and
 * reparenting all end in RefreshComponent, which holds a component in pendingStart_ until Start
 * has run and in live_ afterwards. Destroy only marks and queues; ApplyDestroys runs the teardown
 * callbacks and frees the memory late in the frame. While suspendAwake_ is above zero no component
 * wakes, so a scene or a clone is complete before its components run.
 */
#include "engine/engine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/log.h"

namespace sv {
namespace {
// Live engines in the order they were built; a replaced engine may outlive its successor's start.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> live;
  return live;
}
enum HookKind { kFixedHook = 0, kEndOfFrameHook = 1, kPauseHook = 2 };
}  // namespace

Engine::Engine() {
  LiveEngines().push_back(this);
}

Engine::~Engine() {
  // Tearing objects down here, before the members are destroyed, lets OnDisable and OnDestroy
  // still reach services and the scheduler. The engine also stays in the live list until they have
  // run.
  for (Transform* r : std::vector<Transform*>(roots_)) Destroy(r->gameObject());
  ApplyDestroys();
  std::vector<Engine*>& live = LiveEngines();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Engine* Engine::Current() {
  const std::vector<Engine*>& live = LiveEngines();
  // With engines A then B built, this is B; once B is gone it is A again.
  return live.empty() ? nullptr : live.back();
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* go = objects_.back().get();
  go->id_ = nextId_++;
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    // A new object has activeSelf_ true and no components, so copying the parent's state is enough
    // and no refresh is needed.
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    roots_.push_back(&go->transform_);
  }
  return go;
}

GameObject* Engine::CloneTree(const GameObject* src, Transform* parent, CloneMap& map) {
  GameObject* go = CreateObject(src->name, parent);
  go->tag = src->tag;
  go->layer = src->layer;
  go->activeSelf_ = src->activeSelf_;
  go->activeInHierarchy_ = (parent ? parent->gameObject()->activeInHierarchy_ : true) && go->activeSelf_;
  go->transform_.localPosition = src->transform_.localPosition;
  go->transform_.localRotation = src->transform_.localRotation;
  go->transform_.localScale = src->transform_.localScale;
  map.objects_.emplace_back(src, go);
  for (auto& c : src->components_) {
    // A component waiting for destruction gets no copy and no map entry, so CloneMap::Map hands
    // back the original pointer for it.
    if (c->destroyPending_) continue;
    std::unique_ptr<Component> copy = c->Clone();
    copy->gameObject_ = go;
    map.components_.emplace_back(c.get(), copy.get());
    go->components_.push_back(std::move(copy));
  }
  for (Transform* ch : src->transform_.children_) CloneTree(ch->gameObject(), &go->transform_, map);
  return go;
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  CloneMap map;
  // OnCloned may follow references to copies that are not remapped yet, so waking waits until
  // every component has been through it. This is a count, not a flag: inside BuildScene it goes
  // from 1 to 2 and back to 1, and the clone wakes with the rest of the scene.
  ++suspendAwake_;
  GameObject* root = CloneTree(original, parent, map);
  for (auto& [from, to] : map.components_) to->OnCloned(map);
  --suspendAwake_;
  RefreshTree(root);
  return root;
}

void Engine::Destroy(GameObject* go, double delay) {
  if (!go || go->destroyPending_) return;
  if (delay > 0) {
    uint64_t id = go->id();
    scheduler.Invoke(nullptr, "", SecondsToTicks(delay), 0, false, [this, go, id] {
      // The object may already be gone; only destroy it if it is still this one.
      for (auto& o : objects_)
        if (o.get() == go && o->id() == id) Destroy(go);
    });
    return;
  }
  // The whole subtree is marked at once, so lookups that check destroyPending_ skip it and a later
  // Destroy on a child returns early. Only the top object is queued, because DestroyNow walks down
  // from it.
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->destroyPending_ = true;
    for (Transform* ch : g->transform_.children_) stack.push_back(ch->gameObject());
  }
  destroyQueue_.push_back(go);
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  destroyComponents_.push_back(c);
}

// The mark goes on the root, since SwitchScene looks at persistent_ on roots only; the whole tree
// around the object therefore survives.
void Engine::DontDestroyOnLoad(GameObject* go) {
  Transform* t = go->transform();
  while (t->parent()) t = t->parent();
  t->gameObject()->persistent_ = true;
}

// For "Root/Child" the head is "Root" and the rest goes to Transform::Find. Roots may share a
// name, so a failed lookup under one moves on to the next. A bare name gives the oldest active
// match.
GameObject* Engine::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view head = nameOrPath.substr(0, slash);
    for (Transform* r : roots_) {
      if (r->gameObject()->name != head || !r->gameObject()->activeInHierarchy_) continue;
      Transform* t = r->Find(nameOrPath.substr(slash + 1));
      if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
    return nullptr;
  }
  for (auto& o : objects_)
    if (o->name == nameOrPath && o->activeInHierarchy_ && !o->destroyPending_) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o.get());
  return out;
}

int Engine::AddFixedStepHook(std::function<void()> fn) {
  hooks_.push_back({nextHook_, kFixedHook, std::move(fn), {}});
  return nextHook_++;
}
int Engine::AddEndOfFrameHook(std::function<void()> fn) {
  hooks_.push_back({nextHook_, kEndOfFrameHook, std::move(fn), {}});
  return nextHook_++;
}
int Engine::AddPauseHook(std::function<void(bool)> fn) {
  hooks_.push_back({nextHook_, kPauseHook, {}, std::move(fn)});
  return nextHook_++;
}
// All three kinds of hook draw ids from one counter, so an id names one hook at most and an
// unknown id does nothing. Hook loops walk a copy of the list, so adding or removing from inside a
// hook takes effect at the next pass.
void Engine::RemoveHook(int id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
               hooks_.end());
}

void Engine::SetApplicationPause(bool paused) {
  if (paused == paused_) return;
  // Set before the callbacks, so they read the new state and a nested call with the same value
  // returns at once.
  paused_ = paused;
  ForEachEnabled([paused](Component* c) { c->OnApplicationPause(paused); });
  auto hooks = hooks_;
  for (auto& h : hooks)
    if (h.kind == kPauseHook) h.pauseFn(paused);
}

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  ForEachEnabled([](Component* c) { c->OnApplicationQuit(); });
}

void Engine::BuildScene(const std::function<void(Engine&)>& build) {
  ++suspendAwake_;
  build(*this);
  --suspendAwake_;
  // Roots that were already awake are refreshed too, which changes nothing for them because
  // RefreshComponent acts only on a difference.
  for (Transform* r : std::vector<Transform*>(roots_)) RefreshTree(r->gameObject());
}

void Engine::OnComponentAttached(Component* c) {
  RefreshComponent(c);
}

// Compares the state a component should have with the one it has, and calls Awake once and
// OnEnable or OnDisable on a change. It can be entered again from those callbacks, so each flag is
// set before its callback runs.
void Engine::RefreshComponent(Component* c) {
  if (suspendAwake_ > 0) return;
  GameObject* go = c->gameObject_;
  if (go->activeInHierarchy_ && !c->awoken_ && !c->destroyPending_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Worked out after Awake, which may have disabled the component or deactivated its object.
  bool want = go->activeInHierarchy_ && c->enabled_ && !c->destroyPending_;
  if (want && !c->live_) {
    c->live_ = true;
    c->OnEnable();
    // OnEnable may have switched the component off again, and then it must not be queued.
    if (c->live_) {
      if (!c->started_) {
        if (!c->pendingStart_) {
          c->pendingStart_ = true;
          pendingStart_.push_back(c);
        }
      } else if (c->liveSlot_ < 0) {
        c->liveSlot_ = static_cast<int>(live_.size());
        live_.push_back(c);
      }
    }
  } else if (!want && c->live_) {
    c->live_ = false;
    if (c->liveSlot_ >= 0) {
      // The slot is emptied, not erased, so a ForEachLive in progress keeps its indices;
      // CompactLive closes the gap later.
      live_[static_cast<size_t>(c->liveSlot_)] = nullptr;
      c->liveSlot_ = -1;
      liveDirty_ = true;
    }
    c->pendingStart_ = false;
    c->OnDisable();
  }
}

void Engine::SetObjectActive(GameObject* go, bool active) {
  if (go->activeSelf_ == active) return;
  go->activeSelf_ = active;
  RefreshTree(go);
}

// Parents are updated before children because each child reads its parent's activeInHierarchy_:
// under an inactive parent, a child with activeSelf_ true still comes out inactive.
void Engine::RefreshTree(GameObject* go) {
  Transform* p = go->transform_.parent_;
  bool now = (p ? p->gameObject()->activeInHierarchy_ : true) && go->activeSelf_;
  bool was = go->activeInHierarchy_;
  go->activeInHierarchy_ = now;
  // Walked as a copy, since Awake or OnEnable may add components and move the storage of
  // components_.
  std::vector<Component*> comps;
  comps.reserve(go->components_.size());
  for (auto& c : go->components_) comps.push_back(c.get());
  // Scheduled work is stopped only when the object itself goes inactive; disabling a single
  // component does not come through here.
  if (was && !now)
    for (Component* c : comps) scheduler.StopAll(c);
  for (Component* c : comps) RefreshComponent(c);
  std::vector<Transform*> kids = go->transform_.children_;
  for (Transform* k : kids) RefreshTree(k->gameObject());
}

// A null parent on either side means the root list. Local position, rotation and scale are kept,
// so the object may shift in the world. The refresh is needed because the new parent can differ in
// active state.
void Engine::Reparent(Transform* t, Transform* newParent) {
  auto& from = t->parent_ ? t->parent_->children_ : roots_;
  from.erase(std::remove(from.begin(), from.end(), t), from.end());
  t->parent_ = newParent;
  (newParent ? newParent->children_ : roots_).push_back(t);
  RefreshTree(t->gameObject());
}

void Engine::RunPendingStarts() {
  // Repeats until the queue is empty, so a component enabled by another's Start also starts in
  // this pass.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
      // Enabling, disabling and enabling again before this pass queues a component twice; the
      // first entry clears the flag and the second is skipped here.
      if (!c->pendingStart_) continue;
      c->pendingStart_ = false;
      if (!c->live_ || c->started_) continue;
      // Set before Start, so a component that turns itself off and on inside Start goes straight
      // to live_ instead of being queued again. The slot test below then avoids adding it twice.
      c->started_ = true;
      c->Start();
      if (c->live_ && c->liveSlot_ < 0) {
        c->liveSlot_ = static_cast<int>(live_.size());
        live_.push_back(c);
      }
    }
  }
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->live_) {
    c->live_ = false;
    if (c->liveSlot_ >= 0) {
      live_[static_cast<size_t>(c->liveSlot_)] = nullptr;
      c->liveSlot_ = -1;
      liveDirty_ = true;
    }
    c->OnDisable();
  }
  if (c->pendingStart_) {
    c->pendingStart_ = false;
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
  }
  // A component whose object was never active has not had Awake, and so gets no OnDestroy.
  if (c->awoken_) c->OnDestroy();
  scheduler.Forget(c);
}

void Engine::DestroyNow(GameObject* go) {
  // Pre-order: a parent hears OnDisable/OnDestroy before its children.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    // Pushed in reverse so that children are popped in their list order.
    for (auto it = g->transform_.children_.rbegin(); it != g->transform_.children_.rend(); ++it)
      stack.push_back((*it)->gameObject());
  }
  for (GameObject* g : order) {
    g->activeInHierarchy_ = false;
    for (auto& c : g->components_) {
      c->destroyPending_ = true;
      DestroyComponentNow(c.get());
    }
  }
  // Unlinked only after the callbacks, which can still see the parent. Links to the children stay,
  // as ApplyDestroys follows them to collect the dead.
  auto& sibs = go->transform_.parent_ ? go->transform_.parent_->children_ : roots_;
  sibs.erase(std::remove(sibs.begin(), sibs.end(), &go->transform_), sibs.end());
  go->transform_.parent_ = nullptr;
}

void Engine::ApplyDestroys() {
  std::unordered_set<GameObject*> dead;
  // Callbacks may queue further destroys, so this runs until both queues are empty. Objects are
  // freed after the loop, which keeps queued pointers to them valid during it.
  while (!destroyQueue_.empty() || !destroyComponents_.empty()) {
    std::vector<Component*> comps;
    comps.swap(destroyComponents_);
    for (Component* c : comps) {
      GameObject* go = c->gameObject_;
      if (go->destroyPending_) continue;  // goes with its object
      DestroyComponentNow(c);
      auto& v = go->components_;
      v.erase(std::remove_if(v.begin(), v.end(),
                             [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
              v.end());
    }
    std::vector<GameObject*> objs;
    objs.swap(destroyQueue_);
    for (GameObject* go : objs) {
      if (dead.count(go)) continue;
      DestroyNow(go);
      std::vector<GameObject*> stack{go};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        dead.insert(g);
        for (Transform* ch : g->transform_.children_) stack.push_back(ch->gameObject());
      }
    }
  }
  if (dead.empty()) return;
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(),
                     [&](const std::unique_ptr<GameObject>& o) { return dead.count(o.get()) > 0; }),
      objects_.end());
}

void Engine::SwitchScene() {
  if (scenes.pending_ < 0) return;
  int index = scenes.pending_;
  // Cleared first, so a load requested by the builder or a listener is kept for the next frame.
  scenes.pending_ = -1;
  auto op = std::move(scenes.op_);
  for (Transform* r : std::vector<Transform*>(roots_))
    if (!r->gameObject()->persistent_) Destroy(r->gameObject());
  // The old scene is gone before the new one is built, so the builder's lookups find only
  // persistent objects and its own.
  ApplyDestroys();
  scenes.active_ = index;
  if (const SceneManager::Entry* e = scenes.Find(index)) {
    auto build = e->build;  // the builder may register scenes
    BuildScene(build);
  }
  auto listeners = scenes.listeners_;
  for (auto& l : listeners) l(index);
  if (op) {
    op->progress = 1;
    op->isDone = true;
  }
}

// Closes gaps while keeping the order: A, empty, B becomes A, B, and B's slot goes from 2 to 1.
void Engine::CompactLive() {
  if (!liveDirty_) return;
  size_t j = 0;
  for (size_t i = 0; i < live_.size(); ++i) {
    if (Component* c = live_[i]) {
      c->liveSlot_ = static_cast<int>(j);
      live_[j++] = c;
    }
  }
  live_.resize(j);
  liveDirty_ = false;
}

void Engine::RunFrame(Ticks realDelta) {
  int steps = time.BeginFrame(realDelta);
  for (const InputEvent& e : input.BeginFrame()) {
    if (e.type == InputEvent::kPause) SetApplicationPause(true);
    if (e.type == InputEvent::kResume) SetApplicationPause(false);
    if (e.type == InputEvent::kQuit) Quit();
  }
  for (int i = 0; i < steps; ++i) {
    // Runs before each step, so an object spawned in one step gets its Start before the next
    // step's FixedUpdate.
    RunPendingStarts();
    time.BeginFixedStep();
    ForEachLive([](Component* c) { c->FixedUpdate(); });
    auto hooks = hooks_;
    for (auto& h : hooks)
      if (h.kind == kFixedHook) h.fn();
    scheduler.RunFixed();
    time.EndFixedStep();
  }
  // Needed again for components enabled during the last step, and the only start pass when the
  // frame has no fixed steps.
  RunPendingStarts();
  ForEachLive([](Component* c) { c->Update(); });
  scheduler.RunFrame();
  ForEachLive([](Component* c) { c->AnimateUpdate(); });
  ForEachLive([](Component* c) { c->LateUpdate(); });
  ApplyDestroys();
  // Components of the new scene wake here but get Start in the next frame.
  SwitchScene();
  CompactLive();
  auto hooks = hooks_;
  for (auto& h : hooks)
    if (h.kind == kEndOfFrameHook) h.fn();
  if (renderHook) renderHook();
}

}  // namespace sv
