// Application: one run of the game: the platform services, the engine, the renderer and audio, and
// the frame loop. Frame() runs exactly one frame and returns, so a browser or phone main loop can
// drive it; nothing here blocks. Headless runs use a fixed 60 frames per second of real time.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/options.h"
#include "engine/render/draw_list.h"
#include "engine/time.h"

namespace sv {

class Engine;
class PlatformServices;
struct SandboxEntry;

class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Opens the platform services and the renderer; false with a message when the run cannot start
  // (the data directory is used by another run, no window can open).
  bool Init(std::string* error);
  // (Re)starts the game at the preload scene on a fresh engine, keeping the data directory.
  void Boot();
  // A fresh engine holding only the sandbox scene.
  void OpenSandbox(const SandboxEntry& sandbox);
  // One frame of the loop.
  void Frame();
  bool quit() const;

  Engine& engine() { return *engine_; }
  bool hasEngine() const { return engine_ != nullptr; }
  PlatformServices& platform() { return *platform_; }
  IRenderer* renderer() { return renderer_; }
  const AppOptions& options() const { return options_; }

  // The whole state dump: scene, timeScale, frame and every registered section.
  nlohmann::json Dump();
  bool Screenshot(const std::string& path, std::string* error);

 private:
  void NewEngine();
  Ticks NextFrameDelta();

  AppOptions options_;
  std::unique_ptr<PlatformServices> platform_;
  std::unique_ptr<Engine> engine_;
  IRenderer* renderer_ = nullptr;
  struct Backends;
  std::unique_ptr<Backends> backends_;
  int64_t framesRun_ = 0;
  uint64_t lastTicks_ = 0;
};

// The program: parses the command line and runs a script, a sandbox, the autoplay or the game.
int RunMain(int argc, char** argv);

}  // namespace sv
