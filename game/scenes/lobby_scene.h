// The lobby scene as it stands until the full lobby screen is in: the coins, the stage to play, and
// one tile per mode with its best score; a tile starts its mode.
#pragma once

#include "engine/math.h"

namespace sv {

class Engine;

struct LobbyLayout {
  Vec2 coinsPos{120, 560};   // the coin counter in the top bar
  Vec2 tileSize{300, 300};   // a mode tile
  Vec2 tileGap{330, 360};    // centre to centre, across and down
  float tilesTop = 230;      // centre y of the first row of tiles
  float bestOffsetY = -175;  // the best-score line under a tile
};

void BuildLobbyScene(Engine& engine, const LobbyLayout& layout = {});

}  // namespace sv
