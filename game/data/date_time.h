// DateTime: a local calendar date and time of day, to the second, as the game stores its timers.
//
// The text form is "yyyy-MM-dd HH:mm:ss"; Parse reads it back (and a bare "yyyy-MM-dd" as midnight)
// and refuses anything else, including impossible dates, so a damaged timer never reads as a time.
// Arithmetic runs on seconds counted from 1970-01-01 00:00:00 in the same local calendar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sv {

struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;

  static std::optional<DateTime> Parse(std::string_view text);
  static DateTime FromSeconds(int64_t seconds);

  std::string ToText() const;      // "yyyy-MM-dd HH:mm:ss"
  std::string ToDateText() const;  // "yyyy-MM-dd"
  int64_t ToSeconds() const;
  DateTime AddSeconds(int64_t s) const { return FromSeconds(ToSeconds() + s); }

  bool operator==(const DateTime&) const = default;
};

}  // namespace sv
