// MapDataList and BlockShow: one stage or hundred-ball map as authored in content/NewMapData.
//
// ParseMapDataList never throws: text that is not a JSON object gives nullopt; a member of the wrong
// type keeps its default; either is logged once with the asset path. WriteMapDataList gives the
// compact form with the members in their canonical order, so a parse/write round trip is stable.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// One cell of a block list. A default cell is a Blank cell.
struct BlockShow {
  int mIdx = 0;
  int type_ = 0;      // BlockTypes
  int colorType = 0;  // BlockColorType; -1 is drawn as 0
  int health = 0;
  int uType = 0;  // BlockUseType, carried only

  bool operator==(const BlockShow&) const = default;
};

struct MapDataList {
  int curCol = 0;
  int curRow = 0;  // cells per line, also picks the board set
  int StageIdx = 0;
  int MyGM = 0;  // GameMode: STAGE 0 or STAGEBOSS 1
  int BallCount = 0;
  int BossHPCount = 0;
  int BossType = 0;  // StageBossType, carried only
  float BossSpeed = 0.f;
  std::array<int, 3> StartArr = {0, 0, 0};  // star thresholds; [2] is the full score
  std::vector<BlockShow> myBlockDatas;      // lines present at the start, first line first
  std::vector<BlockShow> AddBlockDatas;     // lines that enter later, in order

  bool operator==(const MapDataList&) const = default;
};

std::optional<MapDataList> ParseMapDataList(std::string_view json, std::string_view pathForLog);
std::string WriteMapDataList(const MapDataList& map);

// Gives a boss map `total` hit points: each monster cell gets an equal share (at least 1, the
// remainder to the first) and BossHPCount their sum. False, and the map unchanged, without monsters.
bool SetBossHitPoints(MapDataList* map, int total);

}  // namespace sv
