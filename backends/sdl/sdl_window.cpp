/*
 * Joins the SDL window and renderer, the drawing code and the event translator. Open creates them
 * in order, Refit gives the measured sizes to the translator and the resulting letterbox to draw_,
 * and PumpEvents repeats that when the size or display changes. Rendering goes through
 * WindowRenderer, which forwards to draw_ and remembers the frame; Present then shows it.
 */
#include "backends/sdl/sdl_window.h"

#include "backends/headless/headless_renderer.h"
#include "engine/log.h"

namespace sv {

class SdlWindow::WindowRenderer : public IRenderer {
 public:
  explicit WindowRenderer(SdlWindow& w) : w_(w) {}
  void Render(const DrawList& list, Color clear) override {
    last_ = list;  // kept for a screenshot
    clear_ = clear;
    w_.draw_->Render(list, clear);
  }
  // The headless renderer is built on the first screenshot and kept. A failed Init discards it, so
  // the next call starts afresh.
  bool SaveScreenshot(const std::string& path) override {
    if (!shot_) {
      shot_ = std::make_unique<HeadlessRenderer>();
      HeadlessConfig cfg;
      cfg.resources = w_.config_.resources;
      cfg.fonts = w_.config_.fonts;
      if (!shot_->Init(cfg)) {
        shot_.reset();
        return false;
      }
    }
    shot_->Render(last_, clear_);
    return shot_->SaveScreenshot(path);
  }
  bool HasSprite(const std::string& name) const override { return w_.draw_->HasSprite(name); }
  Vec2 SpriteSize(const std::string& name) const override { return w_.draw_->SpriteSize(name); }
  Vec2 MeasureText(const std::string& utf8, const std::string& font, float fontSize,
                   float maxWidth) override {
    return w_.draw_->MeasureText(utf8, font, fontSize, maxWidth);
  }

 private:
  SdlWindow& w_;
  DrawList last_;
  Color clear_;
  std::unique_ptr<HeadlessRenderer> shot_;
};

SdlWindow::SdlWindow() = default;

// Tears down in reverse order of creation, since draw_ was given sdl_ and sdl_ draws into window_.
// The checks let this also clean up after an Open that stopped partway.
SdlWindow::~SdlWindow() {
  renderer_.reset();
  draw_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlWindow::Open(const WindowConfig& config) {
  // SaveScreenshot needs the copy later. It holds only a pointer to the resource loader, which
  // must therefore outlive its use here.
  config_ = config;
  // Hints come first because SDL reads some of them while video starts. The back-button hint makes
  // Android's back arrive as a key, and the touch hint stops mouse clicks from also producing
  // finger events.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SV_LOG_ERROR("window: no video: %s", SDL_GetError());
    return false;
  }
  videoInit_ = true;
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags);
  if (!window_) {
    SV_LOG_ERROR("window: cannot open: %s", SDL_GetError());
    return false;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  sdl_ = SDL_CreateRenderer(window_, -1, rflags);
  if (!sdl_) {
    SV_LOG_WARN("window: no accelerated renderer (%s), drawing in software", SDL_GetError());
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl_) {
    SV_LOG_ERROR("window: no renderer: %s", SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  draw_ = std::make_unique<SdlDrawRenderer>(sdl_, config.fonts);
  renderer_ = std::make_unique<WindowRenderer>(*this);
  // Runs before Init, so draw_ has the real letterbox when it receives the resources and the
  // choice to rasterise at start.
  Refit();
  draw_->Init(config.resources, config.rasteriseAtStart);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_, &info) == 0)
    SV_LOG_INFO("window: %s renderer, %.3f pixels per unit", info.name,
                static_cast<double>(letterbox().scale));
  return true;
}

void SdlWindow::Refit() {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  events_.SetGeometry(ww, wh, pw, ph);
  // Clears the flag SetGeometry has just raised, because the re-fitting is done right here.
  events_.TakeResized();
  if (draw_) draw_->SetLetterbox(events_.letterbox());
}

IRenderer* SdlWindow::renderer() {
  return renderer_.get();
}

void SdlWindow::PumpEvents(Input& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Re-fitting comes before translating, so pointer events later in the queue use the new size.
    // A move to another display counts too, as its density may differ.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
      Refit();
    for (const InputEvent& ev : events_.Translate(e)) input.Queue(ev);
  }
}

void SdlWindow::Present() {
  if (sdl_) SDL_RenderPresent(sdl_);
}

}  // namespace sv
