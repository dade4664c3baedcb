// AppOptions: the command line of `sugarvolley`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sv {

struct AppOptions {
  bool headless = false;
  bool dev = false;
  std::string script;  // "-" reads standard input
  std::string sandbox;
  std::string autoplay;  // a GameMode name
  int stage = 1;
  int turns = 0;   // 0: until the game ends
  int balls = 0;   // a stage's ball count instead of its map's (0: the map's); for calibration runs
  int bossHp = 0;  // a boss stage's total hit points instead of its map's (0: the map's); likewise
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string contentDir;
  bool help = false;
};

// Parses argv; false with a message in *error for an unknown flag or a bad value.
bool ParseOptions(int argc, char** argv, AppOptions* out, std::string* error);
const char* UsageText();
// $XDG_DATA_HOME/sugarvolley, else ~/.local/share/sugarvolley.
std::string DefaultDataDir();

}  // namespace sv
