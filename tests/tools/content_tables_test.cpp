// The content table readers: what they keep, what they skip, and the committed tables they read.
#include "game/data/content_tables.h"

#include <gtest/gtest.h>

#include "tests/support/repo_files.h"

namespace sv {
namespace {

// Feeds short handwritten texts to the table parsers to pin down which lines are dropped and which
// are kept with a default, then counts the rows of the committed tables. The parsers take text,
// not a path, so only the last case needs ReadContent. They differ in strictness: a bad number
// becomes zero in the reward and ball tables, but costs the line in the capsule catalogue and, for
// the skill, in the character table.
std::string ReadContent(const std::string& rel) {
  return test::ReadFile(test::ContentDir() / rel);
}

TEST(ContentTables, RewardTableSkipsShortLinesAndReadsBadNumbersAsZero) {
  auto rows = ParseIngameRewardData("1,100,5,200,1\r\n2,abc,5,400,1\n3,300\n\n4, 400 ,5,800,1\n", "reward");
  ASSERT_EQ(rows.size(), 3u);  // the short line and the blank line are skipped
  EXPECT_EQ(rows[0].rewardItemScore_2, 200);
  EXPECT_EQ(rows[1].rewardLevel, 2);
  // "abc" reads as zero, while the rest of the line is kept.
  EXPECT_EQ(rows[1].rewardItemScore_1, 0);
  EXPECT_EQ(rows[2].rewardLevel, 4);
  // The field is " 400 " in the text, so the spaces around a number do not make it a bad one.
  EXPECT_EQ(rows[2].rewardItemScore_1, 400);
}

TEST(ContentTables, CapsuleCatalogueNeedsIntegerNumbers) {
  auto rows = ParseBallCatalogue(
      "0,0,Ball_Skin_00,0,0,BallName_00\n1,x,Ball_Skin_01,0,1,BallName_01\n"
      "2,1,Ball_Skin_02,0,2\n3,1,Ball_Skin_03,0,3,BallName_03",
      "catalogue");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].bName, "Ball_Skin_00");
  // The second row carries index 3: after a skipped line, a row's position is not its bIdx.
  EXPECT_EQ(rows[1].bIdx, 3);
  EXPECT_EQ(rows[1].bTag, "BallName_03");
}

TEST(ContentTables, BallTableKeepsLinesWithBadNumbersAndSkipsShortOnes) {
  auto rows = ParseBallItemData(
      "0,Ball_Skin_00,FF8000,128,BallDes_00,0,0\n1,Ball_Skin_01,nothex,x,BallDes_01,y,2\n"
      "2,Ball_Skin_02,FF8000,128\r\n",
      "balls");
  ASSERT_EQ(rows.size(), 2u);
  // The table writes colours without a leading #; FF8000 splits into 255, 128 and 0.
  EXPECT_EQ(rows[0].bColor, Color::RGBA8(255, 128, 0));
  // Alpha stays on the scale of the file and is not divided down to 0..1.
  EXPECT_FLOAT_EQ(rows[0].bAlpha, 128.f);
  // An unreadable colour falls back to white, and the fields after it are still read.
  EXPECT_EQ(rows[1].bColor, Color::White());
  EXPECT_FLOAT_EQ(rows[1].bAlpha, 0.f);
  EXPECT_EQ(rows[1].bPrice, 0);
  EXPECT_EQ(rows[1].bLockCondition, 2);
}

TEST(ContentTables, CharacterLineWithoutAnIntegerSkillIsSkipped) {
  auto rows = ParseCharacterData(
      "0,MonsterDes_00,0,0,-1\r\n1,MonsterDes_01,10,0,blue\n2,MonsterDes_02 ,30,0, 4 \n", "characters");
  ASSERT_EQ(rows.size(), 2u);
  // A negative skill is a valid integer; only "blue" drops its line.
  EXPECT_EQ(rows[0].cSkill, -1);
  EXPECT_EQ(rows[1].mId, 2);
  EXPECT_EQ(rows[1].mDes, "MonsterDes_02");  // white space and the carriage return are trimmed
  EXPECT_EQ(rows[1].cSkill, 4);
}

TEST(ContentTables, MessageTableKeepsInnerEmptyLinesSoIndicesStay) {
  auto rows = ParseFireBaseMsgList("a\r\n\nc\n", "messages");
  // The newline at the end adds no fourth row. Dropping the inner empty line instead would move
  // "c" from index 2 to 1.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "c");
}

TEST(ContentTables, ColourTableSkipsBadShadesButKeepsTheFamily) {
  auto items = ParseBlockColorData(R"({"BlockColorDatas":[{"myBColorType":0,"BlockColorList":[)"
                                   R"({"BlockInColor":"#102030","BlockOutColor":"#405060FF"},)"
                                   R"({"BlockInColor":"#zz2030","BlockOutColor":"#405060FF"}]},)"
                                   R"({"myBColorType":1}]})",
                                   "colours");
  // Two families go in and one comes out: the second has no colour list at all.
  ASSERT_EQ(items.size(), 1u);
  // A shade needs both colours to be readable; the good BlockOutColor does not save the one with
  // "#zz2030".
  ASSERT_EQ(items[0].BlockColorList.size(), 1u);
  EXPECT_EQ(items[0].BlockColorList[0].BlockInColor, Color::RGBA8(0x10, 0x20, 0x30));
  EXPECT_TRUE(ParseBlockColorData("not json", "colours").empty());
}

TEST(ContentTables, HexColourRoundTrip) {
  Color c;
  ASSERT_TRUE(ParseHexColor("#DE4F86FF", c));
  EXPECT_EQ(FormatHexColor(c), "#DE4F86FF");
  // Five digits are refused rather than padded.
  EXPECT_FALSE(ParseHexColor("#DE4F8", c));
  EXPECT_FALSE(ParseHexColor("", c));
}

// The parsers drop lines they cannot use, so an exact row count shows that none was lost. Adding a
// row to a table means changing its number here.
TEST(ContentTables, CommittedTablesLoadCompletely) {
  EXPECT_EQ(ParseIngameRewardData(ReadContent("IngameRewardData.txt"), "r").size(), 20u);
  EXPECT_EQ(ParseBallCatalogue(ReadContent("BallData.txt"), "c").size(), 25u);
  EXPECT_EQ(ParseBallItemData(ReadContent("BallItemData.txt"), "b").size(), 25u);
  EXPECT_EQ(ParseCharacterData(ReadContent("CharacterData.txt"), "m").size(), 18u);
  EXPECT_EQ(ParseFireBaseMsgList(ReadContent("FireBaseMsg.txt"), "f").size(), 19u);
  EXPECT_EQ(ParseUpgradeCostTable(ReadContent("UpgradeStartBallCoins.txt"), "u").size(), 99u);
  EXPECT_EQ(ParseUpgradeCostTable(ReadContent("UpgradeFireBallCoins.txt"), "u").size(), 99u);
  EXPECT_EQ(ParseStageTutorialTable(ReadContent("StageTutorial.txt"), "t").size(), 15u);
  auto colours = ParseBlockColorData(ReadContent("BlockColorData.json"), "c");
  ASSERT_EQ(colours.size(), 6u);
  // An unreadable shade would leave a family with two.
  for (const auto& item : colours) EXPECT_EQ(item.BlockColorList.size(), 3u);
}

}  // namespace
}  // namespace sv
