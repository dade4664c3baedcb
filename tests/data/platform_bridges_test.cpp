// The start-up's own play-services calls on the game-services client, and the store keys handed over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/data/game_services_bridge.h"
#include "game/data/secure_keys_manager.h"
#include "platform/game_services_client.h"
#include "platform/sqlite_settings_store.h"
#include "tests/data/data_fakes.h"

namespace sv::test {
namespace {

// A client whose answers wait until Pump.
class QueueGamesClient : public GameServicesClient {
 public:
  // A plain switch for the tests. SignIn and SignOut leave it alone, so a test decides by itself
  // whether the player is signed in.
  bool signedIn = true;
  // Four of each, so index 4 is the first with no id.
  std::vector<std::string> boards = {"b0", "b1", "b2", "b3"}, achievements = {"a0", "a1", "a2", "a3"};
  std::vector<std::pair<std::string, int64_t>> submitted;
  std::vector<std::string> unlocked;
  struct Write {
    std::string name, bytes, description;
    int64_t playedMs;
  };
  std::vector<Write> writes;
  // Answers in the order they were asked for. Queuing them lets a test act between a request and
  // its answer.
  std::vector<std::function<void()>> pending;
  GamesScreen screen;
  int signIns = 0, opens = 0;

  void SignIn(std::function<void(bool)> done) override {
    ++signIns;
    // Sign-in is refused whatever the switch says; a test wanting a signed-in player sets the
    // switch beforehand.
    pending.push_back([done] { done(false); });
  }
  void SignOut() override {}
  bool IsSignedIn() const override { return signedIn; }
  PlayerProfile Player() const override { return signedIn ? PlayerProfile{"abc", "Abc"} : PlayerProfile{}; }
  const std::vector<std::string>& LeaderboardIds() const override { return boards; }
  const std::vector<std::string>& AchievementIds() const override { return achievements; }
  // The score is recorded at once and the callback is dropped, so no answer to a score ever
  // arrives.
  void SubmitScore(const std::string& id, int64_t score, std::function<void(bool)>) override {
    submitted.emplace_back(id, score);
  }
  void UnlockAchievement(const std::string& id, std::function<void(bool)> done) override {
    unlocked.push_back(id);
    // Reports failure on purpose, so a test can tell an answer from a success.
    pending.push_back([done] { done(false); });
  }
  void ShowLeaderboards() override {}
  void ShowAchievements() override {}
  const GamesScreen& Screen() const override { return screen; }
  void CloseScreen() override {}
  void OpenSavedGame(const std::string& name,
                     std::function<void(SavedGameStatus, const SavedGameInfo&)> done) override {
    ++opens;
    // Opening succeeds for any name, which lets the write or read that follows be reached.
    pending.push_back([name, done] { done(SavedGameStatus::kOk, SavedGameInfo{name, true, "", 0}); });
  }
  void WriteSavedGame(const std::string& name, const std::string& bytes, const std::string& description,
                      int64_t playedMs, std::function<void(SavedGameStatus)> done) override {
    writes.push_back({name, bytes, description, playedMs});
    pending.push_back([done] { done(SavedGameStatus::kOk); });
  }
  void ReadSavedGame(const std::string&,
                     std::function<void(SavedGameStatus, const std::string&)> done) override {
    // Reading fails for any name, so the error path after a good open is the one that runs.
    pending.push_back([done] { done(SavedGameStatus::kIoError, ""); });
  }
  void SetSignInResult(bool) override {}
  void Pump(double) override {
    // The queue is moved out before it runs because an answer may make a new request, and adding
    // to a vector while walking it would invalidate the loop. Requests made that way wait for the
    // next Pump, which is why an open followed by a write or read takes two.
    auto now = std::move(pending);
    pending.clear();
    for (auto& f : now) f();
  }
};

class BridgeTest : public PlayerDataFixture {
 protected:
  QueueGamesClient client;
  std::unique_ptr<GameServicesBridge> bridge;
  void SetUp() override {
    PlayerDataFixture::SetUp();
    // The bridge and the record point at each other, so the order counts: the bridge is built with
    // the record's address, then handed to the record as its games service, and DataStart runs
    // last so that loading already sees it.
    bridge = std::make_unique<GameServicesBridge>(&client, &store, &data, &host);
    PlayerDataDeps d = Deps();
    d.games = bridge.get();
    data.SetDeps(d);
    data.DataStart();
  }
};

TEST_F(BridgeTest, ScoresGoToTheLeaderboardOfTheirIndex) {
  bridge->setScoreLeaderBoard(2, 77);
  bridge->setScoreLeaderBoard(4, 5);  // no such board: an empty id, which the client refuses
  EXPECT_EQ(client.submitted, (std::vector<std::pair<std::string, int64_t>>{{"b2", 77}, {"", 5}}));
}

TEST_F(BridgeTest, AnAchievementIsSentUntilTheClientAnswersOnce) {
  bridge->setAchievements(1);
  bridge->setAchievements(1);  // not answered yet: sent again
  client.Pump(0);
  EXPECT_TRUE(store.GetBool("Achievement_1"));  // answered, even with a failure
  // The stored flag now holds the call back, so the client's list stays at the two earlier
  // requests.
  bridge->setAchievements(1);
  EXPECT_EQ(client.unlocked, (std::vector<std::string>{"a1", "a1"}));
}

TEST_F(BridgeTest, ASaveWritesTheRecordUnderThePlayersNameAndUpdatesTheShownRecord) {
  clock.Set("2026-03-05 13:14:15");
  // Gives the record a cloud copy with no coins, so the 320 seen at the end must come from the
  // save.
  data.myCloudData = GameData{};
  data.SetCoin(20);
  bridge->SaveToCloud();
  // The first Pump answers the open, and the write is made from that answer; the second answers
  // the write.
  client.Pump(0);
  client.Pump(0);
  ASSERT_EQ(client.writes.size(), 1u);
  EXPECT_EQ(client.writes[0].name, "abc_DATA");
  EXPECT_EQ(client.writes[0].description, "Saved at 2026-03-05 13:14:15");
  // The played time is the time of day in milliseconds: 13:14:15 is 47655 s, so 47655000.
  EXPECT_EQ(client.writes[0].playedMs, (13 * 3600 + 14 * 60 + 15) * 1000);
  // The 300 coins of a first start plus the 20 added above.
  EXPECT_EQ(ParseGameData(client.writes[0].bytes)->coin, 320);
  EXPECT_EQ(data.myCloudData->coin, 320);
}

TEST_F(BridgeTest, StartUpSignInByCondition) {
  struct Case {
    const char* name;
    bool network;
    int storedLogin;  // -1: never tried
    bool signedIn;
    int signIns, opens;
    bool storedAfter;
  };
  const Case cases[] = {
      {"no network", false, -1, false, 0, 0, false},
      {"signed out before", true, 0, false, 0, 0, false},
      {"already signed in", true, 1, true, 0, 1, true},
      {"never tried, refused", true, -1, false, 1, 0, false},
      {"signed in before, refused now", true, 1, false, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, client and bridge, so the login key, the counters and the login
    // type are all reset before each run.
    store.DeleteKey("GoogleLogin_");
    if (c.storedLogin >= 0) store.SetBool("GoogleLogin_", c.storedLogin == 1);
    host.network = c.network;
    client.signedIn = c.signedIn;
    client.signIns = client.opens = 0;
    bridge->mType = GpgsLoginType::none;
    bridge->StartAutoSignIn();
    client.Pump(0);
    client.Pump(0);
    EXPECT_EQ(client.signIns, c.signIns);
    EXPECT_EQ(client.opens, c.opens);
    // The key exists afterwards if it was there before, if a sign-in was tried, or if there was no
    // network, in which case false is written without asking the client.
    EXPECT_EQ(store.HasKey("GoogleLogin_"), c.storedLogin >= 0 || c.signIns > 0 || !c.network);
    EXPECT_EQ(store.GetBool("GoogleLogin_"), c.storedAfter);
    // The type changes to first as soon as a sign-in or an open is attempted, even if the sign-in
    // is then refused.
    EXPECT_EQ(bridge->mType, c.signIns + c.opens > 0 ? GpgsLoginType::first : GpgsLoginType::none);
  }
}

TEST_F(BridgeTest, AFailedCloudReadStillEndsTheWait) {
  bridge->mType = GpgsLoginType::first;
  bridge->LoadFromCloud();
  // The first Pump answers the open with success and the second answers the read with an error.
  // The wait has to end on that error too, or the player would be left waiting.
  client.Pump(0);
  client.Pump(0);
  EXPECT_EQ(host.longTimeChecks, 1);
  EXPECT_FALSE(data.myCloudData.has_value());
}

TEST_F(BridgeTest, AnswersAfterTheBridgeIsGoneAreDropped) {
  bridge->setAchievements(2);
  // The queued answer outlives the bridge, so it must notice that the bridge is gone and touch
  // neither it nor the store.
  bridge.reset();
  client.Pump(0);
  EXPECT_FALSE(store.GetBool("Achievement_2"));
}

TEST(SecureKeysManagerTest, HandsTheStoreItsKeysAndLeavesInARelease) {
  // The process id in the name keeps test runs side by side from opening the same database.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sv_keys_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "record.db").string();
  std::string error;
  auto store = SqliteSettingsStore::Open(path, {"old secret"}, &error);
  ASSERT_TRUE(store) << error;
  store->SetInt("Money", 55);
  // Writes the value out while the old key is still the one in use.
  store->FlushDurable();

  for (int dev : {1, 0}) {
    SCOPED_TRACE(dev);
    // Built anew for each pass and destroyed at its end. The component holds a plain pointer to
    // the store, which therefore has to outlive the engine.
    Engine engine;
    SecureKeysManager* keys = nullptr;
    engine.BuildScene([&](Engine& e) {
      keys = e.CreateObject("Keys")->AddComponent<SecureKeysManager>();
      // The fields are set inside the build callback, before the component starts its work. The
      // key is already gone when BuildScene returns, with no frame run yet.
      keys->keys = {"new secret"};
      keys->storeOverride = store.get();
      keys->developmentRunOverride = dev;
    });
    // Sealed under the old key, the value no longer opens.
    EXPECT_FALSE(store->HasKey("Money"));
    // The component's removal shows after a frame has run, so the check waits for one.
    engine.RunFrame(SecondsToTicks(1.0 / 60));
    GameObject* go = engine.Find("Keys");
    ASSERT_NE(go, nullptr);
    // A development run keeps the component and a release drops it; the object itself stays in
    // both.
    EXPECT_EQ(go->GetComponent<SecureKeysManager>() != nullptr, dev == 1);
  }
  // Closes the database before its directory is deleted.
  store.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sv::test
