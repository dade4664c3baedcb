/*
 * Exercises a local version of an online games service: sign-in, scores, achievements and saved
 * games, all kept in a data folder. Requests are answered through callbacks during Pump, so every
 * step is a request followed by Run. Most of them need a signed-in player, and a saved game must
 * also be opened before it is read or written. Destroying a client and making another on the same
 * folder plays the part of restarting the game.
 */
#include "platform/local_game_services_client.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/platform/temp_dir.h"

namespace sv {
namespace {

class GameServicesTest : public ::testing::Test {
 protected:
  // Each client gets the same folder, network switch and random source, so what a second client
  // knows about the first has to come from disk.
  std::unique_ptr<LocalGameServicesClient> MakeClient() {
    LocalGameServicesConfig c;
    c.dataDir = dir.Path();
    c.playerName = "Tester";
    c.leaderboardIds = {"lb0", "lb1", "lb2", "lb3"};
    c.achievementIds = {"ach0", "ach1", "ach2", "ach3"};
    return std::make_unique<LocalGameServicesClient>(
        c, [this] { return network; }, random);
  }
  void Run(LocalGameServicesClient& c, double seconds = 0.5) {
    for (double t = 0; t < seconds; t += 1.0 / 60) c.Pump(1.0 / 60);
  }
  bool SignIn(LocalGameServicesClient& c) {
    // Three states: -1 for no answer yet, 0 for refused and 1 for signed in. This tells a request
    // that was never answered from one that failed. The callback writes to this local, so the
    // answer has to come before the function returns.
    int result = -1;
    c.SignIn([&](bool ok) { result = ok; });
    EXPECT_EQ(result, -1) << "no answer inside the request";
    Run(c);
    EXPECT_NE(result, -1) << "no answer at all";
    return result == 1;
  }

  test::LogCapture log;
  test::TempDir dir;
  bool network = true;
  RandomSource random;
};

TEST_F(GameServicesTest, SignInMakesALocalProfileThatLastsAcrossRuns) {
  std::string id;
  {
    // The inner scope destroys this client before the next one is made, so the two never use the
    // folder at the same time.
    auto c = MakeClient();
    EXPECT_FALSE(c->IsSignedIn());
    EXPECT_TRUE(c->Player().id.empty());
    ASSERT_TRUE(SignIn(*c));
    id = c->Player().id;
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(id.rfind("local_", 0), 0u) << id;
    EXPECT_EQ(c->Player().displayName, "Tester");
    // Signing out empties the player shown to the game but leaves the stored profile alone, which
    // is why the next client gets the same id.
    c->SignOut();
    EXPECT_FALSE(c->IsSignedIn());
    EXPECT_TRUE(c->Player().id.empty());
  }
  auto again = MakeClient();
  ASSERT_TRUE(SignIn(*again));
  EXPECT_EQ(again->Player().id, id);
}

TEST_F(GameServicesTest, SignInFailsWhenScriptedToOrOffline) {
  auto c = MakeClient();
  c->SetSignInResult(false);
  EXPECT_FALSE(SignIn(*c));
  c->SetSignInResult(true);
  // The scripted result is back to success here, so the missing network alone has to make the
  // sign-in fail.
  network = false;
  EXPECT_FALSE(SignIn(*c));
  EXPECT_FALSE(c->IsSignedIn());
  network = true;
  EXPECT_TRUE(SignIn(*c));
}

TEST_F(GameServicesTest, ScoresKeepTheBestAndAchievementsUnlockOnlyWhenSignedIn) {
  auto c = MakeClient();
  std::vector<std::string> results;
  auto note = [&](const std::string& what) {
    // The label is copied because the callback runs in a later Pump, when the string passed to
    // note is gone. The results list outlives the pumping and can be held by reference.
    return [&results, what](bool ok) { results.push_back(what + (ok ? " ok" : " failed")); };
  };
  // Requests made while signed out still get an answer, a failed one, so a caller waiting for its
  // callback is not left hanging.
  c->SubmitScore("lb0", 6000, note("signed out score"));
  c->UnlockAchievement("ach0", note("signed out unlock"));
  Run(*c);
  ASSERT_TRUE(SignIn(*c));
  c->SubmitScore("lb0", 6000, note("6000"));
  // A lower score is accepted as a valid request and answered with ok, but the best stays at 6000.
  // Unlocking an achievement twice is likewise no failure.
  c->SubmitScore("lb0", 5000, note("5000"));
  c->SubmitScore("", 1, note("empty id"));
  c->SubmitScore("lb9", 1, note("unknown id"));
  c->UnlockAchievement("ach0", note("ach0"));
  c->UnlockAchievement("ach0", note("ach0 again"));
  Run(*c);
  EXPECT_EQ(results, (std::vector<std::string>{"signed out score failed", "signed out unlock failed",
                                               "6000 ok", "5000 ok", "empty id failed", "unknown id failed",
                                               "ach0 ok", "ach0 again ok"}));
  EXPECT_EQ(c->BestScore("lb0"), 6000);
  c->ShowLeaderboards();
  ASSERT_EQ(c->Screen().kind, GamesScreen::Kind::kLeaderboards);
  // One row for each configured leaderboard, including the three that have no score yet.
  ASSERT_EQ(c->Screen().rows.size(), 4u);
  EXPECT_EQ(c->Screen().rows[0].id, "lb0");
  EXPECT_EQ(c->Screen().rows[0].score, 6000);
  c->ShowAchievements();
  ASSERT_EQ(c->Screen().kind, GamesScreen::Kind::kAchievements);
  EXPECT_TRUE(c->Screen().rows[0].unlocked);
  EXPECT_FALSE(c->Screen().rows[1].unlocked);
  c->CloseScreen();
  EXPECT_EQ(c->Screen().kind, GamesScreen::Kind::kNone);
  // The client is destroyed first, so the values below come from the files. Best scores and
  // unlocks can be read without signing in, but the screens cannot be opened.
  c.reset();
  auto again = MakeClient();
  EXPECT_EQ(again->BestScore("lb0"), 6000);
  EXPECT_TRUE(again->IsUnlocked("ach0"));
  again->ShowAchievements();
  EXPECT_EQ(again->Screen().kind, GamesScreen::Kind::kNone) << "screens need a signed-in player";
}

TEST_F(GameServicesTest, SavedGamesOpenWriteAndReadBack) {
  auto c = MakeClient();
  ASSERT_TRUE(SignIn(*c));
  std::string name = c->Player().id + "_DATA";
  SavedGameStatus status{};
  SavedGameInfo info;
  c->OpenSavedGame(name, [&](SavedGameStatus s, const SavedGameInfo& i) {
    status = s;
    info = i;
  });
  Run(*c);
  ASSERT_EQ(status, SavedGameStatus::kOk);
  // Opening a name that has no save yet succeeds, and exists tells the caller that there is
  // nothing to read.
  EXPECT_FALSE(info.exists);
  std::string record = "{\"Money\":300,\"name\":\"\xea\xb2\x8c\"}";
  // Added with push_back because a string built from a plain literal would end at the first zero
  // byte. The read must return this byte too.
  record.push_back('\0');  // bytes, not text
  c->WriteSavedGame(name, record, "Saved at 2026-12-23 04:15:00", 15300000,
                    [&](SavedGameStatus s) { status = s; });
  Run(*c);
  ASSERT_EQ(status, SavedGameStatus::kOk);
  std::string read;
  c->ReadSavedGame(name, [&](SavedGameStatus s, const std::string& b) {
    status = s;
    read = b;
  });
  Run(*c);
  ASSERT_EQ(status, SavedGameStatus::kOk);
  EXPECT_EQ(read, record);
  // Dropping the client makes sure the description and played time below were stored with the save
  // and not just held in memory.
  c.reset();

  auto again = MakeClient();
  ASSERT_TRUE(SignIn(*again));
  again->OpenSavedGame(name, [&](SavedGameStatus s, const SavedGameInfo& i) {
    status = s;
    info = i;
  });
  Run(*again);
  ASSERT_EQ(status, SavedGameStatus::kOk);
  EXPECT_TRUE(info.exists);
  EXPECT_EQ(info.description, "Saved at 2026-12-23 04:15:00");
  EXPECT_EQ(info.playedTimeMs, 15300000);
}

TEST_F(GameServicesTest, SavedGameFailuresSayWhy) {
  auto c = MakeClient();
  SavedGameStatus status{};
  // Opens a save and waits for the answer. The status variable is shared with the steps below, so
  // each of them relies on its callback to replace the value left by the one before.
  auto open = [&](const std::string& name) {
    c->OpenSavedGame(name, [&](SavedGameStatus s, const SavedGameInfo&) { status = s; });
    Run(*c);
    return status;
  };
  EXPECT_EQ(open("x_DATA"), SavedGameStatus::kNotSignedIn);
  ASSERT_TRUE(SignIn(*c));
  for (const char* bad : {"", "../../record.db", "a/b", ".hidden", "name with space", "\xea\xb2\x8c"}) {
    EXPECT_EQ(open(bad), SavedGameStatus::kBadName) << bad;
  }
  EXPECT_EQ(open(std::string(101, 'a')), SavedGameStatus::kBadName);
  // The name is a valid one, so the answer is about the missing open and not about the spelling.
  c->WriteSavedGame("never_opened", "x", "", 0, [&](SavedGameStatus s) { status = s; });
  Run(*c);
  EXPECT_EQ(status, SavedGameStatus::kNotOpen);
  c->ReadSavedGame("never_opened", [&](SavedGameStatus s, const std::string&) { status = s; });
  Run(*c);
  EXPECT_EQ(status, SavedGameStatus::kNotOpen);
  ASSERT_EQ(open("ok_DATA"), SavedGameStatus::kOk);
  network = false;
  // The save was opened while online, so being open does not spare a write from the network check.
  c->WriteSavedGame("ok_DATA", "x", "", 0, [&](SavedGameStatus s) { status = s; });
  Run(*c);
  EXPECT_EQ(status, SavedGameStatus::kNetworkUnreachable);
  network = true;
  // The saves folder cannot be written: the write reports an i/o error.
  std::filesystem::create_directories(dir.File("games/saves"));
  // Read and execute without write still lets the folder be entered and listed, but no file can be
  // created in it.
  std::filesystem::permissions(dir.File("games/saves"),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::access(dir.File("games/saves").c_str(), W_OK) != 0) {  // root writes anyway
    c->WriteSavedGame("ok_DATA", "x", "", 0, [&](SavedGameStatus s) { status = s; });
    Run(*c);
    EXPECT_EQ(status, SavedGameStatus::kIoError);
  }
  // Gives the write permission back, without which the contents of the folder could not be removed
  // afterwards.
  std::filesystem::permissions(dir.File("games/saves"), std::filesystem::perms::owner_all);
  // From games/saves the name "../../record.db" leads to this path, so the check shows that the
  // refused name left no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("record.db")));
}

}  // namespace
}  // namespace sv
