/*
 * Tests the scenario script parser, then the helpers that look up a dotted path in JSON and
 * compare two JSON values. Bad scripts run as a parameterised table in which each entry gives a
 * text and the line its error must name; one good script covers accepted forms. Nothing is
 * executed here: scripts are only parsed, and the lookups use a small literal document.
 */
#include <gtest/gtest.h>

#include "app/dump_query.h"
#include "app/scenario.h"

namespace sv {
namespace {

struct BadScript {
  const char* text;
  const char* lineTag;  // "line N:" the error must name
};

class ScenarioRefuses : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScenarioRefuses, WithTheLineNumber) {
  Scenario s;
  std::string err;
  EXPECT_FALSE(ParseScenario(GetParam().text, &s, &err));
  // Searching backwards from position 0 can match only at the start, so the message must begin
  // with the tag while the rest of its wording stays free.
  EXPECT_EQ(err.rfind(GetParam().lineTag, 0), 0u) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioRefuses,
    ::testing::Values(BadScript{"boot\njump 3\n", "line 2:"}, BadScript{"# c\n\nframes ten\n", "line 3:"},
                      BadScript{"expect scene = \"Lobby\"\n", "line 1:"},
                      BadScript{"expect scene == Lobby\n", "line 1:"},  // not a JSON literal
                      BadScript{"until game.aimReady == true timeout x\n", "line 1:"},
                      BadScript{"clock 2026-13-1 10:00\n", "line 1:"}, BadScript{"clock +5w\n", "line 1:"},
                      BadScript{"store set k int\n", "line 1:"}, BadScript{"store set k blob 1\n", "line 1:"},
                      BadScript{"touch press 1 2\n", "line 1:"}, BadScript{"start ARCADE\n", "line 1:"},
                      BadScript{"screenshot out.jpg\n", "line 1:"}, BadScript{"dump a..b\n", "line 1:"},
                      BadScript{"frames 88888888888888888888888888888888\n", "line 1:"},  // found by fuzzing
                      BadScript{"seconds nan\n", "line 1:"}, BadScript{"aim inf\n", "line 1:"}));

TEST(ScenarioParse, ReadsConditionsValuesAndComments) {
  Scenario s;
  std::string err;
  ASSERT_TRUE(
      ParseScenario("boot  # start\n"
                    "until game.board.rows[0].bricks[2].hit <= 3 timeout 12\n"
                    "expect data.popup == \"none # not a comment\"\n"
                    "expect game.stock == [3, 3, 3]\n"
                    "clock 2026-12-23 10:00:00\n"
                    "clock +30m\n",
                    &s, &err))
      << err;
  // Stops the test on a wrong count, because the checks below index into the list.
  ASSERT_EQ(s.commands.size(), 6u);
  EXPECT_EQ(s.commands[0].name, "boot");
  EXPECT_EQ(s.commands[1].path, "game.board.rows[0].bricks[2].hit");
  EXPECT_EQ(s.commands[1].op, CompareOp::kLe);
  EXPECT_EQ(s.commands[1].value, 3);
  EXPECT_DOUBLE_EQ(s.commands[1].timeout, 12);
  EXPECT_EQ(s.commands[2].value, "none # not a comment");
  EXPECT_EQ(s.commands[3].value, nlohmann::json::array({3, 3, 3}));
  EXPECT_EQ(s.commands[5].line, 6);
}

TEST(DumpQuery, ResolvesDottedPathsWithIndices) {
  auto root =
      nlohmann::json::parse(R"({"game":{"board":{"rows":[{"bricks":[{"hit":1},{"hit":2},{"hit":5}]}]}}})");
  // Indices start at 0, so bricks[2] is the third brick, with hit 5.
  EXPECT_EQ(ResolvePath(root, "game.board.rows[0].bricks[2].hit"), nlohmann::json(5));
  EXPECT_FALSE(ResolvePath(root, "game.board.rows[1]"));
  // A name cannot step into an array without an index.
  EXPECT_FALSE(ResolvePath(root, "game.board.rows.bricks"));
  EXPECT_FALSE(ResolvePath(root, "game.missing"));
  EXPECT_FALSE(ValidPath("a..b"));
  EXPECT_FALSE(ValidPath("a[x]"));
  EXPECT_TRUE(ValidPath("store"));
}

TEST(DumpQuery, ComparesNumbersByValueAndOrdersOnlyLikeKinds) {
  using J = nlohmann::json;
  EXPECT_TRUE(CompareJson(J(3300), CompareOp::kEq, J(3300.0)));
  EXPECT_TRUE(CompareJson(J(2), CompareOp::kLt, J(2.5)));
  EXPECT_TRUE(CompareJson(J("Lobby"), CompareOp::kEq, J("Lobby")));
  // Text is not converted to a number for ordering, so "3" < 4 is false.
  EXPECT_FALSE(CompareJson(J("3"), CompareOp::kLt, J(4)));
  EXPECT_TRUE(CompareJson(J::array({3, 3, 3}), CompareOp::kEq, J::parse("[3,3,3]")));
  EXPECT_TRUE(CompareJson(J(nullptr), CompareOp::kNe, J(0)));
}

}  // namespace
}  // namespace sv
