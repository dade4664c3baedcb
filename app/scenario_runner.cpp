/*
 * Carries out parsed commands in order on an Application and turns the number of failures into an
 * exit status. Run hands each command to Execute and goes on after a failure, stopping early only
 * when the application quits. Waiting commands step the application with Frame() and look at its
 * state between frames. Execute relies on ParseScenario for argument counts and number formats.
 * LoadScenarioFile supplies the scenario from a file or standard input.
 */
#include "app/scenario_runner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/application.h"
#include "app/autoplay.h"
#include "app/sandboxes/sandboxes.h"
#include "engine/engine.h"
#include "platform/platform_services.h"
#include "platform/store_text.h"
#include "ui/ui_dump.h"

namespace sv {

namespace {
constexpr int kFramesPerSecond = 60;
// How long `boot` may take to reach a screen that waits for the player.
constexpr int kBootFrameLimit = 60 * kFramesPerSecond;
}  // namespace

// Only counts and prints. The caller decides whether the command goes on, and Run turns the count
// into the exit status.
void ScenarioRunner::Fail(const ScenarioCommand& c, const std::string& why) {
  ++failures_;
  std::fprintf(stderr, "line %d: %s: %s\n", c.line, c.text.c_str(), why.c_str());
}

// Must come before a command touches app_.engine(). expect and dump do without it, because they
// read through Dump() and the store.
bool ScenarioRunner::RequireEngine(const ScenarioCommand& c) {
  if (app_.hasEngine()) return true;
  Fail(c, "nothing is running yet (boot or sandbox first)");
  return false;
}

void ScenarioRunner::RunFrames(long n) {
  // quit is tested before each frame, so a quit halfway ends the wait early without counting as a
  // failure.
  for (long i = 0; i < n && !app_.quit(); ++i) app_.Frame();
}

std::optional<nlohmann::json> ScenarioRunner::Read(const std::string& path) {
  // Drops the six characters of the prefix: "store.coins" looks up the key "coins". Other paths
  // are resolved in a new dump, so each call sees the current state.
  if (path.rfind("store.", 0) == 0) return StoreText::ToJsonValue(app_.platform().Store(), path.substr(6));
  return ResolvePath(app_.Dump(), path);
}

void ScenarioRunner::Pointer(int type, float x, float y) {
  InputEvent e;
  e.type = static_cast<InputEvent::Type>(type);
  e.pos = {x, y};
  app_.engine().input.Queue(e);
  // The event is only queued above; this gives it a frame before the next command runs.
  RunFrames(1);
}

// False means the command was cut short, not that it alone failed: a failed expect returns true.
// Failures are tracked by Fail, and Run ignores this result.
bool ScenarioRunner::Execute(const ScenarioCommand& c) {
  const auto& a = c.args;
  PlatformServices& p = app_.platform();
  if (c.name == "seed") {
    p.Random().Seed(std::stoull(a[0]));
  } else if (c.name == "clock") {
    // Two words are a date and a time, joined again by one space; a single word is an offset.
    bool ok = a.size() == 2 ? p.Clock().SetFromText(a[0] + " " + a[1]) : p.Clock().AdvanceFromText(a[0]);
    if (!ok) Fail(c, "not a valid date-time or offset");
  } else if (c.name == "network") {
    p.App().SetNetworkReachable(a[0] == "on");
  } else if (c.name == "ads") {
    p.Ads().SetFill(a[0] == "ready");
  } else if (c.name == "signin") {
    p.Games().SetSignInResult(a[0] == "ok");
  } else if (c.name == "store") {
    if (a[0] == "set") {
      // The value is everything after the type, spaces included (text values).
      size_t at = c.text.find(a[2], c.text.find(a[1]) + a[1].size()) + a[2].size();
      // Read from the raw line, because args has lost the spacing. For "store set name text  Big
      // Cat # hero" this is "  Big Cat # hero", which the steps below reduce to "Big Cat".
      std::string value = c.text.substr(at);
      size_t hash = value.find(" #");
      if (hash != std::string::npos) value.resize(hash);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.erase(value.begin());
      while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
      std::string why;
      if (!StoreText::Set(p.Store(), a[1], a[2], value, &why)) Fail(c, why);
    } else if (a[0] == "del") {
      p.Store().DeleteKey(a[1]);
    } else {
      std::printf("%s\n", StoreText::ToJson(p.Store(), a[1]).c_str());
      // Flushed so that a program reading through a pipe gets the line at once.
      std::fflush(stdout);
    }
  } else if (c.name == "boot") {
    app_.Boot();
    // Run until the start-up flow waits for the player: out of the preload scene, or a popup open there.
    int i = 0;
    for (; i < kBootFrameLimit && !app_.quit(); ++i) {
      app_.Frame();
      // While a scene load is pending the frame counts towards the limit, but the scene is not
      // judged yet.
      if (app_.engine().scenes.loadPending()) continue;
      nlohmann::json d = app_.Dump();
      std::string scene = d.value("scene", "");
      auto popup = ResolvePath(d, "data.popup");
      if (!scene.empty() && scene != "Preload") break;
      if (popup && popup->is_string() && *popup != "none") break;
    }
    // Leaving the loop by break keeps i below the limit of 3600 frames, so equality means the
    // frames ran out.
    if (i == kBootFrameLimit) Fail(c, "start-up did not reach a screen that waits for the player");
  } else if (c.name == "sandbox") {
    const SandboxEntry* s = FindSandbox(a[0]);
    // Fail returns void; the comma operator makes the statement return false.
    if (!s) return Fail(c, "no sandbox named " + a[0]), false;
    app_.OpenSandbox(*s);
    RunFrames(1);
  } else if (c.name == "frames") {
    if (!RequireEngine(c)) return false;
    RunFrames(std::stol(a[0]));
  } else if (c.name == "seconds") {
    if (!RequireEngine(c)) return false;
    double s = std::stod(a[0]);
    if (a.size() == 2) {
      // "real" counts frames whatever the time scale: 1.5 seconds are 90 frames. Without it the
      // wait follows game time, which may run at another speed.
      RunFrames(std::lround(s * kFramesPerSecond));
    } else {
      Ticks until = app_.engine().time.gameTicks() + SecondsToTicks(s);
      long guard = 0;
      while (app_.engine().time.gameTicks() < until && !app_.quit()) {
        // With game time stopped the loop would never end, so it gives up after 216000 frames.
        if (++guard > 3600L * kFramesPerSecond)
          return Fail(c, "game time does not move (time scale 0?)"), false;
        app_.Frame();
      }
    }
  } else if (c.name == "until") {
    if (!RequireEngine(c)) return false;
    long limit = std::lround(c.timeout * kFramesPerSecond);
    for (long i = 0;; ++i) {
      // Tested before any frame runs, so a condition that already holds costs no time and a
      // timeout of 0 still gets one look. The default of 30 seconds allows 1800 frames. A missing
      // value is not an error here; it just keeps the wait going.
      auto v = Read(c.path);
      if (v && CompareJson(*v, c.op, c.value)) break;
      if (i >= limit || app_.quit()) {
        Fail(c, "timed out after " + std::to_string(c.timeout) + " s; saw " + (v ? v->dump() : "nothing"));
        return false;
      }
      app_.Frame();
    }
  } else if (c.name == "expect") {
    // One look at the current state, with no waiting; unlike in until, a missing value fails at
    // once.
    auto v = Read(c.path);
    if (!v) {
      Fail(c, "no value at " + c.path);
    } else if (!CompareJson(*v, c.op, c.value)) {
      Fail(c, "saw " + v->dump());
    }
  } else if (c.name == "touch") {
    if (!RequireEngine(c)) return false;
    int type = a[0] == "down" ? InputEvent::kPointerDown
               : a[0] == "up" ? InputEvent::kPointerUp
                              : InputEvent::kPointerMove;
    Pointer(type, std::stof(a[1]), std::stof(a[2]));
  } else if (c.name == "tap") {
    if (!RequireEngine(c)) return false;
    if (!Tap(app_.engine(), a[0]))
      return Fail(c, "no visible, enabled widget named " + a[0] + " to tap"), false;
    RunFrames(1);
  } else if (c.name == "back") {
    if (!RequireEngine(c)) return false;
    InputEvent e;
    // Back is sent as a press of the Escape key.
    e.type = InputEvent::kKeyDown;
    e.key = KeyCode::kEscape;
    app_.engine().input.Queue(e);
    RunFrames(1);
  } else if (c.name == "dump") {
    if (a.empty()) {
      std::printf("%s\n", app_.Dump().dump().c_str());
    } else {
      auto v = Read(a[0]);
      // A path without a value still prints a line, so the output has one line per dump. The
      // temporary string lives until printf returns.
      std::printf("%s\n", v ? v->dump().c_str() : "null");
    }
    std::fflush(stdout);
  } else if (c.name == "screenshot") {
    std::string why;
    if (!app_.Screenshot(a[0], &why)) Fail(c, why);
  } else if (c.name == "start") {
    if (!RequireEngine(c)) return false;
    std::string why;
    // The stage is 1 when the script names none.
    if (!StartGame(app_, a[0], a.size() > 1 ? std::stoi(a[1]) : 1, &why)) return Fail(c, why), false;
  } else if (c.name == "aim") {
    if (!RequireEngine(c)) return false;
    AimAndRelease(app_, std::stof(a[0]));
  } else {
    // Each name ParseScenario accepts has a branch above. This one catches a command added there
    // but not here.
    Fail(c, "this build cannot carry out '" + c.name + "' yet");
    return false;
  }
  return true;
}

int ScenarioRunner::Run(const Scenario& scenario) {
  for (const ScenarioCommand& c : scenario.commands) {
    Execute(c);
    // Commands after a quit are skipped and do not count as failures.
    if (app_.quit()) break;
  }
  if (failures_) std::fprintf(stderr, "scenario: %d failure(s)\n", failures_);
  // failures_ is not reset, so a second Run on the same runner keeps the earlier count.
  return failures_ ? 1 : 0;
}

bool LoadScenarioFile(const std::string& path, Scenario* out) {
  std::stringstream ss;
  if (path == "-") {
    ss << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "scenario: cannot read %s\n", path.c_str());
      return false;
    }
    // An empty file gives empty text, which parses as a scenario with no commands.
    ss << in.rdbuf();
  }
  std::string error;
  if (!ParseScenario(ss.str(), out, &error)) {
    std::fprintf(stderr, "scenario %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace sv
