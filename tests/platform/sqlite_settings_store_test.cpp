/*
 * Tests SqliteSettingsStore, which keeps typed values in memory and seals them into a SQLite file.
 * Set and delete calls take effect for reads at once, EndFrame writes them, and closing writes
 * what is left. Most tests close a store, sometimes alter the file from outside, and open it again
 * to see what survived. A value that does not open reads as absent and is logged, a file that is
 * no record is moved aside, and changes the disk refuses stay pending until it accepts them.
 */
#include "platform/sqlite_settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <random>

#include "tests/platform/temp_dir.h"

namespace sv {
namespace {

const std::vector<std::string> kSecrets = {"first secret", "second secret"};

// dbPath is built from dir in its initializer, so it must stay declared after it.
class SqliteStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteSettingsStore> OpenStore(const std::vector<std::string>& secrets = kSecrets) {
    std::string error;
    auto store = SqliteSettingsStore::Open(dbPath, secrets, &error);
    EXPECT_TRUE(store) << error;
    return store;
  }
  // Runs SQL on the closed record file from outside, as a tamperer would.
  void RawExec(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // SQLite allocates the message and it has to be freed with sqlite3_free, which accepts null
    // when there was no error.
    sqlite3_free(err);
    sqlite3_close(db);
  }
  std::string ReadFile(const std::string& path) {
    // Binary mode keeps each byte as stored, which the comparison of damaged files depends on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test::LogCapture log;
  test::TempDir dir;
  std::string dbPath = dir.File("record.db");
};

TEST_F(SqliteStoreTest, EveryTypeSurvivesReopenAndAbsentKeysGiveTheDefault) {
  {
    auto s = OpenStore();
    EXPECT_EQ(s->GetInt("Money", 7), 7);
    EXPECT_EQ(s->GetBool("firstLogin", true), true);
    EXPECT_EQ(s->GetString("FirstLoginTime", "none"), "none");
    EXPECT_EQ(s->GetFloat("ratio", 1.5f), 1.5f);
    EXPECT_TRUE(s->GetIntArray("StageStar").empty());
    EXPECT_EQ(s->GetVector2("BlockPos3", {4, 5}), Vec2(4, 5));
    EXPECT_FALSE(s->HasKey("Money"));

    // The values are edge cases: the smallest int, text outside ASCII, negative zero, and an empty
    // string and empty array that must not be taken for absent keys.
    s->SetInt("Money", -2147483647 - 1);
    s->SetBool("firstLogin", false);
    s->SetString("FirstLoginTime", "2026-12-23 04:15:00 \xea\xb2\x8c");
    s->SetString("empty", "");
    s->SetFloat("ratio", -0.0f);
    s->SetIntArray("StageStar", {3, -1, 2147483647, 0});
    s->SetIntArray("none", {});
    s->SetVector2("BlockPos3", {-1.25f, 1e30f});
    s->EndFrame();
  }
  auto s = OpenStore();
  EXPECT_EQ(s->GetInt("Money", 7), -2147483647 - 1);
  EXPECT_EQ(s->GetBool("firstLogin", true), false);
  EXPECT_EQ(s->GetString("FirstLoginTime"), "2026-12-23 04:15:00 \xea\xb2\x8c");
  EXPECT_TRUE(s->HasKey("empty"));
  EXPECT_EQ(s->GetString("empty", "x"), "");
  // Negative zero compares equal to zero, so only the sign bit shows that it came back exactly.
  EXPECT_TRUE(std::signbit(s->GetFloat("ratio", 1)));
  EXPECT_EQ(s->GetIntArray("StageStar"), (std::vector<int32_t>{3, -1, 2147483647, 0}));
  EXPECT_TRUE(s->HasKey("none"));
  EXPECT_EQ(s->GetVector2("BlockPos3"), Vec2(-1.25f, 1e30f));
  // A key read as another type gives the default, and keeps its own value.
  EXPECT_EQ(s->GetInt("ratio", 9), 9);
  EXPECT_EQ(s->GetString("Money", "d"), "d");
  StoreType t{};
  ASSERT_TRUE(s->TypeOf("StageStar", &t));
  EXPECT_EQ(t, StoreType::kInts);
  // The eight keys written above. Reading a key as another type neither adds nor removes one.
  EXPECT_EQ(s->Keys().size(), 8u);
  // A read with the wrong type is answered with the default and leaves no log line.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqliteStoreTest, DeleteKeyAndDeleteAllReachTheDisk) {
  {
    auto s = OpenStore();
    s->SetInt("a", 1);
    s->SetInt("b", 2);
    s->SetString("c", "three");
    s->EndFrame();
    s->DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing that can be read.
    s->DeleteKey("never-there");
    EXPECT_FALSE(s->HasKey("a"));
    s->EndFrame();
  }
  {
    auto s = OpenStore();
    EXPECT_FALSE(s->HasKey("a"));
    EXPECT_EQ(s->GetInt("b"), 2);
    // The order of wipe and write within a frame has to be kept: wiping after the write would lose
    // "after", and skipping the wipe would bring "b" and "c" back.
    s->DeleteAll();
    EXPECT_TRUE(s->Keys().empty());
    // Written after the wipe in the same frame: must survive it.
    s->SetInt("after", 5);
    s->EndFrame();
  }
  auto s = OpenStore();
  EXPECT_EQ(s->Keys(), std::vector<std::string>{"after"});
  EXPECT_EQ(s->GetInt("after"), 5);
}

TEST_F(SqliteStoreTest, ChangesReachTheDiskOnlyAtTheEndOfTheFrame) {
  auto s = OpenStore();
  s->SetInt("a", 1);
  s->SetIntArray("b", {1, 2});
  s->DeleteKey("c");
  // Deleting "c" counts as a change although it never existed, hence three changes here but only
  // two rows after the frame.
  EXPECT_EQ(s->PendingChanges(), 3u);
  EXPECT_EQ(s->GetInt("a"), 1);  // visible to reads at once
  sqlite3* db = nullptr;
  // A second connection sees only what has been committed, not what the store holds in memory.
  ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
  auto rows = [&] {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM record", -1, &st, nullptr);
    sqlite3_step(st);
    int n = sqlite3_column_int(st, 0);
    // Finalizing ends the read, so the next count starts from the newest commit and no lock is
    // left on the file.
    sqlite3_finalize(st);
    return n;
  };
  EXPECT_EQ(rows(), 0);
  s->EndFrame();
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(s->PendingChanges(), 0u);
  sqlite3_close(db);
}

// Each row: how the closed file is altered, and which keys must then read as absent.
struct TamperCase {
  const char* name;
  const char* sql;
  std::vector<std::string> absent;
};

TEST_F(SqliteStoreTest, TamperedSwappedOrRetypedValuesReadAsAbsentAndAreLoggedOnce) {
  // A copied or swapped value is undamaged in itself, so these cases show that a value opens only
  // under the key it was sealed for. The changed byte becomes 01 if it was 00 and 00 otherwise, so
  // it always differs. The cast is needed because joining with || gives text, not a blob.
  const std::vector<TamperCase> cases = {
      {"copied to another key",
       "UPDATE record SET value = (SELECT value FROM record WHERE key = 'Money') "
       "WHERE key = 'Score'",
       {"Score"}},
      {"values swapped between keys",
       "CREATE TEMP TABLE t AS SELECT key, value FROM record; "
       "UPDATE record SET value = (SELECT value FROM t WHERE t.key = CASE "
       "record.key WHEN 'Money' THEN 'Score' ELSE 'Money' END) "
       "WHERE key IN ('Money', 'Score')",
       {"Money", "Score"}},
      // float and int are both 4 bytes in the clear; only the sealed type tells them apart.
      {"retyped float as int", "UPDATE record SET type = 1 WHERE key = 'ratio'", {"ratio"}},
      {"unknown type", "UPDATE record SET type = 42 WHERE key = 'ratio'", {"ratio"}},
      {"one byte changed",
       "UPDATE record SET value = CAST(substr(value, 1, 30) || CASE WHEN "
       "substr(value, 31, 1) = x'00' THEN x'01' ELSE x'00' END || substr(value, 32) "
       "AS BLOB) WHERE key = 'name'",
       {"name"}},
      {"cut short", "UPDATE record SET value = substr(value, 1, 20) WHERE key = 'list'", {"list"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new file, so alterations do not pile up.
    std::filesystem::remove(dbPath);
    {
      auto s = OpenStore();
      s->SetInt("Money", 300);
      s->SetInt("Score", 12);
      s->SetFloat("ratio", 2.5f);
      s->SetString("name", "a fairly long text so that byte 31 is inside the ciphertext");
      s->SetIntArray("list", {1, 2, 3});
      s->EndFrame();
    }
    RawExec(c.sql);
    log.Clear();
    // Messages given once per key would stay silent in a later case that damages the same key, as
    // "ratio" is in two of them.
    PlatformLog::ResetOnce();
    auto s = OpenStore();
    for (const auto& key : {"Money", "Score", "ratio", "name", "list"}) {
      bool shouldBeAbsent = std::find(c.absent.begin(), c.absent.end(), key) != c.absent.end();
      EXPECT_EQ(s->HasKey(key), !shouldBeAbsent) << key;
      if (shouldBeAbsent) {
        EXPECT_EQ(s->GetInt(key, -5), -5);
        // The key has been asked for twice by now, through HasKey and GetInt, but is logged once.
        EXPECT_EQ(log.Count(std::string("\"") + key + "\" failed to open"), 1) << key;
      }
    }
    // No line beyond those, so the untouched keys opened without complaint.
    EXPECT_EQ(log.Lines().size(), c.absent.size());
    // Picks out the copying case, the only one where "Score" alone is lost.
    if (!c.absent.empty() && std::string(c.absent[0]) == "Score" && c.absent.size() == 1) {
      // The untouched original still opens.
      EXPECT_EQ(s->GetInt("Money"), 300);
    }
  }
}

TEST_F(SqliteStoreTest, WrongSecretReadsAsAbsentAndTheRightOneStillOpens) {
  {
    auto s = OpenStore();
    s->SetInt("Money", 300);
    s->SetIntArray("StageStar", {3, 3});
    s->EndFrame();
  }
  {
    // One differing entry in the list is enough to make every value unreadable.
    auto s = OpenStore({"first secret", "another"});
    EXPECT_FALSE(s->HasKey("Money"));
    EXPECT_FALSE(s->HasKey("StageStar"));
    EXPECT_EQ(log.Count("failed to open"), 2);
    // Same strings in another order are another secret.
    s->SetSecretKeys({"second secret", "first secret"});
    EXPECT_FALSE(s->HasKey("Money"));
    // Failing to open a value does not remove it, so the right list brings it back within the same
    // store.
    s->SetSecretKeys(kSecrets);
    EXPECT_EQ(s->GetInt("Money"), 300);
  }
  for (const auto& line : log.Lines()) {
    // The word occurs in most of the keys used here, so no message may contain it at all.
    EXPECT_EQ(line.find("secret"), std::string::npos) << "a secret reached the log: " << line;
  }
}

TEST_F(SqliteStoreTest, ChangesPendingAcrossASecretSwitchAreKept) {
  auto s = OpenStore();
  s->SetInt("kept", 1);
  s->EndFrame();
  // With query_only set, SQLite refuses writes on this connection, so both changes are still
  // pending when the secrets are switched.
  ASSERT_TRUE(s->DebugExec("PRAGMA query_only=1"));
  s->SetInt("pending", 2);
  s->DeleteKey("kept");
  s->SetSecretKeys({"new"});
  EXPECT_EQ(s->GetInt("pending"), 2);
  EXPECT_FALSE(s->HasKey("kept"));
  ASSERT_TRUE(s->DebugExec("PRAGMA query_only=0"));
  s->EndFrame();
  s.reset();
  auto again = OpenStore({"new"});
  // The pending value opens under the new secret, so it was sealed with the list in force when it
  // was written, not when it was set.
  EXPECT_EQ(again->GetInt("pending"), 2);
  EXPECT_FALSE(again->HasKey("kept"));
}

struct DamageCase {
  const char* name;
  std::function<std::string(const std::string&)> damage;  // file bytes -> damaged bytes
};

TEST_F(SqliteStoreTest, AFileThatIsNotARecordIsMovedAsideAndAFreshRecordStarts) {
  const std::vector<DamageCase> cases = {
      {"truncated to half", [](const std::string& b) { return b.substr(0, b.size() / 2); }},
      {"truncated inside the header", [](const std::string& b) { return b.substr(0, 60); }},
      {"truncated inside the first page", [](const std::string& b) { return b.substr(0, 3000); }},
      {"zeroed", [](const std::string& b) { return std::string(b.size(), '\0'); }},
      {"garbage",
       [](const std::string& b) {
         // A fixed seed makes the garbage the same in every run.
         std::mt19937 rng(7);
         std::string g(b.size(), '\0');
         for (auto& c : g) c = static_cast<char>(rng());
         return g;
       }},
      {"header kept, pages scribbled",
       [](const std::string& b) {
         std::string g = b;
         // The first 4096 bytes stay intact, so the file still begins like a database. From there
         // every seventh byte is overwritten, at 4096, 4103 and so on, which a look at the header
         // alone would not reveal.
         for (size_t i = 4096; i < g.size(); i += 7) g[i] = static_cast<char>(0xA5);
         return g;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the whole directory, because the previous case also left its moved-aside file there.
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    {
      auto s = OpenStore();
      // Twelve arrays of 1000 four-byte integers are 48,000 bytes before sealing, so the file is
      // well past 4096 bytes and each kind of damage reaches real content.
      for (int i = 0; i < 12; ++i)
        s->SetIntArray("blocks" + std::to_string(i), std::vector<int32_t>(1000, i));
      s->SetInt("Money", 300);
      s->EndFrame();
    }
    // Changes still in a -wal file would be missing from the main file, and the damage below would
    // then not apply to the whole record.
    ASSERT_FALSE(std::filesystem::exists(dbPath + "-wal")) << "a clean close leaves no log";
    std::string damaged = c.damage(ReadFile(dbPath));
    std::ofstream(dbPath, std::ios::binary | std::ios::trunc) << damaged;
    log.Clear();

    auto s = OpenStore();
    ASSERT_TRUE(s);
    ASSERT_FALSE(s->MovedAsidePath().empty());
    // rfind with position 0 can match only at the start, so a result of 0 means the path has this
    // prefix.
    EXPECT_EQ(s->MovedAsidePath().rfind(dbPath + ".corrupt-", 0), 0u) << s->MovedAsidePath();
    EXPECT_EQ(ReadFile(s->MovedAsidePath()), damaged) << "the damaged file is kept as it was";
    EXPECT_EQ(log.Count("moved it aside to " + s->MovedAsidePath()), 1);
    EXPECT_TRUE(s->Keys().empty());
    s->SetInt("Money", 1);
    s->EndFrame();
    // Closed before reopening so that the second store finds a finished file. It must accept the
    // fresh record and not move it aside again.
    s.reset();
    auto fresh = OpenStore();
    EXPECT_TRUE(fresh->MovedAsidePath().empty());
    EXPECT_EQ(fresh->GetInt("Money"), 1);
  }
}

TEST_F(SqliteStoreTest, ADatabaseWithAForeignRecordTableIsMovedAsideToo) {
  // This is a sound database whose table has the expected name but other columns, so the check has
  // to look at the table's layout as well as the file.
  RawExec(
      "CREATE TABLE record(id INTEGER PRIMARY KEY, note TEXT); INSERT INTO record(note) VALUES('theirs')");
  auto s = OpenStore();
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->MovedAsidePath().empty());
  s->SetInt("Money", 1);
  s->EndFrame();
}

TEST_F(SqliteStoreTest, ARecordThatCannotBeOpenedAtAllIsRefusedWithAReason) {
  std::string error;
  // The parent directories do not exist and Open does not create them, so there is neither a file
  // to move aside nor a place for a fresh one.
  auto s = SqliteSettingsStore::Open(dir.File("missing/dir/record.db"), kSecrets, &error);
  EXPECT_FALSE(s);
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST_F(SqliteStoreTest, WhileTheDiskIsFullChangesStayInMemoryAndAreWrittenOnceItTakesThem) {
  auto s = OpenStore();
  s->SetInt("Money", 1);
  s->EndFrame();
  // Pin the file at its present size: the next growth fails as on a full disk.
  ASSERT_TRUE(s->DebugExec("PRAGMA max_page_count=1"));
  // SQLite does not set the page limit below the present size, so asking for 1 pins the file as it
  // is. Each array is 8000 bytes before sealing and needs new pages.
  for (int frame = 0; frame < 5; ++frame) {
    s->SetIntArray("blocks" + std::to_string(frame), std::vector<int32_t>(2000, frame));
    s->SetInt("Money", 100 + frame);
    s->EndFrame();
  }
  s->FlushDurable();
  EXPECT_EQ(log.Count("the disk refused"), 1) << "the outage is logged once, not every frame";
  // Pending changes are kept per key: five different arrays plus "Money", which was set in every
  // frame but counts once with its last value, 100 + 4 = 104.
  EXPECT_EQ(s->PendingChanges(), 6u);
  EXPECT_EQ(s->GetInt("Money"), 104);
  ASSERT_TRUE(s->DebugExec("PRAGMA max_page_count=1073741823"));
  // No value is set again; an ordinary end of frame retries all that was held back.
  s->EndFrame();
  EXPECT_EQ(s->PendingChanges(), 0u);
  EXPECT_EQ(log.Count("takes writes again"), 1);
  s.reset();
  auto again = OpenStore();
  EXPECT_EQ(again->GetInt("Money"), 104);
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(again->GetIntArray("blocks" + std::to_string(frame)), std::vector<int32_t>(2000, frame));
  }
}

TEST_F(SqliteStoreTest, WhileAnotherWriterLocksTheFileChangesWaitAndAreNotLost) {
  auto s = OpenStore();
  s->SetInt("a", 1);
  s->EndFrame();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath.c_str(), &other), SQLITE_OK);
  // The exclusive transaction keeps the store from writing until the other connection commits.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Write, wipe, write: the three must be applied in this order when the lock is gone, leaving "b"
  // alone.
  s->SetInt("a", 2);
  s->DeleteAll();
  s->SetInt("b", 3);
  s->EndFrame();
  // The second frame fails as well but must not log the same outage again.
  s->EndFrame();
  EXPECT_EQ(log.Count("the disk refused"), 1);
  EXPECT_GT(s->PendingChanges(), 0u);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  s->EndFrame();
  s.reset();
  auto again = OpenStore();
  EXPECT_EQ(again->Keys(), std::vector<std::string>{"b"});
}

TEST_F(SqliteStoreTest, ClosingFlushesWhatTheFrameHadNotYetWritten) {
  {
    auto s = OpenStore();
    // No EndFrame follows, so the value reaches the file only through the store's destruction at
    // the end of the scope.
    s->SetInt("Money", 5);
  }
  EXPECT_EQ(OpenStore()->GetInt("Money"), 5);
}

}  // namespace
}  // namespace sv
