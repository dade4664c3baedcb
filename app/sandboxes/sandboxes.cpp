/*
 * Keeps the table that pairs each sandbox name with the function filling a fresh scene, and finds
 * an entry in it by name.
 */
#include "app/sandboxes/sandboxes.h"

#include "engine/engine.h"

namespace sv {

void BuildEmptySandbox(Engine& engine) {
  engine.CreateObject("Sandbox");
}

const std::vector<SandboxEntry>& Sandboxes() {
  // Listed here rather than self-registered: a static library drops unreferenced registrars.
  static const std::vector<SandboxEntry> kAll = {
      {"empty", "an empty scene", BuildEmptySandbox},
      {"balls", "a 9 x 9 field of bricks with 100 balls bouncing at constant speed", BuildBallsSandbox},
      {"widgets", "five languages, button, toggle, slider, scroll view", BuildWidgetsSandbox},
      {"particles", "fountain, bursts, sparkles, trail, smoke and blast emitters", BuildParticlesSandbox},
      {"art", "every sprite with its name, a page at a time (Art/Prev, Art/Next)", BuildArtSandbox},
  };
  return kAll;
}

// Matches the exact name, case included, and gives nullptr for an unknown one. The pointer stays
// valid because the table is a function-local static.
const SandboxEntry* FindSandbox(const std::string& name) {
  for (auto& s : Sandboxes())
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace sv
