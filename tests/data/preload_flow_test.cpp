// Start-up as the preload scene runs it on the engine: the singletons, the title's end, the sign-in
// wait, the returning-player popup and the back key, down to the lobby.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/data/data_dump.h"
#include "game/data/data_manager.h"
#include "game/data/dondestroy_manager.h"
#include "game/data/preload_control.h"
#include "game/data/preloader_anim_end.h"
#include "platform/app_services.h"
#include "platform/game_services_client.h"
#include "tests/data/data_fakes.h"

namespace sv::test {
namespace {

// Drives a real Engine through start-up with fakes for the platform, store, clock and games
// service, then checks the active scene, the dumped popup and coins, and the stored keys. Boot()
// builds an engine whose preload scene hands the fakes to DataManager, Frames() advances the
// service and the engine together, and Back() sends a key. The fakes belong to the fixture, so
// stored keys and cloud saves outlive an engine, and a second Boot() acts as the next start.
// Network, store and sign-in answer must be set before Boot(), which already runs a frame.
class FakeApp : public AppServices {
 public:
  bool network = true;
  bool keepOn = false;
  bool OpenURL(std::string_view) override { return false; }
  void Quit() override {}
  bool QuitRequested() const override { return false; }
  bool IsNetworkReachable() const override { return network; }
  void SetNetworkReachable(bool r) override { network = r; }
  void SetKeepScreenOn(bool on) override { keepOn = on; }
  std::string DeviceLanguage() const override { return "English"; }
};

// Answers arrive only when the test pumps, as the real client's do.
class FakeGamesClient : public GameServicesClient {
 public:
  bool signedIn = false;
  bool signInOk = true;
  int signIns = 0;
  std::map<std::string, std::string> saves;
  std::vector<std::function<void()>> pending;
  std::vector<std::string> ids = {"lb0", "lb1", "lb2", "lb3"};
  GamesScreen screen;

  void SignIn(std::function<void(bool)> done) override {
    ++signIns;
    // signInOk is read when the answer is delivered, not when it is asked for. signedIn changes
    // before done runs, so the callback already sees the new state.
    pending.push_back([this, done] {
      signedIn = signInOk;
      done(signInOk);
    });
  }
  void SignOut() override { signedIn = false; }
  bool IsSignedIn() const override { return signedIn; }
  PlayerProfile Player() const override { return signedIn ? PlayerProfile{"p7", "Seven"} : PlayerProfile{}; }
  const std::vector<std::string>& LeaderboardIds() const override { return ids; }
  const std::vector<std::string>& AchievementIds() const override { return ids; }
  void SubmitScore(const std::string&, int64_t, std::function<void(bool)> done) override {
    pending.push_back([done] { done(true); });
  }
  void UnlockAchievement(const std::string&, std::function<void(bool)> done) override {
    pending.push_back([done] { done(true); });
  }
  void ShowLeaderboards() override {}
  void ShowAchievements() override {}
  const GamesScreen& Screen() const override { return screen; }
  void CloseScreen() override {}
  void OpenSavedGame(const std::string& name,
                     std::function<void(SavedGameStatus, const SavedGameInfo&)> done) override {
    // While signed in, a name without a save is still answered kOk, with exists false; this is how
    // a player without a cloud record looks to the game.
    pending.push_back([this, name, done] {
      SavedGameInfo info;
      info.name = name;
      info.exists = saves.count(name) > 0;
      done(signedIn ? SavedGameStatus::kOk : SavedGameStatus::kNotSignedIn, info);
    });
  }
  void WriteSavedGame(const std::string& name, const std::string& bytes, const std::string&, int64_t,
                      std::function<void(SavedGameStatus)> done) override {
    pending.push_back([this, name, bytes, done] {
      saves[name] = bytes;
      done(SavedGameStatus::kOk);
    });
  }
  void ReadSavedGame(const std::string& name,
                     std::function<void(SavedGameStatus, const std::string&)> done) override {
    pending.push_back([this, name, done] { done(SavedGameStatus::kOk, saves[name]); });
  }
  void SetSignInResult(bool ok) override { signInOk = ok; }
  void Pump(double) override {
    // The queue is emptied before the callbacks run, because a callback may queue the next
    // request. Such a request waits for the next pump, so a chain of sign-in, open and read takes
    // one pump per step.
    auto now = std::move(pending);
    pending.clear();
    for (auto& f : now) f();
  }
};

class PreloadFlowTest : public ::testing::Test {
 protected:
  MemorySettingsStore store;
  FakeClock clock;
  FakeResources resources;
  FakeAnalytics analytics;
  FakeApp app;
  FakeGamesClient games;
  std::unique_ptr<Engine> engine;
  std::string logged;

  void SetUp() override {
    ResetLogOnce();
    SetLogCapture(&logged);
    resources.texts["IngameRewardData"] = RewardTable();
    resources.texts["FireBaseMsg"] = "first\n";
  }
  void TearDown() override {
    // The engine goes first, while the fakes its components point to and the log string are still
    // alive; only then is the capture detached.
    engine.reset();
    SetLogCapture(nullptr);
  }

  // A fresh run of the game on the same record (the scenario `boot`).
  void Boot() {
    // Without this reset, the assignment below would build the new engine while the old one and
    // its objects still existed.
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->scenes.Register(0, "Preload", [this](Engine& e) {
      GameObject* data = e.CreateObject("DataManager");
      DataManager* dm = data->AddComponent<DataManager>();
      // The overrides are set inside the scene's factory, so a reload of scene 0 gives its new
      // DataManager the same fakes.
      dm->storeOverride = &store;
      dm->clockOverride = &clock;
      dm->resourcesOverride = &resources;
      dm->analyticsOverride = &analytics;
      dm->appOverride = &app;
      dm->gamesClientOverride = &games;
      dm->developmentRunOverride = 0;
      e.CreateObject("DontDestroy")->AddComponent<DondestroyManager>();
      e.CreateObject("Preload")->AddComponent<PreloadControl>();
      // One second is 60 frames here, so the tests' Frames(70), about 1.17 seconds, runs past the
      // title's end with some margin.
      e.CreateObject("Title")->AddComponent<PreloaderAnimEnd>()->endAfterSeconds = 1.0;
    });
    engine->scenes.Register(1, "Lobby", [](Engine& e) { e.CreateObject("LobbyRoot"); });
    engine->scenes.Register(2, "Ingame", [](Engine& e) { e.CreateObject("IngameRoot"); });
    engine->scenes.LoadScene(0);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The service is pumped before the engine's frame, so an answer is in place when the
      // components update. A request made during that frame is answered in the next one at the
      // earliest.
      games.Pump(1.0 / 60);
      engine->RunFrame(SecondsToTicks(1.0 / 60));
    }
  }
  void Back() {
    InputEvent e;
    e.type = InputEvent::kKeyDown;
    engine->input.Queue(e);
    // Callers check the popup or the active scene straight after this, so the key gets two frames
    // to take effect.
    Frames(2);
  }
  nlohmann::json Dump() { return DataDumpSection(); }
  int Scene() { return engine->scenes.activeIndex(); }
};

TEST_F(PreloadFlowTest, FreshInstallWithoutNetworkReachesTheLobbyThroughTheReturningPlayerPopup) {
  app.network = false;
  Boot();
  ASSERT_NE(DataManager::instance, nullptr);
  EXPECT_TRUE(app.keepOn);
  EXPECT_EQ(Dump()["popup"], "none");  // the title is still playing
  Frames(70);
  EXPECT_EQ(Scene(), 0);
  EXPECT_EQ(Dump()["popup"], "returningPlayer");
  EXPECT_EQ(Dump()["coins"], 300);
  // The default is true, so a missing key would fail here as well: the false must really have been
  // stored.
  EXPECT_FALSE(store.GetBool("GoogleLogin_", true));  // no network: no automatic sign-in next time
  EXPECT_EQ(games.signIns, 0);

  Back();
  EXPECT_EQ(Scene(), 1);
  const nlohmann::json d = Dump();
  // The 300 starting coins plus the 3000 of the grant.
  EXPECT_EQ(d["coins"], 3300);
  EXPECT_EQ(d["CurGameStage"], 1);
  EXPECT_EQ(d["curStageIdx"], 1);
  EXPECT_EQ(d["mode"], "STAGE");
  EXPECT_EQ(d["popup"], "none");
  EXPECT_EQ(store.GetIntArray("InstanceItemList"), (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(store.GetInt("StartBalls"), 1);
  EXPECT_EQ(store.GetInt("FirePowers"), 1);
  EXPECT_TRUE(store.GetBool("longtimeUserReward"));
  // The singletons survived the load.
  EXPECT_NE(DataManager::instance, nullptr);
  EXPECT_NE(DondestroyManager::instance, nullptr);
  EXPECT_NE(engine->Find("DataManager"), nullptr);
  EXPECT_EQ(engine->Find("Preload"), nullptr);

  // The next start goes straight to the lobby.
  Boot();
  // The store still holds longtimeUserReward, so no popup stops this run, and the unchanged 3300
  // shows that the grant is not paid twice.
  Frames(70);
  EXPECT_EQ(Scene(), 1);
  EXPECT_EQ(Dump()["coins"], 3300);
}

TEST_F(PreloadFlowTest, BackKeyTogglesTheExitPopupOnceTheGrantIsSettled) {
  store.SetBool("firstLogin", true);
  store.SetBool("longtimeUserReward", true);
  // The network is up in this test, so it is this stored flag that keeps the sign-in request from
  // going out.
  store.SetBool("GoogleLogin_", false);  // signed out earlier: no waiting
  Boot();
  // The key arrives long before the title's end, so the popup opens and closes while start-up is
  // still under way, and start-up must still reach the lobby afterwards.
  Back();
  EXPECT_EQ(Dump()["popup"], "exit");
  Back();
  EXPECT_EQ(Dump()["popup"], "none");
  Frames(70);
  EXPECT_EQ(Scene(), 1);
  EXPECT_EQ(games.signIns, 0);
}

TEST_F(PreloadFlowTest, SignedInStartWaitsForTheCloudRecordAndTakesIt) {
  // Marks the record as already started; otherwise the first-start wipe would remove the 9000
  // coins set below.
  store.SetBool("firstLogin", true);
  store.SetInt("Money", 9000);
  GameData cloud;
  cloud.coin = 40;
  cloud.longtimeUserReward = true;
  cloud.ingameItems = {1, 1, 1};
  // The save name is the player id from the fake profile followed by _DATA.
  games.saves["p7_DATA"] = WriteGameData(cloud);
  Boot();
  Frames(70);  // title over; the answers came in while it played
  EXPECT_EQ(games.signIns, 1);
  EXPECT_TRUE(store.GetBool("GoogleLogin_"));
  EXPECT_EQ(Scene(), 1);  // the record's flag says the grant was given on this account
  // The cloud's 40 replaces the local 9000: the record is taken as it is, not merged and not
  // chosen by the larger balance.
  EXPECT_EQ(Dump()["coins"], 40);
  EXPECT_EQ(store.GetIntArray("InstanceItemList"), (std::vector<int>{1, 1, 1}));
}

TEST_F(PreloadFlowTest, AFailedSignInOrNoRecordGoesOnWithTheLocalRecord) {
  for (bool signInOk : {false, true}) {
    SCOPED_TRACE(signInOk);
    store.DeleteAll();
    games.saves.clear();
    // The client outlives the engine, so without this a sign-in from an earlier pass would carry
    // over.
    games.signedIn = false;
    games.signInOk = signInOk;
    Boot();
    Frames(70);
    EXPECT_EQ(Dump()["popup"], "returningPlayer");
    EXPECT_EQ(store.GetBool("GoogleLogin_"), signInOk);
    Back();
    EXPECT_EQ(Scene(), 1);
    // Signed in: the grant is settled by the lobby (with a cloud save), not here.
    EXPECT_EQ(store.GetBool("longtimeUserReward"), !signInOk);
  }
}

TEST_F(PreloadFlowTest, ASignInAnswerBeforeTheTitleEndsIsNotUndoneByTheTitle) {
  games.signInOk = false;
  Boot();
  Frames(1);  // the title screen has started; the sign-in request is out
  ASSERT_NE(PreloadControl::instance, nullptr);
  std::vector<PreloadPopup> shown;
  // The listener is attached after the title has started and before the answer is pumped, so it
  // records the popup changes from the refusal onwards.
  PreloadControl::instance->onPopupChanged = [&](PreloadPopup p) { shown.push_back(p); };
  Frames(5);  // the refusal arrives while the title plays
  EXPECT_EQ(shown, (std::vector<PreloadPopup>{PreloadPopup::returningPlayer}));
  Frames(70);  // the title's end finds start-up already settled
  // The list must still hold one entry: closing the popup or showing it again at the title's end
  // would have added another.
  EXPECT_EQ(shown, (std::vector<PreloadPopup>{PreloadPopup::returningPlayer}));
  Back();
  EXPECT_EQ(shown.back(), PreloadPopup::none);
  EXPECT_EQ(Scene(), 1);
}

TEST_F(PreloadFlowTest, ALaterDuplicateSingletonDestroysItself) {
  app.network = false;
  Boot();
  DataManager* first = DataManager::instance;
  DondestroyManager* holder = DondestroyManager::instance;
  engine->scenes.LoadScene(0);  // the preload scene again, as the lobby does without a singleton
  Frames(2);
  EXPECT_EQ(DataManager::instance, first);
  EXPECT_EQ(DondestroyManager::instance, holder);
  int managers = 0;
  // The unchanged instance pointers do not prove that the second object is gone, so the managers
  // left among the root objects are counted too.
  for (Transform* r : engine->rootTransforms()) {
    if (r->gameObject()->GetComponent<DataManager>()) ++managers;
  }
  EXPECT_EQ(managers, 1);
}

}  // namespace
}  // namespace sv::test
