// The content checker: the committed content passes, and each planted fault is reported.
#include "tools/stagegen/content_checker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace sv {
namespace {

namespace fs = std::filesystem;

// Runs ContentChecker twice over: on the committed content, which must give no problems, and on a
// temporary copy in which one fault at a time is planted. CheckWith edits a file of the copy, runs
// the checker and writes the old text back, so the cases can share the copy that SetUpTestSuite
// makes. That copy lacks most maps and its problem list is never expected to be empty, so each
// case uses Mentions to look for its own message. The two cases about clearing a stage also switch
// on the paper player.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The file is truncated and replaced as a whole. The temporary stream closes at the end of the
// statement, so the text is on disk before the checker reads it.
void Spit(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Only the first match changes, and text without a match comes back as it was. An edit that no
// longer fits the committed content therefore plants nothing, and its case fails because the
// expected message is absent.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// One copy of content/ for the whole suite; each case edits one file and puts it back.
class ContentCheckerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id gives each running test process its own directory, so parallel runs do not
    // edit each other's files.
    root_ = fs::temp_directory_path() / ("sv_content_check_" + std::to_string(::getpid()));
    // Process ids are reused, and fs::copy fails on a file that already exists, so leftovers under
    // the same name have to go first.
    fs::remove_all(root_);
    fs::create_directories(root_ / "src" / "game");
    fs::create_directories(root_ / "content");
    // The tables and the first sixty stages are enough to plant every fault; the maps left out are
    // reported missing, which the cases ignore.
    fs::path from = SV_CONTENT_SOURCE_DIR, to = root_ / "content";
    for (const auto& entry : fs::directory_iterator(from)) {
      // Subdirectories are passed over here; the few that the cases need are made and filled
      // below.
      if (entry.is_regular_file()) fs::copy(entry.path(), to / entry.path().filename());
    }
    fs::create_directories(to / "localization");
    fs::copy(from / "localization" / "terms.json", to / "localization" / "terms.json");
    fs::create_directories(to / "NewMapData" / "Stage");
    fs::create_directories(to / "NewMapData" / "Ball");
    for (int n = 1; n <= 60; ++n) {
      std::string name = std::to_string(n) + ".json";
      fs::copy(from / "NewMapData" / "Stage" / name, to / "NewMapData" / "Stage" / name);
    }
    fs::copy(from / "NewMapData" / "Ball" / "1.json", to / "NewMapData" / "Ball" / "1.json");
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }

  // The edit gets the whole file text and returns the whole new text. With play set, the checker
  // also has the paper player try the stages.
  std::vector<std::string> CheckWith(const std::string& rel,
                                     const std::function<std::string(std::string)>& edit, bool play = false) {
    fs::path p = root_ / "content" / rel;
    // The original is kept in memory and written back after the run, so a fault does not leak into
    // the next case.
    std::string original = Slurp(p);
    Spit(p, edit(original));
    auto problems = ContentChecker((root_ / "content").string(), (root_ / "src").string(), play).Run();
    Spit(p, original);
    return problems;
  }

  // A plain, case-sensitive substring search, so an expected text can be any fragment of a
  // message, such as "curRow 10".
  static bool Mentions(const std::vector<std::string>& problems, const std::string& what) {
    for (const auto& p : problems) {
      if (p.find(what) != std::string::npos) return true;
    }
    return false;
  }

  // Static because the suite set-up is static and googletest builds a new fixture object for each
  // test.
  static fs::path root_;
};
fs::path ContentCheckerTest::root_;

TEST_F(ContentCheckerTest, CommittedContentIsSound) {
  auto problems = ContentChecker(SV_CONTENT_SOURCE_DIR, "").Run();
  // One failure per problem, so a single run lists everything that is wrong with the content.
  for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(ContentCheckerTest, EachPlantedFaultIsReported) {
  // The path is relative to content/, the edit works on the file's whole text, and the last member
  // is a fragment that some reported problem must contain.
  struct Fault {
    const char* file;
    std::function<std::string(std::string)> edit;
    const char* expected;
  };
  // The closing comma makes the search match the whole number 32 and not the start of a longer
  // one.
  const std::string boss = R"("type_":32,)";
  const Fault faults[] = {
      {"NewMapData/Stage/5.json", [](std::string) { return std::string("{not json"); }, "does not parse"},
      {"NewMapData/Stage/5.json", [](std::string s) { return Replace(s, "\"curRow\":9", "\"curRow\":10"); },
       "curRow 10"},
      {"NewMapData/Stage/5.json",
       [](std::string s) { return Replace(s, "\"BallCount\":", "\"BallCount\":\"7\",\"x\":"); }, "canonical"},
      {"NewMapData/Stage/5.json", [](std::string s) { return s.substr(0, s.rfind(",{")) + "]}"; },
       "whole number of lines"},
      {"NewMapData/Stage/5.json",
       [](std::string s) {
         // The text "StartArr":[ is 12 characters long, so this lands on the first number.
         // Swapping the outer two turns 10,20,30 into 30,20,10: still three valid integers, but no
         // longer rising.
         size_t at = s.find("\"StartArr\":[") + 12;
         size_t close = s.find(']', at);
         int a = 0, b = 0, c = 0;
         std::sscanf(s.substr(at, close - at).c_str(), "%d,%d,%d", &a, &b, &c);
         return s.replace(at, close - at,
                          std::to_string(c) + "," + std::to_string(b) + "," + std::to_string(a));
       },
       "StartArr must rise"},
      {"NewMapData/Stage/10.json", [boss](std::string s) { return Replace(s, boss, R"("type_":0,)"); },
       "without a monster cell"},
      {"NewMapData/Stage/10.json",
       [](std::string s) { return Replace(s, "\"BossHPCount\":", "\"BossHPCount\":1"); }, "BossHPCount"},
      {"NewMapData/Stage/11.json",
       [](std::string s) { return Replace(s, "\"BallCount\":", "\"BallCount\":-"); },
       "BallCount must be positive"},
      {"NewMapData/Stage/42.json", [](std::string s) { return Replace(s, "\"type_\":15,", "\"type_\":0,"); },
       "holes must come"},
      {"NewMapData/Stage/3.json", [](std::string s) { return Replace(s, "\"type_\":1,", "\"type_\":16,"); },
       "first appears on stage 3"},
      {"NewMapData/Stage/22.json",
       [](std::string s) { return Replace(s, "\"type_\":25,\"colorType\":", "\"type_\":1,\"colorType\":"); },
       "covered"},
      {"NewMapData/Stage/2.json",
       [](std::string s) {
         // Nine cells go in front of the list, one of type 23 and eight of type 0, so a length
         // that was a multiple of nine stays one and only the late type 23 is new. The text ends
         // in a comma, so the list must already hold a cell for the result to parse.
         return Replace(
             s, "\"AddBlockDatas\":[",
             "\"AddBlockDatas\":[{\"mIdx\":0,\"type_\":23,\"colorType\":0,\"health\":5,\"uType\":1},{"
             "\"mIdx\":0,\"type_\":0,\"colorType\":0,\"health\":0,\"uType\":0},{\"mIdx\":0,\"type_\":0,"
             "\"colorType\":0,\"health\":0,\"uType\":0},{\"mIdx\":0,\"type_\":0,\"colorType\":0,\"health\":0,"
             "\"uType\":0},{\"mIdx\":0,\"type_\":0,\"colorType\":0,\"health\":0,\"uType\":0},{\"mIdx\":0,"
             "\"type_\":0,\"colorType\":0,\"health\":0,\"uType\":0},{\"mIdx\":0,\"type_\":0,\"colorType\":0,"
             "\"health\":0,\"uType\":0},{\"mIdx\":0,\"type_\":0,\"colorType\":0,\"health\":0,\"uType\":0},{"
             "\"mIdx\":0,\"type_\":0,\"colorType\":0,\"health\":0,\"uType\":0},");
       },
       "only in the opening lines"},
      {"IngameRewardData.txt", [](std::string s) { return s.substr(0, s.rfind('\n')); }, "needs 20 lines"},
      {"BallItemData.txt", [](std::string s) { return Replace(s, ",BallDes_03,", ",BallDes_03"); },
       "needs 7 fields"},
      {"BallItemData.txt", [](std::string s) { return Replace(s, "BallDes_04", "BallDes_Gone"); },
       "\"BallDes_Gone\" is missing"},
      {"BallData.txt", [](std::string s) { return Replace(s, "13,2,", "13,1,"); }, "draw range"},
      {"CharacterData.txt",
       [](std::string s) { return Replace(s, "MonsterDes_08,3500,0,2", "MonsterDes_08,3500,0,5"); },
       "skill must be 2"},
      {"UpgradeFireBallCoins.txt", [](std::string s) { return Replace(s, "\n", "\n1\n"); }, "99 entries"},
      {"BlockColorData.json", [](std::string s) { return Replace(s, "#BC8209FF", "#F4D27AFF"); }, "contrast"},
      {"FireBaseMsg.txt", [](std::string s) { return s.substr(0, s.rfind('\n')); }, "needs 19 lines"},
      {"StageTutorial.txt", [](std::string s) { return Replace(s, "18,13,", "19,13,"); },
       "in-game tutorial table"},
      {"localization/terms.json",
       [](std::string s) { return Replace(s, "\"코인이 부족해요! 상점에 가 볼까요?\",", ""); },
       "term coinLack"},
      {"localization/terms.json",
       [](std::string s) {
         // Takes out the $$ placeholder and leaves the rest a plausible sentence, so only the
         // comparison of placeholders can notice it.
         return Replace(s, "スターを$$個集めるとプレゼント！", "スターを集めるとプレゼント！");
       },
       "changes the placeholders"},
      {"localization/terms.json",
       [](std::string s) { return Replace(s, "\"ballPuzzleDes\":", "\"ballPuzzleDesc\":"); },
       "\"ballPuzzleDes\" is missing"},
  };
  for (const Fault& f : faults) {
    // Each fault starts from the restored file, so several entries can edit the same map without
    // adding up.
    auto problems = CheckWith(f.file, f.edit);
    // EXPECT rather than ASSERT, so one unreported fault does not hide those after it.
    EXPECT_TRUE(Mentions(problems, f.expected))
        << f.file << ": expected \"" << f.expected << "\", got "
        << (problems.empty() ? std::string("nothing") : problems.front());
  }
}

// Every plain brick of a map at a thousand hits: more than its balls can break in time.
std::string HardBricks(std::string s) {
  // The comma after the 1 keeps types such as 15 or 16 out. Restarting at at + 1 works although
  // the text changes length, because the edit lies behind at.
  for (size_t at = s.find("\"type_\":1,"); at != std::string::npos; at = s.find("\"type_\":1,", at + 1)) {
    // The text "health": is 9 characters long, so h is the first digit. The value runs to the next
    // comma, which requires another member to follow health in the cell.
    size_t h = s.find("\"health\":", at) + 9;
    s.replace(h, s.find(',', h) - h, "1000");
  }
  return s;
}

TEST_F(ContentCheckerTest, AStageThePaperPlayerCannotClearIsReported) {
  // Every brick of stage 15 at a thousand hits is more than its balls can break in time.
  auto problems = CheckWith("NewMapData/Stage/15.json", HardBricks, true);
  EXPECT_TRUE(Mentions(problems, "NewMapData/Stage/15.json: the paper player cannot clear it"));
}

TEST_F(ContentCheckerTest, ACalibratedBossIsNotHeldToThePaperPlayerButItsBricksAre) {
  // Stage 10's boss with seven times its hit points, as a bot calibration gives it.
  auto strongerBoss = [](std::string s) {
    const size_t at = s.find("\"type_\":32,");
    const size_t h = s.find("\"health\":", at) + 9;
    s.replace(h, s.find(',', h) - h, "300");
    // The count gets the same 300 as the cell. A changed BossHPCount alone is reported, as the
    // fault table shows, and any problem naming this map would fail the check below.
    const size_t c = s.find("\"BossHPCount\":") + 14;
    return s.replace(c, s.find(',', c) - c, "300");
  };
  auto problems = CheckWith("NewMapData/Stage/10.json", strongerBoss, true);
  // The message is built only when the check fails, and then the list holds at least the problem
  // that matched, so front() has an element.
  EXPECT_FALSE(Mentions(problems, "Stage/10.json")) << problems.front();
  // Bricks no volley can break in time around it still fail.
  problems = CheckWith(
      "NewMapData/Stage/10.json", [&](std::string s) { return HardBricks(strongerBoss(s)); }, true);
  EXPECT_TRUE(Mentions(problems, "NewMapData/Stage/10.json: the paper player cannot clear it"));
}

TEST_F(ContentCheckerTest, TermsUsedByCodeMustExist) {
  // The source mixes calls that name a term (Get through Loc() or loc_, localize.key, Term with or
  // without kit::) with near misses: block and localStore contain "loc", and SetLongTerm ends in
  // "Term".
  Spit(root_ / "src" / "game" / "popup.cpp",
       "void F() { auto a = svc.Loc().Get(\"coinLack\"); auto b = loc_->Get(\"Missing_In_Table\");\n"
       "  auto c = PlatformServices::Current()->Loc().Get(\"Missing_Deep\");\n"
       "  store.Get(\"CScore\"); block.Get(\"NotATerm2\"); localStore.Get(\"NotATerm3\");\n"
       "  label.key = \"NotATerm\"; localize.key = \"Also_Missing\";\n"
       "  kit::Term(\"Lobby_Stage\"); Term(\"Kit_Missing\"); SetLongTerm(\"NotATerm4\"); }\n");
  auto problems = ContentChecker((root_ / "content").string(), (root_ / "src").string()).Run();
  // Removed before the checks, because the other cases scan the same src directory.
  fs::remove(root_ / "src" / "game" / "popup.cpp");
  EXPECT_TRUE(Mentions(problems, "\"Missing_In_Table\" is missing"));
  EXPECT_TRUE(Mentions(problems, "\"Also_Missing\" is missing"));
  // This key is in the terms table, so a call that is recognised but resolves must stay silent.
  EXPECT_FALSE(Mentions(problems, "coinLack"));
  EXPECT_FALSE(Mentions(problems, "CScore"));  // a settings key, not a term
  EXPECT_TRUE(Mentions(problems, "\"Missing_Deep\" is missing"));
  EXPECT_TRUE(Mentions(problems, "\"Kit_Missing\" is missing"));
  EXPECT_FALSE(Mentions(problems, "Lobby_Stage"));
  // One search covers NotATerm and its numbered variants, since they share the prefix.
  EXPECT_FALSE(Mentions(problems, "NotATerm"));  // a key that is not a localized label's, other Get calls
}

}  // namespace
}  // namespace sv
