/*
 * Turns timer text into calendar fields and back, and converts both ways between those fields and
 * a count of seconds. Parse fills a DateTime field by field and returns it only after the range
 * checks pass. AddSeconds goes through ToSeconds and FromSeconds, so carries across midnight,
 * month ends and leap days come from the two day-count helpers. No time zone or daylight saving
 * shift is applied.
 */
#include "game/data/date_time.h"

#include <cstdio>

namespace sv {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the previous year, which puts a leap day last and
  // keeps it out of the month formula.
  y -= m <= 2;
  // Rounds down for negative years: -1 gives era -1, where plain division would give 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of a year that starts on 1 March: 1 March gives 0, 29 February gives 337 + 28 = 365.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 this is 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int* y, int* m, int* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing: day 1460 is a 29 February and stays in year 3, where
  // 1460 / 365 would give 4.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March: day 0 gives 0 (March), day 306 gives 10 (January).
  const int64_t mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// Reads exactly `width` digits at text[*pos].
bool Digits(std::string_view text, size_t* pos, int width, int* out) {
  // On failure neither *pos nor *out changes; signs and spaces are refused too.
  if (*pos + width > text.size()) return false;
  int v = 0;
  for (int i = 0; i < width; ++i) {
    const char c = text[*pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *pos += width;
  *out = v;
  return true;
}

bool Expect(std::string_view text, size_t* pos, char c) {
  if (*pos >= text.size() || text[*pos] != c) return false;
  ++*pos;
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  DateTime t;
  size_t pos = 0;
  if (!Digits(text, &pos, 4, &t.year) || !Expect(text, &pos, '-') || !Digits(text, &pos, 2, &t.month) ||
      !Expect(text, &pos, '-') || !Digits(text, &pos, 2, &t.day)) {
    return std::nullopt;
  }
  if (pos != text.size()) {
    if (!Expect(text, &pos, ' ') || !Digits(text, &pos, 2, &t.hour) || !Expect(text, &pos, ':') ||
        !Digits(text, &pos, 2, &t.minute) || !Expect(text, &pos, ':') || !Digits(text, &pos, 2, &t.second) ||
        pos != text.size()) {
      return std::nullopt;
    }
  }
  // The month is checked first because DaysInMonth indexes its table with it. Digits yields no
  // negatives, so the time parts need only upper limits.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

DateTime DateTime::FromSeconds(int64_t seconds) {
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division truncates toward zero, so -1 second first gives day 0, rest -1; this makes it day -1,
  // rest 86399, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  DateTime t;
  CivilFromDays(days, &t.year, &t.month, &t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

int64_t DateTime::ToSeconds() const {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

std::string DateTime::ToText() const {
  // Large enough for six ints of any value, so unchecked fields cannot cut the text short.
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::string DateTime::ToDateText() const {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

}  // namespace sv
