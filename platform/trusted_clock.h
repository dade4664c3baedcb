// TrustedClock: the local date-time every timer of the player record is measured against.
//
// Real local time until a script or test sets it; from then on it stands still except when advanced,
// so a scenario's day change or cool-down happens exactly when the script says. Times are local
// calendar fields, counted as seconds from 1970-01-01 00:00:00 of the same calendar (no time zone).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sv {

struct ClockTime {
  int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;
  bool operator==(const ClockTime&) const = default;
};

class TrustedClock {
 public:
  ClockTime Now() const;
  int64_t NowSeconds() const;
  std::string NowText() const;  // "YYYY-MM-DD HH:MM:SS"

  void Set(int64_t localSeconds);
  // "YYYY-MM-DD HH:MM:SS"; false (and unchanged) for anything else or an impossible date.
  bool SetFromText(std::string_view text);
  // From an unset clock, advances from the real time now and freezes there.
  void Advance(int64_t seconds);
  // "+30m", "+2h", "+1d", "+45s"; false for anything else.
  bool AdvanceFromText(std::string_view text);
  bool IsFrozen() const { return frozen_.has_value(); }
  void Release() { frozen_.reset(); }

  static int64_t ToSeconds(const ClockTime& t);
  static ClockTime FromSeconds(int64_t seconds);
  static std::optional<ClockTime> Parse(std::string_view text);
  static std::string Format(const ClockTime& t);
  static std::optional<int64_t> ParseOffset(std::string_view text);

 private:
  static int64_t RealNowSeconds();
  std::optional<int64_t> frozen_;
};

}  // namespace sv
