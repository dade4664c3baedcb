/*
 * Writes analytics events to a temporary file, one JSON object a line, and reads them back. Each
 * event is stamped from a clock the test sets, so the times can be compared exactly. Events that
 * cannot be stored are counted as dropped and not kept for later, while the log mentions the cause
 * just once.
 */
#include "platform/jsonl_analytics_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/platform/temp_dir.h"

namespace sv {
namespace {

std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  // Parsing without exceptions turns a broken line into a discarded value, which a test can then
  // check for instead of being cut short.
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

TEST(JsonlAnalyticsClientTest, EventsAreAppendedAsJsonLinesAndDroppedOffline) {
  test::LogCapture log;
  test::TempDir dir;
  TrustedClock clock;
  clock.SetFromText("2026-12-23 04:15:00");
  bool network = true;
  JsonlAnalyticsClient analytics(dir.File("analytics.jsonl"), clock, [&] { return network; });
  analytics.LogEvent("new_user", "new_user", "스테이지 3 클리어");
  network = false;
  analytics.LogEvent("menu", "menu", "dropped");
  analytics.LogEvent("menu", "menu", "dropped too");
  network = true;
  clock.AdvanceFromText("+1m");
  analytics.LogEvent("game_result", "game_result", "quote \" and \n newline and bad \xff byte");
  // Read while the client is still alive, so an event has to be in the file by the time LogEvent
  // returns. Two lines also show that the newline inside the last event was escaped and did not
  // split it.
  auto lines = Lines(dir.File("analytics.jsonl"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time":"2026-12-23 04:15:00","event":"new_user",
                                              "params":{"new_user":"스테이지 3 클리어"}})"));
  ASSERT_FALSE(lines[1].is_discarded());
  EXPECT_EQ(lines[1]["time"], "2026-12-23 04:16:00");
  // The bad byte becomes U+FFFD instead of costing the event.
  EXPECT_EQ(lines[1]["params"]["game_result"], "quote \" and \n newline and bad \xef\xbf\xbd byte");
  EXPECT_EQ(analytics.Dropped(), 2);
  EXPECT_EQ(log.Count("network unreachable"), 1);
}

TEST(JsonlAnalyticsClientTest, AnUnwritableLogDropsEventsAndSaysSoOnce) {
  test::LogCapture log;
  test::TempDir dir;
  TrustedClock clock;
  // The parent folders do not exist and the client does not create them, so both appends fail.
  JsonlAnalyticsClient analytics(dir.File("no/such/dir/analytics.jsonl"), clock, [] { return true; });
  analytics.LogEvent("menu", "menu", "a");
  analytics.LogEvent("menu", "menu", "b");
  EXPECT_EQ(analytics.Dropped(), 2);
  EXPECT_EQ(log.Count("could not append"), 1);
}

}  // namespace
}  // namespace sv
