// Scenario scripts come from files and standard input: the parser must refuse anything it cannot
// read with a message, never crash, and a script it accepts must parse again the same way.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/dump_query.h"
#include "app/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  sv::Scenario s;
  std::string error;
  if (!sv::ParseScenario(text, &s, &error)) {
    if (error.rfind("line ", 0) != 0) std::abort();  // every refusal names its line
    return 0;
  }
  for (const auto& c : s.commands) {
    if (c.line <= 0 || c.name.empty()) std::abort();
    if ((c.name == "expect" || c.name == "until") && c.path.rfind("store.", 0) != 0 && !sv::ValidPath(c.path))
      std::abort();
  }
  sv::Scenario again;
  if (!sv::ParseScenario(text, &again, &error) || again.commands.size() != s.commands.size()) std::abort();
  return 0;
}
