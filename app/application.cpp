/*
 * Builds a run from the parsed options, then drives it one frame at a time until the engine asks
 * to quit. Init makes the platform services first, then either off-screen or window and sound
 * backends; these outlive each engine, and Boot and OpenSandbox put a fresh engine on top of them.
 * RunMain checks the command line before it constructs an Application, then picks autoplay,
 * script, sandbox or game, in that order.
 */
#include "app/application.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/autoplay.h"
#include "app/sandboxes/sandboxes.h"
#include "app/scenario_runner.h"
#include "backends/headless/headless_renderer.h"
#include "backends/headless/null_audio_device.h"
#include "backends/sdl/sdl_audio_device.h"
#include "backends/sdl/sdl_window.h"
#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/render_system.h"
#include "game/data/data_dump.h"
#include "game/scenes/game_scenes.h"
#include "platform/platform_services.h"

namespace sv {

// Headless runs draw only when a screenshot is asked for: the picture is the same, and long scripts
// do not pay for frames nobody sees.
struct Application::Backends {
  std::unique_ptr<HeadlessRenderer> headless;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<IAudioDevice> audio;
  RenderSystem render;
};

Application::Application(AppOptions options) : options_(std::move(options)) {}

// Tears down from the user to the used: the engine goes while the platform and the backends still
// exist, and the audio system lets go of the device before backends_ frees it, which happens only
// after this body. platform_ is null when Init could not create it.
Application::~Application() {
  if (engine_) {
    engine_->Quit();
    platform_->DetachEngine();
  }
  engine_.reset();
  AudioSystem::SetDevice(nullptr);
  if (platform_) platform_->OnQuit();
  platform_.reset();
}

bool Application::Init(std::string* error) {
  PlatformConfig cfg;
  cfg.dataDir = options_.dataDir;
  cfg.contentDir = options_.contentDir;
  cfg.seed = options_.seed;
  cfg.headless = options_.headless;
  cfg.dev = options_.dev;
  std::error_code ec;
  std::filesystem::create_directories(cfg.dataDir, ec);
  platform_ = PlatformServices::Create(cfg, error);
  if (!platform_) return false;
  backends_ = std::make_unique<Backends>();
  if (options_.headless) {
    backends_->headless = std::make_unique<HeadlessRenderer>();
    HeadlessConfig hc;
    hc.resources = &platform_->Resources();
    if (!backends_->headless->Init(hc)) {
      *error = "the off-screen renderer could not start";
      return false;
    }
    renderer_ = backends_->headless.get();
    backends_->audio = std::make_unique<NullAudioDevice>();
  } else {
    backends_->window = std::make_unique<SdlWindow>();
    WindowConfig wc;
    wc.resources = &platform_->Resources();
    if (!backends_->window->Open(wc)) {
      *error = "no window could open (is there a display?)";
      return false;
    }
    renderer_ = backends_->window->renderer();
    backends_->audio = SdlAudioDevice::OpenOrFallback();
  }
  backends_->render.SetRenderer(renderer_);
  AudioSystem::SetDevice(backends_->audio.get());
  // Every clip is rendered from its recipe here, before any scene asks for one.
  AudioSystem::Bank().LoadRecipes(platform_->Resources(), *backends_->audio);
  return true;
}

void Application::NewEngine() {
  // The old engine is detached while it still exists, and reset() destroys it before the new one
  // is constructed; assigning the new engine directly would have both alive for a moment.
  if (engine_) platform_->DetachEngine();
  engine_.reset();
  engine_ = std::make_unique<Engine>();
  // Restarts the headless tick sequence, so each engine gets the same deltas from its first frame.
  framesRun_ = 0;
  engine_->resources = &platform_->Resources();
  // The hooks hold a plain pointer, which stays valid because the engine is destroyed before the
  // platform.
  PlatformServices* p = platform_.get();
  engine_->AddEndOfFrameHook([p] { p->EndFrame(); });
  engine_->AddPauseHook([p](bool paused) {
    if (paused) p->OnPause();
  });
  platform_->AttachEngine(*engine_);
  AudioSystem::AttachTo(*engine_);
  engine_->dump.Set("data", [] { return DataDumpSection(); });
  if (!options_.headless) backends_->render.Install(*engine_);
}

void Application::Boot() {
  if (engine_) platform_->OnQuit();  // a restart: what the last run wrote is on disk first
  NewEngine();
  RegisterGameScenes(*engine_);
  engine_->scenes.LoadScene(kScenePreload);
}

void Application::OpenSandbox(const SandboxEntry& sandbox) {
  NewEngine();
  engine_->scenes.Register(0, std::string("Sandbox:") + sandbox.name, sandbox.build);
  engine_->scenes.LoadScene(0);
}

// Headless deltas are differences of rounded-down running totals, so no remainder is lost: with a
// million ticks per second the first three are 16666, 16667 and 16667, and sixty of them add up to
// exactly one second.
Ticks Application::NextFrameDelta() {
  if (options_.headless) {
    int64_t n = framesRun_ + 1;
    return (n * kTicksPerSecond) / 60 - ((n - 1) * kTicksPerSecond) / 60;
  }
  using Clock = std::chrono::steady_clock;
  uint64_t now = static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
  Ticks dt = lastTicks_ ? static_cast<Ticks>(now - lastTicks_) : kTicksPerSecond / 60;
  lastTicks_ = now;
  // A long stall (a debugger, a dragged window) must not run seconds of game at once.
  return dt > kTicksPerSecond / 10 ? kTicksPerSecond / 10 : dt;
}

// The delta is taken before framesRun_ goes up, since NextFrameDelta adds the one itself. Window
// events reach the input before RunFrame, so this frame can act on them, and Present comes last.
void Application::Frame() {
  if (!engine_) return;
  Ticks dt = NextFrameDelta();
  ++framesRun_;
  platform_->Pump(TicksToSeconds(dt));
  if (backends_->window) backends_->window->PumpEvents(engine_->input);
  engine_->RunFrame(dt);
  if (backends_->window) backends_->window->Present();
}

bool Application::quit() const {
  return engine_ && engine_->quitRequested();
}

nlohmann::json Application::Dump() {
  nlohmann::json j = nlohmann::json::object();
  if (!engine_) {
    j["scene"] = nullptr;
    return j;
  }
  j["scene"] = engine_->scenes.activeName();
  j["timeScale"] = engine_->time.timeScale;
  j["frame"] = engine_->frame();
  j["ui"] = nlohmann::json::object();
  // update() overwrites equal keys, so a registered "ui" section replaces the empty object and
  // readers find the key either way.
  j.update(engine_->dump.Build());
  return j;
}

bool Application::Screenshot(const std::string& path, std::string* error) {
  if (!renderer_) {
    *error = "no renderer in this run";
    return false;
  }
  // Headless frames are not drawn as they run, so the picture is made here from the engine's
  // current state; that needs an engine from Boot or OpenSandbox.
  if (options_.headless) backends_->render.RenderFrame(*engine_);
  if (!renderer_->SaveScreenshot(path)) {
    *error = "could not write " + path;
    return false;
  }
  return true;
}

static int RunHeadlessSandbox(Application& app, const SandboxEntry& s) {
  app.OpenSandbox(s);
  // At the fixed headless step 600 frames are ten seconds, cut short if the game quits.
  for (int i = 0; i < 600 && !app.quit(); ++i) app.Frame();
  std::printf("%s\n", app.Dump().dump().c_str());
  return 0;
}

// Returns 2 for a bad command line, sandbox name or script, 1 when Init fails, and otherwise what
// the chosen run returns.
int RunMain(int argc, char** argv) {
  AppOptions opts;
  std::string error;
  if (!ParseOptions(argc, argv, &opts, &error)) {
    std::fprintf(stderr, "sugarvolley: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (opts.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  // The option wins over the environment variable, which wins over the built-in default; a
  // variable set to nothing counts as unset.
  if (opts.contentDir.empty()) {
    const char* env = std::getenv("SV_CONTENT_DIR");
#ifdef SV_DEFAULT_CONTENT_DIR
    opts.contentDir = env && *env ? env : SV_DEFAULT_CONTENT_DIR;
#else
    opts.contentDir = env && *env ? env : "content";
#endif
  }
  const SandboxEntry* sandbox = nullptr;
  if (!opts.sandbox.empty()) {
    sandbox = FindSandbox(opts.sandbox);
    if (!sandbox) {
      std::fprintf(stderr, "sugarvolley: no sandbox named '%s'; there are:", opts.sandbox.c_str());
      for (auto& s : Sandboxes()) std::fprintf(stderr, " %s", s.name);
      std::fprintf(stderr, "\n");
      return 2;
    }
  }
  // A script is read whole before anything starts: one it cannot read runs nothing.
  Scenario scenario;
  if (!opts.script.empty() && !LoadScenarioFile(opts.script, &scenario)) return 2;
  Application app(opts);
  if (!app.Init(&error)) {
    std::fprintf(stderr, "sugarvolley: %s\n", error.c_str());
    return 1;
  }
  if (!opts.autoplay.empty()) return RunAutoplay(app, opts);
  if (!opts.script.empty()) {
    if (sandbox) app.OpenSandbox(*sandbox);
    return ScenarioRunner(app).Run(scenario);
  }
  if (opts.headless) {
    if (sandbox) return RunHeadlessSandbox(app, *sandbox);
    app.Boot();
    for (int i = 0; i < 600 && !app.quit(); ++i) app.Frame();
    std::printf("%s\n", app.Dump().dump().c_str());
    return 0;
  }
  if (sandbox) {
    app.OpenSandbox(*sandbox);
  } else {
    app.Boot();
  }
  while (!app.quit()) app.Frame();
  return 0;
}

}  // namespace sv
