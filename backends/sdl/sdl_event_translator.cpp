/*
 * Turns one SDL event at a time into zero or more engine events, filtered by state kept between
 * calls. Translate scales positions from window points to drawable pixels and hands the event to
 * Pointer, Pause or Quit, which use pressed_, paused_ and quitSent_ to drop repeats. SetGeometry
 * must have run with the current window size for positions to land correctly.
 */
#include "backends/sdl/sdl_event_translator.h"

namespace sv {

// Non-positive window sizes become 1, so the ratios never divide by zero, and a missing pixel size
// means one pixel per point. A 450 x 800 window with 900 x 1600 pixels gives a ratio of 2 on both
// axes.
void SdlEventTranslator::SetGeometry(int windowW, int windowH, int pixelW, int pixelH) {
  windowW_ = windowW > 0 ? windowW : 1;
  windowH_ = windowH > 0 ? windowH : 1;
  pxPerPointX_ = pixelW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW_) : 1.f;
  pxPerPointY_ = pixelH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH_) : 1.f;
  box_ = Letterbox::Fit(pixelW > 0 ? pixelW : windowW_, pixelH > 0 ? pixelH : windowH_);
  resized_ = true;
}

Vec2 SdlEventTranslator::FromPoints(float x, float y) const {
  return {x * pxPerPointX_, y * pxPerPointY_};
}

// Appends at most one event. A refused press leaves pressed_ false, so its release is dropped too.
void SdlEventTranslator::Pointer(std::vector<InputEvent>& out, InputEvent::Type type, Vec2 px) {
  if (type == InputEvent::kPointerDown) {
    if (pressed_ || !box_.OnScreen(px)) return;
    pressed_ = true;
  } else if (type == InputEvent::kPointerUp) {
    if (!pressed_) return;
    pressed_ = false;
  }
  Vec2 s = box_.PixelToScreen(px);
  InputEvent ev;
  ev.type = type;
  // A pointer dragged into a bar reports the nearest edge: an x of -15 becomes 0.
  ev.pos = {Clamp(s.x, 0.f, Input::kScreenWidth), Clamp(s.y, 0.f, Input::kScreenHeight)};
  out.push_back(ev);
}

// Focus loss and minimising can both arrive for one action; the first flips paused_ and the second
// is dropped. Reasons are not counted, so the first resume event ends the pause whatever began it.
void SdlEventTranslator::Pause(std::vector<InputEvent>& out, bool pause) {
  if (pause == paused_) return;
  paused_ = pause;
  InputEvent ev;
  ev.type = pause ? InputEvent::kPause : InputEvent::kResume;
  out.push_back(ev);
}

void SdlEventTranslator::Quit(std::vector<InputEvent>& out) {
  // Closing the last window sends both a close and a quit; the game hears one.
  if (quitSent_) return;
  quitSent_ = true;
  InputEvent ev;
  ev.type = InputEvent::kQuit;
  out.push_back(ev);
}

std::vector<InputEvent> SdlEventTranslator::Translate(const SDL_Event& e) {
  std::vector<InputEvent> out;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Pointer(out, e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::kPointerDown : InputEvent::kPointerUp,
              FromPoints(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      // Mouse moves are dropped while a finger is tracked, or the position would jump between the
      // two.
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) break;
      Pointer(out, InputEvent::kPointerMove,
              FromPoints(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger coordinates are 0..1 over the window.
      Vec2 px =
          FromPoints(e.tfinger.x * static_cast<float>(windowW_), e.tfinger.y * static_cast<float>(windowH_));
      if (e.type == SDL_FINGERDOWN) {
        // pressed_ also covers a held mouse button, so a finger can't start a second press on top
        // of it.
        if (fingerActive_ || pressed_) break;
        size_t before = out.size();
        Pointer(out, InputEvent::kPointerDown, px);
        // Growth of the output is the sign that Pointer accepted the press. A finger that lands on
        // a bar is not tracked, so its later motion and release are ignored.
        if (out.size() > before) {
          fingerActive_ = true;
          finger_ = e.tfinger.fingerId;
        }
      } else if (fingerActive_ && e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERMOTION) {
          Pointer(out, InputEvent::kPointerMove, px);
        } else {
          Pointer(out, InputEvent::kPointerUp, px);
          fingerActive_ = false;
        }
      }
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        InputEvent ev;
        ev.type = InputEvent::kKeyDown;
        ev.key = KeyCode::kEscape;
        out.push_back(ev);
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          Pause(out, true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          Pause(out, false);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          Quit(out);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Pause(out, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Pause(out, false);
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      Quit(out);
      break;
    default:
      break;
  }
  return out;
}

}  // namespace sv
