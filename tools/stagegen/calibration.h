// Calibration: plays stages with the board's autoplay bot and picks each stage's ball count and star
// scores from what the bot does. The player is a function, so that the search can be checked against
// a model and run against the real game (child processes) alike.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/stagegen/stage_designer.h"

namespace sv {

struct BotPlay {
  bool cleared = false;
  int64_t score = 0;
  std::string result;  // the bot's own word for the end ("won", "lost", "turns", ...)
  int balls = 0;       // held at the end
  int turns = 0;       // volleys played
};

// One game of `stage` with `balls` balls by the bot with `seed`; `bossHp` > 0 gives a boss stage's
// boss that many hit points in all (0: the map's).
using StagePlayer = std::function<BotPlay(int stage, int balls, int bossHp, int seed)>;

// The game binary's headless autoplay, one child process per game.
struct GameCommand {
  std::string game;     // the sugarvolley binary
  std::string content;  // its content folder
  int turns = 1000;     // a game that has not ended by then counts as not cleared
};

// One game in a child process with its own temporary data folder; the last line the bot prints is
// its summary. A game that fails to run ends "error".
BotPlay PlayInGame(const GameCommand& command, int stage, int balls, int bossHp, int seed);

struct CalibrationSettings {
  int seeds = 5;
  int clearsNeeded = 4;  // of `seeds`
  int jobs = 1;          // stages calibrated at once
};

struct StageToCalibrate {
  int stage = 0;
  int formulaBalls = 0;
  // Rated by the boss's lost hit points: the ball count follows the stages around it and the boss's
  // hit points are calibrated instead, from `bossHp` (the generator's) down to half and up to 40 times.
  bool boss = false;
  int bossHp = 0;
  int chapterBalls = 0;  // a boss stage: the calibrated count of the stages before it in its chapter
};

struct StageCalibrationResult {
  int stage = 0;
  bool boss = false;
  int formulaBalls = 0;
  int searchedUpTo = 0;                // the most balls tried
  int botBalls = 0;                    // fewest balls with enough clears (0: none in the range)
  int ballCount = 0;                   // what the map gets: botBalls and the extra balls
  int clears = 0;                      // of the seeds, at ballCount
  std::vector<int64_t> scores;         // of the clearing games at ballCount, rising
  std::array<int, 3> stars{};          // all 0: the map keeps its own
  std::vector<std::string> otherEnds;  // how the games that did not clear ended
  // Boss stages: the generator's hit points, the most with enough clears (0: none in the range), and
  // what the map gets (the bot's with a margin for people); the clearing games' turns, rising.
  int formulaBossHp = 0, botBossHp = 0, bossHp = 0;
  std::vector<int> turns;
  bool Calibrated() const { return ballCount > 0; }
};

// The ball counts searched for a stage whose formula gives `formulaBalls`.
std::pair<int, int> BallSearchRange(int formulaBalls);
// Balls added to what the bot needs, so that the stages start gently and grow steadily harder: a few
// on the first fifty stages (3 on stage 1), or a share of the bot's count if more, half of it on stage
// 1 and shrinking to none by stage 500. From there on the map holds what the bot needs.
int ExtraBalls(int stage, int botBalls);
// Star scores from the bot's clearing scores: the first at half its lowest, the third (the full score)
// at its best, a little below it on the early stages so that a careful player gets there too; the
// second where the game gives two stars (60 % of the third).
std::array<int, 3> StarsFromBotScores(int stage, const std::vector<int64_t>& clearingScores);
// The boss stages' ball count: what the stages before it in its chapter hold (their median), so
// the count does not jump at the boss; without them, the formula's and the extra balls.
int BossStageBalls(int stage, int formulaBalls, int chapterBalls = 0);
// The median of the calibrated ball counts of stages stage - 9 .. stage - 1 in `table` (0: none).
int ChapterBalls(int stage, const std::map<int, StageCalibration>& table);
// The share of the bot's boss hit points a map gets, so that people have room the bot does not need:
// 70 % up to stage 10, rising evenly to all of it by stage 500.
double BossHpMargin(int stage);

// The smallest count in the search range with enough clears (the clear rate is taken to rise with
// the balls, by bisection); the map's count adds the extra balls and then steps up until it
// has enough clears too (the bot's own count when five more do not). Its games give the stars.
// A boss stage keeps BossStageBalls and searches the largest boss hit points with enough clears
// (taking clears to fall as they rise, geometric bisection to 3 %); the map gets the margin's share,
// or less by tenths until it has enough clears.
StageCalibrationResult CalibrateStage(const StageToCalibrate& s, const CalibrationSettings& settings,
                                      const StagePlayer& play);
// Every stage, `settings.jobs` at a time; the results in stage order.
std::vector<StageCalibrationResult> CalibrateStages(const std::vector<StageToCalibrate>& stages,
                                                    const CalibrationSettings& settings,
                                                    const StagePlayer& play);

// `table` with the calibrated stages' lines replaced; stages the bot did not clear keep their line.
void MergeCalibration(const std::vector<StageCalibrationResult>& results,
                      std::map<int, StageCalibration>* table);
// The table as the reader (ParseCalibrationTable) takes it, with its header.
std::string WriteCalibrationTable(const std::map<int, StageCalibration>& table);
// Clear rate, ball counts and score spread per chapter and per hundred stages, the boss stages' hit
// points and fight lengths, then the stages the bot did not clear.
std::string CalibrationReport(const std::vector<StageCalibrationResult>& results,
                              const CalibrationSettings& settings);

}  // namespace sv
