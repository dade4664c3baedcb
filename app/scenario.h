// Scenario scripts: one command per line, '#' starts a comment. ParseScenario checks the whole
// script before anything runs; a script it cannot read is refused with the line number.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dump_query.h"

namespace sv {

struct ScenarioCommand {
  int line = 0;
  std::string name;
  std::vector<std::string> args;  // whitespace-separated words after the name
  std::string text;               // the line as written, for messages
  // expect / until
  std::string path;
  CompareOp op = CompareOp::kEq;
  nlohmann::json value;
  double timeout = 30;  // until: seconds of real time
};

struct Scenario {
  std::vector<ScenarioCommand> commands;
};

// False with "line N: ..." in *error for an unknown command or a malformed line.
bool ParseScenario(std::string_view text, Scenario* out, std::string* error);

}  // namespace sv
