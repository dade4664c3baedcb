/*
 * Runs whole PlatformServices instances against a temporary data directory and checks what they
 * share and leave behind. Creating one makes it current and locks the directory; destroying it
 * writes pending values, clears the current pointer and releases the lock. Several tests therefore
 * create instances one after another on the same directory, each in its own scope, to see what the
 * next run finds. Others steer one instance through its settings file, seed or network switch.
 */
#include "platform/platform_services.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/platform/temp_dir.h"

namespace sv {
namespace {

const std::string kContent = std::string(SV_TEST_SOURCE_DIR) + "/platform/fixtures/content";

class PlatformServicesTest : public ::testing::Test {
 protected:
  // Every call uses the fixture's one directory, so an earlier instance must be gone before the
  // next call can succeed, and the next sees the files it left. Without a seed the run is not
  // repeatable.
  std::unique_ptr<PlatformServices> Make(std::optional<uint64_t> seed = std::nullopt) {
    std::string error;
    auto p = PlatformServices::Create({dir.Path(), kContent, seed, true, false}, &error);
    EXPECT_TRUE(p) << error;
    return p;
  }
  test::LogCapture log;
  test::TempDir dir;
};

TEST_F(PlatformServicesTest, CreatingMakesItCurrentAndDestroyingFlushesAndClears) {
  EXPECT_EQ(PlatformServices::Current(), nullptr);
  {
    auto p = Make();
    ASSERT_TRUE(p);
    EXPECT_EQ(PlatformServices::Current(), p.get());
    p->Store().SetInt("Money", 300);  // no EndFrame: destruction must write it
    EXPECT_EQ(p->Loc().Get("Common_Ok"), "OK");
  }
  EXPECT_EQ(PlatformServices::Current(), nullptr);
  // The first instance left its scope above, so this value can only have come from the disk.
  auto p = Make();
  EXPECT_EQ(p->Store().GetInt("Money"), 300);
  EXPECT_TRUE(std::filesystem::exists(dir.File("record.db")));
}

TEST_F(PlatformServicesTest, ASecondRunOnTheSameDataDirectoryIsRefusedAtOnce) {
  auto first = Make();
  ASSERT_TRUE(first);
  std::string error;
  auto second = PlatformServices::Create({dir.Path(), kContent, std::nullopt, true, false}, &error);
  EXPECT_FALSE(second);
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
  // A refused creation must not disturb the instance that is already current.
  EXPECT_EQ(PlatformServices::Current(), first.get());

  // Another process is refused the same way.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code, since gtest results recorded there would not reach
  // the parent: 0 means it was created, 7 refused with the expected reason, 8 refused with
  // another. _exit ends it without running destructors, so its copies of the first instance and
  // the fixture are not torn down.
  if (child == 0) {
    std::string e;
    auto p = PlatformServices::Create({dir.Path(), kContent, std::nullopt, true, false}, &e);
    _exit(p ? 0 : (e.find("already running") != std::string::npos ? 7 : 8));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit code is meaningful only if the child ended by exiting and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);

  first.reset();
  EXPECT_TRUE(Make()) << "the lock goes with the run that held it";
}

TEST_F(PlatformServicesTest, SecretKeysAreASettingWithTheBuiltInDefault) {
  {
    auto p = Make();
    p->Store().SetInt("Money", 300);
  }
  // Written between two runs because the settings are taken up when an instance is created.
  std::ofstream(dir.File("settings.json")) << R"({"storeSecretKeys": ["a different secret"]})";
  {
    auto p = Make();
    EXPECT_FALSE(p->Store().HasKey("Money")) << "another secret cannot open the value";
    EXPECT_EQ(log.Count("\"Money\" failed to open"), 1);
  }
  // Naming the default list explicitly must work the same as having no file. Truncating replaces
  // the previous settings completely.
  std::ofstream(dir.File("settings.json"), std::ios::trunc)
      << R"({"storeSecretKeys": )" << nlohmann::json(PlatformSettings::Defaults().storeSecretKeys).dump()
      << "}";
  auto p = Make();
  // The run that could not open the value left it in the record, so the right secret finds it
  // again.
  EXPECT_EQ(p->Store().GetInt("Money"), 300);
  for (const auto& line : log.Lines()) {
    for (const auto& secret : PlatformSettings::Defaults().storeSecretKeys) {
      EXPECT_EQ(line.find(secret), std::string::npos) << "a secret reached the log";
    }
    EXPECT_EQ(line.find("a different secret"), std::string::npos);
  }
}

TEST_F(PlatformServicesTest, ADamagedRecordIsMovedAsideAtStart) {
  // 8192 bytes of 'x' are no database, yet creation must still succeed with a fresh record.
  std::ofstream(dir.File("record.db")) << std::string(8192, 'x');
  auto p = Make();
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->Record().MovedAsidePath().empty());
  EXPECT_TRUE(std::filesystem::exists(p->Record().MovedAsidePath()));
  EXPECT_EQ(log.Count("moved it aside"), 1);
}

TEST_F(PlatformServicesTest, ASeededRunRepeatsItsDrawsAndAdCreatives) {
  // The instance is destroyed when the lambda returns, which lets the second call take the same
  // directory.
  auto draw = [&] {
    auto p = Make(99);
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i) out.push_back(std::to_string(p->Random().Range(0, 1000)));
    p->Ads().Initialize(nullptr);
    for (int i = 0; i < 4; ++i) p->Ads().CreateUnit("u" + std::to_string(i), AdFormat::kRewarded, {});
    for (int i = 0; i < 4; ++i) p->Ads().Load("u" + std::to_string(i));
    // One second of pumping lets the loads finish before the creatives are read.
    for (int f = 0; f < 60; ++f) p->Pump(1.0 / 60);
    for (int i = 0; i < 4; ++i) out.push_back(p->HouseAds().CreativeOf("u" + std::to_string(i)));
    return out;
  };
  auto a = draw();
  EXPECT_EQ(a, draw());
  // The last entry is the creative of "u3". Two runs that both gave empty names would compare
  // equal, so it must hold something.
  EXPECT_FALSE(a.back().empty());
}

TEST_F(PlatformServicesTest, TheNetworkSwitchReachesAdsGamesAndAnalytics) {
  auto p = Make();
  p->App().SetNetworkReachable(false);
  p->Analytics().LogEvent("menu", "menu", "offline");
  // Starts as true so that the check passes only if the callback really ran and reported failure.
  bool signedIn = true;
  p->Games().SignIn([&](bool ok) { signedIn = ok; });
  for (int f = 0; f < 60; ++f) p->Pump(1.0 / 60);
  EXPECT_FALSE(signedIn);
  p->App().SetNetworkReachable(true);
  p->Analytics().LogEvent("menu", "menu", "online");
  p->Games().SignIn([&](bool ok) { signedIn = ok; });
  for (int f = 0; f < 60; ++f) p->Pump(1.0 / 60);
  EXPECT_TRUE(signedIn);
  // Read while the instance is still alive, so the event must reach the file without waiting for
  // shutdown. The offline event is dropped, not held back until the network returns. "offline"
  // does not contain "online", so the two searches cannot confuse each other.
  std::ifstream in(dir.File("analytics.jsonl"));
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("offline"), std::string::npos);
  EXPECT_NE(all.find("online"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.File("games/profile.json")));
}

TEST_F(PlatformServicesTest, AnUnusableDataDirectoryIsReported) {
  std::ofstream(dir.File("file")) << "x";
  std::string error;
  // The parent of this path is a regular file, so no directory can be made there.
  auto p = PlatformServices::Create({dir.File("file/sub"), kContent, std::nullopt, true, false}, &error);
  EXPECT_FALSE(p);
  EXPECT_NE(error.find("data directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace sv
