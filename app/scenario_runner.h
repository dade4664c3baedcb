// ScenarioRunner: carries out a parsed scenario on an Application. `dump` and `store get` print one
// line of JSON each on standard output; everything else it says goes to standard error.
#pragma once

#include <string>

#include "app/scenario.h"

namespace sv {

class Application;

class ScenarioRunner {
 public:
  explicit ScenarioRunner(Application& app) : app_(app) {}
  // 0 when every expect held, 1 when any failed or a command could not be carried out.
  int Run(const Scenario& scenario);

 private:
  bool Execute(const ScenarioCommand& c);
  bool RequireEngine(const ScenarioCommand& c);
  void Fail(const ScenarioCommand& c, const std::string& why);
  std::optional<nlohmann::json> Read(const std::string& path);
  void RunFrames(long n);
  void Pointer(int type, float x, float y);

  Application& app_;
  int failures_ = 0;
};

// Reads and parses a scenario file ("-" for standard input); false with the message printed.
bool LoadScenarioFile(const std::string& path, Scenario* out);

}  // namespace sv
