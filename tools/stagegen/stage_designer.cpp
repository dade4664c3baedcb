/*
 * Turns a seed and a stage number into a finished map. Cells are first laid out in a Draft, with
 * locked multi-cell blocks, holes or boss areas going in before the bricks and items that must
 * avoid them. The tuning step then scales the draft's raw hit counts, copies them into the map and
 * replays it with the play model until a weaker player clears it; a run at skill 1.0 sets the
 * stars. Calibration values override the results last. Random draws are taken in sequence, so
 * adding, removing or reordering one changes what is drawn after it in that map.
 */
#include "tools/stagegen/stage_designer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "game/data/content_tables.h"
#include "tools/stagegen/stage_kinds.h"
#include "tools/stagegen/stage_play_model.h"
#include "tools/stagegen/stage_rng.h"

namespace sv {

namespace {

// A map under construction. `raw` holds the untuned hit count of every cell that has one.
struct Draft {
  int w = 9;
  int openLines = 0;
  int addLines = 0;
  std::vector<BlockShow> open, add;
  // Same indexing as open and add. A raw value of zero marks a cell that scaling must leave alone,
  // such as a blank, an item or a hole.
  std::vector<double> openRaw, addRaw;
  std::vector<bool> openLocked;  // cells taken by a multi-cell block, a boss or a hole

  // The arrays are sized together from one width because At, Raw and Locked share the index line *
  // w + col and do no bounds check.
  void Init(int width, int opening, int adding) {
    w = width;
    openLines = opening;
    addLines = adding;
    open.assign(static_cast<size_t>(w * opening), BlockShow{});
    add.assign(static_cast<size_t>(w * adding), BlockShow{});
    openRaw.assign(open.size(), 0.0);
    addRaw.assign(add.size(), 0.0);
    openLocked.assign(open.size(), false);
  }
  BlockShow& At(bool opening, int line, int col) { return (opening ? open : add)[line * w + col]; }
  double& Raw(bool opening, int line, int col) { return (opening ? openRaw : addRaw)[line * w + col]; }
  // Only opening lines have locks; callers must not ask about entering lines.
  bool Locked(int line, int col) const { return openLocked[line * w + col]; }
};

// Maps the board widths 9, 15 and 21 to 0, 1 and 2, the step used to scale row and line counts.
int BoardIndex(int w) {
  return (w - 9) / 6;
}
// Lines in the opening list: every row the board can show at start, with room to spare; all
// content stays in the top rows and the rest is blank.
int OpeningListLines(int w) {
  // Gives 11, 18 and 25 lines for widths 9, 15 and 21.
  return 7 * BoardIndex(w) + 11;
}

// Does not clamp t, so callers limit it to 1 themselves where a stage can run past the end of the
// ramp.
double Lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

// Piecewise-linear curve through (stage, value) anchors.
double Curve(const std::vector<std::pair<int, double>>& pts, int s) {
  // Stages outside the anchors take the nearest end value. Inside, stage 30 between (10, 7) and
  // (50, 11) has t = 0.5 and yields 9.
  if (s <= pts.front().first) return pts.front().second;
  for (size_t i = 1; i < pts.size(); ++i) {
    if (s <= pts[i].first) {
      double t = double(s - pts[i - 1].first) / double(pts[i].first - pts[i - 1].first);
      return Lerp(pts[i - 1].second, pts[i].second, t);
    }
  }
  return pts.back().second;
}

int RoundTo(double v, int step) {
  return static_cast<int>(std::llround(v / step)) * step;
}

// Brick health of a stage before tuning: grows with the ball count and with the stage.
double BaseHealth(int stage, int columns) {
  // g runs from 0 at stage 1 to 1 at stage 1000, so a brick has 0.7 to 2.3 hits per ball. Stage 1
  // with 5 balls gives 3.5.
  double g = (stage - 1) / 999.0;
  return StageDesigner::BallCountFormula(stage, columns) * (0.7 + 1.6 * std::pow(g, 0.7));
}

// A mirror-symmetric row mask: patterns decide by the distance from the centre column, so every
// shape reads as designed rather than scattered.
std::vector<bool> PatternMask(int pattern, int w, int line, int blockHeight, StageRng& rng) {
  std::vector<bool> m(static_cast<size_t>(w), false);
  int r = (w - 1) / 2;
  int h = std::max(1, blockHeight);
  std::vector<int> pairKeep(static_cast<size_t>(r + 1));
  // One draw per distance from the centre, shared by both halves. The draws are made whatever the
  // pattern is, so a call uses the same number of them for a given width.
  for (int d = 0; d <= r; ++d) pairKeep[d] = rng.Range(0, 99);
  for (int c = 0; c < w; ++c) {
    int d = std::abs(c - r);
    bool on = false;
    switch (pattern) {
      case 0:
        on = true;
        break;  // full
      case 1:
        // Uses the column, not the distance, yet stays symmetric: the widths are odd, so a column
        // and its mirror image have the same parity.
        on = (c + line) % 2 == 0;
        break;  // checker
      case 2:
        // Widens downwards. With r = 4 and h = 4 the top line reaches distance 1 and the last line
        // reaches 4, the full width.
        on = d <= (line + 1) * r / h;
        break;  // pyramid
      case 3:
        on = d <= r - line * r / h;
        break;   // upside-down pyramid
      case 4: {  // diamond
        // t rises from 0 at the first line to 1 in the middle and falls back to 0. A one-line
        // block is handled apart because h - 1 would be a zero divisor.
        double t = h <= 1 ? 1.0 : 1.0 - std::abs(2.0 * line / (h - 1) - 1.0);
        on = d <= static_cast<int>(std::lround(r * t));
        break;
      }
      case 5:
        on = d % 2 == 0;
        break;  // columns
      case 6:
        on = line == 0 || line == h - 1 || d >= r - 1;
        break;  // frame
      case 7:
        on = pairKeep[d] < 55;
        break;  // scatter
      case 8:
        // Keeps a gap in the middle: one column on a 9-wide board, three on wider ones.
        on = d > (w >= 15 ? 1 : 0);
        break;  // gate
      case 9:
        on = (d + line) % 3 != 0;
        break;  // wave
      case 10:
        on = d >= r / 2 - 1 && d <= r / 2 + 1;
        break;  // twin towers
      default:
        on = (d + line) % 2 == 0;
        break;  // zigzag
    }
    m[c] = on;
  }
  return m;
}
constexpr int kPatternCount = 12;

struct Theme {
  bool triangles = false, speakers = false, bombs = false, big = false, slides = false, fixed = false,
       holes = false, dynamite = false, lasers = false, crossLasers = false, coins = false, addBall = false;
};

// Triangle orientation for a cell: mirror images on the two halves of the board.
int TriangleKind(int col, int w, int variant) {
  // Even variants use the first pair of orientations and odd ones the second, the left half taking
  // the first of the pair. The centre column has no mirror partner and takes any of the four.
  int r = (w - 1) / 2;
  int base = variant % 2 == 0 ? 0 : 2;
  if (col < r) return kTriangle1 + base;
  if (col > r) return kTriangle1 + base + 1;
  return kTriangle1 + (variant & 3);
}

// Origin search the board uses for a covered cell: up over `h` rows, left over `w` columns, last
// match wins. Returns the origin index or -1.
int FindOrigin(const std::vector<BlockShow>& cells, int width, int line, int col, int kind) {
  int fw = 1, fh = 1;
  // Only an origin has health above zero; the cells it covers carry the same kind with health 0.
  // That difference is what the search relies on.
  Footprint(kind, fw, fh);
  int found = -1;
  for (int dy = 0; dy < fh; ++dy) {
    int l = line - dy;
    if (l < 0) break;
    for (int dx = 0; dx < fw; ++dx) {
      // Clamping repeats column 0 instead of stopping at the edge.
      int c = std::max(0, col - dx);
      const BlockShow& s = cells[l * width + c];
      if (s.type_ == kind && s.health > 0) found = l * width + c;
    }
  }
  return found;
}

// Writes the block first, tests it, and rolls back on failure, so a false result leaves the draft
// as it was. Bricks or items already in unlocked cells are replaced, along with their raw values.
bool PlaceMulti(Draft& d, int kind, int line, int col, double raw) {
  int fw = 1, fh = 1;
  Footprint(kind, fw, fh);
  if (col < 0 || col + fw > d.w || line < 0 || line + fh > d.openLines) return false;
  for (int y = 0; y < fh; ++y) {
    for (int x = 0; x < fw; ++x) {
      if (d.Locked(line + y, col + x)) return false;
    }
  }
  std::vector<BlockShow> saved = d.open;
  std::vector<double> savedRaw = d.openRaw;
  for (int y = 0; y < fh; ++y) {
    for (int x = 0; x < fw; ++x) {
      BlockShow& s = d.At(true, line + y, col + x);
      s = BlockShow{};
      s.type_ = kind;
      s.health = 0;
      d.Raw(true, line + y, col + x) = 0.0;
    }
  }
  // The origin needs a nonzero health for FindOrigin to see it. The real hit count comes later
  // from ApplyHealth, using the raw value stored below.
  d.At(true, line, col).health = 1;
  // Every covered cell must find this origin with the board's own search.
  for (int y = 0; y < fh; ++y) {
    for (int x = 0; x < fw; ++x) {
      if (FindOrigin(d.open, d.w, line + y, col + x, kind) != line * d.w + col) {
        d.open = saved;
        d.openRaw = savedRaw;
        return false;
      }
    }
  }
  // Locks are set only after the search test has passed, so the rollback above has no locks to
  // undo.
  for (int y = 0; y < fh; ++y) {
    for (int x = 0; x < fw; ++x) d.openLocked[(line + y) * d.w + col + x] = true;
  }
  d.Raw(true, line, col) = raw;
  return true;
}

// Tries to place a multi-cell block (and its mirror image when it fits) somewhere in the top rows.
bool PlaceMultiSomewhere(Draft& d, int kind, int contentRows, double raw, StageRng& rng, bool mirror) {
  int fw = 1, fh = 1;
  Footprint(kind, fw, fh);
  for (int attempt = 0; attempt < 40; ++attempt) {
    int line = rng.Range(0, std::max(0, contentRows - fh));
    int col = rng.Range(0, d.w - fw);
    if (!PlaceMulti(d, kind, line, col, raw)) continue;
    // On a 9-wide board a block 2 wide at column 1 is mirrored to column 6. The mirror is skipped
    // when the two would overlap, and its failure does not undo the first block.
    int mc = d.w - fw - col;
    if (mirror && mc != col && std::abs(mc - col) >= fw) PlaceMulti(d, kind, line, mc, raw);
    return true;
  }
  return false;
}

// Overwrites whatever is there without looking at locks, so callers check first where it matters.
// Health 1 is a placeholder that ApplyHealth replaces; raw 0 keeps health 0 through tuning.
void SetCell(Draft& d, bool opening, int line, int col, int kind, double raw) {
  BlockShow& s = d.At(opening, line, col);
  s.type_ = kind;
  s.health = raw > 0 ? 1 : 0;
  d.Raw(opening, line, col) = raw;
}

bool EmptyCell(Draft& d, bool opening, int line, int col) {
  // The lock test is needed besides the kind test: cells reserved for a boss are still blank in
  // the draft.
  if (opening && d.Locked(line, col)) return false;
  return d.At(opening, line, col).type_ == kBlank;
}

// Puts one item into a free cell of the line, preferring cells next to bricks.
bool PlaceItem(Draft& d, bool opening, int line, int kind, StageRng& rng) {
  std::vector<int> free;
  for (int c = 0; c < d.w; ++c) {
    if (EmptyCell(d, opening, line, c)) free.push_back(c);
  }
  // A full line returns false without using a draw, and the range below would be invalid for an
  // empty list.
  if (free.empty()) return false;
  int c = free[static_cast<size_t>(rng.Range(0, static_cast<int>(free.size()) - 1))];
  SetCell(d, opening, line, c, kind, 0.0);
  return true;
}

// Health for every cell from its raw value scaled by m; tutorial stages keep their counts tiny.
void ApplyHealth(Draft& d, double m, int cap, MapDataList& map) {
  // Works from the draft's raw values each time, never from the map's current health, so it can be
  // called repeatedly with different scales without compounding them.
  auto apply = [&](std::vector<BlockShow>& cells, const std::vector<double>& raw) {
    for (size_t i = 0; i < cells.size(); ++i) {
      if (raw[i] <= 0) continue;
      // No brick is scaled away: raw 3.5 at scale 0.03 rounds to 0 and is lifted to 1. A cap of 0
      // means no upper limit.
      int hp = std::max(1, static_cast<int>(std::lround(raw[i] * m)));
      if (cap > 0) hp = std::min(hp, cap);
      cells[i].health = hp;
    }
  };
  map.myBlockDatas = d.open;
  map.AddBlockDatas = d.add;
  apply(map.myBlockDatas, d.openRaw);
  apply(map.AddBlockDatas, d.addRaw);
}

// Runs once the kinds in the map are final. A later ApplyHealth would copy the draft over these
// cells and lose the indexes and types set here.
void FinishCells(std::vector<BlockShow>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    BlockShow& s = cells[i];
    s.mIdx = static_cast<int>(i);
    if (s.type_ == kBlank) {
      s.uType = 0;
      s.colorType = 0;
      s.health = 0;
    } else if (IsItemKind(s.type_)) {
      s.uType = 2;
      s.colorType = 0;
      s.health = 0;
    } else if (s.type_ == kFixed || s.type_ == kTriBounce || IsMonsterKind(s.type_)) {
      s.uType = 3;
    } else {
      s.uType = 1;
    }
  }
}

// Colour families: each stage picks two or three and paints bands of lines with them.
void Paint(std::vector<BlockShow>& cells, int w, const std::vector<int>& families, int band, int offset) {
  int lines = static_cast<int>(cells.size()) / w;
  for (int l = 0; l < lines; ++l) {
    int fam = families[static_cast<size_t>(((l + offset) / std::max(1, band)) % families.size())];
    for (int c = 0; c < w; ++c) {
      BlockShow& s = cells[l * w + c];
      if (s.type_ != kBlank && !IsItemKind(s.type_)) s.colorType = fam;
    }
  }
}

std::vector<int> PickFamilies(StageRng& rng, int count) {
  std::vector<int> all = {0, 1, 2, 3, 4, 5};
  // Shuffles the whole list and keeps the front, so the families are distinct and five draws are
  // used whatever the count. The count must not exceed six.
  for (int i = 5; i > 0; --i) std::swap(all[i], all[rng.Range(0, i)]);
  all.resize(static_cast<size_t>(count));
  return all;
}

std::array<int, 3> StarsFromScore(int64_t score) {
  // A score of 1000 gives 240, 480 and 800. A score of 0 falls to the floors 10, 20 and 30, which
  // keeps the thresholds rising.
  int top = std::max(30, RoundTo(static_cast<double>(score) * 0.8, 10));
  int mid = std::max(20, RoundTo(top * 0.6, 10));
  int low = std::max(10, RoundTo(top * 0.3, 10));
  if (mid >= top) mid = top - 10;
  if (low >= mid) low = mid - 10;
  return {low, mid, top};
}

// Largest scale in [lo, hi] for which `passes` holds (assumed monotone), by bisection.
double TuneScale(double lo, double hi, const std::function<bool(double)>& passes) {
  // The upper end is tried first, so an easy map costs a single trial. If even lo fails, lo is
  // returned anyway, and the caller gets the lowest scale, not a guarantee of passing.
  if (passes(hi)) return hi;
  if (!passes(lo)) return lo;
  // lo stays a passing scale and hi a failing one. Twelve halvings shrink a span of 0.97 to about
  // 0.0002. The last trial may be a failing one, so callers must apply the returned scale again.
  for (int i = 0; i < 12; ++i) {
    double mid = 0.5 * (lo + hi);
    if (passes(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

}  // namespace

StageDesigner::StageDesigner(StageDesignerConfig config) : config_(std::move(config)) {}

std::vector<int> StageDesigner::KindsTaughtBy(const std::string& term) {
  // An unknown term yields an empty list. kBombAll belongs to no term here; Unlocked and
  // IntroducedAt tie it to kDynamiteStage instead.
  if (term == "StageTuto_Aim") return {kNormal};
  if (term == "StageTuto_AddBall") return {kAddBall};
  if (term == "StageTuto_Triangle") return {2, 3, 4, 5};
  if (term == "StageTuto_Laser") return {kLaserHor, kLaserVer};
  if (term == "StageTuto_CrossLaser") return {kLaserCro, kLaserXCro};
  if (term == "StageTuto_Bomb") return {kBombHor, kBombVer, kBombXCro, kBombCro, kBombBox};
  if (term == "StageTuto_Boss") {
    std::vector<int> v;
    for (int k = kMonsterFirst; k <= kMonsterLast; ++k) v.push_back(k);
    return v;
  }
  if (term == "StageTuto_CoinBounce") return {kCoin, kBounce};
  if (term == "StageTuto_Speaker") return {kSpeaker};
  if (term == "StageTuto_BigBlock") return {kBlockS, kBlockM, kBlockL, kBlockRect1, kBlockRect2};
  if (term == "StageTuto_Hole") return {kHoleIn, kHoleOut};
  if (term == "StageTuto_FixedBounce") return {kFixed, kTriBounce};
  if (term == "StageTuto_Slide") return {kSlide1, kSlide2, kSlide3, kSlide4};
  return {};
}

bool StageDesigner::Unlocked(int kind, int stage) const {
  if (kind == kBombAll) return stage >= kDynamiteStage;
  auto it = config_.introStage.find(kind);
  // A kind counts as unlocked on its introduction stage itself. One without an entry stays locked
  // at every stage.
  return it != config_.introStage.end() && it->second <= stage;
}

std::vector<int> StageDesigner::IntroducedAt(int stage) const {
  std::vector<int> kinds;
  for (const auto& [kind, s] : config_.introStage) {
    if (s == stage) kinds.push_back(kind);
  }
  if (stage == kDynamiteStage) kinds.push_back(kBombAll);
  return kinds;
}

int StageDesigner::ColumnsFor(int stage, uint64_t seed) {
  if (stage < 100) return 9;
  if (stage < 300) return 15;
  if (stage < 400) return 21;
  // Uses its own stream number, so asking for a width takes no draws from the stage's layout
  // stream.
  StageRng rng(seed, 500000u + static_cast<uint64_t>(stage));
  int r = rng.Range(0, 99);
  // From stage 400 on, boss stages are 15 or 21 wide with even odds and never 9. Other stages are
  // 9, 15 or 21 wide with 25, 35 and 40 percent.
  if (stage % 10 == 0) return r < 50 ? 15 : 21;
  return r < 25 ? 9 : (r < 60 ? 15 : 21);
}

int StageDesigner::BallCountFormula(int stage, int columns) {
  static const std::vector<std::pair<int, double>> kBalls = {{1, 5},    {10, 7},   {50, 11},  {100, 15},
                                                             {200, 20}, {300, 26}, {500, 38}, {1000, 70}};
  // Wider boards get more balls: factors 1.0, 1.2 and 1.4 for widths 9, 15 and 21. Stage 200 at
  // width 15 has 20 * 1.2 = 24.
  double widthBonus = 1.0 + (columns - 9) / 30.0;
  return std::max(1, static_cast<int>(std::lround(Curve(kBalls, stage) * widthBonus)));
}

double StageDesigner::BossHpFormula(int stage, int columns, int bosses) {
  // Hit points for one boss: 6 per ball at stage 1 rising to 12 at stage 1000, shared among the
  // bosses. Stage 10 with 7 balls and one boss gives about 44.
  return BallCountFormula(stage, columns) * (6.0 + 6.0 * std::pow((stage - 1) / 999.0, 0.6)) / bosses;
}

double StageDesigner::RequiredSkill(int stage) {
  static const std::vector<std::pair<int, double>> kSkill = {{1, 0.40},   {30, 0.45},  {100, 0.52},
                                                             {300, 0.60}, {600, 0.65}, {1000, 0.68}};
  // Position within the group of ten, 1 to 10. A lower required skill means a weaker player must
  // still clear the stage, which makes it easier: stage 30 gets 0.45 - 0.05 = 0.40.
  int pos = (stage - 1) % 10 + 1;
  double adjust = pos == 10 ? -0.05 : (pos <= 2 ? -0.03 : (pos >= 8 ? 0.02 : 0.0));
  return Curve(kSkill, stage) + adjust;
}

MapDataList StageDesigner::Stage(int stage) const {
  MapDataList map = stage % 10 == 0 ? BossStage(stage) : NormalStage(stage);
  auto it = config_.calibration.find(stage);
  if (it != config_.calibration.end()) {
    // Zero keeps the computed value. These overrides come after tuning, so brick hit counts still
    // rest on the formula's ball count. Boss hit points are applied inside BossStage, since its
    // stars depend on them.
    if (it->second.ballCount > 0) map.BallCount = it->second.ballCount;
    if (it->second.stars[2] > 0) map.StartArr = it->second.stars;
  }
  return map;
}

MapDataList StageDesigner::NormalStage(int stage) const {
  StageRng rng(config_.seed, static_cast<uint64_t>(stage));
  const int w = ColumnsFor(stage, config_.seed);
  const int b = BoardIndex(w);
  const int bottom = StagePlayModel::BottomStep(w);
  const int pos = (stage - 1) % 10 + 1;

  // How much of the board starts filled and how many lines follow.
  int contentRows = 0, addLines = 0;
  if (stage <= 9) {
    // Hand-set sizes for stages 1 to 9, indexed by stage - 1.
    static const int kRows[9] = {2, 3, 3, 4, 4, 4, 4, 5, 5};
    static const int kAdd[9] = {2, 3, 3, 5, 4, 5, 5, 5, 5};
    contentRows = kRows[stage - 1];
    addLines = kAdd[stage - 1];
  } else {
    double fill = std::min(1.0, stage / 80.0);
    int maxRows = bottom - 4 - 2 * b;  // leave the lower rows free
    contentRows = static_cast<int>(std::lround(Lerp(3 + 2.5 * b, maxRows, fill))) - (pos <= 2 ? 1 : 0);
    // std::clamp requires maxRows to be at least 3, which the bottom step of each board width has
    // to allow.
    contentRows = std::clamp(contentRows, 3, maxRows);
    // Stage 75 at width 9 is halfway from 4 to 12, so 8 lines; its position 5 adds nothing, and
    // the random step makes it 7 to 9.
    double adds = Lerp(4 + 3 * b, 12 + 5 * b, std::min(1.0, stage / 150.0));
    addLines =
        static_cast<int>(std::lround(adds)) + (pos >= 7 ? 2 : 0) - (pos <= 2 ? 2 : 0) + rng.Range(-1, 1);
    addLines = std::max(3, addLines);
  }
  std::vector<int> intro = IntroducedAt(stage);
  for (int k : intro) {
    if (k >= kBlockS && k <= kBlockL) contentRows = std::max(contentRows, 5);
  }

  Draft d;
  d.Init(w, OpeningListLines(w), addLines);

  // What this stage is about: a stage that introduces something shows only that; others mix one or
  // two known families.
  Theme t;
  bool isIntro = !intro.empty();
  auto has = [&](int k) { return std::find(intro.begin(), intro.end(), k) != intro.end(); };
  t.addBall = Unlocked(kAddBall, stage);
  if (isIntro) {
    // One kind stands for its whole family here, for example kLaserHor for both straight lasers.
    // Kinds still absent after the layout are added by the loop over intro further down.
    t.triangles = has(kTriangle1);
    t.lasers = has(kLaserHor);
    t.crossLasers = has(kLaserCro);
    t.bombs = has(kBombHor);
    t.coins = has(kCoin);
    t.speakers = has(kSpeaker);
    t.big = has(kBlockS);
    t.holes = has(kHoleIn);
    t.fixed = has(kFixed);
    t.slides = has(kSlide1);
    t.dynamite = has(kBombAll);
  } else {
    // The percent roll is made only once the kind is unlocked, so changing an introduction stage
    // also shifts the later draws of the stages affected.
    t.lasers = Unlocked(kLaserHor, stage) && rng.Percent(70);
    t.crossLasers = Unlocked(kLaserCro, stage) && rng.Percent(40);
    t.coins = Unlocked(kCoin, stage) && rng.Percent(60);
    // Holds pointers to flags in t, so a pick switches the theme on directly.
    std::vector<bool*> families;
    if (Unlocked(kTriangle1, stage)) families.push_back(&t.triangles);
    if (Unlocked(kBombHor, stage)) families.push_back(&t.bombs);
    if (Unlocked(kSpeaker, stage)) families.push_back(&t.speakers);
    if (Unlocked(kBlockS, stage)) families.push_back(&t.big);
    if (Unlocked(kHoleIn, stage)) families.push_back(&t.holes);
    if (Unlocked(kFixed, stage)) families.push_back(&t.fixed);
    if (Unlocked(kSlide1, stage)) families.push_back(&t.slides);
    if (Unlocked(kBombAll, stage) && rng.Percent(30)) families.push_back(&t.dynamite);
    // Two picks can land on the same family and leave just one. With no family unlocked there are
    // no picks, which avoids an empty range.
    int picks = families.empty() ? 0 : (stage < 30 ? 1 : rng.Range(1, 2));
    for (int i = 0; i < picks; ++i)
      *families[static_cast<size_t>(rng.Range(0, int(families.size()) - 1))] = true;
  }

  const double base = BaseHealth(stage, w);
  // Nine entries are enough because Stage sends multiples of ten to BossStage; position 10 would
  // read past the end.
  static const double kPosFactor[9] = {0.8, 0.85, 0.9, 0.95, 1.0, 0.88, 0.97, 1.03, 1.08};
  const double posFactor = kPosFactor[pos - 1];
  // Percent of pattern cells dropped: 40 near the start, 24 at stage 100 and 8 from stage 200 on.
  const int thinning = static_cast<int>(Lerp(40, 8, std::min(1.0, stage / 200.0)));

  // Fills lines in blocks of two or more, one pattern per block, with a shorter last block if few
  // lines remain. It skips locked cells, so multi-cell blocks and holes must already be in place.
  auto fillLines = [&](bool opening, int lines, int firstFactorLine) {
    int line = 0;
    while (line < lines) {
      int blockH = std::min(lines - line, rng.Range(2, 4 + b));
      // Stage 1 always shows the pyramid, stages 2 and 3 choose among the first five patterns, and
      // later stages use the full set.
      int pattern = stage <= 3 ? (stage == 1 ? 2 : rng.Range(0, 4)) : rng.Range(0, kPatternCount - 1);
      bool spacer = !opening && rng.Percent(stage < 20 ? 30 : 18);
      for (int y = 0; y < blockH; ++y, ++line) {
        if (spacer && y == blockH - 1) continue;  // a blank line now and then gives a breather
        std::vector<bool> mask = PatternMask(pattern, w, y, blockH, rng);
        int r = (w - 1) / 2;
        // Dropping by distance from the centre removes both mirror cells together, so thinning
        // keeps the row symmetric.
        std::vector<int> drop(static_cast<size_t>(r + 1));
        for (int k = 0; k <= r; ++k) drop[k] = rng.Range(0, 99);
        // Opening lines get tougher towards the top: the top line of six has factor 1.20 and the
        // lowest 1.0. Entering lines grow with their order, the last of ten reaching 1.315.
        double lineFactor = opening ? 1.0 + 0.04 * (lines - 1 - line)
                                    : 1.0 + 0.35 * (firstFactorLine + line) / std::max(1, lines);
        for (int c = 0; c < w; ++c) {
          if (!mask[c] || drop[std::abs(c - r)] < thinning) continue;
          if (opening && d.Locked(line, c)) continue;
          // Drawn per cell, so hit counts vary from 0.75 to 1.25 of the base even between mirrored
          // bricks. After stage 12 some are raised by a further 1.8.
          double noise = 0.75 + 0.5 * rng.Range(0, 100) / 100.0;
          if (stage > 12 && rng.Percent(8)) noise *= 1.8;
          SetCell(d, opening, line, c, kNormal, base * posFactor * lineFactor * noise);
        }
      }
    }
  };

  // Multi-cell blocks first, so that the patterns flow around them.
  std::vector<int> multiKinds;
  if (t.big) {
    if (isIntro) {
      multiKinds = {kBlockL, kBlockM, kBlockS, kBlockRect1, kBlockRect2};
    } else {
      static const int kBig[5] = {kBlockS, kBlockM, kBlockL, kBlockRect1, kBlockRect2};
      int n = rng.Range(1, 2 + b);
      for (int i = 0; i < n; ++i) multiKinds.push_back(kBig[rng.Range(0, 4)]);
    }
  }
  if (t.slides) {
    if (isIntro) {
      multiKinds.insert(multiKinds.end(), {kSlide2, kSlide4, kSlide1, kSlide3});
    } else {
      int n = rng.Range(1, 2 + b);
      for (int i = 0; i < n; ++i) multiKinds.push_back(kSlide1 + rng.Range(0, 3));
    }
  }
  if (t.dynamite) multiKinds.push_back(kBombAll);
  for (int kind : multiKinds) {
    int fw = 1, fh = 1;
    Footprint(kind, fw, fh);
    // Plain big blocks are paid by area: a 2 by 2 footprint gives 2.8. The comparison relies on
    // the slide kinds being numbered above the block kinds.
    double factor = kind == kBombAll ? 2.5 : (kind >= kSlide1 ? 1.4 : 0.7 * fw * fh);
    // Lessons and kBombAll get no mirror copy. A failed placement is ignored here; for a lesson
    // the loop over intro tries again later.
    PlaceMultiSomewhere(d, kind, contentRows, base * posFactor * factor, rng, !isIntro && kind != kBombAll);
  }

  // Holes come as one pair in the opening rows (the board pairs them only at the start).
  if (t.holes) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      int inLine = rng.Range(std::max(0, contentRows - 2), contentRows);
      int outLine = rng.Range(0, std::max(0, contentRows - 3));
      int inCol = rng.Range(0, w / 3), outCol = w - 1 - rng.Range(0, w / 3);
      if (rng.Percent(50)) std::swap(inCol, outCol);
      if (d.Locked(inLine, inCol) || d.Locked(outLine, outCol) || (inLine == outLine && inCol == outCol))
        continue;
      SetCell(d, true, inLine, inCol, kHoleIn, 0);
      SetCell(d, true, outLine, outCol, kHoleOut, 0);
      // The locks keep the fills and items that follow from overwriting either half of the pair.
      d.openLocked[inLine * w + inCol] = true;
      d.openLocked[outLine * w + outCol] = true;
      break;
    }
  }

  fillLines(true, contentRows, 0);
  fillLines(false, addLines, 0);

  // Special bricks replace some plain ones.
  auto convert = [&](bool opening, int lines, int percent, const std::function<int(int, int)>& kindFor,
                     double factor) {
    for (int l = 0; l < lines; ++l) {
      for (int c = 0; c < w; ++c) {
        BlockShow& s = d.At(opening, l, c);
        // Only plain bricks are converted, so a brick changed by one family is not changed again
        // by the next. The order of the calls below therefore favours the earlier families.
        if (s.type_ != kNormal || !rng.Percent(percent)) continue;
        s.type_ = kindFor(l, c);
        d.Raw(opening, l, c) *= factor;
      }
    }
  };
  int variant = rng.Range(0, 3);
  if (t.triangles) {
    convert(
        true, contentRows, isIntro ? 45 : 20, [&](int, int c) { return TriangleKind(c, w, variant); }, 1.0);
    // Adding 1 to the variant switches to the other pair of orientations, so entering triangles
    // point differently from the opening ones.
    convert(
        false, addLines, isIntro ? 35 : 15, [&](int, int c) { return TriangleKind(c, w, variant + 1); }, 1.0);
  }
  if (t.speakers) {
    convert(
        true, contentRows, isIntro ? 18 : 9, [](int, int) { return int(kSpeaker); }, 0.9);
    convert(
        false, addLines, isIntro ? 12 : 7, [](int, int) { return int(kSpeaker); }, 0.9);
  }
  if (t.bombs) {
    if (isIntro) {
      // The bomb lesson shows all five, one per line from the bottom of the opening rows.
      static const int kBombs[5] = {kBombHor, kBombVer, kBombBox, kBombCro, kBombXCro};
      for (int i = 0; i < 5; ++i) {
        int l = std::max(0, contentRows - 1 - i % contentRows);
        int c = (i % 2 == 0) ? w / 2 - 1 - i / 2 : w / 2 + 1 + i / 2;
        c = std::clamp(c, 0, w - 1);
        SetCell(d, true, l, c, kBombs[i], base * posFactor * 0.6);
      }
    } else {
      convert(
          true, contentRows, 6, [&](int, int) { return kBombHor + rng.Range(0, 4); }, 0.6);
      convert(
          false, addLines, 4, [&](int, int) { return kBombHor + rng.Range(0, 4); }, 0.6);
    }
  }
  if (t.fixed) {
    // A fixed block and a rotating bouncer in the lower opening rows, where they guard the field.
    int l = std::min(contentRows, d.openLines - 1);
    // The first column stays left of the centre and the second is its mirror, so they never meet.
    // Width 9 gives 1 to 3 and 5 to 7.
    int c1 = rng.Range(1, w / 2 - 1), c2 = w - 1 - c1;
    if (!d.Locked(l, c1)) SetCell(d, true, l, c1, kFixed, base * posFactor * 1.6);
    if (!d.Locked(l, c2)) SetCell(d, true, l, c2, kTriBounce, 0);
    if (!isIntro && w >= 15 && !d.Locked(l, w / 2)) SetCell(d, true, l, w / 2, kTriBounce, 0);
  }

  // Items in free cells.
  for (int l = 0; l < contentRows + 1 && l < d.openLines; ++l) {
    // Stage 2 tries for an extra ball in each of these lines without a roll, once the kind is
    // unlocked.
    if (t.addBall && (stage == 2 || rng.Percent(45))) PlaceItem(d, true, l, kAddBall, rng);
    if (t.lasers && rng.Percent(isIntro ? 60 : 22))
      PlaceItem(d, true, l, rng.Percent(50) ? kLaserHor : kLaserVer, rng);
    if (t.crossLasers && rng.Percent(isIntro ? 60 : 15))
      PlaceItem(d, true, l, rng.Percent(50) ? kLaserCro : kLaserXCro, rng);
    if (t.coins && rng.Percent(isIntro ? 60 : 25))
      PlaceItem(d, true, l, rng.Percent(60) ? kCoin : kBounce, rng);
  }
  for (int l = 0; l < addLines; ++l) {
    if (t.addBall && rng.Percent(stage < 20 ? 55 : 45)) PlaceItem(d, false, l, kAddBall, rng);
    if (t.lasers && rng.Percent(18)) PlaceItem(d, false, l, rng.Percent(50) ? kLaserHor : kLaserVer, rng);
    if (t.crossLasers && rng.Percent(12))
      PlaceItem(d, false, l, rng.Percent(50) ? kLaserCro : kLaserXCro, rng);
    if (t.coins && rng.Percent(20)) PlaceItem(d, false, l, rng.Percent(60) ? kCoin : kBounce, rng);
  }
  // An introduced item or kind must be on its stage even if the dice said otherwise.
  for (int k : intro) {
    bool found = false;
    for (const BlockShow& s : d.open) found = found || s.type_ == k;
    for (const BlockShow& s : d.add) found = found || s.type_ == k;
    if (found) continue;
    if (IsItemKind(k)) {
      for (int l = 0; l < contentRows && !found; ++l) found = PlaceItem(d, true, l, k, rng);
    } else if (IsMultiCellKind(k)) {
      // Up to two lines below the content rows are allowed, and bricks already laid are
      // overwritten, since only locked cells stop a placement.
      for (int tries = 0; tries < 200 && !found; ++tries) {
        found =
            PlaceMultiSomewhere(d, k, std::min(d.openLines, contentRows + 2), base * posFactor, rng, false);
      }
    } else {
      for (int l = 0; l < contentRows && !found; ++l) {
        for (int c = 0; c < w && !found; ++c) {
          // The first plain brick from the top becomes the missing kind and keeps its raw hit
          // count.
          if (d.At(true, l, c).type_ == kNormal) {
            d.At(true, l, c).type_ = k;
            found = true;
          }
        }
      }
    }
  }

  MapDataList map;
  map.curCol = 0;
  map.curRow = w;
  map.StageIdx = stage;
  map.MyGM = 0;
  map.BallCount = BallCountFormula(stage, w);
  map.BossType = 0;
  map.BossSpeed = 0.f;

  // Tuning: the hit counts are scaled down until a less careful player clears the stage with two
  // rows to spare; a careful player's score sets the stars.
  const int cap = stage <= 9 ? stage + 2 : 0;
  const double weakSkill = RequiredSkill(stage);
  auto passes = [&](double m) {
    // The cap holds stages 1 to 9 to between 3 and 11 hits per brick. Each trial rewrites both
    // cell lists of the map from the draft.
    ApplyHealth(d, m, cap, map);
    PlayModelResult r = StagePlayModel::Play(map, weakSkill);
    return r.cleared && r.closestRows >= 2;
  };
  // A stage too long for any hit count loses entering lines from its end until it can be cleared.
  const double lowest = 0.03;
  while (d.addLines > 3 && !passes(lowest)) {
    // The cells and raw values must shrink together, because ApplyHealth indexes both by cell. At
    // least three entering lines are kept, even if the stage still does not pass.
    --d.addLines;
    d.add.resize(static_cast<size_t>(d.addLines * w));
    d.addRaw.resize(d.add.size());
  }
  double m = TuneScale(lowest, 1.0, passes);
  // Needed because the map holds whatever scale was tried last. It has to come before FinishCells
  // and Paint, whose results it would erase.
  ApplyHealth(d, m, cap, map);
  FinishCells(map.myBlockDatas);
  FinishCells(map.AddBlockDatas);
  std::vector<int> fams = PickFamilies(rng, stage < 10 ? 2 : rng.Range(2, 3));
  int band = rng.Range(1, 3), offset = rng.Range(0, 5);
  Paint(map.myBlockDatas, w, fams, band, offset);
  // Entering lines are counted on from the opening rows, so the colour bands continue instead of
  // starting over.
  Paint(map.AddBlockDatas, w, fams, band, offset + contentRows);
  map.StartArr = StarsFromScore(StagePlayModel::Play(map, 1.0).score);
  return map;
}

MapDataList StageDesigner::BossStage(int stage) const {
  StageRng rng(config_.seed, static_cast<uint64_t>(stage));
  const int w = ColumnsFor(stage, config_.seed);
  const int b = BoardIndex(w);
  const int bottom = StagePlayModel::BottomStep(w);
  const int chapter = stage / 10;
  const double base = BaseHealth(stage, w);

  // Width 9 has one boss; width 15 has two from stage 150; width 21 has two, and three from stage
  // 500.
  int bosses = w == 9 ? 1 : (w == 15 ? (stage >= 150 ? 2 : 1) : (stage >= 500 ? 3 : 2));
  int monster = (chapter - 1) % kBossMonsterCount;
  // A wide board with several bosses takes the little ones, so they fit side by side.
  if (bosses == 3 && BossSizeOf(monster).width > 3) monster = 7 + chapter % 3;
  BossSize size = BossSizeOf(monster);
  int mh = size.mHeight;

  int contentRows = mh + 2;
  int addLines = 2 * (bottom - mh) + 2;
  Draft d;
  d.Init(w, OpeningListLines(w), addLines);

  std::vector<int> bossCols;
  int total = bosses * size.width;
  // The free columns are split evenly between and around the bosses, and half of any remainder
  // shifts the group right. Width 15 with two bosses 4 wide gives gap 2 and columns 2 and 8.
  int gap = (w - total) / (bosses + 1);
  for (int i = 0; i < bosses; ++i)
    bossCols.push_back(gap + i * (size.width + gap) + (w - total - gap * (bosses + 1)) / 2);
  for (int col : bossCols) {
    for (int y = 0; y <= mh; ++y) {
      // Only locks the cells and leaves them blank in the draft; the boss itself is written into
      // the map by build.
      for (int x = 0; x < size.width; ++x) d.openLocked[y * w + col + x] = true;
    }
  }

  // A light shield under each boss and a few guards beside it; entering lines stay sparse so the
  // fight is about the boss, with extra balls to pick up on the way.
  for (int col : bossCols) {
    for (int x = -1; x <= size.width; ++x) {
      // The shield reaches one column past the boss on each side. From stage 30 the left end is a
      // speaker.
      int c = col + x;
      if (c < 0 || c >= w || d.Locked(mh + 1, c)) continue;
      SetCell(d, true, mh + 1, c, stage >= 30 && x == -1 ? kSpeaker : kNormal, base * 0.5);
    }
  }
  for (int l = 0; l <= mh; ++l) {
    for (int c = 0; c < w; ++c) {
      if (!d.Locked(l, c) && rng.Percent(35)) SetCell(d, true, l, c, kNormal, base * 0.6);
    }
  }
  for (int l = 0; l < addLines; ++l) {
    for (int c = 0; c < w; ++c) {
      if (rng.Percent(stage < 30 ? 15 : 25)) {
        // Half the hits go to the mirrored column, so a cell can come up twice; the blank test
        // keeps the first brick.
        int cc = rng.Percent(50) ? c : w - 1 - c;
        if (d.At(false, l, cc).type_ == kBlank) SetCell(d, false, l, cc, kNormal, base * 0.4);
      }
    }
    if (rng.Percent(60)) PlaceItem(d, false, l, kAddBall, rng);
    if (Unlocked(kLaserHor, stage) && rng.Percent(15)) PlaceItem(d, false, l, kLaserVer, rng);
  }
  for (int l = 0; l < contentRows; ++l) {
    if (rng.Percent(50)) PlaceItem(d, true, l, kAddBall, rng);
  }
  if (Unlocked(kBombHor, stage)) {
    for (int col : bossCols) {
      int c = col + size.width / 2;
      // Replaces the shield cell under the middle of the boss, so it must follow the shield loop.
      if (!d.Locked(mh + 1, c)) SetCell(d, true, mh + 1, c, kBombHor, base * 0.5);
    }
  }

  MapDataList map;
  map.curRow = w;
  map.StageIdx = stage;
  map.MyGM = 1;
  map.BallCount = BallCountFormula(stage, w);
  map.BossType = bosses > 1 ? 1 : 0;
  map.BossSpeed = 0.f;

  const double bossBase = BossHpFormula(stage, w, bosses);
  const double weakSkill = RequiredSkill(stage);
  auto build = [&](double m) {
    // Guards stop at their full raw value while the boss may go on up to scale 1.5. ApplyHealth
    // replaces the map's cells with the draft's, which hold no boss, so the bosses are written
    // again after it.
    ApplyHealth(d, std::min(1.0, m), 0, map);
    int sum = 0;
    for (int col : bossCols) {
      int hp = std::max(5, static_cast<int>(std::lround(bossBase * m)));
      BlockShow& s = map.myBlockDatas[col];
      s.type_ = kMonsterFirst + monster;
      s.health = hp;
      sum += hp;
    }
    // The total must match the health values just written; the star thresholds below also use it.
    map.BossHPCount = sum;
  };
  auto passes = [&](double m) {
    build(m);
    PlayModelResult r = StagePlayModel::Play(map, weakSkill);
    return r.cleared && r.closestRows >= 2;
  };
  double m = TuneScale(0.03, 1.5, passes);
  // Restores the chosen scale after the trials. Calibrated hit points go in after this call
  // because build would overwrite them.
  build(m);
  // The bot's fights set the boss's hit points: the paper player underrates how often balls hit it.
  if (auto it = config_.calibration.find(stage); it != config_.calibration.end() && it->second.bossHp > 0)
    SetBossHitPoints(&map, it->second.bossHp);
  FinishCells(map.myBlockDatas);
  FinishCells(map.AddBlockDatas);
  std::vector<int> fams = PickFamilies(rng, 2);
  Paint(map.myBlockDatas, w, fams, 2, 0);
  Paint(map.AddBlockDatas, w, fams, 2, 1);
  // Paint colours monsters like bricks, so the boss cells are reset afterwards.
  for (int col : bossCols) map.myBlockDatas[col].colorType = 0;
  int64_t score = StagePlayModel::Play(map, 1.0).score;
  // The score is floored at ten points per boss hit point. A total of 50 counts as at least 500,
  // giving stars of at least 120, 240 and 400.
  map.StartArr = StarsFromScore(std::max<int64_t>(score, 10LL * map.BossHPCount));
  (void)b;
  return map;
}

MapDataList StageDesigner::BallMap(int index) const {
  // A separate stream number keeps these maps apart from the stages, whose streams are their own
  // numbers.
  StageRng rng(config_.seed, 900000u + static_cast<uint64_t>(index));
  const int w = 9;
  const int contentRows = 7;  // one row step after the volley must not reach the bottom line
  Draft d;
  d.Init(w, OpeningListLines(w), 0);
  // Index 10 starts from 10 hits. There is no tuning for these maps, so this base, the line factor
  // and the noise fix the final hit counts.
  double base = 4.0 + index * 0.6;
  int line = 0;
  while (line < contentRows) {
    int blockH = std::min(contentRows - line, rng.Range(2, 4));
    int pattern = rng.Range(0, kPatternCount - 1);
    for (int y = 0; y < blockH; ++y, ++line) {
      std::vector<bool> mask = PatternMask(pattern, w, y, blockH, rng);
      for (int c = 0; c < w; ++c) {
        if (!mask[c]) continue;
        double noise = 0.7 + 0.6 * rng.Range(0, 100) / 100.0;
        SetCell(d, true, line, c, kNormal, base * (1.0 + 0.08 * (contentRows - line)) * noise);
      }
    }
  }
  int variant = rng.Range(0, 3);
  for (int l = 0; l < contentRows; ++l) {
    for (int c = 0; c < w; ++c) {
      BlockShow& s = d.At(true, l, c);
      if (s.type_ != kNormal) continue;
      // One roll decides the kind: 6 percent bombs, 12 percent triangles, 4 percent speakers, and
      // the rest stay plain. The raw hit count is kept.
      int roll = rng.Range(0, 99);
      if (roll < 6) {
        s.type_ = kBombHor + rng.Range(0, 4);
      } else if (roll < 18) {
        s.type_ = TriangleKind(c, w, variant);
      } else if (roll < 22) {
        s.type_ = kSpeaker;
      }
    }
    if (rng.Percent(35)) PlaceItem(d, true, l, rng.Percent(50) ? kLaserHor : kLaserVer, rng);
    if (rng.Percent(20)) PlaceItem(d, true, l, rng.Percent(50) ? kLaserCro : kLaserXCro, rng);
    if (rng.Percent(25)) PlaceItem(d, true, l, kCoin, rng);
  }

  MapDataList map;
  map.curRow = w;
  map.StageIdx = index;
  map.MyGM = 0;
  map.BallCount = 100;
  ApplyHealth(d, 1.0, 0, map);
  FinishCells(map.myBlockDatas);
  std::vector<int> fams = PickFamilies(rng, 3);
  Paint(map.myBlockDatas, w, fams, rng.Range(1, 2), 0);
  // One volley of a hundred balls: the stars come from what a careful player's single volley breaks.
  MapDataList once = map;
  PlayModelResult r = StagePlayModel::Play(once, 1.0, 1);
  map.StartArr = StarsFromScore(r.score);
  return map;
}

std::map<int, StageCalibration> ParseCalibrationTable(const std::string& text,
                                                      const std::string& pathForLog) {
  std::map<int, StageCalibration> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counts blank and comment lines too, so a logged number matches the line in the text.
    ++number;
    // Drops the carriage return of Windows line ends, which would otherwise fail the end-of-line
    // test below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    int stage = 0, balls = 0, s0 = 0, s1 = 0, s2 = 0, bossHp = 0, used = 0, usedHp = 0;
    // %n stores how many characters were read and is not counted in the result. For
    // 30,12,100,200,300 it gives 17, the position of the terminator, so trailing text is noticed.
    const int got = std::sscanf(line.c_str(), "%d,%d,%d,%d,%d%n", &stage, &balls, &s0, &s1, &s2, &used);
    bool whole = got == 5 && line[static_cast<size_t>(used)] == '\0';
    // Accepts an optional sixth field, read from where the first five ended; it too must reach the
    // end of the line. Without it the boss value stays 0, which means no override.
    if (got == 5 && !whole && std::sscanf(line.c_str() + used, ",%d%n", &bossHp, &usedHp) == 1 &&
        line[static_cast<size_t>(used + usedHp)] == '\0')
      whole = true;
    // Three zero stars mean keep the computed ones; otherwise they must be positive and strictly
    // rising. A bad line is logged and skipped, and the rest are still read.
    if (!whole || stage < 1 || stage > StageDesigner::kStageCount || balls < 0 || bossHp < 0 ||
        !((s0 == 0 && s1 == 0 && s2 == 0) || (0 < s0 && s0 < s1 && s1 < s2))) {
      LogContentProblem(pathForLog, "line " + std::to_string(number) +
                                        ": needs stage,BallCount,star1<star2<star3[,bossHp]");
      continue;
    }
    // If a stage appears twice, the later line wins.
    out[stage] = StageCalibration{balls, {s0, s1, s2}, bossHp};
  }
  return out;
}

}  // namespace sv
