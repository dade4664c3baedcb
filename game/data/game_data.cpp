/*
 * Reads and writes the player record as JSON, with one small reader per value kind. ParseGameData
 * starts from a default GameData and lets each reader overwrite its field only when the member has
 * a usable type, so a partly damaged text still yields the rest. WriteGameData lists the same keys
 * by hand. A field added to the struct needs a line in both, with the same key, or its value is
 * lost over a save and load.
 */
#include "game/data/game_data.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace sv {
namespace {

using nlohmann::json;

// Integers outside int range, and non-integral numbers, are cut the way a C# reader converts them:
// toward zero and clamped, so an absurd value never overflows.
int ToInt(const json& v) {
  if (v.is_number_integer()) {
    // The parser stores non-negative integers as unsigned. They are compared as uint64_t because a
    // value above the int64_t range would turn negative in the branch below. For example,
    // 3000000000 gives 2147483647.
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      return u > static_cast<uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(u);
    }
    const auto i = v.get<int64_t>();
    if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(i);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // NaN is the one value not equal to itself; it would pass both limit checks below and reach
    // the cast.
    if (!(d == d)) return 0;
    // The limits are tested before the cast, since converting an out-of-range double to int is
    // undefined behaviour. In range, the cast drops the fraction: -2.9 becomes -2.
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
  }
  return 0;
}

// A JSON true or a quoted "5" is not a number here, so the field keeps the value it came with.
void ReadInt(const json& o, const char* key, int& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_number()) out = ToInt(*it);
}

// Only a JSON true or false counts; the numbers 0 and 1 leave the field as it was.
void ReadBool(const json& o, const char* key, bool& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_boolean()) out = it->get<bool>();
}

void ReadText(const json& o, const char* key, std::string& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_string()) out = it->get<std::string>();
}

// An empty string in the text sets the optional to "", which stays distinct from nullopt.
void ReadOptText(const json& o, const char* key, std::optional<std::string>& out) {
  auto it = o.find(key);
  if (it != o.end() && it->is_string()) out = it->get<std::string>();
}

// Replaces the whole list, but only once the member is known to be an array. A bad entry becomes 0
// instead of being skipped, so later entries keep their index: [3, "x", 7] gives 3, 0, 7. The
// length is whatever the text holds, so callers cannot assume a fixed size.
void ReadInts(const json& o, const char* key, std::vector<int>& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_array()) return;
  out.clear();
  out.reserve(it->size());
  for (const json& e : *it) out.push_back(e.is_number() ? ToInt(e) : 0);
}

// Works as ReadInts does, index for index; an entry that is not a JSON true, such as 1, becomes
// false.
void ReadBools(const json& o, const char* key, std::vector<bool>& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_array()) return;
  out.clear();
  for (const json& e : *it) out.push_back(e.is_boolean() && e.get<bool>());
}

}  // namespace

std::optional<GameData> ParseGameData(std::string_view text) {
  // The final false turns exceptions off: malformed text comes back as a discarded value, which
  // the next line tests.
  const json o = json::parse(text.begin(), text.end(), nullptr, false);
  if (o.is_discarded() || !o.is_object()) return std::nullopt;
  GameData d;
  ReadText(o, "UId", d.UId);
  ReadText(o, "UName", d.UName);
  ReadInt(o, "coin", d.coin);
  ReadInt(o, "ball100Score", d.ball100Score);
  ReadInt(o, "ClassicScore", d.ClassicScore);
  ReadInt(o, "ShootingScore", d.ShootingScore);
  ReadInt(o, "LobbyRewardLevel", d.LobbyRewardLevel);
  ReadInt(o, "IngameRewardLevel", d.IngameRewardLevel);
  ReadInt(o, "IngameRewardScore", d.IngameRewardScore);
  ReadInt(o, "TotalStarCount", d.TotalStarCount);
  ReadBool(o, "longtimeUserReward", d.longtimeUserReward);
  ReadBool(o, "ZindleAim", d.ZindleAim);
  ReadBool(o, "UseNoAds", d.UseNoAds);
  ReadInt(o, "SelectBall", d.SelectBall);
  ReadInt(o, "SelectMonster", d.SelectMonster);
  ReadInt(o, "CurGameStage", d.CurGameStage);
  ReadOptText(o, "GiftGetTime", d.GiftGetTime);
  ReadOptText(o, "GetCoinADsState", d.GetCoinADsState);
  ReadBool(o, "isGiftTime", d.isGiftTime);
  ReadBool(o, "isGetCoinTime", d.isGetCoinTime);
  ReadText(o, "DailyTime", d.DailyTime);
  ReadInt(o, "DailyCount", d.DailyCount);
  ReadBool(o, "isDailyAds", d.isDailyAds);
  ReadBool(o, "isDailyRewardGet", d.isDailyRewardGet);
  ReadBool(o, "isDailyAdd", d.isDailyAdd);
  ReadInts(o, "ingameItems", d.ingameItems);
  ReadInts(o, "stageStars", d.stageStars);
  ReadInts(o, "stageScores", d.stageScores);
  ReadInts(o, "stageLocks", d.stageLocks);
  ReadInts(o, "stageChapterList", d.stageChapterList);
  ReadInts(o, "monsterList", d.monsterList);
  ReadInts(o, "ballList", d.ballList);
  ReadInts(o, "puzzleStateList", d.puzzleStateList);
  ReadBools(o, "Achievements", d.Achievements);
  return d;
}

std::string WriteGameData(const GameData& d) {
  // The ordered variant keeps members in the order they are assigned, so the order of these lines
  // is the order in the text; plain json would sort the keys.
  nlohmann::ordered_json o;
  o["UId"] = d.UId;
  o["UName"] = d.UName;
  o["coin"] = d.coin;
  o["ball100Score"] = d.ball100Score;
  o["ClassicScore"] = d.ClassicScore;
  o["ShootingScore"] = d.ShootingScore;
  o["LobbyRewardLevel"] = d.LobbyRewardLevel;
  o["IngameRewardLevel"] = d.IngameRewardLevel;
  o["IngameRewardScore"] = d.IngameRewardScore;
  o["TotalStarCount"] = d.TotalStarCount;
  o["longtimeUserReward"] = d.longtimeUserReward;
  o["ZindleAim"] = d.ZindleAim;
  o["UseNoAds"] = d.UseNoAds;
  o["SelectBall"] = d.SelectBall;
  o["SelectMonster"] = d.SelectMonster;
  o["CurGameStage"] = d.CurGameStage;
  // An absent timer is written as null, which ReadOptText skips, so nullopt survives a save and
  // load.
  o["GiftGetTime"] = d.GiftGetTime ? nlohmann::ordered_json(*d.GiftGetTime) : nlohmann::ordered_json();
  o["GetCoinADsState"] =
      d.GetCoinADsState ? nlohmann::ordered_json(*d.GetCoinADsState) : nlohmann::ordered_json();
  o["isGiftTime"] = d.isGiftTime;
  o["isGetCoinTime"] = d.isGetCoinTime;
  o["DailyTime"] = d.DailyTime;
  o["DailyCount"] = d.DailyCount;
  o["isDailyAds"] = d.isDailyAds;
  o["isDailyRewardGet"] = d.isDailyRewardGet;
  o["isDailyAdd"] = d.isDailyAdd;
  o["ingameItems"] = d.ingameItems;
  o["stageStars"] = d.stageStars;
  o["stageScores"] = d.stageScores;
  o["stageLocks"] = d.stageLocks;
  o["stageChapterList"] = d.stageChapterList;
  o["monsterList"] = d.monsterList;
  o["ballList"] = d.ballList;
  o["puzzleStateList"] = d.puzzleStateList;
  o["Achievements"] = d.Achievements;
  // Replace rather than throw on text that is not UTF-8 (a player name could carry anything).
  return o.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sv
