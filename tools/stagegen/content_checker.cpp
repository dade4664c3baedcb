/*
 * Validates a content folder by parsing its tables, maps and translations and gathering each
 * broken rule as a line of text, so one run can list many faults. Run clears the state of the last
 * run, then goes through the tables, the maps and the terms. The table pass also records the
 * translation terms its rows use, with where each was used; the term pass looks these up, so it
 * has to come after. With a source root, the term pass also scans the code for literal terms. With
 * stage play on, the map pass lets a model player try each stage that got through the structural
 * checks.
 */
#include "tools/stagegen/content_checker.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/data/content_tables.h"
#include "game/data/map_data_list.h"
#include "tools/stagegen/calibration.h"
#include "tools/stagegen/stage_designer.h"
#include "tools/stagegen/stage_kinds.h"
#include "tools/stagegen/stage_play_model.h"

namespace sv {

namespace fs = std::filesystem;

namespace {

// The page each tutorial stage opens; the in-game screen uses the same numbers.
const std::map<int, int> kTutorialPages = {{1, 0},   {2, 2},  {3, 3},  {4, 1},   {5, 4},
                                           {6, 7},   {7, 5},  {9, 11}, {10, 12}, {12, 14},
                                           {18, 13}, {22, 8}, {42, 6}, {46, 9},  {54, 10}};

// Terms the game names directly: the common dialog's messages are named after CommonState values.
const char* const kNamedTerms[] = {"buyCoin",
                                   "coinLack",
                                   "buyBall",
                                   "GetCoinAds",
                                   "GetGift",
                                   "buyPackage",
                                   "GetDailyReward",
                                   "PreMonster",
                                   "ZindleAimPre",
                                   "InternetConnect",
                                   "GameCenterLogin",
                                   "buyMonster",
                                   "PreBall",
                                   "Lobby_Gift_Misson",
                                   "Lobby_Tab_Level",
                                   "ballPuzzleDes",
                                   "English",
                                   "Korean",
                                   "Japanese",
                                   "Chinese_Simplified",
                                   "Chinese_Traditional"};

// Splits on line feeds and drops one trailing carriage return, so files with either line ending
// count alike. A final newline adds no extra entry, but a blank line does, and it counts towards
// the exact line counts asked for in CheckTables.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Counts commas only: an empty line has one field, and a comma inside quotes would still separate.
size_t FieldCount(const std::string& line) {
  return static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1;
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Each sRGB channel is
// made linear before weighting; alpha plays no part.
double Luminance(const Color& c) {
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// Placeholders a translation must keep: {0}, %%, $$, %1%, %2%.
std::multiset<std::string> Placeholders(const std::string& s) {
  // A multiset, because a translation may reorder placeholders but must keep how often each
  // occurs: "{0} / {0}" does not equal "{0}".
  std::multiset<std::string> out;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '{') {
      size_t j = i + 1;
      while (j < s.size() && digit(s[j])) ++j;
      // At least one digit must stand between the braces, so "{}" and "{name}" pass as ordinary
      // text. For "{12}" at i = 0, j stops at 3, four characters are stored, and i moves to the
      // closing brace.
      if (j > i + 1 && j < s.size() && s[j] == '}') {
        out.insert(s.substr(i, j - i + 1));
        i = j;
      }
    } else if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%') {
      // The doubled sign is tested before the %1% form and both characters are consumed, so its
      // second % cannot open another placeholder. A lone %, as in "50% off", matches neither form
      // and is ignored.
      out.insert("%%");
      ++i;
    } else if (s[i] == '%' && i + 2 < s.size() && digit(s[i + 1]) && s[i + 2] == '%') {
      out.insert(s.substr(i, 3));
      i += 2;
    } else if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '$') {
      out.insert("$$");
      ++i;
    }
  }
  return out;
}

// Terms a source file hands to the localization package: a string literal given to Get or Has, or
// set as a localized label's key, on a receiver named like the package or the label component
// (Loc(), loc_, localization, localize), or given to the scene kit's Term().
std::vector<std::string> TermsInCode(const std::string& code) {
  std::vector<std::string> out;
  static const char* const kCalls[] = {".Get(", "->Get(", ".Has(", "->Has(", ".key = ", "->key = "};
  for (const char* call : kCalls) {
    std::string needle = call;
    // The dot and arrow forms are separate needles and neither contains the other, so one call is
    // found once. A call whose argument does not start with a quote, such as a variable, is passed
    // over.
    for (size_t pos = code.find(needle); pos != std::string::npos; pos = code.find(needle, pos + 1)) {
      size_t q = pos + needle.size();
      while (q < code.size() && code[q] == ' ') ++q;
      if (q >= code.size() || code[q] != '"') continue;
      size_t end = code.find('"', q + 1);
      if (end == std::string::npos) continue;
      // Only the 40 characters before the call are looked at, since the test below needs just the
      // tail of the receiver's name.
      size_t from = pos >= 40 ? pos - 40 : 0;
      std::string receiver = code.substr(from, pos - from);
      while (receiver.size() >= 2 && receiver.compare(receiver.size() - 2, 2, "()") == 0)
        receiver.resize(receiver.size() - 2);
      // Cuts the window down to the last expression before the call. For `return
      // kit::Loc().Get("buyCoin")` the "()" is already gone, the cut at the space leaves
      // "kit::Loc", and lower-casing gives "kit::loc", which ends in "loc" and is accepted.
      size_t cut = receiver.find_last_of(" \t\n;(,{=!&|");
      if (cut != std::string::npos) receiver = receiver.substr(cut + 1);
      for (char& c : receiver) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      while (!receiver.empty() && receiver.back() == '_') receiver.pop_back();
      auto endsWith = [&](const std::string& tail) {
        return receiver.size() >= tail.size() &&
               receiver.compare(receiver.size() - tail.size(), tail.size(), tail) == 0;
      };
      if (!endsWith("loc") && !endsWith("localization") && !endsWith("localize")) continue;
      out.push_back(code.substr(q + 1, end - q - 1));
    }
  }
  // The scene kit's helper: Term("...") (also as kit::Term), a plain function call.
  auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t pos = code.find("Term(\""); pos != std::string::npos; pos = code.find("Term(\"", pos + 1)) {
    // An identifier character just before means a longer name that merely ends in Term, such as
    // MyTerm("x"). The colon of kit::Term is no such character, so that form is kept.
    if (pos > 0 && ident(code[pos - 1])) continue;
    size_t q = pos + 5;
    size_t end = code.find('"', q + 1);
    if (end != std::string::npos) out.push_back(code.substr(q + 1, end - q - 1));
  }
  return out;
}

}  // namespace

// An empty `sourceRoot` turns off the search for terms in code; `playStages` turns on the model
// player for each stage.
ContentChecker::ContentChecker(std::string contentDir, std::string sourceRoot, bool playStages)
    : content_(std::move(contentDir)), source_(std::move(sourceRoot)), playStages_(playStages) {}

// Records and returns; it does not stop the check. A caller that cannot go on with the bad data
// has to return or continue itself.
void ContentChecker::Problem(const std::string& where, const std::string& what) {
  problems_.push_back(where + ": " + what);
}

// Reads in binary so that CheckMaps can compare the text byte for byte with what the writer
// produces. On failure the problem is already recorded and `out` keeps its old content, so callers
// must test the result before using the text.
bool ContentChecker::Read(const std::string& relPath, std::string& out) {
  std::ifstream in(fs::path(content_) / relPath, std::ios::binary);
  if (!in) {
    Problem(relPath, "missing");
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Can be called again: the terms are cleared along with the problems, or a second run would check
// the references of the first as well. StageTutorial.txt is read by two of the passes, so if it is
// missing it is listed twice.
std::vector<std::string> ContentChecker::Run() {
  problems_.clear();
  referencedTerms_.clear();
  referencedFrom_.clear();
  CheckTables();
  CheckMaps();
  CheckTerms();
  return problems_;
}

// Checks each stage and hundred-ball map on its own, while `firstSeen` gathers the lowest stage on
// which each kind occurs. Once all stages are read, that is compared with `intro`, the stage on
// which each kind is taught.
void ContentChecker::CheckMaps() {
  // Which stage introduces each kind, from the tutorial table.
  std::map<int, int> intro;
  std::string tutoText;
  if (Read("StageTutorial.txt", tutoText)) {
    for (const StageTutorialRow& row : ParseStageTutorialTable(tutoText, "StageTutorial.txt")) {
      for (int k : StageDesigner::KindsTaughtBy(row.term)) intro[k] = row.stage;
    }
  }
  // Set after the table is read, so this stage wins over whatever the table says for the kind.
  intro[kBombAll] = StageDesigner::kDynamiteStage;
  std::map<int, int> firstSeen;

  // Checks one map. It returns early where later steps could not work with the data, and otherwise
  // goes on to collect further problems from the same map.
  auto checkOne = [&](const std::string& rel, int number, bool isStage) {
    std::string text;
    if (!Read(rel, text)) return;
    std::optional<MapDataList> parsed = ParseMapDataList(text, rel);
    if (!parsed) {
      Problem(rel, "does not parse");
      return;
    }
    const MapDataList& m = *parsed;
    // Parsing and writing again must give back the same bytes, so differences in spacing or member
    // order are reported too, not only wrong members. The checks below still run on the parsed
    // values.
    if (WriteMapDataList(m) != text)
      Problem(rel, "not in canonical form (a member is missing, extra or of the wrong type)");
    // The width is settled first because everything below divides by it; a curRow of 0 would be a
    // division by zero.
    const int w = m.curRow;
    if (w != 9 && w != 15 && w != 21) {
      Problem(rel, "curRow " + std::to_string(w) + " is not 9, 15 or 21");
      return;
    }
    if (m.myBlockDatas.size() % w != 0 || m.AddBlockDatas.size() % w != 0) {
      Problem(rel, "a block list is not a whole number of lines");
      return;
    }
    const int bottom = StagePlayModel::BottomStep(w);
    const int openLines = static_cast<int>(m.myBlockDatas.size()) / w;
    if (openLines < bottom) Problem(rel, "opening list has fewer lines than the board shows");
    if (!isStage && !m.AddBlockDatas.empty()) Problem(rel, "a hundred-ball map takes no entering lines");
    if (m.BallCount <= 0) Problem(rel, "BallCount must be positive");
    if (!(m.StartArr[0] > 0 && m.StartArr[0] < m.StartArr[1] && m.StartArr[1] < m.StartArr[2]))
      Problem(rel, "StartArr must rise from above 0");

    const bool bossMap = isStage && number % 10 == 0;
    if (isStage && m.MyGM != (bossMap ? 1 : 0))
      Problem(rel, "MyGM must be 1 on every tenth stage and 0 elsewhere");
    if (!isStage && m.MyGM != 0) Problem(rel, "MyGM of a hundred-ball map must be 0");

    int holeIn = 0, holeOut = 0, monsterHp = 0, monsters = 0;
    auto scan = [&](const std::vector<BlockShow>& cells, bool opening) {
      for (size_t i = 0; i < cells.size(); ++i) {
        const BlockShow& s = cells[i];
        int line = static_cast<int>(i) / w, col = static_cast<int>(i) % w;
        std::string at = rel + (opening ? " opening" : " entering") + " line " + std::to_string(line) +
                         " col " + std::to_string(col);
        // An unknown kind ends the checks of this cell, so it neither reaches the lookups by kind
        // below nor enters `firstSeen`.
        if (s.type_ < 0 || s.type_ >= kKindCount) {
          Problem(at, "unknown kind " + std::to_string(s.type_));
          continue;
        }
        if (s.colorType < -1 || s.colorType > 5) Problem(at, "colour family out of range");
        if (s.health < 0) Problem(at, "negative health");
        if (s.type_ != kBlank && isStage) {
          // Keeps the lowest stage number, whatever order the stages are checked in. Hundred-ball
          // maps are left out: a kind shown there does not count as introduced.
          auto f = firstSeen.find(s.type_);
          if (f == firstSeen.end() || f->second > number) firstSeen[s.type_] = number;
        }
        if (s.type_ == kHoleIn) ++holeIn;
        if (s.type_ == kHoleOut) ++holeOut;
        bool openingOnly =
            IsMultiCellKind(s.type_) || IsMonsterKind(s.type_) || s.type_ == kHoleIn || s.type_ == kHoleOut;
        if (!opening && openingOnly)
          Problem(at, "kind " + std::to_string(s.type_) + " works only in the opening lines");
        if (IsMonsterKind(s.type_)) {
          if (!bossMap) Problem(at, "monster cell on a map that is not a boss map");
          if (s.health <= 0) Problem(at, "monster cell without hit points");
          ++monsters;
          monsterHp += s.health;
          // The boss figure needs its area free of bricks.
          BossSize size = BossSizeOf(s.type_ - kMonsterFirst);
          // The area has the monster cell at its upper left and spans `width` columns and mHeight
          // + 1 lines, as y runs up to and including mHeight. Width 2 with mHeight 1 thus means
          // three further cells that must be blank.
          for (int y = 0; y <= size.mHeight; ++y) {
            for (int x = 0; x < size.width; ++x) {
              if (x == 0 && y == 0) continue;
              int l = line + y, c = col + x;
              if (c >= w || l >= openLines) {
                Problem(at, "boss does not fit on the board");
                continue;
              }
              if (cells[l * w + c].type_ != kBlank) Problem(at, "boss area is not blank");
            }
          }
        }
        if (opening && IsMultiCellKind(s.type_)) {
          int fw = 1, fh = 1;
          Footprint(s.type_, fw, fh);
          // Of a block's cells only the origin, its upper left, has health above 0; the rest
          // repeat the kind with health 0. The sign of the health therefore decides which of the
          // two checks applies.
          if (s.health > 0) {
            if (col + fw > w || line + fh > openLines) Problem(at, "block runs off the board");
          } else {
            // The board finds a covered cell's origin by searching up and left; it must find one.
            int origin = -1;
            for (int dy = 0; dy < fh && line - dy >= 0; ++dy) {
              for (int dx = 0; dx < fw; ++dx) {
                int c = std::max(0, col - dx);
                const BlockShow& o = cells[(line - dy) * w + c];
                if (o.type_ == s.type_ && o.health > 0) origin = (line - dy) * w + c;
              }
            }
            if (origin < 0) {
              Problem(at, "covered cell without its block");
            } else {
              int ol = origin / w, oc = origin % w;
              if (!(line >= ol && line < ol + fh && col >= oc && col < oc + fw))
                Problem(at, "covered cell would join a block it is not part of");
            }
          }
        }
        if (opening && line >= bottom - 2 && s.health > 0 && !IsItemKind(s.type_))
          Problem(at, "brick in the two rows above the bottom line leaves no room");
      }
    };
    scan(m.myBlockDatas, true);
    scan(m.AddBlockDatas, false);
    // Every origin's footprint must be made of its covered cells.
    for (size_t i = 0; i < m.myBlockDatas.size(); ++i) {
      const BlockShow& s = m.myBlockDatas[i];
      if (!IsMultiCellKind(s.type_) || s.health <= 0) continue;
      int fw = 1, fh = 1;
      Footprint(s.type_, fw, fh);
      int line = static_cast<int>(i) / w, col = static_cast<int>(i) % w;
      for (int y = 0; y < fh; ++y) {
        for (int x = 0; x < fw; ++x) {
          if (x == 0 && y == 0) continue;
          int l = line + y, c = col + x;
          // Cells off the board were already reported by the scan as a block running off it, so
          // they are skipped here. The scan goes from covered cells to their origin and this loop
          // from origins to their cells; both are needed to find a stray cell as well as a gap.
          if (l >= openLines || c >= w) continue;
          const BlockShow& o = m.myBlockDatas[l * w + c];
          if (o.type_ != s.type_ || o.health != 0)
            Problem(rel + " opening line " + std::to_string(line) + " col " + std::to_string(col),
                    "block footprint is not covered");
        }
      }
    }
    // The counts run over both lists. No holes at all is fine, and so is exactly one pair.
    if (holeIn != holeOut || holeIn > 1) Problem(rel, "holes must come as one entry and one exit");
    if (bossMap) {
      if (monsters == 0) Problem(rel, "boss map without a monster cell");
      if (m.BossHPCount <= 0) Problem(rel, "boss map needs a positive BossHPCount");
      // The total is stored twice, in BossHPCount and as the health of the monster cells, and the
      // two must agree: two cells of 50 need a BossHPCount of 100. Whoever changes one must change
      // the other.
      if (m.BossHPCount != monsterHp) Problem(rel, "BossHPCount is not the monsters' total hit points");
    } else if (isStage && m.BossHPCount != 0) {
      Problem(rel, "BossHPCount on a stage without a boss");
    }
    if (isStage && playStages_) {
      // The paper player judges the hit counts with the formula's balls: fewer balls than that come
      // from calibration runs in which the board's bot cleared the stage.
      MapDataList paper = m;
      const int formulaBalls = StageDesigner::BallCountFormula(number, m.curRow);
      paper.BallCount = std::max(m.BallCount, formulaBalls);
      // A boss stage holds its chapter's count, which the bot may need few of; the paper player gets
      // what an uncalibrated boss stage would hold.
      if (bossMap) paper.BallCount = std::max(m.BallCount, BossStageBalls(number, formulaBalls));
      // Likewise a boss above the formula's hit points is a calibrated one: the paper player, which
      // underrates how often balls hit a boss, judges the bricks around it with the formula's boss.
      if (bossMap && monsters > 0) {
        // The formula's figure is rounded, never less than 5, and caps each monster cell by
        // itself. At 120, a cell of 300 is played with 120 and one of 90 keeps its 90. Only the
        // copy is changed.
        const int formulaHp = std::max(
            5, static_cast<int>(std::lround(StageDesigner::BossHpFormula(number, m.curRow, monsters))));
        for (BlockShow& s : paper.myBlockDatas)
          if (IsMonsterKind(s.type_)) s.health = std::min(s.health, formulaHp);
      }
      PlayModelResult r = StagePlayModel::Play(paper, StageDesigner::RequiredSkill(number));
      if (!r.cleared) Problem(rel, "the paper player cannot clear it");
    }
  };

  for (int n = 1; n <= StageDesigner::kStageCount; ++n)
    checkOne("NewMapData/Stage/" + std::to_string(n) + ".json", n, true);
  for (int k = 1; k <= StageDesigner::kBallMapCount; ++k)
    checkOne("NewMapData/Ball/" + std::to_string(k) + ".json", k, false);

  // Only kinds with a tutorial are compared; one that appears without being taught is not
  // reported. A monster kind may first appear later than its tutorial or not at all, but not
  // earlier.
  for (const auto& [kind, stage] : intro) {
    auto f = firstSeen.find(kind);
    if (IsMonsterKind(kind)) {
      if (f != firstSeen.end() && f->second < stage)
        Problem("stages", "monster kind " + std::to_string(kind) + " appears before its tutorial stage " +
                              std::to_string(stage));
      continue;
    }
    // Other kinds must make their first appearance exactly on the tutorial's stage. With a
    // tutorial on stage 12, a first appearance on 11 or on 13 is a problem.
    if (f == firstSeen.end()) {
      Problem("stages", "kind " + std::to_string(kind) + " never appears");
    } else if (f->second != stage) {
      Problem("stages", "kind " + std::to_string(kind) + " first appears on stage " +
                            std::to_string(f->second) + ", its tutorial is on stage " +
                            std::to_string(stage));
    }
  }
  bool bossIntro = false;
  // Any monster kind will do, as long as its first stage is the one on which kMonsterFirst is
  // taught. If the tutorial table gave no such stage, the lookup yields 0, which no stage has, and
  // the problem is reported.
  for (const auto& [kind, stage] : firstSeen)
    bossIntro = bossIntro || (IsMonsterKind(kind) && stage == intro[kMonsterFirst]);
  if (!bossIntro) Problem("stages", "no monster on the boss tutorial stage");
}

// Checks the raw lines for line and field counts, and the parsed rows for their values. `text` is
// reused from table to table, so each block depends on its own successful Read.
void ContentChecker::CheckTables() {
  std::string text;
  // Reward track: 20 levels in order, both targets rising.
  if (Read("IngameRewardData.txt", text)) {
    auto lines = Lines(text);
    if (lines.size() != 20)
      Problem("IngameRewardData.txt", "needs 20 lines, has " + std::to_string(lines.size()));
    auto rows = ParseIngameRewardData(text, "IngameRewardData.txt");
    for (size_t i = 0; i < lines.size(); ++i) {
      if (FieldCount(lines[i]) != 5)
        Problem("IngameRewardData.txt line " + std::to_string(i + 1), "needs 5 fields");
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].rewardLevel != static_cast<int>(i) + 1)
        Problem("IngameRewardData.txt line " + std::to_string(i + 1), "level out of order");
      if (i > 0 && (rows[i].rewardItemScore_1 <= rows[i - 1].rewardItemScore_1 ||
                    rows[i].rewardItemScore_2 <= rows[i - 1].rewardItemScore_2))
        Problem("IngameRewardData.txt line " + std::to_string(i + 1), "scores must rise");
    }
  }
  // Capsule machine catalogue: every ball by position, the three draw ranges present.
  if (Read("BallData.txt", text)) {
    auto lines = Lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (FieldCount(lines[i]) != 6) Problem("BallData.txt line " + std::to_string(i + 1), "needs 6 fields");
    }
    auto rows = ParseBallCatalogue(text, "BallData.txt");
    if (rows.size() < 25) Problem("BallData.txt", "needs lines for balls 0..24");
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& r = rows[i];
      std::string at = "BallData.txt line " + std::to_string(i + 1);
      if (r.bIdx != static_cast<int>(i)) Problem(at, "bIdx must equal its line position");
      // Ball 0 has grade 0, balls 1 to 12 grade 1, 13 to 17 grade 2, and 18 and 19 grade 3. From
      // ball 20 on, -1 means that any grade is accepted.
      int want = i == 0 ? 0 : (i <= 12 ? 1 : (i <= 17 ? 2 : (i <= 19 ? 3 : -1)));
      if (want >= 0 && r.bGrade != want) Problem(at, "grade does not match its draw range");
      if (r.bName.empty()) Problem(at, "empty sprite name");
      // The two lists run in parallel: entry i of one belongs to entry i of the other, so they
      // must be extended together. The terms themselves are looked up later, in CheckTerms.
      referencedTerms_.push_back(r.bTag);
      referencedFrom_.push_back(at);
    }
  }
  // Brick colours: six families of three shades, faces dark enough for white hit counts.
  if (Read("BlockColorData.json", text)) {
    auto items = ParseBlockColorData(text, "BlockColorData.json");
    if (items.size() != 6) Problem("BlockColorData.json", "needs 6 colour families");
    for (size_t i = 0; i < items.size(); ++i) {
      std::string at = "BlockColorData.json family " + std::to_string(i);
      if (items[i].myBColorType != static_cast<int>(i))
        Problem(at, "families must be in BlockColorType order");
      if (items[i].BlockColorList.size() < 3) Problem(at, "needs 3 shades");
      for (size_t s = 0; s < items[i].BlockColorList.size(); ++s) {
        // The WCAG contrast ratio against white, whose luminance of 1 gives the 1.05. A ratio of 3
        // allows a luminance of up to 0.30; a face at 0.5 gives 1.05 / 0.55, about 1.909, and is
        // reported as 1.90 because the text is cut, not rounded.
        double ratio = 1.05 / (Luminance(items[i].BlockColorList[s].BlockInColor) + 0.05);
        if (ratio < 3.0)
          Problem(at + " shade " + std::to_string(s),
                  "white text contrast " + std::to_string(ratio).substr(0, 4) + " is below 3");
      }
    }
  }
  // Ball and character catalogues: exact line counts, descriptions that exist as terms.
  if (Read("BallItemData.txt", text)) {
    auto lines = Lines(text);
    if (lines.size() != 25) Problem("BallItemData.txt", "needs exactly 25 lines");
    for (size_t i = 0; i < lines.size(); ++i) {
      if (FieldCount(lines[i]) != 7)
        Problem("BallItemData.txt line " + std::to_string(i + 1), "needs 7 fields");
    }
    auto rows = ParseBallItemData(text, "BallItemData.txt");
    for (size_t i = 0; i < rows.size(); ++i) {
      std::string at = "BallItemData.txt line " + std::to_string(i + 1);
      if (rows[i].bId != static_cast<int>(i)) Problem(at, "bId must equal its line position");
      if (rows[i].bAlpha < 0 || rows[i].bAlpha > 255) Problem(at, "bAlpha outside 0..255");
      if (rows[i].bPrice < 0 || rows[i].bLockCondition < 0) Problem(at, "negative price or lock");
      if (i == 0 && rows[i].bPrice != 0) Problem(at, "the starting ball is free");
      referencedTerms_.push_back(rows[i].bDes);
      referencedFrom_.push_back(at);
    }
  }
  if (Read("CharacterData.txt", text)) {
    auto lines = Lines(text);
    if (lines.size() != 18) Problem("CharacterData.txt", "needs exactly 18 lines");
    for (size_t i = 0; i < lines.size(); ++i) {
      if (FieldCount(lines[i]) != 5)
        Problem("CharacterData.txt line " + std::to_string(i + 1), "needs 5 fields");
    }
    auto rows = ParseCharacterData(text, "CharacterData.txt");
    for (size_t i = 0; i < rows.size(); ++i) {
      std::string at = "CharacterData.txt line " + std::to_string(i + 1);
      int m = static_cast<int>(i);
      // Characters 0 to 5 must hold -1, and characters 6 to 17 the skills 0 to 11 in order, so
      // character 9 needs skill 3.
      int want = m < 6 ? -1 : m - 6;  // hip monsters take the first forms, gang monsters the second
      if (rows[i].mId != m) Problem(at, "mId must equal its line position");
      if (rows[i].cSkill != want) Problem(at, "skill must be " + std::to_string(want));
      referencedTerms_.push_back(rows[i].mDes);
      referencedFrom_.push_back(at);
    }
  }
  if (Read("FireBaseMsg.txt", text)) {
    auto rows = ParseFireBaseMsgList(text, "FireBaseMsg.txt");
    if (rows.size() != 19) Problem("FireBaseMsg.txt", "needs 19 lines");
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].empty()) Problem("FireBaseMsg.txt line " + std::to_string(i + 1), "empty message");
    }
  }
  for (const char* name : {"UpgradeStartBallCoins.txt", "UpgradeFireBallCoins.txt"}) {
    // Without this skip, the text of the file read before would be checked under this file's name.
    if (!Read(name, text)) continue;
    auto lines = Lines(text);
    auto costs = ParseUpgradeCostTable(text, name);
    // Both counts are tested, so the table must have 99 lines and the parser must also get 99
    // costs from them.
    if (lines.size() != 99 || costs.size() != 99) Problem(name, "needs 99 entries");
    for (size_t i = 0; i < costs.size(); ++i) {
      if (costs[i] <= 0 || (i > 0 && costs[i] <= costs[i - 1]))
        Problem(std::string(name) + " line " + std::to_string(i + 1), "costs must be positive and rise");
    }
  }
  if (Read("StageTutorial.txt", text)) {
    auto rows = ParseStageTutorialTable(text, "StageTutorial.txt");
    std::map<int, int> seen;
    for (const auto& r : rows) {
      seen[r.stage] = r.page;
      referencedTerms_.push_back(r.term);
      referencedFrom_.push_back("StageTutorial.txt stage " + std::to_string(r.stage));
    }
    // The whole maps are compared: a stage too many, one missing or a different page all give this
    // one problem. A change to the tutorial table needs the same change in kTutorialPages.
    if (seen != kTutorialPages)
      Problem("StageTutorial.txt", "stages and pages differ from the in-game tutorial table");
  }
}

// First checks the term table itself, then that each term used by name, by a table row or by the
// code is in it. If the table cannot be used it stops there, since each lookup would fail.
void ContentChecker::CheckTerms() {
  std::string text;
  if (!Read("localization/terms.json", text)) return;
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // turns into a problem.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json langs =
      nlohmann::json::array({"English", "Korean", "Japanese", "Chinese_Simplified", "Chinese_Traditional"});
  // The order of these tests matters: value() throws on anything but an object. The languages must
  // match in order too, because each term holds its translations by position, with English at 0.
  if (doc.is_discarded() || !doc.is_object() || doc.value("languages", nlohmann::json()) != langs ||
      !doc.contains("terms") || !doc["terms"].is_object()) {
    Problem("localization/terms.json", "not a term table with the five languages");
    return;
  }
  const nlohmann::json& terms = doc["terms"];
  for (auto it = terms.begin(); it != terms.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (!v.is_array() || v.size() != 5) {
      Problem("term " + it.key(), "needs 5 translations");
      continue;
    }
    bool ok = true;
    // `ok` and is_string() come first so that get() is not reached for a value that is not a
    // string, where it would throw.
    for (const auto& s : v) ok = ok && s.is_string() && !s.get<std::string>().empty();
    if (!ok) {
      Problem("term " + it.key(), "a translation is missing or empty");
      continue;
    }
    // English sets the placeholders that the other four must match. "{0} of {1}" may be turned
    // round in a translation, but losing {1} or doubling it is reported.
    auto want = Placeholders(v[0].get<std::string>());
    for (size_t i = 1; i < 5; ++i) {
      if (Placeholders(v[i].get<std::string>()) != want)
        Problem("term " + it.key(), "language " + std::to_string(i) + " changes the placeholders");
    }
  }
  auto need = [&](const std::string& term, const std::string& from) {
    if (!terms.contains(term)) Problem(from, "term \"" + term + "\" is missing");
  };
  for (const char* t : kNamedTerms) need(t, "named by the game");
  // Looking at the English text is enough here, as the loop above holds the other languages to the
  // same placeholders. The contains() test must come first: reading an absent key from a const
  // object is not allowed.
  if (terms.contains("Lobby_Gift_Misson") &&
      Placeholders(terms["Lobby_Gift_Misson"][0].get<std::string>()).count("$$") == 0)
    Problem("term Lobby_Gift_Misson", "needs the $$ placeholder");
  if (terms.contains("ballPuzzleDes") &&
      Placeholders(terms["ballPuzzleDes"][0].get<std::string>()).count("%%") == 0)
    Problem("term ballPuzzleDes", "needs the %% placeholder");
  for (size_t i = 0; i < referencedTerms_.size(); ++i) need(referencedTerms_[i], referencedFrom_[i]);

  // Terms referenced by code: string literals handed to the localization package or set as a
  // localized label's key.
  if (source_.empty()) return;
  for (const char* dir : {"game", "app", "ui"}) {
    fs::path root = fs::path(source_) / dir;
    std::error_code ec;
    if (!fs::exists(root, ec)) continue;
    // The error_code forms keep an unreadable folder from throwing; the walk of this root just
    // ends, and the next root is still searched.
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (ec) break;
      auto ext = it->path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(it->path());
      std::ostringstream ss;
      ss << in.rdbuf();
      // A term that is missing is reported for each place that uses it, with the path relative to
      // the source root.
      for (const std::string& term : TermsInCode(ss.str()))
        need(term, fs::relative(it->path(), source_).string());
    }
  }
}

}  // namespace sv
