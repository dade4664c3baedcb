// SdlWindow: the desktop (and phone) window: a resizable, high-density aware window with a vsynced
// accelerated renderer that letterboxes the 720 x 1280 virtual screen into any size.
//
// The app calls Open once, then per frame PumpEvents(engine.input), lets the engine render through
// renderer(), and Present(). A screenshot from the window re-draws the last frame through the
// headless renderer, so it is exactly what a headless run would save.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "backends/sdl/sdl_draw_renderer.h"
#include "backends/sdl/sdl_event_translator.h"
#include "engine/input.h"

namespace sv {

class IResourceLoader;
class HeadlessRenderer;

struct WindowConfig {
  std::string title = "Sugar Volley";
  int width = 450, height = 800;  // points
  bool resizable = true;
  bool vsync = true;
  bool highDpi = true;
  IResourceLoader* resources = nullptr;  // the atlas comes from its art/ folder
  FontFiles fonts;
  bool rasteriseAtStart = true;  // no rasterising hitches during play
};

class SdlWindow {
 public:
  SdlWindow();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False (and a log line) when there is no display or no renderer.
  bool Open(const WindowConfig& config);
  bool isOpen() const { return window_ != nullptr; }

  IRenderer* renderer();
  // Moves every pending SDL event into `input` (and re-fits the letterbox after a resize).
  void PumpEvents(Input& input);
  void Present();

  const Letterbox& letterbox() const { return events_.letterbox(); }
  SDL_Window* sdlWindow() const { return window_; }
  SdlDrawRenderer* draw() const { return draw_.get(); }

 private:
  class WindowRenderer;
  void Refit();

  WindowConfig config_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlDrawRenderer> draw_;
  std::unique_ptr<WindowRenderer> renderer_;
  SdlEventTranslator events_;
  bool videoInit_ = false;
};

}  // namespace sv
