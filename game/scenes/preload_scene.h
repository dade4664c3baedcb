// The preload scene: the record's key hand-over, the data singleton, the surviving holder with the
// sound singleton, and the title screen with its returning-player and exit popups.
#pragma once

#include "engine/math.h"

namespace sv {

class Engine;

struct PreloadLayout {
  float titleSeconds = 1.5f;  // how long the title shows before start-up goes on
  Vec2 logoPos{0, 230};       // the logo plate
  Vec2 logoSize{560, 300};
  float logoPopSeconds = 0.45f;  // the plate's pop-in
  Vec2 popupSize{600, 520};      // both popups' boxes
  Vec2 popupButtonSize{260, 96};
  float popupButtonY = -170;        // button row, from the box centre
  int popupDepth = 100;             // popups draw above the title (panel depth)
  int returningRewardCoins = 3000;  // the amount the returning-player popup shows
};

void BuildPreloadScene(Engine& engine, const PreloadLayout& layout = {});

}  // namespace sv
