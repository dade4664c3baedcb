// The shared enumerations: persisted numbers, printed names, and the cell helpers the board uses.
#include "game/data/game_enums.h"

#include <gtest/gtest.h>

#include "game/data/date_time.h"

namespace sv {
namespace {

// Holds the shared enumerations and the date type to literal numbers and text, so a renamed or
// renumbered member fails here. Nearly all checks are tables of input and expected output, walked
// by a loop that calls the free helpers directly; there is no fixture and no state carried between
// tests. The date checks go in and out through text: Parse gives an optional, and sums are
// compared after ToText has written them back.
TEST(GameEnumsTest, PrintedNamesAreExact) {
  struct Case {
    std::string_view got, want;
  };
  const Case cases[] = {
      // Localization terms of the common popup.
      {EnumName(CommonState::GetCoinAds), "GetCoinAds"},
      {EnumName(CommonState::ZindleAimPre), "ZindleAimPre"},
      {EnumName(CommonState::GameCenterLogin), "GameCenterLogin"},
      {EnumName(CommonState::buyMonster), "buyMonster"},
      {EnumName(CommonState::PreBall), "PreBall"},
      // Analytics event and parameter names.
      {EnumName(FirebaseType::new_user), "new_user"},
      {EnumName(FirebaseType::daily_bonus), "daily_bonus"},
      {EnumName(FirebaseType::use_ruby), "use_ruby"},
      {EnumName(FirebaseType::game_result), "game_result"},
      // Language names.
      {EnumName(Language::Chinese_Simplified), "Chinese_Simplified"},
      {EnumName(Language::Chinese_Traditional), "Chinese_Traditional"},
      {EnumName(GameMode::BALL100), "BALL100"},
      {EnumName(UIState::ReStartGame), "ReStartGame"},
      {EnumName(BlockTypes::blockRetangle1), "blockRetangle1"},
      {EnumName(CharaterSkilltype::chocoSkill_2), "chocoSkill_2"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// An unnamed number gives empty text. 9 and 12 lie below PreBall, which is 14, so CommonState has
// gaps and a lookup can't assume a dense range; 5 and 45 are one past SHOOTING and BombAll.
TEST(GameEnumsTest, NumbersNotNamedPrintNothing) {
  EXPECT_EQ(EnumName(static_cast<CommonState>(9)), "");
  EXPECT_EQ(EnumName(static_cast<CommonState>(12)), "");
  EXPECT_EQ(EnumName(static_cast<GameMode>(5)), "");
  EXPECT_EQ(EnumName(static_cast<BlockTypes>(45)), "");
}

// A member inserted ahead of one of these without its own number would shift it, and a stored
// value would then read back as something else. The none members are -1, so they must not be used
// as an index.
TEST(GameEnumsTest, PersistedNumbers) {
  EXPECT_EQ(ToInt(GameMode::SHOOTING), 4);
  EXPECT_EQ(ToInt(BlockTypes::BombAll), 44);
  EXPECT_EQ(ToInt(BlockTypes::cookiemon), 43);
  EXPECT_EQ(ToInt(BlockTypes::TriBounce), 22);
  EXPECT_EQ(ToInt(ItemInfo::None), -1);
  EXPECT_EQ(ToInt(ItemInfo::Money), 10);
  EXPECT_EQ(ToInt(Monster::gangChoco), 17);
  EXPECT_EQ(ToInt(CommonState::PreBall), 14);
  EXPECT_EQ(ToInt(UIState::WarningSign), 18);
  EXPECT_EQ(ToInt(adsType::preBall), 9);
  EXPECT_EQ(ToInt(RewardAdsType::daily), 5);
  EXPECT_EQ(ToInt(PopupType::stageReward), 17);
  EXPECT_EQ(ToInt(GpgsLoginType::save), 2);
  EXPECT_EQ(ToInt(BlockColorType::none), -1);
}

TEST(GameEnumsTest, MonsterBricksAndItemCells) {
  struct Case {
    int type, monster;
    bool item;
  };
  // Both edges of each range are tried from either side. Monster bricks run from 32 to 43 and give
  // the type less 32, so 43 gives 11; item cells run from 7 to 15.
  for (const Case& c : {Case{31, -1, false}, Case{32, 0, false}, Case{43, 11, false}, Case{44, -1, false},
                        Case{6, -1, false}, Case{7, -1, true}, Case{15, -1, true}, Case{16, -1, false}}) {
    EXPECT_EQ(MonsterOfBlock(c.type), c.monster) << c.type;
    EXPECT_EQ(IsItemBlock(c.type), c.item) << c.type;
  }
  // Colour none falls back to 0, so the result can serve as an index.
  EXPECT_EQ(EffectiveColor(-1), 0);
  EXPECT_EQ(EffectiveColor(4), 4);
}

TEST(GameEnumsTest, ItemsToMapCells) {
  struct Case {
    ItemInfo item;
    BlockTypes cell;
  };
  // Ball and Balls share one cell, so the mapping can't be turned round. Money and None have no
  // cell of their own and give Blank.
  const Case cases[] = {
      {ItemInfo::Ball, BlockTypes::AddBall},    {ItemInfo::Balls, BlockTypes::AddBall},
      {ItemInfo::Width, BlockTypes::Laser_Hor}, {ItemInfo::Height, BlockTypes::Laser_Ver},
      {ItemInfo::Cross, BlockTypes::Laser_Cro}, {ItemInfo::Xcross, BlockTypes::Laser_XCro},
      {ItemInfo::PingPong, BlockTypes::Bounce}, {ItemInfo::Coin, BlockTypes::Coin},
      {ItemInfo::Hole_In, BlockTypes::Hole_In}, {ItemInfo::Hole_Out, BlockTypes::Hole_Out},
      {ItemInfo::Money, BlockTypes::Blank},     {ItemInfo::None, BlockTypes::Blank},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemInfoToBlockType(c.item), c.cell) << EnumName(c.item);
}

TEST(DateTimeTest, TextRoundTripAndRefusals) {
  const auto t = DateTime::Parse("2024-02-29 23:59:59");
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->ToText(), "2024-02-29 23:59:59");
  EXPECT_EQ(t->ToDateText(), "2024-02-29");
  // A date without a time is accepted as midnight.
  EXPECT_EQ(DateTime::Parse("2024-02-29"), (DateTime{2024, 2, 29, 0, 0, 0}));
  // Ranges and layout are both strict: 2023 is no leap year, hour 24 and minute 60 are one too
  // many, and a one-digit month, a T separator, a trailing space or absent seconds are refused.
  for (const char* bad : {"", "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
                          "2024-01-01 00:60:00", "2024-1-01 00:00:00", "2024-01-01T00:00:00",
                          "2024-01-01 00:00:00 ", "2024-01-01 00:00", "yesterday"}) {
    EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
  }
}

TEST(DateTimeTest, SecondsAcrossMonthsYearsAndLeapDays) {
  struct Case {
    const char* from;
    int64_t add;
    const char* to;
  };
  const Case cases[] = {
      {"2024-02-28 23:30:00", 3600, "2024-02-29 00:30:00"},
      {"2023-02-28 23:30:00", 3600, "2023-03-01 00:30:00"},
      {"2025-12-31 23:59:59", 1, "2026-01-01 00:00:00"},
      {"1970-01-01 00:00:00", -1, "1969-12-31 23:59:59"},
      {"2026-03-05 12:00:00", -30 * 60, "2026-03-05 11:30:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime::Parse(c.from)->AddSeconds(c.add).ToText(), c.to) << c.from;
  }
  // Seconds count from the start of 1970, so one day later is 24 * 3600 = 86400.
  EXPECT_EQ(DateTime::Parse("1970-01-02 00:00:00")->ToSeconds(), 86400);
}

}  // namespace
}  // namespace sv
