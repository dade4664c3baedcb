/*
 * Turns queued events into state that can be polled for one frame, offering pointer and key events
 * to the handlers on the way. Lifecycle events bypass the handlers and are returned.
 */
#include "engine/input.h"

namespace sv {

int Input::AddHandler(Handler h) {
  handlers_.emplace_back(nextHandler_, std::move(h));
  return nextHandler_++;
}

void Input::RemoveHandler(int id) {
  for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
    if (it->first == id) {
      handlers_.erase(it);
      return;
    }
  }
}

std::vector<InputEvent> Input::BeginFrame() {
  down_ = up_ = escape_ = false;
  // Kept through the frame of the release, so code that polls the release can still tell it
  // belonged to the interface.
  if (!held_) overUI_ = false;
  std::vector<InputEvent> lifecycle;
  std::vector<InputEvent> events;
  events.swap(queue_);
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::kPause:
      case InputEvent::kResume:
      case InputEvent::kQuit:
        lifecycle.push_back(e);
        continue;
      case InputEvent::kPointerDown:
        pos_ = e.pos;
        down_ = held_ = true;
        overUI_ = false;
        break;
      case InputEvent::kPointerMove:
        pos_ = e.pos;
        break;
      case InputEvent::kPointerUp:
        pos_ = e.pos;
        up_ = true;
        // A press and release in one frame leave down_ and up_ true but held_ false.
        held_ = false;
        break;
      case InputEvent::kKeyDown:
        if (e.key == KeyCode::kEscape) escape_ = true;
        break;
    }
    auto hs = handlers_;  // a handler may remove itself
    for (auto& [id, h] : hs) {
      // The first handler to take an event ends the round.
      if (h(e)) {
        if (e.type == InputEvent::kPointerDown) overUI_ = true;
        break;
      }
    }
  }
  return lifecycle;
}

}  // namespace sv
