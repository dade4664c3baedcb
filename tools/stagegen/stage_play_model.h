// StagePlayModel: a quick paper player for a stage map, used to tune hit counts and star scores until
// the board's autoplay bot can play every stage. It steps the map turn by turn the way the board does
// (opening lines, one entering line per turn, bosses moving every second turn, the bottom line) and
// deals each volley a damage budget of balls x hits-per-ball, lowest bricks first. It is deliberately
// simple and deterministic; `skill` scales the hits per ball (1 = a careful player).
#pragma once

#include <cstdint>

#include "game/data/map_data_list.h"

namespace sv {

struct PlayModelResult {
  bool cleared = false;
  int volleys = 0;
  int64_t score = 0;
  int closestRows = 99;  // fewest rows any brick or boss had left above the bottom line
};

class StagePlayModel {
 public:
  // The step count at which a row touches the bottom line on a board of `cellsPerLine` columns.
  static int BottomStep(int cellsPerLine);
  // At most `maxVolleys` volleys are played (a hundred-ball map is a single volley).
  static PlayModelResult Play(const MapDataList& map, double skill, int maxVolleys = 300);
};

}  // namespace sv
