// SdlEventTranslator: turns SDL events into the engine's input events the way a phone reports them.
//
// Mouse and touch both act as the one finger (touch's emulated mouse events are ignored, and a
// second finger is ignored while the first is down); positions go through the letterbox into
// virtual-screen pixels, bottom-left origin. A press on a bar outside the virtual screen is ignored;
// moves and the release of a press held over the edge are clamped onto the screen. Escape and the
// Android back key are the back key. Focus loss, minimising and going to the background pause the
// application once; focus or restore resumes it. Closing the window quits.
#pragma once

#include <SDL.h>

#include <vector>

#include "backends/sdl/letterbox.h"
#include "engine/input.h"

namespace sv {

class SdlEventTranslator {
 public:
  // The window's size in points and its drawable size in pixels (they differ on high-density
  // screens), and where the virtual screen sits in those pixels.
  void SetGeometry(int windowW, int windowH, int pixelW, int pixelH);
  const Letterbox& letterbox() const { return box_; }

  // Zero or more engine events for one SDL event.
  std::vector<InputEvent> Translate(const SDL_Event& e);
  // True once after a resize or a change of pixel density (the renderer then re-fits).
  bool TakeResized() {
    bool r = resized_;
    resized_ = false;
    return r;
  }

 private:
  Vec2 FromPoints(float x, float y) const;
  void Pointer(std::vector<InputEvent>& out, InputEvent::Type type, Vec2 px);
  void Pause(std::vector<InputEvent>& out, bool pause);
  void Quit(std::vector<InputEvent>& out);

  Letterbox box_;
  int windowW_ = 450, windowH_ = 800;
  float pxPerPointX_ = 1, pxPerPointY_ = 1;
  bool pressed_ = false;
  bool fingerActive_ = false;
  SDL_FingerID finger_ = 0;
  bool paused_ = false;
  bool resized_ = false;
  bool quitSent_ = false;
};

}  // namespace sv
