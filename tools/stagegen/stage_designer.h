// StageDesigner: writes the 1000 stage maps and the 30 hundred-ball maps from a seed.
//
// Every map is a pure function of (seed, map number, the tutorial table, the calibration table), so a
// map can be regenerated alone and the committed files are reproduced byte for byte. Hit counts are
// tuned with StagePlayModel so that a less careful player still clears every stage; the ball count and
// star scores come from the calibration table when it has a line for the stage, else from the formula.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/data/map_data_list.h"

namespace sv {

struct StageCalibration {
  int ballCount = 0;           // 0 = keep the formula's value
  std::array<int, 3> stars{};  // all 0 = keep the formula's values
  int bossHp = 0;              // a boss stage's total hit points; 0 = keep the generator's
};

struct StageDesignerConfig {
  uint64_t seed = 0;
  // BlockTypes value -> the stage that introduces it (from the stage tutorial table).
  std::map<int, int> introStage;
  std::map<int, StageCalibration> calibration;  // by stage number
};

class StageDesigner {
 public:
  explicit StageDesigner(StageDesignerConfig config);

  MapDataList Stage(int stage) const;
  MapDataList BallMap(int index) const;

  static int ColumnsFor(int stage, uint64_t seed);
  static int BallCountFormula(int stage, int columns);
  // Each of `bosses` bosses' hit points as the paper player is tuned with (before the shield's scale).
  static double BossHpFormula(int stage, int columns, int bosses);
  // The paper player's skill that must still clear a stage: low at the start and rising slowly,
  // a little lower on the first stages of a chapter and on boss stages.
  static double RequiredSkill(int stage);
  // The stage that introduces dynamite: it has no tutorial page of its own (the help pages explain it).
  static constexpr int kDynamiteStage = 75;
  static constexpr int kStageCount = 1000;
  static constexpr int kBallMapCount = 30;

  // Maps the terms of the stage tutorial table to the kinds each page introduces.
  static std::vector<int> KindsTaughtBy(const std::string& term);

 private:
  bool Unlocked(int kind, int stage) const;
  std::vector<int> IntroducedAt(int stage) const;
  MapDataList NormalStage(int stage) const;
  MapDataList BossStage(int stage) const;

  StageDesignerConfig config_;
};

// The calibration table: "stage,BallCount,star1,star2,star3[,bossHp]" per line, '#' comments, blank
// lines ignored; a line without the boss hit points keeps the generator's.
std::map<int, StageCalibration> ParseCalibrationTable(const std::string& text, const std::string& pathForLog);

}  // namespace sv
