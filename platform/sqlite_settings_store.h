// SqliteSettingsStore: the player's record on disk. One SQLite file, one row per key holding its type
// and the value sealed by ValueSealer. Reads come from the in-memory cache; every change of a frame
// reaches the file in one transaction at EndFrame, and FlushDurable commits with a full sync (pause,
// quit, a cleared stage, a purchase). A kill at any moment leaves the state of one whole frame.
//
// Bad input is never silent: a value that fails to open reads as absent and is logged once with its
// key; a file that is not a readable record is moved aside as "<file>.corrupt-<timestamp>" and a
// fresh record starts; while the disk refuses writes every pending change stays in memory and is
// written once the disk takes it again. One connection per process; never throws.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/memory_settings_store.h"
#include "platform/value_sealer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sv {

class SqliteSettingsStore : public MemorySettingsStore {
 public:
  // Opens or creates the record at `path`. Returns nullptr with `error` set only when the file cannot be
  // opened at all (no permission, no such directory); a damaged file is replaced, not refused.
  static std::unique_ptr<SqliteSettingsStore> Open(const std::string& path,
                                                   const std::vector<std::string>& secrets,
                                                   std::string* error);
  ~SqliteSettingsStore() override;  // flushes durably
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void EndFrame() override;
  void FlushDurable() override;

  // Switches to a key derived from other secret strings and re-reads the file under it; values sealed
  // under the old key then read as absent. Pending changes are kept.
  void SetSecretKeys(const std::vector<std::string>& secrets);

  // Keys changed in memory and not yet on disk (plus one for a pending delete-all).
  size_t PendingChanges() const { return dirty_.size() + (deleteAll_ ? 1 : 0); }
  // Where a damaged file was moved at open; empty when the file was fine.
  const std::string& MovedAsidePath() const { return movedAside_; }
  const std::string& Path() const { return path_; }

  // Runs one statement on the store's connection. For tests that make the disk refuse writes
  // ("PRAGMA max_page_count=...") and for the benchmark.
  bool DebugExec(const std::string& sql);

 protected:
  void Put(std::string_view key, Value v) override;

 private:
  SqliteSettingsStore(std::string path, ValueSealer sealer);
  enum class OpenStatus { kOk, kNotARecord, kFailed };
  OpenStatus TryOpen(std::string* detail);
  void CloseDb();
  bool LoadAll(std::map<std::string, Value, std::less<>>* into, std::string* detail, int* code);
  bool Commit(bool durable);
  bool Exec(const char* sql);

  std::string path_;
  ValueSealer sealer_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::set<std::string, std::less<>> dirty_;
  bool deleteAll_ = false;
  bool unsynced_ = false;  // committed without a full sync since the last durable flush
  bool failing_ = false;   // the last commit was refused
  std::string movedAside_;
};

}  // namespace sv
