/*
 * Turns script text into a list of commands, refusing the whole script at the first line whose
 * words do not fit its command. ParseScenario cuts the text into lines, strips comments, picks a
 * check by the first word and appends one ScenarioCommand per line. Conditions go through
 * ParseCondition, which also fills the path, operator, value and timeout. The runner indexes args
 * and converts numbers without checking again, so a looser rule here reaches it directly. After a
 * failure the commands read so far are still in *out, so callers must go by the return value.
 */
#include "app/scenario.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sv {
namespace {

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Finite and below 2^53, so the runner's conversions (frame counts, seeds) stay exact and defined.
bool IsNumber(const std::string& s, bool allowNegative = true, bool allowFraction = true) {
  // strtod on an empty string stops at the terminator at once, which would otherwise pass as the
  // number 0.
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // A character left at end means trailing text, as in "12x". The finite test is needed because
  // strtod also reads "inf" and "nan".
  if (*end || !std::isfinite(v) || std::fabs(v) > 9007199254740992.0) return false;
  if (!allowNegative && v < 0) return false;
  if (!allowFraction && v != std::floor(v)) return false;
  return true;
}

// Checks the shape only: month 13 passes here, and the runner reports it if the clock refuses the
// text.
bool IsClockText(const std::vector<std::string>& a) {
  if (a.size() == 1) {
    const std::string& s = a[0];
    // The shortest offset is a sign, one digit and a unit, as in "+5s".
    if (s.size() < 3 || s[0] != '+') return false;
    char unit = s.back();
    // For "+90m" the unit is 'm' and substr(1, 2) leaves "90". A second sign or a fraction is
    // refused, so "+-5s" and "+1.5h" fail.
    return (unit == 's' || unit == 'm' || unit == 'h' || unit == 'd') &&
           IsNumber(s.substr(1, s.size() - 2), false, false);
  }
  if (a.size() != 2) return false;
  auto digits = [](const std::string& s, const char* shape) {
    // Equal lengths keep the index inside both strings in the loop below.
    if (s.size() != std::char_traits<char>::length(shape)) return false;
    for (size_t i = 0; i < s.size(); ++i) {
      // A 'd' in the shape stands for one digit; any other character must match itself. The cast
      // is needed because isdigit is undefined for negative char values.
      if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != shape[i]) return false;
    }
    return true;
  };
  return digits(a[0], "dddd-dd-dd") && digits(a[1], "dd:dd:dd");
}

const char* kModes[] = {"CLASSIC", "STAGE", "BALL100", "SHOOTING", "STAGEBOSS"};
const char* kStoreTypes[] = {"int", "bool", "text", "float", "ints", "vec2"};

template <size_t N>
bool OneOf(const std::string& s, const char* (&list)[N]) {
  for (const char* x : list)
    if (s == x) return true;
  return false;
}

// "PATH OP VALUE [timeout S]" into the command.
bool ParseCondition(std::string_view rest, bool allowTimeout, ScenarioCommand* c, std::string* why) {
  std::vector<std::string> w = Words(rest);
  if (w.size() < 3) {
    *why = "needs PATH OP VALUE";
    return false;
  }
  c->path = w[0];
  // "store." is six characters long, so a longer path is needed to name a key. Store keys skip
  // ValidPath, which judges the other paths.
  if (c->path.rfind("store.", 0) == 0 ? c->path.size() <= 6 : !ValidPath(c->path)) {
    *why = "bad path '" + c->path + "'";
    return false;
  }
  auto op = ParseCompareOp(w[1]);
  if (!op) {
    *why = "unknown comparison '" + w[1] + "' (use == != < <= > >=)";
    return false;
  }
  c->op = *op;
  // The value is the rest of the line after the operator, less a trailing "timeout S".
  size_t opPos = rest.find(w[1], rest.find(w[0]) + w[0].size());
  // Cut from the line rather than joined from the words, so that spaces inside a JSON string
  // survive. In "score >= 10 timeout 5" the value is " 10 timeout 5" at this point.
  std::string value(rest.substr(opPos + w[1].size()));
  // Five words are the least that fit: path, operator, value, "timeout" and seconds. For expect
  // the suffix stays in the value and makes the JSON parse fail.
  if (allowTimeout && w.size() >= 5 && w[w.size() - 2] == "timeout") {
    if (!IsNumber(w.back(), false)) {
      *why = "timeout needs seconds";
      return false;
    }
    c->timeout = std::strtod(w.back().c_str(), nullptr);
    // The last match is the keyword itself, so a JSON string that contains the word "timeout"
    // stays whole.
    size_t t = value.rfind("timeout");
    value = value.substr(0, t);
  }
  // With exceptions turned off, bad JSON comes back as a discarded value. Text must be quoted: a
  // bare word such as ready is refused.
  auto j = nlohmann::json::parse(value, nullptr, false);
  if (j.is_discarded()) {
    *why = "value is not a JSON literal: " + value;
    return false;
  }
  c->value = j;
  return true;
}

}  // namespace

bool ParseScenario(std::string_view text, Scenario* out, std::string* error) {
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // getline leaves the '\r' of a CRLF file. It must go before raw is kept as c.text, because the
    // runner takes store values from there and trims only spaces and tabs.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line = raw;
    // '#' starts a comment unless it stands inside a quoted JSON string.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
      // A quote after a backslash does not end the string.
      if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
      if (line[i] == '#' && !quoted) {
        line.resize(i);
        break;
      }
    }
    std::vector<std::string> w = Words(line);
    // Skipped lines have already been counted, so line numbers in messages match the script.
    if (w.empty()) continue;
    ScenarioCommand c;
    c.line = lineNo;
    c.name = w[0];
    c.args.assign(w.begin() + 1, w.end());
    c.text = raw;
    std::string why;
    const auto& a = c.args;
    size_t n = a.size();
    size_t restPos = line.find(w[0]) + w[0].size();
    std::string_view rest = std::string_view(line).substr(restPos);
    bool ok = true;
    if (c.name == "seed") {
      ok = n == 1 && IsNumber(a[0], false, false);
      why = "seed N";
    } else if (c.name == "clock") {
      ok = IsClockText(a);
      why = "clock YYYY-MM-DD HH:MM:SS or clock +N[s|m|h|d]";
    } else if (c.name == "network") {
      ok = n == 1 && (a[0] == "on" || a[0] == "off");
      why = "network on|off";
    } else if (c.name == "ads") {
      ok = n == 1 && (a[0] == "ready" || a[0] == "none");
      why = "ads ready|none";
    } else if (c.name == "signin") {
      ok = n == 1 && (a[0] == "ok" || a[0] == "fail");
      why = "signin ok|fail";
    } else if (c.name == "store") {
      if (n >= 1 && a[0] == "set") {
        // Four words or more, since a text value may contain spaces. Whether the value fits its
        // type is found out only when the command runs.
        ok = n >= 4 && OneOf(a[2], kStoreTypes);
        why = "store set KEY int|bool|text|float|ints|vec2 VALUE";
      } else if (n >= 1 && (a[0] == "del" || a[0] == "get")) {
        ok = n == 2;
        why = "store del|get KEY";
      } else {
        ok = false;
        why = "store set|del|get";
      }
    } else if (c.name == "boot") {
      ok = n == 0;
      why = "boot takes no arguments";
    } else if (c.name == "sandbox") {
      ok = n == 1;
      why = "sandbox NAME";
    } else if (c.name == "start") {
      // The count is tested first, so a[0] and a[1] are read only when they exist.
      ok = (n == 1 || n == 2) && OneOf(a[0], kModes) && (n == 1 || IsNumber(a[1], false, false));
      why = "start CLASSIC|STAGE|BALL100|SHOOTING [STAGE]";
    } else if (c.name == "frames") {
      ok = n == 1 && IsNumber(a[0], false, false);
      why = "frames N";
    } else if (c.name == "seconds") {
      ok = (n == 1 || (n == 2 && a[1] == "real")) && IsNumber(a[0], false);
      why = "seconds S [real]";
    } else if (c.name == "until" || c.name == "expect") {
      ok = ParseCondition(rest, c.name == "until", &c, &why);
    } else if (c.name == "aim") {
      ok = n == 1 && IsNumber(a[0]);
      why = "aim DEG";
    } else if (c.name == "touch") {
      ok = n == 3 && (a[0] == "down" || a[0] == "move" || a[0] == "up") && IsNumber(a[1]) && IsNumber(a[2]);
      why = "touch down|move|up X Y";
    } else if (c.name == "tap") {
      ok = n == 1;
      why = "tap NAME";
    } else if (c.name == "back") {
      ok = n == 0;
      why = "back takes no arguments";
    } else if (c.name == "dump") {
      ok = n == 0 || (n == 1 && (a[0].rfind("store.", 0) == 0 || ValidPath(a[0])));
      why = "dump [PATH]";
    } else if (c.name == "screenshot") {
      // More than four characters means there is a name before ".png", and keeps the subtraction
      // from wrapping.
      ok = n == 1 && a[0].size() > 4 && a[0].substr(a[0].size() - 4) == ".png";
      why = "screenshot FILE.png";
    } else {
      *error = "line " + std::to_string(lineNo) + ": unknown command '" + c.name + "'";
      return false;
    }
    // Most branches set why to their usage line even on success; it is read only here.
    if (!ok) {
      *error = "line " + std::to_string(lineNo) + ": malformed '" + c.name + "': " + why;
      return false;
    }
    out->commands.push_back(std::move(c));
  }
  return true;
}

}  // namespace sv
