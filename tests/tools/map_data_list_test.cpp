// The map reader and writer: tolerant reading, canonical writing.
#include "game/data/map_data_list.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "tests/support/repo_files.h"

namespace sv {
namespace {

// Checks that ParseMapDataList forgives bad members, that WriteMapDataList has one fixed form, and
// that SetBossHitPoints changes a map in place. Reading gives no map only when the text is not a
// JSON object; a member of the wrong type keeps its default and the rest still loads. Because the
// written form is fixed, reading a committed map and writing it again must give the same bytes, so
// those files have to be stored exactly as the writer puts them.
std::string ReadContent(const std::string& rel) {
  return test::ReadFile(test::ContentDir() / rel);
}

TEST(MapDataList, CommittedMapsRoundTripByteForByte) {
  for (const char* rel : {"NewMapData/Stage/1.json", "NewMapData/Stage/10.json", "NewMapData/Stage/305.json",
                          "NewMapData/Ball/7.json"}) {
    std::string text = ReadContent(rel);
    // ASSERT stops here on an empty text, so the failure names the file and not the parser.
    ASSERT_FALSE(text.empty()) << rel;
    auto map = ParseMapDataList(text, rel);
    ASSERT_TRUE(map.has_value()) << rel;
    EXPECT_EQ(WriteMapDataList(*map), text) << rel;
  }
}

TEST(MapDataList, MissingMembersKeepTheirDefaults) {
  auto map = ParseMapDataList(R"({"curRow":9,"myBlockDatas":[{"type_":1,"health":4}]})", "t");
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->curRow, 9);
  EXPECT_EQ(map->BallCount, 0);
  // The defaults are zeros, so an absent StartArr looks the same as one written as 0,0,0.
  EXPECT_EQ(map->StartArr, (std::array<int, 3>{0, 0, 0}));
  ASSERT_EQ(map->myBlockDatas.size(), 1u);
  EXPECT_EQ(map->myBlockDatas[0].type_, 1);
  EXPECT_EQ(map->myBlockDatas[0].health, 4);
  EXPECT_EQ(map->myBlockDatas[0].colorType, 0);
  EXPECT_TRUE(map->AddBlockDatas.empty());
}

TEST(MapDataList, AMemberOfTheWrongTypeKeepsItsDefaultAndTheRestLoads) {
  // Each text has one bad member and a good BallCount of 12. The same checks fit every case,
  // because the other members are absent and so at their defaults too.
  struct Case {
    const char* json;
    const char* what;
  };
  const Case cases[] = {
      {R"({"curRow":"9","BallCount":12})", "curRow as text"},
      {R"({"curRow":9.5,"BallCount":12})", "curRow as a fraction"},
      {R"({"StartArr":[1,2],"BallCount":12})", "StartArr of two entries"},
      {R"({"StartArr":[1,"2",3],"BallCount":12})", "StartArr with text"},
      {R"({"BossSpeed":"fast","BallCount":12})", "BossSpeed as text"},
      {R"({"myBlockDatas":{"type_":1},"BallCount":12})", "block list as an object"},
  };
  for (const Case& c : cases) {
    auto map = ParseMapDataList(c.json, c.what);
    ASSERT_TRUE(map.has_value()) << c.what;
    EXPECT_EQ(map->BallCount, 12) << c.what;
    // 9.5 is not cut down to 9; a fraction counts as the wrong type.
    EXPECT_EQ(map->curRow, 0) << c.what;
    // The array is taken whole or not at all: [1,"2",3] leaves no 1 behind in the first entry.
    EXPECT_EQ(map->StartArr, (std::array<int, 3>{0, 0, 0})) << c.what;
    EXPECT_EQ(map->BossSpeed, 0.f) << c.what;
    EXPECT_TRUE(map->myBlockDatas.empty()) << c.what;
  }
}

TEST(MapDataList, ABrokenCellKeepsItsPlaceSoLaterCellsStayOnTheirLines) {
  auto map = ParseMapDataList(
      R"({"curRow":3,"myBlockDatas":[{"type_":1,"health":2},7,{"type_":"x","health":5}]})", "t");
  ASSERT_TRUE(map.has_value());
  ASSERT_EQ(map->myBlockDatas.size(), 3u);
  // The 7 is no object, so an all-default cell stands in for it. A cell's place in the list
  // decides where it lies, and dropping this one would move the third cell to index 1.
  EXPECT_EQ(map->myBlockDatas[1], BlockShow{});
  EXPECT_EQ(map->myBlockDatas[2].type_, 0);
  // Only the bad type_ is lost; the health in the same cell is still read.
  EXPECT_EQ(map->myBlockDatas[2].health, 5);
}

TEST(MapDataList, ABadFileIsLoggedOnceWithItsPath) {
  std::string log;
  // The capture writes into this local string, so it is switched off again below before the string
  // goes out of scope.
  SetLogCapture(&log);
  // Four members are wrong here, two of the map and one in each cell, yet the path may appear in
  // the log only once.
  auto map =
      ParseMapDataList(R"({"curRow":"9","BallCount":true,"myBlockDatas":[{"type_":"1"},{"health":"2"}]})",
                       "NewMapData/Stage/77");
  auto none = ParseMapDataList("oops", "NewMapData/Stage/78");
  SetLogCapture(nullptr);
  EXPECT_TRUE(map.has_value());
  EXPECT_FALSE(none.has_value());
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("NewMapData/Stage/77"), 1u) << log;
  EXPECT_NE(log.find("curRow"), std::string::npos) << log;
  EXPECT_NE(log.find("BallCount"), std::string::npos) << log;
  EXPECT_EQ(count("NewMapData/Stage/78"), 1u) << log;
}

TEST(MapDataList, TextThatIsNotAMapObjectGivesNothing) {
  // The list and the number are valid JSON but not objects; the last text is an object cut off
  // before its closing brace.
  for (const char* text : {"", "not json", "[1,2,3]", "42", "{\"curRow\":9"}) {
    EXPECT_FALSE(ParseMapDataList(text, "t").has_value()) << text;
  }
}

TEST(MapDataList, WriterUsesTheMemberOrderAndCompactForm) {
  MapDataList m;
  m.curRow = 9;
  m.MyGM = 1;
  m.BallCount = 7;
  m.BossHPCount = 30;
  // 1.5 is exact in binary, so it prints short and compares equal after reading back.
  m.BossSpeed = 1.5f;
  m.StartArr = {10, 20, 30};
  m.myBlockDatas.push_back(BlockShow{0, 33, -1, 30, 3});
  // Members left unset are written too, as zeros or an empty list, which keeps the layout the same
  // for every map.
  EXPECT_EQ(WriteMapDataList(m),
            R"({"curCol":0,"curRow":9,"StageIdx":0,"MyGM":1,"BallCount":7,"BossHPCount":30,"BossType":0,)"
            R"("BossSpeed":1.5,"StartArr":[10,20,30],"myBlockDatas":[{"mIdx":0,"type_":33,"colorType":-1,)"
            R"("health":30,"uType":3}],"AddBlockDatas":[]})");
  auto back = ParseMapDataList(WriteMapDataList(m), "t");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, m);
}

TEST(MapDataList, BossHitPointsAreSharedByTheMonsterCells) {
  // The total is divided evenly and the remainder goes to the first monsters: 100 over 3 gives 34,
  // 33, 33. With 2 over 3 the last share would be 0 and is raised to 1, so the stored sum is 3,
  // not the 2 asked for.
  struct Case {
    int monsters, total;
    std::vector<int> health;
    int sum;
  } cases[] = {{1, 301, {301}, 301},
               {3, 100, {34, 33, 33}, 100},
               {2, 4001, {2001, 2000}, 4001},
               {3, 2, {1, 1, 1}, 3}};  // every monster keeps at least one
  for (const Case& c : cases) {
    MapDataList m;
    m.curRow = 9;
    // Differs from every expected sum, so the check below passes only if the call rewrites the
    // count.
    m.BossHPCount = 7;
    m.myBlockDatas.assign(18, BlockShow{0, 1, 0, 5, 1});
    m.myBlockDatas[0].type_ = 44;  // dynamite sorts after the monsters but is none
    // Puts the monsters in cells 1, 4 and 7 with types 32, 37 and 42, so the whole range has to be
    // recognised and not just its first type.
    for (int i = 0; i < c.monsters; ++i)
      m.myBlockDatas[static_cast<size_t>(1 + 3 * i)] = {0, 32 + 5 * i, 0, 9, 3};
    ASSERT_TRUE(SetBossHitPoints(&m, c.total)) << c.total;
    std::vector<int> health;
    for (const BlockShow& s : m.myBlockDatas)
      if (s.type_ >= 32 && s.type_ <= 43) health.push_back(s.health);
    EXPECT_EQ(health, c.health) << c.total;
    EXPECT_EQ(m.BossHPCount, c.sum) << c.total;
    EXPECT_EQ(m.myBlockDatas[0].health, 5);
  }
  MapDataList none;
  none.myBlockDatas.assign(9, BlockShow{0, 1, 0, 5, 1});
  // Without a monster cell the call must return false and leave everything as it was, the count
  // included, so the whole map is compared with a copy.
  const MapDataList before = none;
  EXPECT_FALSE(SetBossHitPoints(&none, 50));
  EXPECT_EQ(none, before);
}

}  // namespace
}  // namespace sv
