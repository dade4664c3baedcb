// The "data" section of the state dump: coins, CurGameStage, mode (the GameMode name of the current
// mode), curStageIdx, maxStageBall, isGameClear and popup (the preload screen's popup while the preload
// scene is active, else "none"). An empty object while no data singleton exists.
#pragma once

#include <nlohmann/json.hpp>

namespace sv {

nlohmann::json DataDumpSection();

}  // namespace sv
