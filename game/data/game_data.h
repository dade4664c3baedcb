// GameData: the player's cloud record, one saved game per play-services account.
//
// WriteGameData gives the compact JSON text with the members in their fixed order. ParseGameData
// never throws: text that is not a JSON object gives nullopt (treated as no record); a member that
// is missing, null or of the wrong type keeps its default (0, false, empty), and a list entry of the
// wrong type reads as 0 / false. The two timer texts remember whether they were present at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

struct GameData {
  std::string UId;
  std::string UName;
  int coin = 0;
  int ball100Score = 0;
  int ClassicScore = 0;
  int ShootingScore = 0;
  int LobbyRewardLevel = 0;
  int IngameRewardLevel = 0;
  int IngameRewardScore = 0;
  int TotalStarCount = 0;
  bool longtimeUserReward = false;
  bool ZindleAim = false;
  bool UseNoAds = false;
  int SelectBall = 0;
  int SelectMonster = 0;
  int CurGameStage = 0;
  std::optional<std::string> GiftGetTime;      // nullopt: absent or null in the text
  std::optional<std::string> GetCoinADsState;  // nullopt: absent or null in the text
  bool isGiftTime = false;
  bool isGetCoinTime = false;
  std::string DailyTime;
  int DailyCount = 0;
  bool isDailyAds = false;
  bool isDailyRewardGet = false;
  bool isDailyAdd = false;
  std::vector<int> ingameItems;
  std::vector<int> stageStars;
  std::vector<int> stageScores;
  std::vector<int> stageLocks;
  std::vector<int> stageChapterList;
  std::vector<int> monsterList;
  std::vector<int> ballList;
  std::vector<int> puzzleStateList;
  std::vector<bool> Achievements;

  bool operator==(const GameData&) const = default;
};

std::optional<GameData> ParseGameData(std::string_view text);
std::string WriteGameData(const GameData& data);

}  // namespace sv
