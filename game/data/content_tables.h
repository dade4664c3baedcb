// Parsers for the authored text tables in content/ (reward track, capsule catalogue, brick colours,
// ball and character catalogues, analytics messages, upgrade costs, stage tutorial pages).
//
// Every parser is non-throwing and keeps going past bad data: a short or malformed line is skipped
// with one log line naming the file and the line number, and the rest of the table loads. Lines end at
// '\n'; a '\r' before it is dropped; an empty last line is not an error. Numbers may carry white space.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace sv {

// One line of "IngameRewardData": line k describes reward level k + 1. A field that is not an integer
// reads as 0 (the line is kept: the table is used by position).
struct IngameRewardRow {
  int rewardLevel = 0;
  int rewardItemScore_1 = 0;
  int rewardItemCount_1 = 0;
  int rewardItemScore_2 = 0;
  int rewardItemCount_2 = 0;
};

// One line of the capsule machine's ball catalogue ("BallData"): line k describes ball k.
struct BallCatalogueRow {
  int bIdx = 0;
  int bGrade = 0;
  std::string bName;  // sprite name
  int bSkill = 0;
  int bEffectIdx = 0;
  std::string bTag;  // display name
};

// Brick colour table ("BlockColorData"): one item per BlockColorType, shades small/medium/large.
struct BlockColorShade {
  Color BlockInColor;   // face
  Color BlockOutColor;  // outline
};
struct BlockColorItem {
  int myBColorType = 0;
  std::vector<BlockColorShade> BlockColorList;
};

// One line of the ball table ("BallItemData"): line i fills ball i.
struct BallItemData {
  int bId = 0;
  std::string bImg;
  Color bColor;
  float bAlpha = 255.f;  // 0..255
  std::string bDes;      // localization term
  int bPrice = 0;
  int bLockCondition = 0;
};

// One line of the character table ("CharacterData"): line i fills monster i.
struct CharacterData {
  int mId = 0;
  std::string mDes;  // localization term
  int mPrice = 0;
  int mLockCondition = 0;
  int cSkill = -1;  // CharaterSkilltype
};

// One line of "StageTutorial": which tutorial page a stage opens, and the term holding its text.
struct StageTutorialRow {
  int stage = 0;
  int page = 0;
  std::string term;
};

std::vector<IngameRewardRow> ParseIngameRewardData(std::string_view text, std::string_view pathForLog);
std::vector<BallCatalogueRow> ParseBallCatalogue(std::string_view text, std::string_view pathForLog);
// JSON: {"BlockColorDatas":[{"myBColorType":0,"BlockColorList":[{"BlockInColor":"#RRGGBBAA",
// "BlockOutColor":"#RRGGBBAA"},...]},...]}. A shade with a bad colour is skipped with a log line.
std::vector<BlockColorItem> ParseBlockColorData(std::string_view text, std::string_view pathForLog);
std::vector<BallItemData> ParseBallItemData(std::string_view text, std::string_view pathForLog);
std::vector<CharacterData> ParseCharacterData(std::string_view text, std::string_view pathForLog);
// The analytics message table: every line is one message, addressed by index; empty lines are kept
// (except a last empty one) so that the indices stay where the author put them.
std::vector<std::string> ParseFireBaseMsgList(std::string_view text, std::string_view pathForLog);
// An upgrade cost table: one integer per line, entry L - 1 is the price of leaving level L.
std::vector<int> ParseUpgradeCostTable(std::string_view text, std::string_view pathForLog);
std::vector<StageTutorialRow> ParseStageTutorialTable(std::string_view text, std::string_view pathForLog);

// "#RRGGBB" or "#RRGGBBAA" (the '#' optional). False when the text is not such a colour.
bool ParseHexColor(std::string_view text, Color& out);
std::string FormatHexColor(const Color& c);  // "#RRGGBBAA", upper case

// The one place content loading reports a problem (a warning in the engine log).
void LogContentProblem(std::string_view path, std::string_view what);

}  // namespace sv
