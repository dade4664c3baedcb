/*
 * Drives a queue of delayed calls with hand-fed time steps, so the order of calls can be checked
 * without waiting on a real clock.
 */
#include "platform/delayed_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sv {
namespace {

TEST(DelayedCallsTest, CallsRunWhenDueInDueOrderAndNeverInsideThePumpThatPostedThem) {
  DelayedCalls calls;
  std::vector<std::string> ran;
  calls.Post(0.3, [&] { ran.push_back("late"); });
  calls.Post(0.1, [&] { ran.push_back("early"); });
  calls.Post(0.1, [&] { ran.push_back("early, posted second"); });
  calls.Post(0, [&] {
    ran.push_back("now");
    // Posted while pumping: waits for the next pump even with no delay.
    calls.Post(0, [&] { ran.push_back("chained"); });
  });
  EXPECT_TRUE(ran.empty()) << "posting runs nothing";
  calls.Pump(0.05);
  EXPECT_EQ(ran, std::vector<std::string>{"now"});
  // The total is now 0.10, which makes both 0.1 calls due. "chained" was due at 0.05 and so runs
  // before them, and equal times keep their posting order.
  calls.Pump(0.05);
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "chained", "early", "early, posted second"}));
  // The total of 0.29 is just short of 0.3, so nothing more runs until the next step passes it.
  calls.Pump(0.19);
  EXPECT_EQ(ran.size(), 4u);
  calls.Pump(0.02);
  EXPECT_EQ(ran.back(), "late");
  EXPECT_EQ(calls.Pending(), 0u);
}

}  // namespace
}  // namespace sv
