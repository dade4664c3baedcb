// Fakes for the data singleton's seams: a settable clock, scripted resources and random draws, and
// recorders for play services, analytics and the host. PlayerDataFixture wires them to a fresh
// in-memory store for every test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "game/data/data_host.h"
#include "game/data/game_analytics.h"
#include "game/data/game_clock.h"
#include "game/data/game_random.h"
#include "game/data/play_services.h"
#include "game/data/player_data.h"
#include "platform/memory_settings_store.h"

namespace sv::test {

// Time stands still until a test moves it, so a value read after a call equals the one the call
// itself used.
class FakeClock : public IGameClock {
 public:
  DateTime now = *DateTime::Parse("2026-03-05 12:00:00");
  DateTime Now() const override { return now; }
  // The parse result is used without a check, so the text has to be a valid date and time such as
  // the default above.
  void Set(std::string_view text) { now = *DateTime::Parse(text); }
  void Advance(int64_t seconds) { now = now.AddSeconds(seconds); }
};

class FakeResources : public IResourceLoader {
 public:
  // The transparent std::less<> lets find take a string_view without building a std::string first.
  std::map<std::string, std::string, std::less<>> texts;
  std::vector<std::string> asked;
  std::optional<std::string> LoadText(std::string_view path) override {
    // The path is noted before the lookup, so asked also lists paths that have no text. LoadBytes
    // goes through here too and is recorded in the same way.
    asked.emplace_back(path);
    auto it = texts.find(path);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> LoadBytes(std::string_view path) override { return LoadText(path); }
  std::vector<std::string> List(std::string_view) override { return {}; }
};

// Tests queue results in draws and check the requested bounds in ranges.
class FakeRandom : public IGameRandom {
 public:
  std::deque<int> draws;
  std::vector<std::pair<int, int>> ranges;
  int Range(int lo, int hi) override {
    ranges.emplace_back(lo, hi);
    // With the queue empty the lower bound comes back. A queued value is returned as it is, even
    // outside the bounds: with 4 queued, Range(0, 3) gives 4 and the next such call gives 0.
    if (draws.empty()) return lo;
    const int v = draws.front();
    draws.pop_front();
    return v;
  }
};

// Tests set the sign-in state and login type directly and read back what was sent. The code under
// test writes the same type field, so a test can also see when it was reset.
class FakeGames : public IPlayServices {
 public:
  bool signedIn = false;
  std::string id = "player-1", name = "Tester";
  std::vector<std::pair<int, int>> scores;
  std::vector<int> achievements;
  int saves = 0;
  GpgsLoginType type = GpgsLoginType::none;

  bool bLogin() const override { return signedIn; }
  std::string PlayerId() const override { return id; }
  std::string PlayerName() const override { return name; }
  void setScoreLeaderBoard(int lId, int score) override { scores.emplace_back(lId, score); }
  void setAchievements(int idx) override { achievements.push_back(idx); }
  // Only the call is counted. No record text is built or kept, so tests of the content call the
  // data object themselves.
  void SaveToCloud() override { ++saves; }
  GpgsLoginType LoginType() const override { return type; }
  void SetLoginType(GpgsLoginType t) override { type = t; }
};

class FakeAnalytics : public IGameAnalytics {
 public:
  struct Event {
    std::string name, param, value;
  };
  std::vector<Event> events;
  void LogEvent(std::string_view n, std::string_view p, std::string_view v) override {
    // The views are copied into strings, because they may point to text that is gone once the call
    // returns.
    events.push_back({std::string(n), std::string(p), std::string(v)});
  }
};

class FakeHost : public IDataHost {
 public:
  // LoadScene only adds to loads and leaves this value alone. A test that needs the new scene to
  // be active has to set it.
  SceneType scene = SceneType::Preload;
  std::vector<SceneType> loads;
  std::vector<double> timeScales;
  // The defaults allow cloud saves: the network is there and the run is not a development one.
  bool network = true;
  bool dev = false;
  int interstitials = 0, booked = 0, longTimeChecks = 0, optionRefreshes = 0;

  SceneType ActiveScene() const override { return scene; }
  void LoadScene(SceneType s) override { loads.push_back(s); }
  void SetTimeScale(double t) override { timeScales.push_back(t); }
  bool IsNetworkReachable() const override { return network; }
  bool IsDevelopmentRun() const override { return dev; }
  void RequestInterstitial() override { ++interstitials; }
  void OnGameBooked() override { ++booked; }
  void CheckLongTimeReward() override { ++longTimeChecks; }
  void RefreshOptionsPopup() override { ++optionRefreshes; }
};

// A store that counts the writes of each key, to show what was (not) rewritten.
class CountingStore : public MemorySettingsStore {
 public:
  std::map<std::string, int, std::less<>> writes;
  int WritesOf(std::string_view key) const {
    auto it = writes.find(key);
    // Uses find and not the index operator, so the method can be const and asking for an unknown
    // key does not add it.
    return it == writes.end() ? 0 : it->second;
  }

 protected:
  void Put(std::string_view key, Value v) override {
    // Counted before the base class stores the value, and whether or not it differs from the old
    // one, so writing the same value again shows up too.
    ++writes[std::string(key)];
    MemorySettingsStore::Put(key, std::move(v));
  }
};

// Twenty reward levels: level L needs 100*L for target 1 and 200*L for target 2.
inline std::string RewardTable(int levels = 20) {
  std::string t;
  for (int l = 1; l <= levels; ++l) {
    // Level 3, for example, becomes the line "3,300,5,600,1".
    t += std::to_string(l) + "," + std::to_string(100 * l) + ",5," + std::to_string(200 * l) + ",1\n";
  }
  return t;
}

// The data object is declared after the fakes it points to, so it is destroyed before them. SetUp
// wires it but does not start it: a test or a derived fixture calls DataStart when its starting
// state is ready.
class PlayerDataFixture : public ::testing::Test {
 protected:
  CountingStore store;
  FakeClock clock;
  FakeResources resources;
  FakeRandom random;
  FakeGames games;
  FakeAnalytics analytics;
  FakeHost host;
  std::string logged;
  PlayerData data;

  void SetUp() override {
    ResetLogOnce();
    // The log writes into a member of this fixture, so TearDown has to detach it before the
    // fixture is destroyed.
    SetLogCapture(&logged);
    resources.texts["IngameRewardData"] = RewardTable();
    std::string msgs;
    // Gives 19 lines, msg0 to msg18, each closed by a line break.
    for (int i = 0; i < 19; ++i) msgs += "msg" + std::to_string(i) + "\n";
    resources.texts["FireBaseMsg"] = msgs;
    data.SetDeps(Deps());
  }
  void TearDown() override { SetLogCapture(nullptr); }

  // Hands out plain addresses of the fixture's members. Every data object built from it shares the
  // same store, clock and recorders.
  PlayerDataDeps Deps() {
    PlayerDataDeps d;
    d.store = &store;
    d.clock = &clock;
    d.resources = &resources;
    d.random = &random;
    d.games = &games;
    d.analytics = &analytics;
    d.host = &host;
    return d;
  }

  // A new run of the game on the same store: a fresh singleton that starts.
  void Restart() {
    // Whatever lived only in memory is gone after this, while stored keys, the clock and the
    // recorded calls remain. A test can so tell what was really saved.
    data = PlayerData(Deps());
    data.DataStart();
  }

  // A stage map with the given fields; cells all Normal with health 1.
  static std::string MapJson(int myGM, int ballCount, int full, int curRow = 9, int addCells = 0,
                             int bossHp = 0) {
    std::string add;
    // The comma goes before each cell except the first, so two cells are joined by one comma and
    // none leaves an empty array.
    for (int i = 0; i < addCells; ++i) add += std::string(i ? "," : "") + R"({"type_":1,"health":1})";
    // The three StartArr values come from full by whole-number division: 100 gives 33, 50 and 100.
    // The opening list is a single cell with health 4, and addCells sets the length of
    // AddBlockDatas alone.
    return "{\"curRow\":" + std::to_string(curRow) + ",\"MyGM\":" + std::to_string(myGM) +
           ",\"BallCount\":" + std::to_string(ballCount) + ",\"BossHPCount\":" + std::to_string(bossHp) +
           ",\"StartArr\":[" + std::to_string(full / 3) + "," + std::to_string(full / 2) + "," +
           std::to_string(full) + "],\"myBlockDatas\":[{\"type_\":1,\"health\":4}],\"AddBlockDatas\":[" +
           add + "]}";
  }
};

}  // namespace sv::test
