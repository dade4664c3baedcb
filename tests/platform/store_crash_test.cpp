// A child process writes frame after frame through the store and is killed with SIGKILL at random
// moments. After each kill the reopened record must be exactly the state of one whole flushed frame:
// the last one the child reported as flushed, or the one after it (killed between commit and report).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/sqlite_settings_store.h"
#include "tests/platform/temp_dir.h"

namespace sv {
namespace {

const std::vector<std::string> kSecrets = {"crash test secret"};
constexpr int kScalars = 40;

// The whole record after frame f. Frame 0 is the empty record.
void WriteFrame(ISettingsStore& s, int32_t f) {
  if (f % 25 == 0) s.DeleteAll();  // a wipe and a rewrite in one frame must land together
  s.SetInt("frame", f);
  std::vector<int32_t> ints(1000);
  for (int i = 0; i < 1000; ++i) ints[i] = f * 1000 + i;
  s.SetIntArray("StageScore", ints);
  for (int i = 0; i < kScalars; ++i) s.SetInt("s" + std::to_string(i), f + i);
  s.SetBool("flag", f % 2 == 1);
  s.SetString("time", "frame " + std::to_string(f));
  s.SetFloat("ratio", static_cast<float>(f) * 0.5f);
  s.SetVector2("BlockPos", {static_cast<float>(f), static_cast<float>(-f)});
  if (f % 2 == 1) {
    s.SetInt("odd", f);
  } else {
    s.DeleteKey("odd");
  }
  if (f % 25 != 0) s.SetInt("sinceWipe", f % 25);
}

// Empty string when the record is the whole state of frame f, else what differs.
std::string CheckFrame(const ISettingsStore& s, int32_t f) {
  if (f == 0) return s.Keys().empty() ? "" : "frame 0 should be empty";
  std::string bad;
  auto want = [&](bool ok, const std::string& what) {
    if (!ok) bad += what + "; ";
  };
  want(s.GetInt("frame", -1) == f, "frame");
  auto ints = s.GetIntArray("StageScore");
  bool intsOk = ints.size() == 1000;
  for (int i = 0; intsOk && i < 1000; ++i) intsOk = ints[i] == f * 1000 + i;
  want(intsOk, "StageScore");
  for (int i = 0; i < kScalars; ++i)
    want(s.GetInt("s" + std::to_string(i), -1) == f + i, "s" + std::to_string(i));
  want(s.HasKey("flag") && s.GetBool("flag") == (f % 2 == 1), "flag");
  want(s.GetString("time") == "frame " + std::to_string(f), "time");
  want(s.GetFloat("ratio", -1) == static_cast<float>(f) * 0.5f, "ratio");
  want(s.GetVector2("BlockPos") == Vec2(static_cast<float>(f), static_cast<float>(-f)), "BlockPos");
  want(f % 2 == 1 ? s.GetInt("odd", -1) == f : !s.HasKey("odd"), "odd");
  want(f % 25 == 0 ? !s.HasKey("sinceWipe") : s.GetInt("sinceWipe", -1) == f % 25, "sinceWipe");
  size_t keys = 1 + 1 + kScalars + 4 + (f % 2 == 1) + (f % 25 != 0);
  want(s.Keys().size() == keys, "key count " + std::to_string(s.Keys().size()));
  return bad;
}

[[noreturn]] void ChildWrites(const std::string& path, int reportFd) {
  std::string error;
  auto store = SqliteSettingsStore::Open(path, kSecrets, &error);
  if (!store) _exit(3);
  const int32_t opened = -1;
  if (write(reportFd, &opened, sizeof opened) != sizeof opened) _exit(5);
  for (int32_t f = store->GetInt("frame", 0) + 1;; ++f) {
    WriteFrame(*store, f);
    store->EndFrame();
    if (store->PendingChanges() != 0) _exit(4);
    if (write(reportFd, &f, sizeof f) != sizeof f) _exit(5);
  }
}

int KillCount() {
  const char* env = std::getenv("SV_CRASH_KILLS");
  return env ? std::atoi(env) : 300;
}

TEST(StoreCrashTest, AKilledWriterLeavesTheStateOfOneWholeFrame) {
  test::LogCapture log;
  test::TempDir dir;
  const std::string path = dir.File("record.db");
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayUs(0, 12000);
  int32_t known = 0;  // last frame known to be flushed
  int kills = 0, advanced = 0;
  const int wanted = KillCount();
  for (int round = 0; round < wanted; ++round) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      ChildWrites(path, fds[1]);
    }
    close(fds[1]);
    // Every fourth kill counts from the fork, so some land while the record is being opened; the
    // rest count from the moment the child has the record open, so they land amid frames however
    // loaded the machine is.
    if (round % 4 != 0) {
      int32_t marker = 0;
      ASSERT_EQ(read(fds[0], &marker, sizeof marker), static_cast<ssize_t>(sizeof marker));
      ASSERT_EQ(marker, -1);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    ++kills;
    int32_t reported = known, f = 0;
    while (read(fds[0], &f, sizeof f) == sizeof f) {
      if (f >= 0) reported = f;
    }
    close(fds[0]);

    std::string error;
    auto store = SqliteSettingsStore::Open(path, kSecrets, &error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->MovedAsidePath().empty()) << "a kill must never damage the file";
    int32_t found = store->GetInt("frame", 0);
    ASSERT_TRUE(found == reported || found == reported + 1)
        << "round " << round << ": record holds frame " << found << ", the child had flushed " << reported;
    std::string bad = CheckFrame(*store, found);
    ASSERT_EQ(bad, "") << "round " << round << ": frame " << found << " is mixed: " << bad;
    advanced += found > known;
    known = found;
  }
  EXPECT_EQ(kills, wanted);
  EXPECT_GT(advanced, wanted / 4) << "too few kills landed after a flushed frame to test anything";
  EXPECT_EQ(log.Count("failed to open"), 0);
  std::printf("%d kills, %d frames flushed in all\n", kills, known);
}

}  // namespace
}  // namespace sv
