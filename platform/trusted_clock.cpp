/*
 * Keeps a clock that either follows local time or stands at a chosen second. One optional count
 * decides which: Set and Advance fill it, Release empties it, and NowSeconds consults it for Now
 * and NowText. Text input is parsed completely before the count is touched, so a rejected string
 * changes nothing. Calendar fields and seconds convert through day arithmetic here; the C
 * library's time zone rules matter only when real time is read.
 */
#include "platform/trusted_clock.h"

#include <cstdio>
#include <ctime>

namespace sv {

namespace {
// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // The day number within that year is 0 for 1 March and (153 * 10 + 2) / 5 = 306 for 1 January.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool Digits(std::string_view s, size_t at, size_t n, int* out) {
  int v = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  *out = v;
  return true;
}
}  // namespace

int64_t TrustedClock::ToSeconds(const ClockTime& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

ClockTime TrustedClock::FromSeconds(int64_t seconds) {
  // Rounds down for times before 1970, which keeps the remainder in 0 to 86399: second -1 gives
  // day -1 and remainder 86399, or 23:59:59 on 1969-12-31.
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  int64_t rem = seconds - days * 86400;
  int64_t z = days + 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  ClockTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem / 60 % 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

std::optional<ClockTime> TrustedClock::Parse(std::string_view s) {
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') {
    return std::nullopt;
  }
  ClockTime t;
  if (!Digits(s, 0, 4, &t.year) || !Digits(s, 5, 2, &t.month) || !Digits(s, 8, 2, &t.day) ||
      !Digits(s, 11, 2, &t.hour) || !Digits(s, 14, 2, &t.minute) || !Digits(s, 17, 2, &t.second)) {
    return std::nullopt;
  }
  // The month is checked before DaysInMonth uses it as an array index.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

std::string TrustedClock::Format(const ClockTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                t.second);
  return buf;
}

std::optional<int64_t> TrustedClock::ParseOffset(std::string_view s) {
  // Eleven characters leave at most nine digits, so even 999999999 days fits in 64-bit seconds.
  // "+30m" reads 30 and returns 1800.
  if (s.size() < 3 || s.size() > 11 || s[0] != '+') return std::nullopt;
  int64_t n = 0;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    n = n * 10 + (s[i] - '0');
  }
  switch (s.back()) {
    case 's':
      return n;
    case 'm':
      return n * 60;
    case 'h':
      return n * 3600;
    case 'd':
      return n * 86400;
  }
  return std::nullopt;
}

int64_t TrustedClock::RealNowSeconds() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return ToSeconds({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

int64_t TrustedClock::NowSeconds() const {
  return frozen_ ? *frozen_ : RealNowSeconds();
}
ClockTime TrustedClock::Now() const {
  return FromSeconds(NowSeconds());
}
std::string TrustedClock::NowText() const {
  return Format(Now());
}

void TrustedClock::Set(int64_t localSeconds) {
  frozen_ = localSeconds;
}

bool TrustedClock::SetFromText(std::string_view text) {
  auto t = Parse(text);
  if (!t) return false;
  Set(ToSeconds(*t));
  return true;
}

void TrustedClock::Advance(int64_t seconds) {
  // Works from NowSeconds, so a second call adds to the frozen value and not to real time.
  frozen_ = NowSeconds() + seconds;
}

bool TrustedClock::AdvanceFromText(std::string_view text) {
  auto s = ParseOffset(text);
  if (!s) return false;
  Advance(*s);
  return true;
}

}  // namespace sv
