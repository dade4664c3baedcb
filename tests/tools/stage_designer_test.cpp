// The stage generator: determinism, the tutorial table steering first appearances, calibration, and
// the play model it tunes with.
#include "tools/stagegen/stage_designer.h"

#include <gtest/gtest.h>

#include <set>

#include "game/data/content_tables.h"
#include "tests/support/repo_files.h"
#include "tools/stagegen/stage_kinds.h"
#include "tools/stagegen/stage_play_model.h"

namespace sv {
namespace {

StageDesignerConfig ConfigFromCommittedTutorials(uint64_t seed) {
  StageDesignerConfig cfg;
  cfg.seed = seed;
  const std::string text = test::ReadFile(test::ContentDir() / "StageTutorial.txt");
  for (const auto& row : ParseStageTutorialTable(text, "StageTutorial.txt")) {
    for (int k : StageDesigner::KindsTaughtBy(row.term)) cfg.introStage[k] = row.stage;
  }
  return cfg;
}

std::set<int> KindsOn(const MapDataList& m) {
  std::set<int> kinds;
  for (const auto& c : m.myBlockDatas) kinds.insert(c.type_);
  for (const auto& c : m.AddBlockDatas) kinds.insert(c.type_);
  return kinds;
}

TEST(StageDesigner, SameSeedSameMapsOtherSeedOtherMaps) {
  StageDesigner a(ConfigFromCommittedTutorials(7)), b(ConfigFromCommittedTutorials(7)),
      c(ConfigFromCommittedTutorials(8));
  int differing = 0;
  for (int s : {1, 9, 10, 22, 54, 150, 300, 777, 1000}) {
    EXPECT_EQ(WriteMapDataList(a.Stage(s)), WriteMapDataList(b.Stage(s))) << s;
    differing += WriteMapDataList(a.Stage(s)) != WriteMapDataList(c.Stage(s));
  }
  EXPECT_EQ(WriteMapDataList(a.BallMap(3)), WriteMapDataList(b.BallMap(3)));
  EXPECT_GE(differing, 8);
}

TEST(StageDesigner, AStageDoesNotDependOnTheStagesMadeBeforeIt) {
  StageDesigner d(ConfigFromCommittedTutorials(7));
  std::string first = WriteMapDataList(d.Stage(421));
  for (int s = 1; s < 30; ++s) d.Stage(s);
  EXPECT_EQ(WriteMapDataList(d.Stage(421)), first);
}

TEST(StageDesigner, TheTutorialTableDecidesWhereAKindFirstAppears) {
  // Move the bomb lesson from stage 9 to stage 15: no bomb before 15, every bomb kind on 15.
  StageDesignerConfig cfg = ConfigFromCommittedTutorials(7);
  for (int k : StageDesigner::KindsTaughtBy("StageTuto_Bomb")) cfg.introStage[k] = 15;
  StageDesigner d(cfg);
  for (int s = 1; s < 15; ++s) {
    for (int k : KindsOn(d.Stage(s))) EXPECT_FALSE(IsBombKind(k)) << "stage " << s << " kind " << k;
  }
  std::set<int> on15 = KindsOn(d.Stage(15));
  for (int k = kBombHor; k <= kBombBox; ++k) EXPECT_TRUE(on15.count(k)) << k;
}

TEST(StageDesigner, CalibrationReplacesBallsAndStarsOfItsStageOnly) {
  StageDesignerConfig cfg = ConfigFromCommittedTutorials(7);
  StageDesigner plain(cfg);
  cfg.calibration = ParseCalibrationTable("# bot run\n12,33,100,200,300\n13,21,0,0,0\n", "calibration");
  StageDesigner calibrated(cfg);
  EXPECT_EQ(calibrated.Stage(12).BallCount, 33);
  EXPECT_EQ(calibrated.Stage(12).StartArr, (std::array<int, 3>{100, 200, 300}));
  EXPECT_EQ(calibrated.Stage(13).BallCount, 21);
  EXPECT_EQ(calibrated.Stage(13).StartArr, plain.Stage(13).StartArr);
  EXPECT_EQ(WriteMapDataList(calibrated.Stage(14)), WriteMapDataList(plain.Stage(14)));
  // The bricks stay as the formula made them: calibration is about balls and stars.
  EXPECT_EQ(calibrated.Stage(12).myBlockDatas, plain.Stage(12).myBlockDatas);
}

TEST(StageDesigner, CalibrationTableRejectsBadLines) {
  auto table = ParseCalibrationTable(
      "5,10,1,2,3\n"
      "6,10,3,2,1\n"        // stars fall
      "7,10,0,2,3\n"        // a zero among real stars
      "0,10,1,2,3\n"        // no stage 0
      "1001,10,1,2,3\n"     // past the last stage
      "8,-1,1,2,3\n"        // negative balls
      "9,10,1,2\n"          // a field short
      "10,10,1,2,3,4,5\n"   // a field too many
      "20,10,0,0,0,-4\n"    // negative boss hit points
      "30,10,0,0,0,4x\n"    // trailing text
      "40,10,0,0,0,\n"      // an empty boss field
      "50,10,0,0,0,300\n",  // boss hit points
      "calibration");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.begin()->first, 5);
  EXPECT_EQ(table.at(50).bossHp, 300);
}

TEST(StageDesigner, CalibratedBossHitPointsGoToTheMonstersAndTheStars) {
  StageDesignerConfig cfg = ConfigFromCommittedTutorials(7);
  StageDesigner plain(cfg);
  // Stage 10 has one boss, stage 300 two (a 21-column board).
  cfg.calibration = ParseCalibrationTable("10,9,0,0,0,301\n300,30,0,0,0,4001\n", "calibration");
  StageDesigner calibrated(cfg);
  for (int stage : {10, 300}) {
    const MapDataList p = plain.Stage(stage), c = calibrated.Stage(stage);
    const int total = stage == 10 ? 301 : 4001;
    std::vector<int> hp;
    for (const BlockShow& s : c.myBlockDatas)
      if (IsMonsterKind(s.type_)) hp.push_back(s.health);
    ASSERT_EQ(hp.size(), stage == 10 ? 1u : 2u) << stage;
    EXPECT_EQ(hp.front(), total - static_cast<int>(hp.size() - 1) * (total / static_cast<int>(hp.size())));
    EXPECT_EQ(hp.back(), total / static_cast<int>(hp.size()));
    EXPECT_EQ(c.BossHPCount, total) << stage;
    EXPECT_GT(c.BossHPCount, p.BossHPCount) << stage;
    // A boss's stars are rated by its lost hit points (ten points each): the full score asks for most
    // of them.
    EXPECT_GE(c.StartArr[2], 8 * total - 10) << stage;
    EXPECT_LE(c.StartArr[2], 10 * total) << stage;
    // The rest of the board is the generator's.
    for (size_t i = 0; i < c.myBlockDatas.size(); ++i)
      if (!IsMonsterKind(c.myBlockDatas[i].type_)) {
        EXPECT_EQ(c.myBlockDatas[i], p.myBlockDatas[i]) << stage;
      }
    EXPECT_EQ(c.AddBlockDatas, p.AddBlockDatas);
  }
  // A boss line on a stage without a boss changes nothing there.
  cfg.calibration = ParseCalibrationTable("11,0,0,0,0,500\n", "calibration");
  EXPECT_EQ(WriteMapDataList(StageDesigner(cfg).Stage(11)), WriteMapDataList(plain.Stage(11)));
}

TEST(StagePlayModel, MoreSkillNeverLosesWhatLessSkillWins) {
  StageDesigner d(ConfigFromCommittedTutorials(7));
  for (int s = 1; s <= 1000; s += 37) {
    MapDataList m = d.Stage(s);
    if (StagePlayModel::Play(m, StageDesigner::RequiredSkill(s)).cleared) {
      EXPECT_TRUE(StagePlayModel::Play(m, 1.0).cleared) << s;
    }
  }
}

TEST(StagePlayModel, ABrickThatCannotBeBrokenInTimeLosesTheGame) {
  // One brick of 1000 on a 9-column board, one ball, nothing entering: it reaches the bottom line.
  MapDataList m;
  m.curRow = 9;
  m.BallCount = 1;
  m.myBlockDatas.assign(9 * 11, BlockShow{});
  m.myBlockDatas[4] = BlockShow{4, kNormal, 0, 1000, 1};
  PlayModelResult lost = StagePlayModel::Play(m, 1.0);
  EXPECT_FALSE(lost.cleared);
  EXPECT_EQ(lost.volleys, StagePlayModel::BottomStep(9));
  m.myBlockDatas[4].health = 1;
  PlayModelResult won = StagePlayModel::Play(m, 1.0);
  EXPECT_TRUE(won.cleared);
  EXPECT_EQ(won.volleys, 1);
  EXPECT_EQ(won.score, 10);
}

TEST(StagePlayModel, ABombBreaksItsWholeRowInOneVolleyAndScoresEachBrick) {
  MapDataList m;
  m.curRow = 9;
  m.BallCount = 1;
  m.myBlockDatas.assign(9 * 11, BlockShow{});
  for (int c = 0; c < 9; ++c) m.myBlockDatas[c] = BlockShow{c, kNormal, 0, 500, 1};
  m.myBlockDatas[0] = BlockShow{0, kBombHor, 0, 1, 1};
  PlayModelResult r = StagePlayModel::Play(m, 1.0);
  EXPECT_TRUE(r.cleared);
  EXPECT_EQ(r.volleys, 1);
  EXPECT_EQ(r.score, 10 * 9 * 10 / 2);  // the k-th brick of a volley is worth 10k
}

}  // namespace
}  // namespace sv
