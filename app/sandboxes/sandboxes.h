// Sandboxes: named demo scenes for checking by eye (`sugarvolley --sandbox NAME`) and for tests.
// Each builder creates its objects in a fresh scene; add yours to the table in sandboxes.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sv {

class Engine;

struct SandboxEntry {
  const char* name;
  const char* what;
  std::function<void(Engine&)> build;
};

const std::vector<SandboxEntry>& Sandboxes();
const SandboxEntry* FindSandbox(const std::string& name);

// One builder per sandbox, each in its own file under app/sandboxes/.
void BuildEmptySandbox(Engine& engine);
void BuildBallsSandbox(Engine& engine);
// The balls sandbox's field with `balls` balls; `draw` false leaves out the sprites (tests, benchmarks).
void BuildBallsField(Engine& engine, int balls, bool draw);
void BuildWidgetsSandbox(Engine& engine);
void BuildParticlesSandbox(Engine& engine);
void BuildArtSandbox(Engine& engine);

}  // namespace sv
