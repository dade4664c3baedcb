/*
 * Searches, stage by stage, for the fewest balls (or, on boss stages, the most boss hit points)
 * with which a bot still clears often enough, then derives ball counts, star scores and boss hit
 * points for the maps. CalibrateStages spreads the stages over threads, and each CalibrateStage
 * call asks a supplied player for games through its own cache, so a search never replays a game.
 * PlayInGame can serve as that player: it runs the game as a child process and parses its JSON.
 * The results are then merged into a table, written as text and summarised in a report.
 * ChapterBalls reads that table, so a chapter's ordinary stages must be merged before it can give
 * their boss stage a count.
 */
#include "tools/stagegen/calibration.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>
#include <tuple>

namespace sv {
namespace {

// Quotes a string for the shell. A quote inside closes the string, adds an escaped quote and
// reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

int FloorTo10(double v) {
  return static_cast<int>(std::floor(v / 10.0)) * 10;
}
// Rounds up to a multiple of ten, so 41 gives 50. The small subtraction stops a product that lands
// a hair above a multiple, through floating-point error, from jumping to the next one.
int CeilTo10(double v) {
  return static_cast<int>(std::ceil(v / 10.0 - 1e-9)) * 10;
}

// The games of one stage, each (balls, boss hit points, seed) played once.
class StageGames {
 public:
  StageGames(int stage, const CalibrationSettings& settings, const StagePlayer& play)
      : stage_(stage), settings_(settings), play_(play) {}

  // The returned reference stays valid while later games are added, because std::map does not move
  // its elements.
  const BotPlay& Game(int balls, int bossHp, int seed) {
    auto key = std::make_tuple(balls, bossHp, seed);
    auto it = games_.find(key);
    if (it == games_.end()) it = games_.emplace(key, play_(stage_, balls, bossHp, seed)).first;
    return it->second;
  }

  // Stops as soon as the answer is known.
  bool EnoughClears(int balls, int bossHp = 0) {
    // With 10 seeds and 7 clears needed, the seventh clear answers yes and the fourth miss answers
    // no, since only six clears would then be possible.
    int clears = 0, misses = 0;
    for (int seed = 1; seed <= settings_.seeds; ++seed) {
      (Game(balls, bossHp, seed).cleared ? clears : misses) += 1;
      if (clears >= settings_.clearsNeeded) return true;
      if (misses > settings_.seeds - settings_.clearsNeeded) return false;
    }
    // Reached only when there are no seeds to play; otherwise one of the two tests has fired by
    // the last seed.
    return false;
  }

  // Unlike EnoughClears this goes through every seed, playing those the early stop left out, so
  // clear rates and scores rest on the full set. It resets the lists first, so the result may be
  // reused.
  void Record(int balls, int bossHp, StageCalibrationResult* r) {
    r->clears = 0;
    r->scores.clear();
    r->turns.clear();
    r->otherEnds.clear();
    for (int seed = 1; seed <= settings_.seeds; ++seed) {
      const BotPlay& g = Game(balls, bossHp, seed);
      if (g.cleared) {
        ++r->clears;
        r->scores.push_back(g.score);
        r->turns.push_back(g.turns);
      } else {
        r->otherEnds.push_back(g.result);
      }
    }
    std::sort(r->scores.begin(), r->scores.end());
    std::sort(r->turns.begin(), r->turns.end());
  }

 private:
  int stage_;
  // Held by reference, as is the player: both must outlive this object.
  const CalibrationSettings& settings_;
  const StagePlayer& play_;
  // Not locked: each CalibrateStage call has its own StageGames, used by one thread.
  std::map<std::tuple<int, int, int>, BotPlay> games_;
};

struct Tally {
  int stages = 0, calibrated = 0, clears = 0, games = 0;
  long long formulaBalls = 0, mapBalls = 0;
  // Starting values for min and max; Line prints "-" instead while no stage is calibrated.
  int fewestBalls = 1 << 30, mostBalls = 0;
  std::vector<int64_t> scores;

  // Stages that were not calibrated still count towards the clear rate and the formula's mean, but
  // not towards the map's balls or the scores.
  void Add(const StageCalibrationResult& r, int seeds) {
    ++stages;
    clears += r.clears;
    games += seeds;
    formulaBalls += r.formulaBalls;
    if (!r.Calibrated()) return;
    ++calibrated;
    mapBalls += r.ballCount;
    fewestBalls = std::min(fewestBalls, r.ballCount);
    mostBalls = std::max(mostBalls, r.ballCount);
    scores.insert(scores.end(), r.scores.begin(), r.scores.end());
  }

  // Sorts the scores in place and divides by the number of stages, so at least one Add must come
  // first.
  std::string Line(const std::string& label) {
    std::sort(scores.begin(), scores.end());
    char balls[48] = "-", spread[64] = "-";
    if (calibrated > 0)
      std::snprintf(balls, sizeof balls, "%d..%d (mean %.1f)", fewestBalls, mostBalls,
                    static_cast<double>(mapBalls) / calibrated);
    if (!scores.empty())
      std::snprintf(spread, sizeof spread, "%lld/%lld/%lld", static_cast<long long>(scores.front()),
                    static_cast<long long>(scores[scores.size() / 2]), static_cast<long long>(scores.back()));
    char line[256];
    std::snprintf(line, sizeof line, "%-10s %5d/%-5d %4.0f%%      %6.1f   %-22s %s\n", label.c_str(),
                  calibrated, stages, games ? 100.0 * clears / games : 0.0,
                  static_cast<double>(formulaBalls) / stages, balls, spread);
    return line;
  }
};

// Works on its own copy, so callers may pass unsorted lists. With an even count the middle value
// is the upper one: 3, 5, 8, 9 gives 3/8/9.
std::string Spread(std::vector<int> v) {
  if (v.empty()) return "-";
  std::sort(v.begin(), v.end());
  return std::to_string(v.front()) + "/" + std::to_string(v[v.size() / 2]) + "/" + std::to_string(v.back());
}

// Per boss stage and per hundred stages: the hit points searched from and found, and how long the
// clearing fights at the map's hit points last.
std::string BossReport(const std::vector<StageCalibrationResult>& results,
                       const CalibrationSettings& settings) {
  std::string out;
  std::map<int, std::vector<const StageCalibrationResult*>> hundreds;
  char line[256];
  for (const StageCalibrationResult& r : results) {
    if (!r.boss) continue;
    // The heading is added with the first boss found, so an empty text means there were none and
    // the whole section is dropped.
    if (out.empty())
      out =
          "boss stages (hit points: the generator's, the most the bot clears, the map's; clears and "
          "turns of the clearing games at the map's):\n"
          "stage  balls  generator hp  bot hp  map hp  clears  turns min/median/max\n";
    hundreds[(r.stage - 1) / 100].push_back(&r);
    std::snprintf(line, sizeof line, "%-6d %5d  %12d  %6d  %6d  %3d/%-3d %s\n", r.stage, r.ballCount,
                  r.formulaBossHp, r.botBossHp, r.bossHp, r.clears, settings.seeds, Spread(r.turns).c_str());
    out += line;
  }
  if (out.empty()) return out;
  out += "stages     bosses calibrated  map hp range  map/generator hp  clear rate  turns min/median/max\n";
  for (const auto& [h, list] : hundreds) {
    int calibrated = 0, clears = 0, lowest = 1 << 30, highest = 0;
    double ratio = 0;
    std::vector<int> turns;
    for (const StageCalibrationResult* r : list) {
      clears += r->clears;
      if (!r->Calibrated()) continue;
      ++calibrated;
      lowest = std::min(lowest, r->bossHp);
      highest = std::max(highest, r->bossHp);
      // Averages each boss's own ratio, so bosses with many hit points do not outweigh the rest.
      // The floor of 1 avoids dividing by zero.
      ratio += static_cast<double>(r->bossHp) / std::max(1, r->formulaBossHp);
      turns.insert(turns.end(), r->turns.begin(), r->turns.end());
    }
    char range[48] = "-", mean[16] = "-";
    if (calibrated > 0) {
      std::snprintf(range, sizeof range, "%d..%d", lowest, highest);
      std::snprintf(mean, sizeof mean, "x%.2f", ratio / calibrated);
    }
    std::snprintf(line, sizeof line, "%4d-%-5d %3d/%-3d           %-13s %-17s %4.0f%%       %s\n",
                  h * 100 + 1, h * 100 + 100, calibrated, static_cast<int>(list.size()), range, mean,
                  100.0 * clears / (settings.seeds * static_cast<double>(list.size())),
                  Spread(turns).c_str());
    out += line;
  }
  return out;
}

}  // namespace

BotPlay PlayInGame(const GameCommand& g, int stage, int balls, int bossHp, int seed) {
  namespace fs = std::filesystem;
  BotPlay play;
  // Every early return below hands back this result; it is replaced only once the output has
  // passed all the checks.
  play.result = "error";
  // Each game gets a fresh data directory, so games running in parallel do not share one. mkdtemp
  // fills in the X characters in place.
  std::string dir = (fs::temp_directory_path() / "stagegen-calibrate-XXXXXX").string();
  if (!mkdtemp(dir.data())) return play;
  const std::string cmd = Quoted(g.game) + " --headless --autoplay STAGE --stage " + std::to_string(stage) +
                          " --balls " + std::to_string(balls) +
                          (bossHp > 0 ? " --boss-hp " + std::to_string(bossHp) : std::string()) + " --seed " +
                          std::to_string(seed) + " --turns " + std::to_string(g.turns) + " --content " +
                          Quoted(g.content) + " --data-dir " + Quoted(dir) + " 2>/dev/null";
  std::string out;
  bool ran = false;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ran = pclose(p) == 0;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  // Parsing starts at the last line that opens with a brace, which skips any log lines printed
  // before it, or at the beginning if no such line exists. Malformed text yields a discarded value
  // rather than an exception, and the object test below rejects it.
  const size_t start = out.rfind("\n{");
  const nlohmann::json j =
      nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1), nullptr, false);
  if (!ran || !j.is_object() || !j.contains("result") || !j["result"].is_string() || !j.contains("score") ||
      !j["score"].is_number_integer())
    return play;
  play.result = j["result"].get<std::string>();
  play.score = j["score"].get<int64_t>();
  play.balls = j.value("balls", 0);
  play.turns = j.value("turns", 0);
  play.cleared = play.result == "won";
  return play;
}

// The upper end is 15 above small formula counts and three times larger ones: 4 gives 19, 10 gives
// 30.
std::pair<int, int> BallSearchRange(int formulaBalls) {
  const int f = std::max(1, formulaBalls);
  return {1, std::max(3 * f, f + 15)};
}

// Takes the larger of a flat bonus, falling from 3 at stage 1 to 0 at stage 50, and a share
// falling from half to nothing at stage 500. At stage 1, 10 balls earn 5 extra, while 2 balls earn
// the flat 3.
int ExtraBalls(int stage, int botBalls) {
  const int early = stage < 50 ? static_cast<int>(std::lround(3.0 * (50 - stage) / 49.0)) : 0;
  const double share = stage < 500 ? 0.5 * (500 - stage) / 499.0 : 0.0;
  return std::max(early, static_cast<int>(std::lround(botBalls * share)));
}

// The top star asks for 80% of the best score at stage 1, rising to all of it at stage 100. At
// stage 1, scores from 150 to 250 give 70, 120 and 200. The lower bounds keep the three values
// rising even for tiny scores, where they become 10, 20 and 30. No clears gives zeros, which the
// written table defines as keeping the map's stars.
std::array<int, 3> StarsFromBotScores(int stage, const std::vector<int64_t>& clearingScores) {
  if (clearingScores.empty()) return {0, 0, 0};
  const auto [lowest, best] = std::minmax_element(clearingScores.begin(), clearingScores.end());
  const double reach = stage >= 100 ? 1.0 : 0.8 + 0.2 * (stage - 1) / 99.0;
  const int top = std::max(30, FloorTo10(static_cast<double>(*best) * reach));
  int mid = std::max(20, CeilTo10(0.6 * top));
  if (mid >= top) mid = top - 10;
  const int low = std::clamp(FloorTo10(0.5 * static_cast<double>(*lowest)), 10, mid - 10);
  return {low, mid, top};
}

int BossStageBalls(int stage, int formulaBalls, int chapterBalls) {
  if (chapterBalls > 0) return chapterBalls;
  return formulaBalls + ExtraBalls(stage, formulaBalls);
}

// Median ball count of up to nine stages before this one: stage 20 looks at 11 to 19. Entries with
// boss hit points are left out, and 0 tells BossStageBalls to fall back on the formula.
int ChapterBalls(int stage, const std::map<int, StageCalibration>& table) {
  std::vector<int> counts;
  for (int n = std::max(1, stage - 9); n < stage; ++n) {
    auto it = table.find(n);
    if (it != table.end() && it->second.ballCount > 0 && it->second.bossHp == 0)
      counts.push_back(it->second.ballCount);
  }
  if (counts.empty()) return 0;
  std::sort(counts.begin(), counts.end());
  return counts[counts.size() / 2];
}

// The share of the bot's limit that the map uses: 0.7 up to stage 10, 0.85 at stage 255, and all
// of it from stage 500.
double BossHpMargin(int stage) {
  return 0.7 + 0.3 * std::clamp((stage - 10) / 490.0, 0.0, 1.0);
}

namespace {

// The largest boss hit points with enough clears at the boss stage's ball count, then the map's share.
StageCalibrationResult CalibrateBoss(const StageToCalibrate& s, StageGames& games) {
  StageCalibrationResult r;
  r.stage = s.stage;
  r.boss = true;
  r.formulaBalls = s.formulaBalls;
  r.formulaBossHp = s.bossHp;
  const int balls = BossStageBalls(s.stage, s.formulaBalls, s.chapterBalls);
  r.searchedUpTo = balls;
  const int base = std::max(1, s.bossHp);
  // The search spans half to forty times the generator's hit points, so 100 gives 50 to 4000.
  // CalibrationReport works out the lower end again for its message, so the two must change
  // together.
  int lo = std::max(1, static_cast<int>(std::lround(0.5 * base))), hi = 40 * base;
  if (!games.EnoughClears(balls, lo)) {
    games.Record(balls, lo, &r);
    return r;
  }
  if (games.EnoughClears(balls, hi)) {
    lo = hi;
  } else {
    // Here lo has enough clears and hi has not. The geometric midpoint suits so wide a range: 50
    // and 4000 give 447. Clamping it strictly between them makes every round shrink the range, and
    // the search stops once they are adjacent or within 3%.
    while (hi - lo > 1 && hi > 1.03 * lo) {
      const int mid = std::clamp(static_cast<int>(std::lround(std::sqrt(double(lo) * hi))), lo + 1, hi - 1);
      (games.EnoughClears(balls, mid) ? lo : hi) = mid;
    }
  }
  r.botBossHp = lo;
  r.ballCount = balls;
  // Clears need not fall strictly as the hit points rise: the map's must meet the rule itself.
  r.bossHp = lo;
  double share = BossHpMargin(s.stage);
  // Starts at the stage's share and drops by a tenth for up to six tries, so stage 10 goes from
  // 0.7 down to 0.2. If none passes, or the share is already 1, lo stays, which has passed.
  for (int step = 0; step < 6 && share < 1.0; ++step, share -= 0.1) {
    const int hp = std::max(1, static_cast<int>(std::floor(lo * share)));
    if (games.EnoughClears(balls, hp)) {
      r.bossHp = hp;
      break;
    }
  }
  games.Record(balls, r.bossHp, &r);
  return r;
}

}  // namespace

StageCalibrationResult CalibrateStage(const StageToCalibrate& s, const CalibrationSettings& settings,
                                      const StagePlayer& play) {
  StageGames games(s.stage, settings, play);
  if (s.boss) return CalibrateBoss(s, games);
  StageCalibrationResult r;
  r.stage = s.stage;
  r.formulaBalls = s.formulaBalls;
  auto [lo, hi] = BallSearchRange(s.formulaBalls);
  r.searchedUpTo = hi;
  // Testing the upper end first gives the bisection below its starting condition: hi has enough
  // clears.
  if (!games.EnoughClears(hi)) {
    games.Record(hi, 0, &r);
    // Short of the rule even at the most balls: the most balls still beat the formula's fewer, as long
    // as the bot clears at all.
    if (r.clears > 0) {
      r.ballCount = hi;
      r.stars = StarsFromBotScores(s.stage, r.scores);
    }
    return r;
  }
  // hi only ever moves to a count that passed, so it still holds a passing one when the two meet.
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (games.EnoughClears(mid)) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  r.botBalls = hi;
  // Clears need not rise strictly with the balls: the map's count must meet the rule itself.
  r.ballCount = hi;
  const int target = hi + ExtraBalls(s.stage, hi);
  // Ten bot balls at stage 1 make the target 15, and counts 15 to 20 are tried in turn. When no
  // extra balls are due, the loop does not run and the bot's own count stands.
  for (int balls = target; balls > hi && balls <= target + 5; ++balls) {
    if (games.EnoughClears(balls)) {
      r.ballCount = balls;
      break;
    }
  }
  // Recorded at the final count, so the stars come from games played with the balls the map will
  // give.
  games.Record(r.ballCount, 0, &r);
  r.stars = StarsFromBotScores(s.stage, r.scores);
  return r;
}

std::vector<StageCalibrationResult> CalibrateStages(const std::vector<StageToCalibrate>& stages,
                                                    const CalibrationSettings& settings,
                                                    const StagePlayer& play) {
  // Sized up front so that each thread writes its own element without a lock; the atomic counter
  // hands out each index once.
  std::vector<StageCalibrationResult> results(stages.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < stages.size(); i = next++)
      results[i] = CalibrateStage(stages[i], settings, play);
  };
  // The calling thread does a share of the work, so one fewer thread is started than there are
  // jobs. With more than one job the player is called concurrently and must allow for that.
  const int jobs = std::clamp(settings.jobs, 1, std::max(1, static_cast<int>(stages.size())));
  std::vector<std::thread> workers;
  for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
  work();
  for (std::thread& t : workers) t.join();
  // The report groups neighbouring results by stage, so it relies on this order.
  std::sort(
      results.begin(), results.end(),
      [](const StageCalibrationResult& a, const StageCalibrationResult& b) { return a.stage < b.stage; });
  return results;
}

void MergeCalibration(const std::vector<StageCalibrationResult>& results,
                      std::map<int, StageCalibration>* table) {
  // A stage that was not calibrated leaves its existing entry in the table untouched.
  for (const StageCalibrationResult& r : results)
    if (r.Calibrated()) (*table)[r.stage] = StageCalibration{r.ballCount, r.stars, r.bossHp};
}

std::string WriteCalibrationTable(const std::map<int, StageCalibration>& table) {
  std::string out =
      "# Calibrated values from the board's autoplay bot (stagegen --calibrate), read by stagegen when it\n"
      "# writes the maps. One line per stage: stage,BallCount,star1,star2,star3[,bossHp] (star values 0,0,0\n"
      "# keep the map's own stars, as on boss stages, whose stars follow from the boss's hit points; a line\n"
      "# without bossHp keeps the generator's). A stage without a line keeps the generator's values.\n";
  for (const auto& [stage, c] : table) {
    out += std::to_string(stage) + ',' + std::to_string(c.ballCount) + ',' + std::to_string(c.stars[0]) +
           ',' + std::to_string(c.stars[1]) + ',' + std::to_string(c.stars[2]);
    if (c.bossHp > 0) out += ',' + std::to_string(c.bossHp);
    out += '\n';
  }
  return out;
}

std::string CalibrationReport(const std::vector<StageCalibrationResult>& results,
                              const CalibrationSettings& settings) {
  std::string out = "bot calibration: " + std::to_string(settings.seeds) + " seeds, a stage needs " +
                    std::to_string(settings.clearsNeeded) + " clears\n";
  const std::string head =
      "stages     calibrated  clear rate  formula  map balls              score min/median/max\n";
  // Needs results in stage order. The inner loop does the advancing, and it takes at least the
  // stage that set the range: with a span of 10, stage 37 opens the row 31-40.
  auto table = [&](int span) {
    out += head;
    for (size_t i = 0; i < results.size();) {
      const int from = (results[i].stage - 1) / span * span + 1;
      Tally t;
      for (; i < results.size() && results[i].stage < from + span; ++i) t.Add(results[i], settings.seeds);
      out += t.Line(std::to_string(from) + "-" + std::to_string(from + span - 1));
    }
  };
  out +=
      "clear rate: every game at the map's ball count (a stage not cleared: at the most balls tried);\n"
      "scores: the clearing games\n";
  out += "per chapter:\n";
  table(10);
  out += "per hundred stages:\n";
  table(100);
  out += BossReport(results, settings);
  std::string missed;
  for (const StageCalibrationResult& r : results) {
    // Tests the clears rather than Calibrated, so a stage that was given the most balls despite
    // too few clears is listed as well.
    if (r.clears >= settings.clearsNeeded) continue;
    std::map<std::string, int> ends;
    for (const std::string& e : r.otherEnds) ++ends[e];
    missed += "  stage " + std::to_string(r.stage) + (r.boss ? " (boss)" : "") + ": " +
              std::to_string(r.clears) + " clears with " + std::to_string(r.searchedUpTo) + " balls" +
              (r.boss ? " and " + std::to_string(std::max(1, (r.formulaBossHp + 1) / 2)) + " boss hp" : "") +
              (r.Calibrated() ? " (the map gets them)" : " (the map keeps its values)") + "; ends:";
    for (const auto& [e, n] : ends) missed += " " + e + " x" + std::to_string(n);
    missed += "\n";
  }
  out += missed.empty() ? "the bot cleared every stage\n"
                        : "short of the clear rule even with the most balls tried:\n" + missed;
  return out;
}

}  // namespace sv
