/*
 * Holds the parts of a scene object that need the engine or walk the tree: activation and
 * attaching go to the Engine, messages fan out to components.
 */
#include "engine/game_object.h"

#include "engine/engine.h"

namespace sv {

GameObject::GameObject(Engine* engine, std::string n)
    : name(std::move(n)), engine_(engine), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  engine_->SetObjectActive(this, active);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // Comes last because Awake may run inside this call and needs gameObject_ set and the component
  // findable.
  engine_->OnComponentAttached(raw);
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
  std::vector<Component*> comps;
  for (auto& c : components_)
    if (!c->destroyPending_) comps.push_back(c.get());
  bool handled = false;
  // OnMessage stands left of the or, so later components still hear a message already handled.
  for (Component* c : comps) handled = c->OnMessage(method, arg) || handled;
  return handled;
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg) {
  // An inactive object cuts off its whole subtree.
  if (!activeInHierarchy_) return;
  SendMessage(method, arg);
  std::vector<Transform*> kids = transform_.children();
  for (Transform* t : kids) t->gameObject()->BroadcastMessage(method, arg);
}

std::string GameObject::Path() const {
  std::string p = name;
  for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
  return p;
}

}  // namespace sv
