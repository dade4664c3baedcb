/*
 * Reads a map's JSON text into a MapDataList, writes one back, and spreads a boss's hit points
 * over its monster cells. Parsing gathers wrongly typed members in one Problems list, which
 * becomes a single log entry, while the rest of the map is still used. The writer emits the same
 * member names the parser looks up, so a member added to one has to be added to the other.
 */
#include "game/data/map_data_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/data/content_tables.h"
#include "game/data/game_enums.h"

namespace sv {

namespace {

using Json = nlohmann::json;

// Collects the names of members that had the wrong type so that a bad file gives one log line.
struct Problems {
  std::string names;
  // A name already in the list is not added again, so a thousand cells with a bad health add
  // "health" once.
  void Add(std::string_view name) {
    if (names.find(name) != std::string::npos) return;
    if (!names.empty()) names += ", ";
    names += name;
  }
};

void ReadInt(const Json& obj, const char* key, int& out, Problems& bad) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (it->is_number_integer()) {
    out = it->get<int>();
  } else {
    bad.Add(key);
  }
}

void ReadCells(const Json& obj, const char* key, std::vector<BlockShow>& out, Problems& bad) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  if (!it->is_array()) {
    bad.Add(key);
    return;
  }
  out.reserve(it->size());
  for (const Json& c : *it) {
    BlockShow cell;
    // A broken cell still takes its place, so the cells after it stay on their lines.
    if (c.is_object()) {
      ReadInt(c, "mIdx", cell.mIdx, bad);
      ReadInt(c, "type_", cell.type_, bad);
      ReadInt(c, "colorType", cell.colorType, bad);
      ReadInt(c, "health", cell.health, bad);
      ReadInt(c, "uType", cell.uType, bad);
    } else {
      bad.Add(std::string(key) + " cell");
    }
    out.push_back(cell);
  }
}

}  // namespace

std::optional<MapDataList> ParseMapDataList(std::string_view json, std::string_view pathForLog) {
  // The last argument turns exceptions off: broken text gives a discarded value, which the next
  // test catches.
  Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogContentProblem(pathForLog, "not a JSON map object");
    return std::nullopt;
  }
  MapDataList map;
  Problems bad;
  ReadInt(doc, "curCol", map.curCol, bad);
  ReadInt(doc, "curRow", map.curRow, bad);
  ReadInt(doc, "StageIdx", map.StageIdx, bad);
  ReadInt(doc, "MyGM", map.MyGM, bad);
  ReadInt(doc, "BallCount", map.BallCount, bad);
  ReadInt(doc, "BossHPCount", map.BossHPCount, bad);
  ReadInt(doc, "BossType", map.BossType, bad);
  if (auto it = doc.find("BossSpeed"); it != doc.end()) {
    if (it->is_number()) {
      map.BossSpeed = it->get<float>();
    } else {
      bad.Add("BossSpeed");
    }
  }
  if (auto it = doc.find("StartArr"); it != doc.end()) {
    bool ok = it->is_array() && it->size() == 3;
    if (ok) {
      // All three thresholds are checked before one is copied, so a bad entry leaves 0, 0, 0 and
      // not a half-read set.
      for (const Json& v : *it) ok = ok && v.is_number_integer();
    }
    if (ok) {
      for (size_t i = 0; i < 3; ++i) map.StartArr[i] = (*it)[i].get<int>();
    } else {
      bad.Add("StartArr");
    }
  }
  ReadCells(doc, "myBlockDatas", map.myBlockDatas, bad);
  ReadCells(doc, "AddBlockDatas", map.AddBlockDatas, bad);
  if (!bad.names.empty()) LogContentProblem(pathForLog, "wrong type, kept default: " + bad.names);
  return map;
}

namespace {

void AppendCells(std::string& out, const std::vector<BlockShow>& cells) {
  out += '[';
  bool first = true;
  for (const BlockShow& c : cells) {
    if (!first) out += ',';
    first = false;
    out += "{\"mIdx\":" + std::to_string(c.mIdx) + ",\"type_\":" + std::to_string(c.type_) +
           ",\"colorType\":" + std::to_string(c.colorType) + ",\"health\":" + std::to_string(c.health) +
           ",\"uType\":" + std::to_string(c.uType) + '}';
  }
  out += ']';
}

}  // namespace

std::string WriteMapDataList(const MapDataList& map) {
  // Written by hand rather than through a json object: member order matters for byte-stable files
  // and a thousand maps are written on every content check.
  std::string out;
  out.reserve(64 + 64 * (map.myBlockDatas.size() + map.AddBlockDatas.size()));
  out += "{\"curCol\":" + std::to_string(map.curCol);
  out += ",\"curRow\":" + std::to_string(map.curRow);
  out += ",\"StageIdx\":" + std::to_string(map.StageIdx);
  out += ",\"MyGM\":" + std::to_string(map.MyGM);
  out += ",\"BallCount\":" + std::to_string(map.BallCount);
  out += ",\"BossHPCount\":" + std::to_string(map.BossHPCount);
  out += ",\"BossType\":" + std::to_string(map.BossType);
  // The JSON library prints enough digits to read the same float back; std::to_string would cut
  // the value to six decimals.
  out += ",\"BossSpeed\":" + nlohmann::json(map.BossSpeed).dump();
  out += ",\"StartArr\":[" + std::to_string(map.StartArr[0]) + ',' + std::to_string(map.StartArr[1]) + ',' +
         std::to_string(map.StartArr[2]) + ']';
  out += ",\"myBlockDatas\":";
  AppendCells(out, map.myBlockDatas);
  out += ",\"AddBlockDatas\":";
  AppendCells(out, map.AddBlockDatas);
  out += '}';
  return out;
}

bool SetBossHitPoints(MapDataList* map, int total) {
  std::vector<BlockShow*> monsters;
  // Lines that enter later count too, so the total covers monsters that are not yet on the board.
  for (auto* cells : {&map->myBlockDatas, &map->AddBlockDatas})
    for (BlockShow& s : *cells)
      if (IsMonsterBlock(s.type_)) monsters.push_back(&s);
  if (monsters.empty()) return false;
  const int n = static_cast<int>(monsters.size());
  // A total of 100 over 3 monsters gives 33 each, and the first takes the missing 1 for 34. A
  // total of 2 over 3 monsters gives 1 each, so the sum, and with it BossHPCount, becomes 3.
  const int share = std::max(1, total / n);
  int sum = 0;
  for (BlockShow* s : monsters) sum += s->health = share;
  if (share * n < total) {
    monsters.front()->health += total - share * n;
    sum = total;
  }
  map->BossHPCount = sum;
  return true;
}

}  // namespace sv
