/*
 * Turns the text of the content tables into rows and logs what it drops or replaces. The comma
 * tables share one path: SplitLines numbers the lines, SplitFields cuts and trims them, and
 * ParseInt, ParseFloat or IntOrZero read the numbers. Each parser chooses which bad field costs
 * the whole line and which falls back to a default. The helpers pass views into the caller's text,
 * so it must stay alive during the parse, while returned rows own copies of their strings. Block
 * colours come from JSON instead, with each shape check made before the value is fetched.
 */
#include "game/data/content_tables.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace sv {

void LogContentProblem(std::string_view path, std::string_view what) {
  // A string_view need not end in a zero byte, so the length is passed as the precision, which
  // printf formats expect as an int.
  SV_LOG_WARN("content %.*s: %.*s", static_cast<int>(path.size()), path.data(), static_cast<int>(what.size()),
              what.data());
}

namespace {

// Returns a view into the same text, empty when there is nothing but white space. For "  12 " b is
// 2 and e is 3, so two characters remain.
std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// Lines with their 1-based numbers; a lone empty last line (the file's final newline) is dropped.
struct Line {
  int number;
  // Points into the text given to SplitLines and is valid only as long as that text is.
  std::string_view text;
};

// "a\nb\n" first gives a, b and an empty line, and the last is dropped. Only one is dropped, so
// "a\n\n" keeps a blank second line. Empty text gives no lines.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  size_t pos = 0;
  int number = 1;
  // The test includes pos == size, so text that ends in a newline still yields its empty last
  // line, which the pop below relies on.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({number++, line});
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  if (!lines.empty() && lines.back().text.empty()) lines.pop_back();
  return lines;
}

// Yields at least one field, even for an empty line, and keeps empty ones: "a,,b" gives three.
// There is no quoting, so a comma inside a text field splits it.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t pos = 0;
  while (true) {
    size_t comma = line.find(',', pos);
    fields.push_back(
        Trim(line.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos)));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return fields;
}

bool ParseInt(std::string_view s, int& out) {
  s = Trim(s);
  if (s.empty()) return false;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Requiring the parse to reach the end rejects "12x", and ec catches values too large for an
  // int. out is written only on success.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

bool ParseFloat(std::string_view s, float& out) {
  s = Trim(s);
  if (s.empty()) return false;
  // strtof rather than from_chars: the browser toolchain's library has no floating from_chars.
  std::string copy(s);
  // strtof needs a zero-terminated string, hence the copy. The end check then refuses trailing
  // characters, as in "1.5x".
  char* end = nullptr;
  float v = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  out = v;
  return true;
}

void LogLine(std::string_view path, int line, std::string_view what) {
  LogContentProblem(path, "line " + std::to_string(line) + ": " + std::string(what));
}

// Integer that reads as 0 when it does not parse, with a note in the log.
int IntOrZero(std::string_view field, std::string_view path, int line, const char* name) {
  int v = 0;
  if (!ParseInt(field, v)) {
    LogLine(path, line, std::string(name) + " is not an integer, read as 0");
    return 0;
  }
  return v;
}

bool HexNibble(char c, int& out) {
  if (c >= '0' && c <= '9') {
    out = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    out = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    out = c - 'A' + 10;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Six digits leave alpha at its preset 255. "#FF8000" gives 255, 128, 0, 255, as the pair "80" is
// 8 * 16 + 0. out is untouched on failure, so callers must set their own fallback.
bool ParseHexColor(std::string_view text, Color& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // The length is checked after the '#' is gone; an even six or eight keeps both digit reads in
  // the loop within the text.
  if (text.size() != 6 && text.size() != 8) return false;
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    int hi = 0, lo = 0;
    if (!HexNibble(text[2 * i], hi) || !HexNibble(text[2 * i + 1], lo)) return false;
    bytes[i] = hi * 16 + lo;
  }
  out = Color::RGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

std::string FormatHexColor(const Color& c) {
  auto byte = [](float v) {
    // Adding a half rounds to the nearest step: 0.5 becomes 128, written as 80. Values outside 0
    // to 1 are clamped on the next line.
    int b = static_cast<int>(v * 255.f + 0.5f);
    return b < 0 ? 0 : (b > 255 ? 255 : b);
  };
  // Exactly enough for '#', eight digits and the closing zero.
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

std::vector<IngameRewardRow> ParseIngameRewardData(std::string_view text, std::string_view pathForLog) {
  std::vector<IngameRewardRow> rows;
  for (const Line& l : SplitLines(text)) {
    auto f = SplitFields(l.text);
    // A short line adds no row, so the rows after it move up one index; a bad number reads as 0
    // and keeps its place.
    if (f.size() < 5) {
      LogLine(pathForLog, l.number, "needs 5 fields, skipped");
      continue;
    }
    IngameRewardRow r;
    r.rewardLevel = IntOrZero(f[0], pathForLog, l.number, "rewardLevel");
    r.rewardItemScore_1 = IntOrZero(f[1], pathForLog, l.number, "rewardItemScore_1");
    r.rewardItemCount_1 = IntOrZero(f[2], pathForLog, l.number, "rewardItemCount_1");
    r.rewardItemScore_2 = IntOrZero(f[3], pathForLog, l.number, "rewardItemScore_2");
    r.rewardItemCount_2 = IntOrZero(f[4], pathForLog, l.number, "rewardItemCount_2");
    rows.push_back(r);
  }
  return rows;
}

std::vector<BallCatalogueRow> ParseBallCatalogue(std::string_view text, std::string_view pathForLog) {
  std::vector<BallCatalogueRow> rows;
  for (const Line& l : SplitLines(text)) {
    auto f = SplitFields(l.text);
    if (f.size() < 6) {
      LogLine(pathForLog, l.number, "needs 6 fields, skipped");
      continue;
    }
    BallCatalogueRow r;
    // One bad number drops the whole line here, unlike the reward table. r may be half filled by
    // then, but it is discarded.
    if (!ParseInt(f[0], r.bIdx) || !ParseInt(f[1], r.bGrade) || !ParseInt(f[3], r.bSkill) ||
        !ParseInt(f[4], r.bEffectIdx)) {
      LogLine(pathForLog, l.number, "a number field is not an integer, skipped");
      continue;
    }
    r.bName = std::string(f[2]);
    r.bTag = std::string(f[5]);
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<BlockColorItem> ParseBlockColorData(std::string_view text, std::string_view pathForLog) {
  std::vector<BlockColorItem> items;
  // The final false turns exceptions off, so broken JSON comes back as a discarded value that the
  // next check catches.
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  // The order matters: the object test and contains come before the [] access, which would throw
  // on most other types or add a missing key.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("BlockColorDatas") ||
      !doc["BlockColorDatas"].is_array()) {
    LogContentProblem(pathForLog, "not a colour table (needs an array \"BlockColorDatas\")");
    return items;
  }
  int index = 0;
  for (const auto& it : doc["BlockColorDatas"]) {
    // Counted before the checks, so malformed items also take a number and the fallback type below
    // stays tied to the position in the array.
    ++index;
    if (!it.is_object() || !it.contains("BlockColorList") || !it["BlockColorList"].is_array()) {
      LogContentProblem(pathForLog, "colour item " + std::to_string(index) + " is malformed, skipped");
      continue;
    }
    BlockColorItem item;
    const auto& type = it.contains("myBColorType") ? it["myBColorType"] : nlohmann::json();
    // Without an integer type the zero-based position is used: the third item has index 3 and gets
    // type 2.
    item.myBColorType = type.is_number_integer() ? type.get<int>() : index - 1;
    int shadeIndex = 0;
    for (const auto& s : it["BlockColorList"]) {
      ++shadeIndex;
      BlockColorShade shade;
      // The chain stops at the first failure, so get<std::string> runs only on values known to be
      // strings; on another type it would throw.
      bool ok = s.is_object() && s.contains("BlockInColor") && s.contains("BlockOutColor") &&
                s["BlockInColor"].is_string() && s["BlockOutColor"].is_string() &&
                ParseHexColor(s["BlockInColor"].get<std::string>(), shade.BlockInColor) &&
                ParseHexColor(s["BlockOutColor"].get<std::string>(), shade.BlockOutColor);
      if (!ok) {
        LogContentProblem(pathForLog, "colour item " + std::to_string(index) + " shade " +
                                          std::to_string(shadeIndex) + " is malformed, skipped");
        continue;
      }
      item.BlockColorList.push_back(shade);
    }
    // Added even when all its shades were skipped, so users must expect an empty BlockColorList.
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<BallItemData> ParseBallItemData(std::string_view text, std::string_view pathForLog) {
  std::vector<BallItemData> rows;
  for (const Line& l : SplitLines(text)) {
    auto f = SplitFields(l.text);
    if (f.size() < 7) {
      LogLine(pathForLog, l.number, "needs 7 fields, skipped");
      continue;
    }
    BallItemData r;
    r.bId = IntOrZero(f[0], pathForLog, l.number, "bId");
    r.bImg = std::string(f[1]);
    // The length test rules out the optional '#' and alpha that ParseHexColor accepts: "#FF0000"
    // has seven characters and becomes white.
    if (f[2].size() != 6 || !ParseHexColor(f[2], r.bColor)) {
      LogLine(pathForLog, l.number, "bColor is not RRGGBB, white used");
      r.bColor = Color::White();
    }
    if (!ParseFloat(f[3], r.bAlpha)) {
      LogLine(pathForLog, l.number, "bAlpha is not a number, read as 0");
      // Needed because a failed ParseFloat leaves the struct's default of 255 in place, not 0.
      r.bAlpha = 0.f;
    }
    r.bDes = std::string(f[4]);
    r.bPrice = IntOrZero(f[5], pathForLog, l.number, "bPrice");
    r.bLockCondition = IntOrZero(f[6], pathForLog, l.number, "bLockCondition");
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<CharacterData> ParseCharacterData(std::string_view text, std::string_view pathForLog) {
  std::vector<CharacterData> rows;
  for (const Line& l : SplitLines(text)) {
    auto f = SplitFields(l.text);
    if (f.size() < 5) {
      LogLine(pathForLog, l.number, "needs 5 fields, skipped");
      continue;
    }
    CharacterData r;
    // cSkill is read first because it alone can drop a line that has enough fields; the other
    // numbers fall back to 0.
    if (!ParseInt(f[4], r.cSkill)) {
      LogLine(pathForLog, l.number, "cSkill is not an integer, skipped");
      continue;
    }
    r.mId = IntOrZero(f[0], pathForLog, l.number, "mId");
    r.mDes = std::string(f[1]);
    r.mPrice = IntOrZero(f[2], pathForLog, l.number, "mPrice");
    r.mLockCondition = IntOrZero(f[3], pathForLog, l.number, "mLockCondition");
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<std::string> ParseFireBaseMsgList(std::string_view text, std::string_view /*pathForLog*/) {
  std::vector<std::string> rows;
  // Lines are taken whole, without trimming or splitting, so commas and outer spaces stay part of
  // the message. No line can fail, hence the unused path.
  for (const Line& l : SplitLines(text)) rows.emplace_back(l.text);
  return rows;
}

std::vector<int> ParseUpgradeCostTable(std::string_view text, std::string_view pathForLog) {
  std::vector<int> rows;
  for (const Line& l : SplitLines(text)) {
    int v = 0;
    if (!ParseInt(l.text, v)) {
      // A skipped line leaves no gap: "100", "x", "300" gives 100 and 300, with 300 at index 1.
      LogLine(pathForLog, l.number, "not an integer, skipped");
      continue;
    }
    rows.push_back(v);
  }
  return rows;
}

std::vector<StageTutorialRow> ParseStageTutorialTable(std::string_view text, std::string_view pathForLog) {
  std::vector<StageTutorialRow> rows;
  for (const Line& l : SplitLines(text)) {
    auto f = SplitFields(l.text);
    StageTutorialRow r;
    // The size test comes first so that the three field reads stay in range. An empty term also
    // drops the line.
    if (f.size() < 3 || !ParseInt(f[0], r.stage) || !ParseInt(f[1], r.page) || f[2].empty()) {
      LogLine(pathForLog, l.number, "needs stage,page,term, skipped");
      continue;
    }
    r.term = std::string(f[2]);
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace sv
