// Calibration against a model player: the ball search, the star scores, the table and the report.
#include "tools/stagegen/calibration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>

namespace sv {
namespace {

// Clears when it has `need` balls, seed 5 only with two more; scores rise with the balls and the seed.
BotPlay ModelPlay(int need, int balls, int seed) {
  BotPlay p;
  p.cleared = balls >= need + (seed == 5 ? 2 : 0);
  p.result = p.cleared ? "won" : "lost";
  p.score = p.cleared ? 100 * balls + 10 * seed : 0;
  return p;
}

TEST(Calibration, TheSearchFindsTheFewestBallsWithFourClearsInFive) {
  CalibrationSettings settings;
  struct Case {
    int stage, formula, need;
  } cases[] = {{3, 5, 1}, {12, 7, 7}, {55, 11, 4}, {61, 11, 33}, {75, 12, 12}, {640, 20, 9}};
  for (const Case& c : cases) {
    const StageCalibrationResult r =
        CalibrateStage({c.stage, c.formula, false}, settings,
                       [&](int, int balls, int, int seed) { return ModelPlay(c.need, balls, seed); });
    ASSERT_TRUE(r.Calibrated()) << c.stage;
    EXPECT_EQ(r.botBalls, c.need) << c.stage;
    const int extra = ExtraBalls(c.stage, c.need);
    EXPECT_EQ(r.ballCount, c.need + extra) << c.stage;
    // At the map's count: seed 5 clears only with two extra balls.
    EXPECT_EQ(r.clears, extra >= 2 ? 5 : 4) << c.stage;
    EXPECT_EQ(static_cast<int>(r.scores.size()), r.clears) << c.stage;
  }
  // Clears that dip at the extra balls' count: the map takes the next count that meets the rule.
  const int extra = ExtraBalls(28, 4);
  ASSERT_GT(extra, 0);
  const StageCalibrationResult dip =
      CalibrateStage({28, 9, false}, settings, [&](int, int balls, int, int seed) {
        return ModelPlay(balls == 4 + extra && seed <= 2 ? 99 : 4, balls, seed);
      });
  EXPECT_EQ(dip.botBalls, 4);
  EXPECT_EQ(dip.ballCount, 5 + extra);
  EXPECT_EQ(dip.clears, 5);
  // Fewer extra balls as the stages go on, none from stage 500.
  EXPECT_GT(ExtraBalls(1, 2), 0);
  EXPECT_GT(ExtraBalls(1, 10), ExtraBalls(300, 10));
  EXPECT_GT(ExtraBalls(300, 10), 0);
  EXPECT_EQ(ExtraBalls(500, 10), 0);
}

// Clears while the boss has at most `most` hit points, seed 5 only with a tenth fewer; a fight lasts
// a turn per ten hit points.
BotPlay BossModelPlay(int most, int bossHp, int seed) {
  BotPlay p;
  p.cleared = bossHp <= (seed == 5 ? most * 9 / 10 : most);
  p.result = p.cleared ? "won" : "lost";
  p.score = 10 * bossHp;
  p.turns = bossHp / 10 + 1;
  return p;
}

TEST(Calibration, ABossStageKeepsItsBallsAndFindsTheMostHitPointsWithFourClearsInFive) {
  CalibrationSettings settings;
  struct Case {
    int stage, formula, generatorHp, most;
  } cases[] = {{10, 7, 44, 300}, {10, 7, 44, 22}, {90, 14, 80, 3000}, {500, 38, 400, 2100}};
  for (const Case& c : cases) {
    std::set<int> ballsPlayed;
    const StageCalibrationResult r = CalibrateStage({c.stage, c.formula, true, c.generatorHp}, settings,
                                                    [&](int, int balls, int hp, int seed) {
                                                      ballsPlayed.insert(balls);
                                                      return BossModelPlay(c.most, hp, seed);
                                                    });
    ASSERT_TRUE(r.Calibrated()) << c.stage;
    EXPECT_EQ(ballsPlayed, std::set<int>{BossStageBalls(c.stage, c.formula)}) << c.stage;
    EXPECT_EQ(r.ballCount, BossStageBalls(c.stage, c.formula));
    // Within the search's 3 %, never above what clears.
    EXPECT_LE(r.botBossHp, c.most) << c.stage;
    EXPECT_GE(r.botBossHp, 0.97 * c.most) << c.stage;
    EXPECT_EQ(r.bossHp, static_cast<int>(r.botBossHp * BossHpMargin(c.stage))) << c.stage;
    EXPECT_EQ(r.stars, (std::array<int, 3>{0, 0, 0}));
    // Every seed clears a boss weakened by the margin; a fight at the map's hit points is as long.
    EXPECT_EQ(r.clears, c.stage < 500 ? 5 : 4) << c.stage;
    EXPECT_EQ(r.turns.front(), r.bossHp / 10 + 1) << c.stage;
  }
  // The search stops at 40 times the generator's; a boss the bot cannot beat at half is reported.
  auto always = [](int, int, int, int) { return BotPlay{true, 10, "won"}; };
  EXPECT_EQ(CalibrateStage({20, 8, true, 50}, settings, always).botBossHp, 2000);
  const StageCalibrationResult none = CalibrateStage({20, 8, true, 50}, settings, [](int, int, int, int) {
    return BotPlay{false, 0, "lost"};
  });
  EXPECT_FALSE(none.Calibrated());
  // More margin early: the boss keeps more of the bot's hit points as the stages go on.
  EXPECT_LT(BossHpMargin(10), BossHpMargin(250));
  EXPECT_LT(BossHpMargin(250), BossHpMargin(500));
  EXPECT_EQ(BossHpMargin(900), 1.0);
  // The boss stage's balls follow the extra-balls rule of the stages around it.
  EXPECT_EQ(BossStageBalls(10, 7), 7 + ExtraBalls(10, 7));
  // With its chapter calibrated, the boss stage holds what the stages before it hold (their median;
  // other chapters and boss lines do not count).
  const std::map<int, StageCalibration> table = {{9, {40, {}}}, {10, {99, {}, 500}}, {11, {4, {}}},
                                                 {12, {9, {}}}, {13, {5, {}}},       {19, {6, {}}}};
  EXPECT_EQ(ChapterBalls(20, table), 6);
  EXPECT_EQ(ChapterBalls(10, {{10, {99, {}, 500}}}), 0);
  EXPECT_EQ(BossStageBalls(20, 8, ChapterBalls(20, table)), 6);
}

TEST(Calibration, AStageShortOfTheClearRuleIsReportedAndKeepsItsLineUnlessTheBotClearsItSometimes) {
  CalibrationSettings settings;
  settings.jobs = 3;
  std::atomic<int> games{0};
  // Stage 20 never ends (a boss that is not there), stage 21 needs more than the search range holds,
  // stage 22 is cleared by two seeds of five whatever the balls.
  auto play = [&](int stage, int balls, int, int seed) {
    ++games;
    if (stage == 20) return BotPlay{false, 30, "limit"};
    if (stage == 22) return ModelPlay(seed <= 2 ? 3 : 1000, balls, seed);
    return ModelPlay(stage == 21 ? BallSearchRange(8).second + 1 : 3, balls, seed);
  };
  const std::vector<StageCalibrationResult> results =
      CalibrateStages({{21, 8, false}, {20, 8, true, 40}, {19, 8, false}, {22, 8, false}}, settings, play);
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].stage, 19);
  EXPECT_TRUE(results[0].Calibrated());
  EXPECT_FALSE(results[1].Calibrated());
  EXPECT_FALSE(results[2].Calibrated());
  EXPECT_EQ(results[1].otherEnds, std::vector<std::string>(5, "limit"));
  // Short of the rule but cleared now and then: the most balls tried beat the formula's.
  EXPECT_EQ(results[3].ballCount, BallSearchRange(8).second);
  EXPECT_EQ(results[3].clears, 2);
  EXPECT_GT(results[3].stars[2], 0);
  // A round of seeds stops once its answer is known.
  EXPECT_LT(games.load(), 50);

  std::map<int, StageCalibration> table{{20, {9, {0, 0, 0}}}, {21, {30, {10, 20, 30}}}};
  MergeCalibration(results, &table);
  EXPECT_EQ(table[19].ballCount, results[0].ballCount);
  EXPECT_EQ(table[20].ballCount, 9);
  EXPECT_EQ(table[21].ballCount, 30);

  const std::string report = CalibrationReport(results, settings);
  EXPECT_NE(report.find("stage 20 (boss): 0 clears with " + std::to_string(BossStageBalls(20, 8)) +
                        " balls and 20 boss hp (the map keeps its values); ends: limit x5"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("stage 21: "), std::string::npos) << report;
  EXPECT_NE(report.find("stage 22: 2 clears with " + std::to_string(BallSearchRange(8).second) +
                        " balls (the map gets them)"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("stage 19: "), std::string::npos) << report;
}

TEST(Calibration, StarsRiseAndTheThirdIsTheBotsBestLaterOn) {
  const std::vector<std::vector<int64_t>> spreads = {
      {10}, {30, 40}, {500, 510, 520, 850}, {1200, 1700, 2970}, {90, 3000}};
  for (int stage : {1, 40, 99, 100, 640}) {
    for (const auto& scores : spreads) {
      const std::array<int, 3> s = StarsFromBotScores(stage, scores);
      EXPECT_GE(s[0], 10);
      EXPECT_LT(s[0], s[1]);
      EXPECT_LT(s[1], s[2]);
      const int64_t best = scores.back();
      // A careful player reaches the full score: never above the bot's best unless the floor of 30.
      EXPECT_LE(s[2], std::max<int64_t>(30, best)) << stage;
      if (stage >= 100 && best >= 30 && best % 10 == 0) {
        EXPECT_EQ(s[2], best) << stage;
      }
      if (s[2] >= 100) {
        EXPECT_GE(s[1], 0.6 * s[2]);  // where the game gives the second star
      }
    }
  }
  EXPECT_LT(StarsFromBotScores(1, {1000})[2], StarsFromBotScores(90, {1000})[2]);
  EXPECT_EQ(StarsFromBotScores(5, {}), (std::array<int, 3>{0, 0, 0}));
}

TEST(Calibration, TheTableRoundTripsThroughTheReader) {
  const std::map<int, StageCalibration> table{{1, {5, {250, 510, 850}}},
                                              {10, {12, {0, 0, 0}, 310}},
                                              {20, {12, {0, 0, 0}}},
                                              {999, {70, {1000, 6000, 10000}}}};
  const std::string text = WriteCalibrationTable(table);
  const std::map<int, StageCalibration> back = ParseCalibrationTable(text, "calibration.txt");
  ASSERT_EQ(back.size(), table.size());
  for (const auto& [stage, c] : table) {
    EXPECT_EQ(back.at(stage).ballCount, c.ballCount) << stage;
    EXPECT_EQ(back.at(stage).stars, c.stars) << stage;
    EXPECT_EQ(back.at(stage).bossHp, c.bossHp) << stage;
  }
  // Lines written before the boss column read as the generator's hit points.
  const auto old = ParseCalibrationTable("10,3,0,0,0\n11,9,40,80,130\n", "calibration.txt");
  ASSERT_EQ(old.size(), 2u);
  EXPECT_EQ(old.at(10).ballCount, 3);
  EXPECT_EQ(old.at(10).bossHp, 0);
  EXPECT_EQ(old.at(11).stars, (std::array<int, 3>{40, 80, 130}));
  EXPECT_EQ(WriteCalibrationTable(back), text);
  EXPECT_TRUE(ParseCalibrationTable(WriteCalibrationTable({}), "calibration.txt").empty());
}

TEST(Calibration, TheGameBinaryPlaysAStageWithTheBallsAsked) {
  const GameCommand game{SV_TEST_BINARY, SV_CONTENT_SOURCE_DIR, 1};
  const BotPlay one = PlayInGame(game, 3, 1, 0, 2), many = PlayInGame(game, 3, 40, 0, 2);
  EXPECT_EQ(one.result, "turns");
  EXPECT_FALSE(one.cleared);
  EXPECT_LT(one.balls, 10);
  EXPECT_GE(many.balls, 40);
  // A whole game, twice with the same seed.
  const GameCommand whole{SV_TEST_BINARY, SV_CONTENT_SOURCE_DIR, 1000};
  const BotPlay a = PlayInGame(whole, 3, 40, 0, 2), b = PlayInGame(whole, 3, 40, 0, 2);
  EXPECT_TRUE(a.cleared) << a.result;
  EXPECT_GT(a.score, 0);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(PlayInGame({"/nonexistent/sugarvolley", SV_CONTENT_SOURCE_DIR, 1}, 3, 4, 0, 1).result, "error");
  // A boss of one hit point falls to the first volley; one of a hundred thousand outlasts the turns.
  const BotPlay weak = PlayInGame(whole, 10, 10, 1, 2);
  EXPECT_TRUE(weak.cleared) << weak.result;
  EXPECT_EQ(weak.turns, 1);
  EXPECT_EQ(weak.score, 10);
  const BotPlay strong = PlayInGame({SV_TEST_BINARY, SV_CONTENT_SOURCE_DIR, 3}, 10, 10, 100000, 2);
  EXPECT_EQ(strong.result, "turns");
  EXPECT_EQ(strong.turns, 3);
}

}  // namespace
}  // namespace sv
