// Boss stages: bosses placed by the map, their faces, hit effects, sounds and accessories, descent,
// warning, defeat and loss, the all-brick damage, scoring, and a real volley against a shipped map.
#include "engine/physics/collision2d.h"
#include "engine/render/particle_emitter.h"
#include "engine/tweener.h"
#include "game/board/boss_acce.h"
#include "game/board/boss_control.h"
#include "game/board/hit_boss.h"
#include "game/board/hit_boss_acc.h"
#include "game/services/sound_manager.h"
#include "tests/board/board_fixture.h"
#include "tests/support/repo_files.h"
#include "ui/label.h"

namespace sv::test {
namespace {

// Drives boss stages through the board fixture and checks boss, board, result panel and score
// together. A test describes its map with BossMap, calls Start to create the bosses, then hurts
// them through HitBossCount or lowers the rows with SetUpCount; Frames lets slides and delayed
// panels finish. The bosses share the board's bossCnt and the panel's totalBossHp and losBossHp,
// so a hit on one shows in the common totals. pendingResult is set at once and resultNum follows
// after the grey-out; in both, -1 means nothing yet, 0 won and 1 lost.
class Bosses : public BoardFixture {
 protected:
  // A boss map for stage 10 (bosses are only played on every tenth stage); `boss` false makes it a
  // plain stage.
  void BossMap(std::initializer_list<MapCell> placed, int bossHp = 50, bool boss = true) {
    // The stage number stays 10 even when `boss` is false, so the two variants differ in the boss
    // flag alone and a different result can be put down to it.
    StageMap(10, placed, boss ? 1 : 0, {}, 0, bossHp);
  }
  BossControl& boss(size_t i) { return *board().m_Boss.at(i); }
  // Either emitter may carry the effect, and a null one counts as not playing.
  bool HitEffectPlaying(BossControl& b) {
    return (b.ps_[0] && b.ps_[0]->isPlaying()) || (b.ps_[1] && b.ps_[1]->isPlaying());
  }
  // Needed before a hit whose effect is to be judged: an effect still running from an earlier hit
  // would make HitEffectPlaying true.
  void StopHitEffects(BossControl& b) {
    for (ParticleEmitter* p : b.ps_)
      if (p) p->Stop(true);
  }
};

TEST_F(Bosses, AMapCellBecomesABossWithTheCellsHealthOnTheBossLayer) {
  // Cells read row, column, kind, health: kind 32 with 44 points at row 0, column 3, and a cell of
  // kind 39 whose health of 0 must keep it out of the list.
  BossMap({{0, 3, 32, 44}, {2, 0, 39, 0}});
  Start(GameMode::STAGE);
  ASSERT_EQ(board().m_Boss.size(), 1u) << "a monster cell without health places nothing";
  BossControl& b = boss(0);
  EXPECT_EQ(b.bossHP, 44);
  EXPECT_EQ(b.monsterKind, 32);
  // posCount is the row of the figure's lowest part: the placing row plus mHeight, which is one
  // less than the number of rows covered.
  EXPECT_EQ(b.posCount, 0 + b.mHeight);
  EXPECT_EQ(board().bossCnt, 1);
  EXPECT_EQ(ui().totalBossHp, 44);
  EXPECT_EQ(b.transform()->parent(), board().bossTrans->transform());
  EXPECT_TRUE(b.gameObject()->CompareTag("Boss"));
  EXPECT_FALSE(row(0).BrickAt(3)->isOn()) << "the placing cell stays empty";
  EXPECT_TRUE(b.boss_[0]->activeSelf());
  EXPECT_FALSE(b.boss_[1]->activeSelf());
  // The figure covers columns 3..5 and rows 0..2: its centre in board units.
  const Vec3 p = b.transform()->localPosition;
  // -333 is the left edge of nine columns of 74. Column 3 starts 222 further on and half of three
  // columns is 111, which gives x = 0; half of three rows below 273 gives y = 162.
  EXPECT_NEAR(p.x, -333 + 3 * 74 + 111, 0.01);
  EXPECT_NEAR(p.y, 273 - 74 * 1.5f, 0.01);
}

TEST_F(Bosses, TheBossSizeTableSetsTheFiguresWidthAndHeight) {
  // The second value is the width in columns and the third becomes mHeight, so 4 means five rows.
  // The table has to be in place before Start creates the boss.
  resources.texts["BossSize"] = "0,2,4\n";
  BossMap({{0, 3, 32, 10}});
  Start(GameMode::STAGE);
  BossControl& b = boss(0);
  EXPECT_EQ(b.mHeight, 4);
  EXPECT_EQ(b.posCount, 4);
  const Vec3 p = b.transform()->localPosition;
  // Half of two columns is 74, so x = -333 + 222 + 74 = -37; half of five rows is 185, so y = 273
  // - 185 = 88.
  EXPECT_NEAR(p.x, -333 + 3 * 74 + 74, 0.01) << "two columns wide";
  EXPECT_NEAR(p.y, 273 - 74 * 2.5f, 0.01) << "five rows high";
}

TEST_F(Bosses, FacesTurnHurtOnTensNormalOnTwosAndTwentiesPlayAHitEffect) {
  BossMap({{0, 3, 32, 31}});
  Start(GameMode::STAGE);
  BossControl& b = boss(0);
  ASSERT_EQ(b.FaceName(), "Boss_bluemon_00");
  struct Case {
    int hpAfter;
    const char* face;
    bool effect;
  };
  // A face holds until the next switching value: the hurt face set at 30 lasts through 23, 22
  // brings the normal one back and 20 turns it hurt again. The effect belongs to multiples of 20,
  // which is why 30 and 10 expect none.
  const Case cases[] = {
      {30, "Boss_bluemon_01", false}, {29, "Boss_bluemon_01", false}, {23, "Boss_bluemon_01", false},
      {22, "Boss_bluemon_00", false}, {21, "Boss_bluemon_00", false}, {20, "Boss_bluemon_01", true},
      {19, "Boss_bluemon_01", false}, {12, "Boss_bluemon_00", false}, {10, "Boss_bluemon_01", false},
  };
  for (const Case& c : cases) {
    StopHitEffects(b);
    bool played = false;
    // Hits go in one point at a time so that no switching value is skipped. `played` is
    // overwritten by each hit, so it ends up describing the one that reached hpAfter.
    while (b.bossHP > c.hpAfter) {
      StopHitEffects(b);
      b.HitBossCount(1);
      played = HitEffectPlaying(b);
    }
    EXPECT_EQ(b.bossHP, c.hpAfter);
    EXPECT_EQ(b.FaceName(), c.face) << "at " << c.hpAfter;
    EXPECT_EQ(played, c.effect) << "hit effect at " << c.hpAfter;
  }
  EXPECT_EQ(b.bossLabel->text, "10");
  EXPECT_EQ(ui().losBossHp, 21);
  EXPECT_EQ(dm->CurrentScore(), 210) << "10 points for every hit point lost";
}

TEST_F(Bosses, TheFirstHitAndEverySixteenthAfterItPlayAVoiceTheRestTheHitSound) {
  // With 18 points the second voice, at hit 17, comes just before the defeating hit, so one run
  // covers the voice, the hit sound and the defeat sound.
  BossMap({{0, 3, 32, 18}});
  Start(GameMode::STAGE);
  auto* sm = engine->CreateObject("Sound")->AddComponent<SoundManager>();
  Frames(30);
  // Unbound voices keep the clip they were given: clip n + 1 stands for effect n.
  sm->effect.clear();
  for (int n = 0; n < 29; ++n) sm->effect.push_back(n + 1);
  sm->effectSounds.assign(SoundManager::kPoolSize, AudioSource{});
  sm->soundClipCnt = 0;
  sm->bSoundEnabled = true;
  // soundClipCnt is the slot the next sound takes, so the latest sits one before it. Adding 19
  // instead of subtracting 1 keeps the index from going negative: a count of 0 gives slot 19.
  // Taking 1 off the clip turns it back into the effect number. Both literals rely on a pool of
  // 20.
  auto last = [&] { return sm->effectSounds[static_cast<size_t>((sm->soundClipCnt + 19) % 20)].clip - 1; };
  for (int hit = 1; hit <= 18; ++hit) {
    boss(0).HitBossCount(1);
    // 1 + 16 = 17; the next in the series would be 33, past this boss's health.
    const bool voice = hit == 1 || hit == 17;
    if (hit == 18) {
      EXPECT_EQ(last(), 0) << "defeated";
    } else if (voice) {
      // A voice may be any effect from 10 to 16, so the range is checked and not one clip.
      EXPECT_GE(last(), 10) << "hit " << hit;
      EXPECT_LE(last(), 16) << "hit " << hit;
    } else {
      EXPECT_EQ(last(), 9) << "hit " << hit;
    }
  }
}

TEST_F(Bosses, AccessoriesHurtTheirBossOrOnlyShowAnEffectWhereTheBallMeetsThem) {
  // 22 points put the second damaging hit on 20, the value that sets off the effect.
  BossMap({{0, 3, 32, 22}});
  Start(GameMode::STAGE);
  BossControl& b = boss(0);
  GameObject* hurting = engine->CreateObject("Crown", b.transform());
  hurting->transform()->localPosition = {30, 40, 0};
  // HitBossAcc is handed its boss through a pointer, whereas the BossAcce below gets nothing but
  // its place under the boss's transform.
  hurting->AddComponent<HitBossAcc>()->bossControl = &b;
  GameObject* plain = engine->CreateObject("Bow", b.transform());
  plain->transform()->localPosition = {-30, -40, 0};
  plain->AddComponent<BossAcce>();
  Frames(2);
  Collision2D ball;
  ball.gameObject = volley().ballList.front()->gameObject();
  // Matches a playing emitter by place as well as by state. The accessories are 100 local units
  // apart, from (30, 40) to (-30, -40), so an effect at one is not mistaken for an effect at the
  // other.
  auto effectAt = [&](GameObject* go) {
    for (ParticleEmitter* p : b.ps_)
      if (p->isPlaying() &&
          Vec2::Distance(p->transform()->position().xy(), go->transform()->position().xy()) < 0.01f)
        return true;
    return false;
  };

  hurting->GetComponent<HitBossAcc>()->OnCollisionEnter2D(ball);
  EXPECT_EQ(b.bossHP, 21);
  EXPECT_FALSE(effectAt(hurting));
  StopHitEffects(b);
  hurting->GetComponent<HitBossAcc>()->OnCollisionEnter2D(ball);
  EXPECT_EQ(b.bossHP, 20);
  EXPECT_TRUE(effectAt(hurting)) << "a multiple of 20 left: the effect shows at the accessory";

  // The boss already stands at 20, so the effect of the previous hit has to be stopped first; what
  // plays after the next contact then comes from the plain accessory.
  StopHitEffects(b);
  plain->GetComponent<BossAcce>()->OnCollisionEnter2D(ball);
  EXPECT_EQ(b.bossHP, 20) << "this accessory does no damage";
  EXPECT_TRUE(effectAt(plain));
}

TEST_F(Bosses, OnlyTheLastDefeatedBossStartsTheWonGreyOut) {
  BossMap({{0, 0, 39, 3}, {0, 6, 40, 2}});
  Start(GameMode::STAGE);
  ASSERT_EQ(board().m_Boss.size(), 2u);
  ASSERT_EQ(board().bossCnt, 2);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(boss(i).transform()->parent(), board().bossTrans->transform());
  // One call may take several points: all 3 go at once.
  boss(0).HitBossCount(3);
  Frames(5);
  EXPECT_TRUE(boss(0).isDead);
  EXPECT_FALSE(boss(0).gameObject()->activeSelf()) << "a defeated boss is hidden";
  EXPECT_EQ(board().bossCnt, 1);
  EXPECT_FALSE(board().isClear);
  EXPECT_EQ(ui().pendingResult, -1);
  EXPECT_EQ(ui().resultNum, -1);

  // One of two points gone must leave the stage open; the second closes it.
  boss(1).HitBossCount(1);
  EXPECT_FALSE(board().isClear);
  boss(1).HitBossCount(1);
  EXPECT_TRUE(board().isClear);
  EXPECT_EQ(board().bossCnt, 0);
  EXPECT_EQ(ui().pendingResult, 0) << "won grey-out";
  Frames(90);
  EXPECT_EQ(ui().resultNum, 0);
  EXPECT_EQ(ui().ret, 3) << "every boss hit point lost";
  // Hits that still arrive change nothing.
  const int lost = ui().losBossHp;
  boss(1).HitBossCount(1);
  EXPECT_EQ(ui().losBossHp, lost);
  EXPECT_EQ(boss(1).bossHP, 0);
}

TEST_F(Bosses, AStandingBossCountsTowardsTheWinButNeverMoves) {
  BossMap({{0, 0, 32, 1}});
  Start(GameMode::STAGE);
  // Created by hand after Start, it registers with the board and the panel while the two frames
  // below run. Its health has to be set before them to count in the total of 1 + 2 = 3.
  auto* standing = engine->CreateObject("Standing")->AddComponent<HitBoss>();
  standing->bossHP = 2;
  Frames(2);
  EXPECT_EQ(board().bossCnt, 2);
  EXPECT_EQ(board().m_Boss.size(), 1u) << "only moving bosses are in the board's list";
  EXPECT_EQ(ui().totalBossHp, 3);
  const int pos = standing->posCount;
  const Vec3 at = standing->transform()->localPosition;
  // Two steps contain exactly one even turn, on which a moving boss would descend.
  board().SetUpCount(false);
  board().SetUpCount(false);
  Frames(30);
  EXPECT_EQ(standing->posCount, pos);
  EXPECT_EQ(standing->transform()->localPosition.y, at.y);
  boss(0).HitBossCount(1);
  EXPECT_FALSE(board().isClear) << "the standing boss is still up";
  standing->HitBossCount(1);
  standing->HitBossCount(1);
  EXPECT_TRUE(standing->isDead);
  EXPECT_TRUE(board().isClear);
  EXPECT_EQ(ui().pendingResult, 0);
}

TEST_F(Bosses, ABossDescendsOnEvenTurnsOnly) {
  BossMap({{0, 3, 32, 50}});
  Start(GameMode::STAGE);
  BossControl& b = boss(0);
  const int start = b.posCount;
  // b_Pos->to is where the slide is heading, so it can be checked apart from the place the
  // transform has reached.
  const float y0 = b.b_Pos->to.y;
  int descents = 0;
  for (int step = 0; step < 6; ++step) {
    board().SetUpCount(false);
    // brickCount is read after the step, so the turn just begun decides. Following its parity
    // keeps the test independent of whether the game opens on an odd or an even turn; six steps
    // hold three even ones either way.
    if (board().brickCount % 2 == 0) ++descents;
    Frames(30);
    EXPECT_EQ(b.posCount, start + descents) << "turn " << board().brickCount;
    EXPECT_NEAR(b.b_Pos->to.y, y0 - 74.f * static_cast<float>(descents), 0.01)
        << "turn " << board().brickCount;
    EXPECT_NEAR(b.transform()->localPosition.y, b.b_Pos->to.y, 0.01) << "the descent has finished";
  }
  EXPECT_EQ(descents, 3);
}

TEST_F(Bosses, ABossAtRowThreeWarnsAfterFourDescentsAndLosesOnTheNext) {
  BossMap({{3, 0, 32, 50}});
  Start(GameMode::STAGE);
  BossControl& b = boss(0);
  ASSERT_EQ(b.mHeight, 2);
  ASSERT_EQ(b.posCount, 5);
  struct Case {
    int posCount;
    bool warning;
  };
  // Each case is one descent, made of two row steps: 5 goes to 6, 7, 8 and then 9, the value that
  // raises the warning.
  const Case cases[] = {{6, false}, {7, false}, {8, false}, {9, true}};
  for (const Case& c : cases) {
    board().SetUpCount(false);
    board().SetUpCount(false);
    EXPECT_EQ(b.posCount, c.posCount);
    EXPECT_EQ(b.mWarning, c.warning) << "posCount " << c.posCount;
    EXPECT_EQ(board().warningOn(), c.warning) << "posCount " << c.posCount;
    EXPECT_EQ(ui().pendingResult, -1);
  }
  // The warned boss crosses the bottom line on its next descent: the stage is lost, the boss greys.
  board().SetUpCount(false);
  board().SetUpCount(false);
  EXPECT_EQ(ui().pendingResult, 1);
  Frames(10);
  EXPECT_FALSE(b.boss_[0]->activeSelf());
  EXPECT_TRUE(b.boss_[1]->activeSelf());
}

TEST_F(Bosses, DefeatingAWarnedBossTakesTheWarningDown) {
  BossMap({{3, 0, 32, 5}});
  Start(GameMode::STAGE);
  BossControl& b = boss(0);
  // Eight steps are four descents, from posCount 5 to the warning at 9.
  for (int i = 0; i < 8; ++i) board().SetUpCount(false);
  ASSERT_TRUE(b.mWarning);
  ASSERT_TRUE(board().warningOn());
  b.HitBossCount(5);
  EXPECT_FALSE(b.mWarning);
  EXPECT_FALSE(board().warningOn());
  EXPECT_EQ(ui().pendingResult, 0) << "won, not lost";
}

TEST_F(Bosses, ABrickOnTheBottomLineLosesABossStageWithoutAContinueOffer) {
  struct Case {
    bool bossStage;
    int result;  // 1 lost, 3 the continue offer
  };
  for (const Case c : {Case{true, 1}, Case{false, 3}}) {
    BossMap({{0, 3, 32, 50}, {3, 0, 1, 99}}, 50, c.bossStage);
    Start(GameMode::STAGE);
    // The brick starts in row 3 and comes down a row each step. The boss starts at posCount 2 and
    // gains 6 at most in 12 steps, ending at 8, short of its own warning, so the result comes from
    // the brick. The limit also ends the loop if no result opens.
    for (int step = 0; step < 12 && ui().resultNum < 0; ++step) {
      board().SetUpCount(false);
      Frames(120);
    }
    EXPECT_EQ(ui().resultNum, c.result) << (c.bossStage ? "boss stage" : "plain stage");
  }
}

TEST_F(Bosses, TheAllBrickDamageTakesTenFromEveryBossAndCountsOnlyPointsTheyHad) {
  BossMap({{0, 0, 32, 30}, {4, 5, 39, 15}});
  Start(GameMode::STAGE);
  ASSERT_EQ(board().m_Boss.size(), 2u);
  // Shows that one press reaches bricks and bosses alike: 12 - 10 = 2.
  Brick* brick = PlaceBrick(8, 8, 12);
  board().BottomBombBtn(false);
  EXPECT_EQ(boss(0).bossHP, 20);
  EXPECT_EQ(boss(1).bossHP, 5);
  EXPECT_EQ(brick->hitCnt, 2);
  EXPECT_EQ(ui().losBossHp, 20);
  board().BottomBombBtn(false);
  EXPECT_EQ(boss(0).bossHP, 10);
  EXPECT_TRUE(boss(1).isDead);
  EXPECT_EQ(ui().losBossHp, 35) << "the second boss had only 5 left";
  EXPECT_FALSE(board().isClear);
  board().BottomBombBtn(false);
  EXPECT_TRUE(boss(0).isDead);
  // 45 is the health of the two bosses together, 30 + 15, although three presses asked for more.
  EXPECT_EQ(ui().losBossHp, 45);
  EXPECT_TRUE(board().isClear);
  EXPECT_EQ(ui().pendingResult, 0);
}

TEST_F(Bosses, AnEmptyBoardDoesNotClearABossStageAndBricksScoreNothing) {
  BossMap({{0, 3, 32, 50}});
  Start(GameMode::STAGE);
  // Emptied before the brick is placed, so that breaking this one brick leaves no other while the
  // boss stands unhurt.
  ClearBoard();
  Brick* b = PlaceBrick(5, 0, 1);
  b->SetCollider(volley().ballList.front()->gameObject());
  Frames(60);
  EXPECT_FALSE(b->isOn());
  EXPECT_EQ(dm->CurrentScore(), 0);
  EXPECT_FALSE(board().isClear);
  EXPECT_EQ(board().BricksLeft(), 0);
  EXPECT_EQ(ui().pendingResult, -1);
}

TEST_F(Bosses, BricksBrokenByBallLaserOrBombScoreOnlyOffBossStages) {
  enum class Path { Ball, Laser, Bomb };
  struct Case {
    Path path;
    const char* name;
  };
  const Case cases[] = {{Path::Ball, "ball"}, {Path::Laser, "laser"}, {Path::Bomb, "bomb"}};
  for (const Case& c : cases) {
    // Running each path on both kinds of stage shows that a zero on the boss stage is due to the
    // stage, not to a path that scores nowhere.
    for (bool bossStage : {true, false}) {
      BossMap({{0, 3, 32, 50}}, 50, bossStage);
      Start(GameMode::STAGE);
      dm->SetCurrentScore(0);  // the store outlives each game here
      Brick* b = PlaceBrick(5, 0, 1);
      // The row keeps its own hit count per column, and the laser and bomb cases go in through the
      // row, so column 0 has to agree with the brick.
      row(5).brickInt[0] = 1;
      switch (c.path) {
        case Path::Ball:
          b->SetCollider(volley().ballList.front()->gameObject());
          break;
        case Path::Laser:
          row(5).OnLaserLineBrick(0, 1);
          break;
        case Path::Bomb:
          row(5).OnBombLineBrick(0);
          break;
      }
      Frames(5);
      EXPECT_FALSE(b->isOn()) << c.name;
      if (bossStage) {
        EXPECT_EQ(dm->CurrentScore(), 0) << c.name << " on a boss stage";
      } else {
        EXPECT_GT(dm->CurrentScore(), 0) << c.name << " on a plain stage";
      }
    }
  }
}

TEST_F(Bosses, AVolleyAgainstTheTenthStagesBossLowersItsHitPoints) {
  const std::string map = ReadFile(ContentDir() / "NewMapData" / "Stage" / "10.json");
  ASSERT_FALSE(map.empty());
  resources.texts["NewMapData/Stage/10"] = map;
  stage = 10;
  Start(GameMode::STAGE);
  ASSERT_EQ(board().m_Boss.size(), 1u);
  BossControl& b = boss(0);
  // The expected health comes from the map itself, so a change of that number in the shipped file
  // does not break the test.
  const int hp = nlohmann::json::parse(map).at("BossHPCount").get<int>();
  ASSERT_EQ(b.bossHP, hp);
  volley().forceX = 0;
  volley().isSliderFire = true;
  volley().SetFire();
  // Runs a frame at a time for at most 1800 frames, so a volley that does not end fails the check
  // below instead of hanging.
  for (int i = 0; i < 60 * 30 && (volley().isFire || volley().isPlayGame); ++i) Frames(1);
  EXPECT_FALSE(volley().isPlayGame) << "the volley ended";
  EXPECT_LT(b.bossHP, hp);
  EXPECT_EQ(ui().losBossHp, hp - b.bossHP);
  EXPECT_EQ(dm->CurrentScore(), 10 * (hp - b.bossHP)) << "only boss damage scores";
}

}  // namespace
}  // namespace sv::test
