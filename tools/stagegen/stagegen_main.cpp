// stagegen: writes the stage maps and formula tables into content/, checks content/, and reports how
// the paper player fares on every hundred stages.
//
//   stagegen --out CONTENT [--seed N] [--calibration FILE]   write maps and formula tables
//   stagegen --reproduce CONTENT [--seed N] [--calibration FILE]   regenerate in memory, compare bytes
//   stagegen --check CONTENT [--source ROOT]                 check maps, tables and terms
//   stagegen --report CONTENT [--seed N]                     clear rate and score spread per 100 stages
//   stagegen --calibrate --game GAME [--content CONTENT] [--seeds K] [--jobs J] [--stages A-B] [--turns T]
//            [--bosses-only]                                 ball counts, stars and boss hit points from
//                                                            the autoplay bot
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/data/content_tables.h"
#include "game/data/map_data_list.h"
#include "tools/stagegen/calibration.h"
#include "tools/stagegen/content_checker.h"
#include "tools/stagegen/generated_tables.h"
#include "tools/stagegen/stage_designer.h"
#include "tools/stagegen/stage_play_model.h"

namespace fs = std::filesystem;

namespace {

// The seed the committed maps were made with.
constexpr uint64_t kContentSeed = 20261223;

#ifndef SV_STAGEGEN_DIR
// Has to be a string literal, because the default calibration path is made by joining it to
// another literal. This fallback is relative, so it depends on the folder the tool is run from.
#define SV_STAGEGEN_DIR "tools/stagegen"
#endif

// Reads the bytes as they are, which --reproduce needs for its comparison. When the file cannot be
// opened it returns false and leaves `out` as it was; an empty file is a success with an empty
// string.
bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// An error from making the folders is ignored here: a folder that could not be made shows up as a
// stream that fails to open, and a bare file name has no folder to make.
bool WriteFile(const fs::path& p, const std::string& text) {
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Holds the command line's choices and the defaults for the rest. jobs 0 means one per hardware
// thread. firstStage and lastStage bound the calibration loop even when `only` holds a list, so
// the two must be kept in step with it.
struct Options {
  std::string mode, content, source, calibration = SV_STAGEGEN_DIR "/calibration.txt";
  uint64_t seed = kContentSeed;
  // --calibrate
  std::string game;
  int seeds = 5, jobs = 0, firstStage = 1, lastStage = sv::StageDesigner::kStageCount, turns = 1000;
  bool bossesOnly = false;
  std::set<int> only;  // --stages with a list: just these
};

// `tableBossHp` false leaves the bosses the generator's hit points, as a boss calibration starts from.
sv::StageDesigner MakeDesigner(const Options& o, bool tableBossHp = true) {
  // The tutorial table is an input that lives in the content folder, so it must be there before
  // maps are generated. Without it the run goes on with a warning and an empty introStage.
  sv::StageDesignerConfig cfg;
  cfg.seed = o.seed;
  std::string text;
  fs::path tuto = fs::path(o.content) / "StageTutorial.txt";
  if (ReadFile(tuto, text)) {
    for (const auto& row : sv::ParseStageTutorialTable(text, tuto.string())) {
      // When two rows teach the same kind, the later row wins.
      for (int k : sv::StageDesigner::KindsTaughtBy(row.term)) cfg.introStage[k] = row.stage;
    }
  } else {
    std::fprintf(stderr, "stagegen: %s is missing; no kind is introduced\n", tuto.string().c_str());
  }
  // A calibration file that cannot be read is not an error; the table stays empty and the formulas
  // apply.
  if (ReadFile(o.calibration, text)) cfg.calibration = sv::ParseCalibrationTable(text, o.calibration);
  // 0 stands for the generator's value, so this drops the table's boss hit points and keeps its
  // ball counts and stars.
  if (!tableBossHp)
    for (auto& [stage, c] : cfg.calibration) c.bossHp = 0;
  return sv::StageDesigner(std::move(cfg));
}

// Every generated file by its path below content/, in a fixed order.
void ForEachGenerated(const sv::StageDesigner& d,
                      const std::function<void(const std::string&, const std::string&)>& f) {
  // --out and --reproduce both walk this list, so a file added here is both written and compared.
  // It comes to 1000 + 30 + 4 = 1034 files.
  for (int n = 1; n <= sv::StageDesigner::kStageCount; ++n)
    f("NewMapData/Stage/" + std::to_string(n) + ".json", sv::WriteMapDataList(d.Stage(n)));
  for (int k = 1; k <= sv::StageDesigner::kBallMapCount; ++k)
    f("NewMapData/Ball/" + std::to_string(k) + ".json", sv::WriteMapDataList(d.BallMap(k)));
  f("IngameRewardData.txt", sv::IngameRewardTableText());
  f("UpgradeStartBallCoins.txt", sv::UpgradeStartBallCostText());
  f("UpgradeFireBallCoins.txt", sv::UpgradeFireBallCostText());
  f("BossSize.txt", sv::BossSizeTableText());
}

// Plays maps made anew from the seed, not the map files on disk; the content folder only supplies
// the tutorial table. Each stage is played four times, at its required skill and at 0.45, 0.65 and
// 1.0.
int Report(const Options& o) {
  sv::StageDesigner d = MakeDesigner(o);
  std::printf("paper player (not the board's bot); skill scales its hits per ball: 1.0 = careful\n");
  std::printf("%-9s %-6s %-9s %-10s %-10s %-10s %-10s %-22s %s\n", "stages", "balls", "required", "clear@req",
              "clear@0.45", "clear@0.65", "clear@1.0", "score min/median/max", "volleys@1.0");
  // Relies on kStageCount being a multiple of 100; otherwise the inner loop would ask for stages
  // past the last one.
  for (int from = 1; from <= sv::StageDesigner::kStageCount; from += 100) {
    int clearReq = 0, clearPoor = 0, clearWeak = 0, clearGood = 0, n = 0;
    std::vector<long long> scores;
    long long balls = 0, volleys = 0;
    double required = 0;
    for (int s = from; s < from + 100; ++s) {
      sv::MapDataList m = d.Stage(s);
      double req = sv::StageDesigner::RequiredSkill(s);
      auto good = sv::StagePlayModel::Play(m, 1.0);
      clearReq += sv::StagePlayModel::Play(m, req).cleared;
      clearPoor += sv::StagePlayModel::Play(m, 0.45).cleared;
      clearWeak += sv::StagePlayModel::Play(m, 0.65).cleared;
      clearGood += good.cleared;
      balls += m.BallCount;
      volleys += good.volleys;
      required += req;
      // Boss stages score by damage dealt, not by bricks broken, so they are kept out of the
      // spread but still count in the clear rates.
      if (m.MyGM == 0) scores.push_back(good.score);
      ++n;
    }
    std::sort(scores.begin(), scores.end());
    // The median is the element at size / 2 of the sorted scores, for example index 45 of 90. Each
    // hundred must hold at least one normal stage for there to be an element to take.
    std::string spread = std::to_string(scores.front()) + "/" + std::to_string(scores[scores.size() / 2]) +
                         "/" + std::to_string(scores.back());
    std::printf("%4d-%-4d %-6lld %-9.2f %3d%%       %3d%%       %3d%%       %3d%%       %-22s %.1f\n", from,
                from + 99, balls / n, required / n, 100 * clearReq / n, 100 * clearPoor / n,
                100 * clearWeak / n, 100 * clearGood / n, spread.c_str(), double(volleys) / n);
  }
  return 0;
}

// Has the game's bot play the chosen stages and puts the outcome in the calibration table; the
// maps take it up at the next --out. Returns 2 without a game binary, 1 when the table cannot be
// written, and otherwise 0, however few clears the bot got.
int Calibrate(const Options& o) {
  if (o.game.empty() || !fs::exists(o.game)) {
    std::fprintf(stderr, "stagegen: --calibrate needs --game PATH to the sugarvolley binary\n");
    return 2;
  }
  // d uses the table's boss hit points and is compared with the map files. generatorHp leaves them
  // out, so a boss calibration does not start from the figure an earlier run stored.
  sv::StageDesigner d = MakeDesigner(o), generatorHp = MakeDesigner(o, false);
  std::map<int, sv::StageCalibration> before;
  if (std::string text; ReadFile(o.calibration, text))
    before = sv::ParseCalibrationTable(text, o.calibration);
  std::vector<sv::StageToCalibrate> stages;
  int stale = 0;
  for (int n = o.firstStage; n <= o.lastStage; ++n) {
    if (o.bossesOnly && n % 10 != 0) continue;
    // A list such as 7,12,40 makes the loop visit 7 to 40 and is narrowed here. Both filters
    // apply, so with --bosses-only that list leaves just stage 40.
    if (!o.only.empty() && !o.only.count(n)) continue;
    sv::MapDataList m = d.Stage(n);
    // The ball count, stars and boss hit points are what the run replaces; the rest must be what the
    // generator writes.
    std::string committed;
    const std::string rel = "NewMapData/Stage/" + std::to_string(n) + ".json";
    std::optional<sv::MapDataList> file;
    if (ReadFile(fs::path(o.content) / rel, committed)) file = sv::ParseMapDataList(committed, rel);
    if (file) {
      m.BallCount = file->BallCount;
      m.StartArr = file->StartArr;
      if (m.MyGM != 0) sv::SetBossHitPoints(&m, file->BossHPCount);
    }
    // The file's own values were copied into the fresh map, so a mismatch lies in something else,
    // as after a change of seed. A missing file counts too. The stage is calibrated all the same.
    if (!file || committed != sv::WriteMapDataList(m)) ++stale;
    const bool boss = m.MyGM != 0;
    // A boss stage gets the generator's total hit points and a ball count taken from the table as
    // it stood before the run; a normal stage gets 0 for both.
    stages.push_back({n, sv::StageDesigner::BallCountFormula(n, m.curRow), boss,
                      boss ? generatorHp.Stage(n).BossHPCount : 0, boss ? sv::ChapterBalls(n, before) : 0});
  }
  if (stale > 0)
    std::fprintf(stderr,
                 "stagegen: %d stage maps in %s are not what the generator writes; the bot plays the files\n",
                 stale, o.content.c_str());
  const sv::GameCommand game{o.game, fs::absolute(o.content).string(), o.turns};
  sv::CalibrationSettings settings;
  settings.seeds = o.seeds;
  // 5 seeds need 24 / 5 = 4 clears, 6 need 28 / 5 = 5 and 3 need 16 / 5 = 3.
  settings.clearsNeeded = (4 * o.seeds + 4) / 5;  // four in five, rounded up
  // hardware_concurrency may return 0 when the number is not known, hence the floor of 1.
  settings.jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::fprintf(stderr, "stagegen: calibrating stages %d-%d, %d seeds, %d jobs\n", o.firstStage, o.lastStage,
               settings.seeds, settings.jobs);
  const std::vector<sv::StageCalibrationResult> results =
      sv::CalibrateStages(stages, settings, [&](int stage, int balls, int bossHp, int seed) {
        return sv::PlayInGame(game, stage, balls, bossHp, seed);
      });

  std::string text;
  std::map<int, sv::StageCalibration> table;
  // Read again instead of reusing `before`, so changes saved to the file while the bot was playing
  // are in the table the results are merged into.
  if (ReadFile(o.calibration, text)) table = sv::ParseCalibrationTable(text, o.calibration);
  sv::MergeCalibration(results, &table);
  // Printed before the table is written, so the results can still be seen when the write fails.
  std::printf("%s", sv::CalibrationReport(results, settings).c_str());
  for (const sv::StageCalibrationResult& r : results) {
    if (r.boss) {
      std::printf("stage %d: boss, %d balls, boss hp generator %d, bot %d, map %d, %d/%d clears\n", r.stage,
                  r.ballCount, r.formulaBossHp, r.botBossHp, r.bossHp, r.clears, settings.seeds);
    } else {
      std::printf("stage %d: formula %d, bot %d, map %d balls, %d/%d clears, stars %d/%d/%d\n", r.stage,
                  r.formulaBalls, r.botBalls, r.ballCount, r.clears, settings.seeds, r.stars[0], r.stars[1],
                  r.stars[2]);
    }
  }
  if (!WriteFile(o.calibration, sv::WriteCalibrationTable(table))) {
    std::fprintf(stderr, "stagegen: cannot write %s\n", o.calibration.c_str());
    return 1;
  }
  std::printf("stagegen: wrote %s; regenerate the maps with stagegen --out %s\n", o.calibration.c_str(),
              o.content.c_str());
  return 0;
}

}  // namespace

// Reads all arguments first, then runs one mode; if several are given, the last counts. The exit
// code is 0 for success, 1 when files could not be written, differ or have problems, and 2 for a
// wrong command line.
int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the value after a flag and moves the loop past it. At the end of the line it gives an
    // empty string, so a closing --out leaves the folder empty and ends in the usage text.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--out" || a == "--reproduce" || a == "--check" || a == "--report") {
      o.mode = a;
      o.content = next();
    } else if (a == "--seed") {
      o.seed = std::strtoull(next().c_str(), nullptr, 10);
    } else if (a == "--calibration") {
      o.calibration = next();
    } else if (a == "--source") {
      o.source = next();
    } else if (a == "--calibrate") {
      o.mode = a;
    } else if (a == "--bosses-only") {
      o.bossesOnly = true;
    } else if (a == "--game") {
      o.game = next();
    } else if (a == "--content") {
      o.content = next();
    } else if (a == "--seeds" || a == "--jobs" || a == "--turns") {
      // atoi gives 0 for text that does not start with a number, so a missing value fails the same
      // test as 0.
      const int n = std::atoi(next().c_str());
      if (n < 1) {
        std::fprintf(stderr, "stagegen: %s needs a positive number\n", a.c_str());
        return 2;
      }
      (a == "--seeds" ? o.seeds : a == "--jobs" ? o.jobs : o.turns) = n;
    } else if (a == "--stages") {
      const std::string v = next();
      char tail = 0;
      int got = 0;
      if (v.find(',') != std::string::npos) {
        // A list of single stages, say the ones a run left short of the clear rule.
        std::stringstream list(v);
        for (std::string item; std::getline(list, item, ',');) {
          char* end = nullptr;
          const long n = std::strtol(item.c_str(), &end, 10);
          // strtol stops at the first character it cannot use, so 12x is refused by what is left
          // at `end`, and 3,,5 by its empty item. One bad item refuses the whole list, because got
          // goes back to 0.
          if (item.empty() || *end != 0 || n < 1 || n > sv::StageDesigner::kStageCount) {
            got = 0;
            break;
          }
          o.only.insert(static_cast<int>(n));
          got = 2;
        }
        // The set is sorted, so its ends are the smallest and largest stage: 40,7,12 gives 7 and
        // 40.
        if (got) o.firstStage = *o.only.begin(), o.lastStage = *o.only.rbegin();
      } else {
        // sscanf returns how many fields it filled: 10 gives 1, 10-20 gives 2, and 10-20x also
        // fills `tail`, gives 3 and is refused below.
        got = std::sscanf(v.c_str(), "%d-%d%c", &o.firstStage, &o.lastStage, &tail);
        if (got == 1) o.lastStage = o.firstStage;
      }
      if ((got != 1 && got != 2) || o.firstStage < 1 || o.lastStage < o.firstStage ||
          o.lastStage > sv::StageDesigner::kStageCount) {
        std::fprintf(stderr, "stagegen: --stages needs A-B or A,B,C within 1-%d\n",
                     sv::StageDesigner::kStageCount);
        return 2;
      }
    } else {
      std::fprintf(stderr, "stagegen: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  // Comes before the check for an empty folder because this mode has a default one. With the
  // fallback macro, tools/stagegen/../../content is reduced to content.
  if (o.mode == "--calibrate") {
    if (o.content.empty())
      o.content = (fs::path(SV_STAGEGEN_DIR) / "../../content").lexically_normal().string();
    return Calibrate(o);
  }
  if (o.mode.empty() || o.content.empty()) {
    std::fprintf(stderr,
                 "usage: stagegen --out|--reproduce|--check|--report CONTENT_DIR [--seed N] [--calibration "
                 "FILE] [--source ROOT]\n"
                 "       stagegen --calibrate --game GAME [--content CONTENT_DIR] [--seeds K] [--jobs J] "
                 "[--stages A-B|A,B,...] [--turns T] [--bosses-only]\n");
    return 2;
  }

  if (o.mode == "--out") {
    sv::StageDesigner d = MakeDesigner(o);
    int written = 0, failed = 0;
    // One failed file does not stop the run; the others are still written and the exit code
    // becomes 1.
    ForEachGenerated(d, [&](const std::string& rel, const std::string& text) {
      if (WriteFile(fs::path(o.content) / rel, text)) {
        ++written;
      } else {
        ++failed;
        std::fprintf(stderr, "stagegen: cannot write %s\n", rel.c_str());
      }
    });
    std::printf("stagegen: wrote %d files (seed %llu)\n", written, static_cast<unsigned long long>(o.seed));
    return failed == 0 ? 0 : 1;
  }
  if (o.mode == "--reproduce") {
    // Writes no files. It needs the seed and calibration file the maps were made with, and a file
    // that cannot be read counts as different. Other files in the folder are not looked at.
    sv::StageDesigner d = MakeDesigner(o);
    int same = 0, differ = 0;
    ForEachGenerated(d, [&](const std::string& rel, const std::string& text) {
      std::string committed;
      if (ReadFile(fs::path(o.content) / rel, committed) && committed == text) {
        ++same;
      } else {
        // Only the first 20 names are printed, while the count goes on.
        if (differ < 20) std::fprintf(stderr, "stagegen: %s differs from what the seed gives\n", rel.c_str());
        ++differ;
      }
    });
    std::printf("stagegen: %d files identical, %d differ\n", same, differ);
    return differ == 0 ? 0 : 1;
  }
  if (o.mode == "--check") {
    sv::ContentChecker checker(o.content, o.source);
    std::vector<std::string> problems = checker.Run();
    // Prints at most 200 problems; the total and the exit code cover them all.
    for (size_t i = 0; i < problems.size() && i < 200; ++i) std::fprintf(stderr, "%s\n", problems[i].c_str());
    std::printf("stagegen: %zu content problems\n", problems.size());
    return problems.empty() ? 0 : 1;
  }
  // Only --report is left here, since the mode is set from known flags and the other four have
  // returned.
  return Report(o);
}
