// Input: pointer and key events of the frame, polled like a phone game polls its touch.
//
// Positions are virtual-screen pixels with the origin at the bottom-left corner, y up (0..720,
// 0..1280). Backends and scripts Queue events; the engine applies them at the start of a frame, calls
// the handlers (the widget toolkit routes presses there) and then the polled state is valid for the
// whole frame: a press and a release in one frame both show.
#pragma once

#include <functional>
#include <vector>

#include "engine/math.h"

namespace sv {

enum class KeyCode { kEscape };  // Escape is the phone's back key

struct InputEvent {
  enum Type { kPointerDown, kPointerMove, kPointerUp, kKeyDown, kPause, kResume, kQuit };
  Type type = kPointerMove;
  Vec2 pos;  // screen pixels, bottom-left origin
  int pointerId = 0;
  KeyCode key = KeyCode::kEscape;
};

class Input {
 public:
  static constexpr float kScreenWidth = 720.f;
  static constexpr float kScreenHeight = 1280.f;

  void Queue(const InputEvent& e) { queue_.push_back(e); }

  bool GetMouseButtonDown(int button = 0) const { return button == 0 && down_; }
  bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
  bool GetMouseButtonUp(int button = 0) const { return button == 0 && up_; }
  Vec2 mousePosition() const { return pos_; }
  bool GetKeyDown(KeyCode k) const { return k == KeyCode::kEscape && escape_; }
  // Screen pixels (bottom-left origin) to virtual world units (centre origin).
  static Vec2 ScreenToWorld(Vec2 s) { return {s.x - kScreenWidth / 2, s.y - kScreenHeight / 2}; }
  static Vec2 WorldToScreen(Vec2 w) { return {w.x + kScreenWidth / 2, w.y + kScreenHeight / 2}; }

  // A handler sees each pointer or key event before polling does; returning true marks the event
  // as taken by the interface (`pointerOverUI` then holds until the pointer is released).
  using Handler = std::function<bool(const InputEvent&)>;
  int AddHandler(Handler h);
  void RemoveHandler(int id);
  bool pointerOverUI() const { return overUI_; }

  // Engine side: applies the queue; lifecycle events (pause, resume, quit) are handed back.
  std::vector<InputEvent> BeginFrame();

 private:
  std::vector<InputEvent> queue_;
  std::vector<std::pair<int, Handler>> handlers_;
  int nextHandler_ = 1;
  Vec2 pos_;
  bool down_ = false, held_ = false, up_ = false, escape_ = false, overUI_ = false;
};

}  // namespace sv
