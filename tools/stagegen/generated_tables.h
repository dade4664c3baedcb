// The formula tables the generator writes next to the maps: the in-game reward track, the two
// shooting-upgrade cost tables and the boss sizes. Each function returns the file's exact text.
#pragma once

#include <string>

namespace sv {

std::string IngameRewardTableText();
std::string UpgradeStartBallCostText();
std::string UpgradeFireBallCostText();
std::string BossSizeTableText();

}  // namespace sv
