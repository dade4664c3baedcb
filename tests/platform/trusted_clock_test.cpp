/*
 * Checks TrustedClock's text parsing, its calendar arithmetic and its switch between running and
 * frozen time. Setting or advancing the clock freezes it, later offsets add to the frozen moment,
 * and Release lets it run again.
 */
#include "platform/trusted_clock.h"

#include <gtest/gtest.h>

namespace sv {
namespace {

TEST(TrustedClockTest, SetFreezesTheClockAndOffsetsAdvanceIt) {
  TrustedClock clock;
  EXPECT_FALSE(clock.IsFrozen());
  ASSERT_TRUE(clock.SetFromText("2026-02-28 23:45:00"));
  EXPECT_EQ(clock.NowText(), "2026-02-28 23:45:00");
  EXPECT_EQ(clock.NowText(), "2026-02-28 23:45:00") << "a set clock stands still";
  const struct {
    const char* offset;
    const char* after;
  } steps[] = {
      {"+15m", "2026-03-01 00:00:00"}, {"+45s", "2026-03-01 00:00:45"},  {"+2h", "2026-03-01 02:00:45"},
      {"+1d", "2026-03-02 02:00:45"},  {"+365d", "2027-03-02 02:00:45"},
  };
  // The steps accumulate, each starting from the result before it. 23:45 on 28 February plus 15
  // minutes is 1 March because 2026 has no leap day, and 365 days from 2 March 2026 end on the
  // same date in 2027.
  for (const auto& s : steps) {
    ASSERT_TRUE(clock.AdvanceFromText(s.offset)) << s.offset;
    EXPECT_EQ(clock.NowText(), s.after) << s.offset;
  }
  ClockTime t = clock.Now();
  EXPECT_EQ(t, (ClockTime{2027, 3, 2, 2, 0, 45}));
  clock.Release();
  EXPECT_FALSE(clock.IsFrozen());
}

TEST(TrustedClockTest, MalformedTimesAndOffsetsAreRefusedAndChangeNothing) {
  TrustedClock clock;
  ASSERT_TRUE(clock.SetFromText("2024-02-29 12:00:00"));  // a leap day
  for (const char* bad : {"2025-02-29 12:00:00", "2026-13-01 00:00:00", "2026-04-31 00:00:00",
                          "2026-01-01 24:00:00", "2026-01-01 00:60:00", "2026-1-01 00:00:00",
                          "2026-01-01T00:00:00", "2026-01-01 00:00:00 ", "", "2100-02-29 00:00:00"}) {
    EXPECT_FALSE(clock.SetFromText(bad)) << bad;
  }
  for (const char* bad : {"30m", "+m", "+30", "+30x", "-5m", "+3.5h", "+1d2h", "+99999999999d"}) {
    EXPECT_FALSE(clock.AdvanceFromText(bad)) << bad;
  }
  EXPECT_EQ(clock.NowText(), "2024-02-29 12:00:00");
}

// The second before 1970 is -1, where division that truncates toward zero would pick the wrong
// day; 2000 and 2400 are century years that do have a 29 February.
TEST(TrustedClockTest, SecondsRoundTripAcrossCalendarEdges) {
  for (const char* text : {"1970-01-01 00:00:00", "1969-12-31 23:59:59", "2000-02-29 00:00:00",
                           "2026-12-31 23:59:59", "2400-02-29 08:09:10", "0001-01-01 00:00:00"}) {
    auto t = TrustedClock::Parse(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(TrustedClock::Format(TrustedClock::FromSeconds(TrustedClock::ToSeconds(*t))), text);
  }
  EXPECT_EQ(TrustedClock::ToSeconds({1970, 1, 2, 0, 0, 0}), 86400);
  EXPECT_EQ(TrustedClock::ToSeconds({2026, 3, 1, 0, 0, 0}) - TrustedClock::ToSeconds({2026, 2, 28, 0, 0, 0}),
            86400);
}

TEST(TrustedClockTest, AdvancingAnUnsetClockStartsFromRealTimeAndFreezes) {
  TrustedClock clock;
  int64_t before = clock.NowSeconds();
  clock.Advance(3600);
  EXPECT_TRUE(clock.IsFrozen());
  EXPECT_GE(clock.NowSeconds(), before + 3600);
  // Real time may tick between reading before and the freeze, so up to two extra seconds are
  // accepted.
  EXPECT_LE(clock.NowSeconds(), before + 3602);
}

}  // namespace
}  // namespace sv
