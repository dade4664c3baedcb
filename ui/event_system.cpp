/*
 * Turns raw pointer events into handler calls on the objects under the pointer. HandleEvent
 * follows one gesture at a time, from the press through an optional drag to EndPress, which
 * delivers the closing calls and clears the gesture's state. Each hit test walks the tree afresh,
 * so it sees the present layout. Objects are remembered between events by id and looked up through
 * Live, so one destroyed in the meantime comes back as null instead of a dangling pointer.
 */
#include "ui/event_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/input.h"
#include "ui/panel.h"
#include "ui/pointer_handler.h"
#include "ui/ui_dump.h"
#include "ui/widget.h"

namespace sv {
namespace {

// What a branch inherits from the objects above it. Walk takes it by value, so changes made in one
// branch do not reach its siblings, while `order` is shared by reference and counts across the
// whole tree.
struct WalkState {
  float alpha = 1;
  int panelDepth = 0;
  bool clip = false;
  Rect clipRect;
};

void Walk(GameObject* go, WalkState s, int& order, std::vector<HitTarget>& out) {
  if (!go->activeInHierarchy() || go->destroyPending()) return;
  if (Panel* p = go->GetComponent<Panel>(); p && p->isActiveAndEnabled()) {
    s.alpha *= p->alpha;
    // The nearest panel's depth replaces the outer one and is not added to it: a panel of depth 5
    // inside one of depth 10 sorts as 5.
    s.panelDepth = p->depth;
    if (p->clips()) {
      Rect r = p->WorldClipRect();
      // Nested clips can only shrink the area, so a widget must lie inside all of them to be hit.
      s.clipRect = s.clip ? Rect::Intersect(s.clipRect, r) : r;
      s.clip = true;
    }
  }
  float below = s.alpha;  // what this object's widgets pass on to its children
  for (auto& c : go->components()) {
    auto* w = dynamic_cast<Widget*>(c.get());
    if (!w || !w->isActiveAndEnabled()) continue;
    // Multiplied before the collider test, because a widget that takes no input still fades its
    // children. A panel at 0.5 holding a widget at 0.5 with a child at 0.5 gives the child 0.125.
    below *= w->color.a;
    if (!w->collider) continue;
    HitTarget t;
    t.widget = w;
    t.panelDepth = s.panelDepth;
    t.order = order++;
    t.alpha = below;
    t.clip = s.clip;
    t.clipRect = s.clipRect;
    int handlers = 0, accepting = 0;
    for (auto& hc : go->components()) {
      if (auto* h = dynamic_cast<IPointerHandler*>(hc.get())) {
        ++handlers;
        if (hc->isActiveAndEnabled() && h->AcceptsInput()) ++accepting;
      }
    }
    t.interactive = handlers > 0;
    // With two handlers, one that accepts is enough; if both refuse, the press goes to what lies
    // below.
    t.accepts = handlers == 0 || accepting > 0;
    out.push_back(t);
  }
  s.alpha = below;
  for (Transform* ch : go->transform()->children()) Walk(ch->gameObject(), s, order, out);
}

GameObject* FindById(GameObject* go, uint64_t id) {
  if (go->id() == id) return go;
  for (Transform* ch : go->transform()->children())
    if (GameObject* g = FindById(ch->gameObject(), id)) return g;
  return nullptr;
}

template <class Fn>
void ForHandlers(GameObject* go, Fn&& fn) {
  if (!go) return;
  // The pointers are gathered first because a handler may add components, which could upset a loop
  // running over the object's own list.
  std::vector<Component*> comps;
  for (auto& c : go->components()) comps.push_back(c.get());
  for (Component* c : comps) {
    // An earlier handler may have switched the object off.
    if (!go->activeInHierarchy() || go->destroyPending()) return;
    if (!c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<IPointerHandler*>(c)) fn(h);
  }
}

}  // namespace

Rect HitTarget::VisibleRect() const {
  Rect r = widget->WorldRect();
  return clip ? Rect::Intersect(r, clipRect) : r;
}

bool HitTarget::Hit(Vec2 world) const {
  if (alpha <= 0.001f) return false;
  if (clip && !clipRect.Contains(world)) return false;
  return widget->ContainsWorld(world);
}

EventSystem* EventSystem::Ensure(Engine& engine) {
  for (Transform* r : engine.rootTransforms())
    if (auto* es = r->gameObject()->GetComponent<EventSystem>()) return es;
  GameObject* go = engine.CreateObject("EventSystem");
  engine.DontDestroyOnLoad(go);
  return go->AddComponent<EventSystem>();
}

std::vector<HitTarget> EventSystem::CollectTargets(Engine& engine) {
  std::vector<HitTarget> out;
  int order = 0;
  for (Transform* r : engine.rootTransforms()) Walk(r->gameObject(), WalkState{}, order, out);
  // Panel depth outranks widget depth: a widget of depth 1 in a panel of depth 2 comes before one
  // of depth 50 in a panel of depth 1.
  std::stable_sort(out.begin(), out.end(), [](const HitTarget& a, const HitTarget& b) {
    if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
    if (a.widget->depth != b.widget->depth) return a.widget->depth > b.widget->depth;
    return a.order > b.order;
  });
  return out;
}

Widget* EventSystem::TopMostAt(Engine& engine, Vec2 world) {
  for (const HitTarget& t : CollectTargets(engine))
    if (t.accepts && t.Hit(world)) return t.widget;
  return nullptr;
}

void EventSystem::SendPress(GameObject* go, bool pressed, Vec2 pos) {
  ForHandlers(go, [&](IPointerHandler* h) { h->OnPress(pressed, pos); });
}
void EventSystem::SendClick(GameObject* go) {
  ForHandlers(go, [](IPointerHandler* h) { h->OnClick(); });
}
void EventSystem::SendHover(GameObject* go, bool over) {
  ForHandlers(go, [&](IPointerHandler* h) { h->OnHover(over); });
}

// Id 0 means none. An object waiting to be destroyed counts as gone already.
GameObject* EventSystem::Live(uint64_t id) const {
  if (id == 0) return nullptr;
  for (Transform* r : engine()->rootTransforms())
    if (GameObject* g = FindById(r->gameObject(), id)) return g->destroyPending() ? nullptr : g;
  return nullptr;
}

GameObject* EventSystem::pressedObject() const {
  return Live(pressedId_);
}
GameObject* EventSystem::hoveredObject() const {
  return Live(hoverId_);
}

void EventSystem::Awake() {
  Engine* e = engine();
  dumpToken_ = e->dump.Set("ui", [this, e] {
    nlohmann::json j = UiDump(*e);
    if (GameObject* p = pressedObject()) j["pressed"] = p->Path();
    for (auto& fn : decorators_) fn(j);
    return j;
  });
}

void EventSystem::OnEnable() {
  handlerId_ = engine()->input.AddHandler([this](const InputEvent& e) { return HandleEvent(e); });
}

void EventSystem::OnDisable() {
  engine()->input.RemoveHandler(handlerId_);
  handlerId_ = 0;
  // A press cut short by switching the system off must not click later.
  if (pressedId_) EndPress(lastPos_, false);
}

void EventSystem::OnDestroy() {
  engine()->dump.Remove("ui", dumpToken_);
}

// The order is drag end, release, click. The gesture's fields are cleared last, so pressedObject()
// and dragging() still answer for this gesture inside the handlers.
void EventSystem::EndPress(Vec2 pos, bool allowClick) {
  GameObject* pressed = Live(pressedId_);
  if (GameObject* owner = Live(dragOwner_)) ForHandlers(owner, [](IPointerHandler* h) { h->OnDragEnd(); });
  // Only a drag that someone took rules out the click; moving past the threshold with no taker
  // does not.
  bool click = allowClick && dragOwner_ == 0;
  if (pressed && pressed->activeInHierarchy()) {
    if (!pressReleased_) SendPress(pressed, false, pos);
    if (click) {
      // Tested after the release has been delivered, since its handlers may have hidden or covered
      // the widget.
      Widget* top = TopMostAt(*engine(), pos);
      if (top && top->gameObject() == pressed) SendClick(pressed);
    }
  }
  pressedId_ = dragOwner_ = 0;
  pointerId_ = -1;
  dragStarted_ = pressReleased_ = false;
}

bool EventSystem::HandleEvent(const InputEvent& e) {
  Engine& eng = *engine();
  Vec2 pos = Input::ScreenToWorld(e.pos);
  switch (e.type) {
    case InputEvent::kPointerDown: {
      if (pressedId_) {
        // Another finger is shut out only while the pressed object exists; once that is gone, a
        // new press may take over.
        if (e.pointerId != pointerId_ && Live(pressedId_)) return true;  // a second finger
        // The same finger again: its release was lost (focus loss); drop that press unclicked.
        EndPress(lastPos_, false);
      }
      Widget* hit = TopMostAt(eng, pos);
      if (!hit) return false;
      GameObject* go = hit->gameObject();
      pressedId_ = go->id();
      pointerId_ = e.pointerId;
      pressPos_ = lastPos_ = pos;
      dragStarted_ = pressReleased_ = false;
      dragOwner_ = 0;
      SendPress(go, true, pos);
      return true;
    }
    case InputEvent::kPointerMove: {
      // Hover is tracked only between presses. While one is held it stays as it was, and the first
      // move after the release brings it up to date.
      if (!pressedId_) {
        Widget* top = TopMostAt(eng, pos);
        uint64_t id = top ? top->gameObject()->id() : 0;
        if (id != hoverId_) {
          // The old object hears that the pointer left before the new one hears that it arrived.
          // Either may be null, which ForHandlers ignores.
          SendHover(Live(hoverId_), false);
          hoverId_ = id;
          SendHover(Live(hoverId_), true);
        }
        return false;
      }
      if (e.pointerId != pointerId_) return true;
      GameObject* pressed = Live(pressedId_);
      if (!dragStarted_ && Vec2::Distance(pos, pressPos_) > dragThreshold) {
        // Set whether or not anyone takes the drag, so handlers are asked once per press.
        dragStarted_ = true;
        // Climbs from the pressed object towards the root and stops at the first handler that
        // accepts, so an inner scroll view is asked before an outer one.
        for (Transform* t = pressed ? pressed->transform() : nullptr; t && !dragOwner_; t = t->parent()) {
          GameObject* g = t->gameObject();
          ForHandlers(g, [&](IPointerHandler* h) {
            if (!dragOwner_ && h->OnDragStart(pressPos_)) dragOwner_ = g->id();
          });
        }
        // Whoever drags now owns the gesture: a pressed button behind a scroll view lets go.
        if (dragOwner_ && dragOwner_ != pressedId_ && pressed) {
          SendPress(pressed, false, pos);
          pressReleased_ = true;
        }
        // Makes the first delta cover the whole way from the press. Pressed at x 100 and moved to
        // 105, then 110, the drag starts with a delta of 10, not 5.
        lastPos_ = pressPos_;
      }
      if (GameObject* owner = Live(dragOwner_)) {
        Vec2 delta = pos - lastPos_;
        ForHandlers(owner, [&](IPointerHandler* h) { h->OnDrag(pos, delta); });
      }
      lastPos_ = pos;
      return true;
    }
    case InputEvent::kPointerUp: {
      if (!pressedId_) return false;
      if (e.pointerId != pointerId_) return true;
      lastPos_ = pos;
      EndPress(pos, true);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace sv
