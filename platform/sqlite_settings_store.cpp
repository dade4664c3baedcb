/*
 * Mirrors an in-memory map of typed values into one SQLite table. Open checks the file and loads
 * its rows into values_; from then on changes go to memory and mark their key in dirty_, and
 * Commit writes the marked keys in one transaction. Commit takes the value from memory at that
 * moment, so several changes to a key in one frame cost one row. The marks are cleared after a
 * successful COMMIT and not before, which is what makes a refused write repeat at the next
 * EndFrame or FlushDurable.
 */
#include "platform/sqlite_settings_store.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "platform/platform_log.h"
#include "platform/store_value_codec.h"

namespace sv {

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS record(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value BLOB NOT NULL) WITHOUT ROWID";

// `schema`: the failure came from reading our table, where a plain error means a foreign layout. Before
// that, a plain error is some other trouble and must not cost the player a good file.
bool IsNotARecord(int code, bool schema) {
  // Extended codes carry the primary code in the low byte: 267, a kind of SQLITE_CORRUPT, gives
  // 11.
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
         (schema && primary == SQLITE_ERROR);
}

// The stamp is in UTC. A second damaged file within the same second gets "-1" appended, so an
// earlier one is not overwritten.
std::string CorruptName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int i = 1; std::filesystem::exists(name, ec); ++i) name = base + "-" + std::to_string(i);
  return name;
}
}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path, ValueSealer sealer)
    : path_(std::move(path)), sealer_(std::move(sealer)) {}

// Tries at most twice: the second attempt follows a successful move of the damaged file. A kFailed
// status, such as a locked file or missing permission, leaves the file where it is.
std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::string& path,
                                                               const std::vector<std::string>& secrets,
                                                               std::string* error) {
  std::unique_ptr<SqliteSettingsStore> store(
      new SqliteSettingsStore(path, ValueSealer::FromSecretStrings(secrets)));
  std::string detail;
  OpenStatus status = store->TryOpen(&detail);
  if (status == OpenStatus::kNotARecord) {
    // The connection must be gone before the rename, or SQLite would still hold the file that is
    // being moved.
    store->CloseDb();
    std::string aside = CorruptName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
      if (error)
        *error = "record: " + path + " is not a readable record (" + detail +
                 ") and could not be moved aside: " + ec.message();
      return nullptr;
    }
    // The journal files belong to the damaged file; a fresh record must not replay them.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      // A missing journal file is normal, so the result in `ec` is not looked at.
      std::filesystem::rename(path + suffix, aside + suffix, ec);
    }
    store->movedAside_ = aside;
    PlatformLog::Log("record: " + path + " is not a readable record (" + detail + "); moved it aside to " +
                     aside + " and started a fresh record");
    // The failed attempt may have loaded some rows before it met the damage; they must not leak
    // into the fresh record.
    store->values_.clear();
    status = store->TryOpen(&detail);
  }
  if (status != OpenStatus::kOk) {
    store->CloseDb();
    if (error) *error = "record: cannot open " + path + ": " + detail;
    return nullptr;
  }
  return store;
}

// The order matters: the integrity check precedes anything that writes, and the table must exist
// before rows are read and statements prepared. On failure db_ may still be open, and the caller
// has to run CloseDb.
SqliteSettingsStore::OpenStatus SqliteSettingsStore::TryOpen(std::string* detail) {
  // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use the store at
  // once.
  int rc = sqlite3_open_v2(path_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return OpenStatus::kFailed;
  }
  sqlite3_extended_result_codes(db_, 1);
  auto fail = [&](int code, bool schema = false) {
    *detail = sqlite3_errmsg(db_);
    return IsNotARecord(code, schema) ? OpenStatus::kNotARecord : OpenStatus::kFailed;
  };
  // quick_check reads every page, so a truncated or scribbled file is caught here, not at some later write.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  // Copied into a string because the column text dies with the statement.
  std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return fail(rc);
  if (verdict != "ok") {
    *detail = "integrity check: " + verdict;
    return OpenStatus::kNotARecord;
  }
  // In WAL mode NORMAL leaves the log unsynced at commit, which keeps frame commits cheap; Commit
  // raises the level for durable ones.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  // A foreign table with the same name passes here; if its columns differ, the SELECT in LoadAll
  // fails and the file counts as not a record.
  rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, true);
  int code = SQLITE_OK;
  if (!LoadAll(&values_, detail, &code)) {
    return IsNotARecord(code, true) ? OpenStatus::kNotARecord : OpenStatus::kFailed;
  }
  rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO record(key, type, value) VALUES(?, ?, ?)", -1,
                          &upsert_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_prepare_v2(db_, "DELETE FROM record WHERE key = ?", -1, &erase_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  return OpenStatus::kOk;
}

// A row that cannot be opened or decoded is skipped and loading goes on; false means SQLite itself
// failed, and then `into` may be partly filled.
bool SqliteSettingsStore::LoadAll(std::map<std::string, Value, std::less<>>* into, std::string* detail,
                                  int* code) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM record", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    *code = rc;
    *detail = sqlite3_errmsg(db_);
    return false;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string key = k ? k : "";
    int64_t type = sqlite3_column_int64(st, 1);
    const void* blob = sqlite3_column_blob(st, 2);
    // SQLite returns a null pointer for an empty blob, hence the explicit zero length.
    std::string_view sealed(static_cast<const char*>(blob), blob ? sqlite3_column_bytes(st, 2) : 0);
    std::optional<Value> value;
    // The column can hold any integer, so it is checked before the cast to the enum.
    if (type >= 1 && type <= 6) {
      auto t = static_cast<StoreType>(type);
      if (auto plain = sealer_.Open(key, t, sealed)) value = StoreValueCodec::Decode(t, *plain);
    }
    if (!value) {
      // The row stays in the file: it becomes readable again under the right keys, or is replaced
      // when the key is next written.
      PlatformLog::LogOnce("record.open." + key,
                           "record: the value of key \"" + key + "\" failed to open; it reads as absent");
      continue;
    }
    into->insert_or_assign(key, std::move(*value));
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    *code = rc;
    *detail = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

// Statements go first, because sqlite3_close refuses while any are open. The pointers are reset so
// that a second call, as from the destructor after a failed Open, does nothing.
void SqliteSettingsStore::CloseDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

SqliteSettingsStore::~SqliteSettingsStore() {
  FlushDurable();
  if (PendingChanges() > 0) {
    PlatformLog::Log("record: closing with " + std::to_string(PendingChanges()) +
                     " changes the disk did not take; they are lost");
  }
  CloseDb();
}

void SqliteSettingsStore::Put(std::string_view key, Value v) {
  MemorySettingsStore::Put(key, std::move(v));
  dirty_.emplace(key);
}

// Marked even when memory lacks the key, since the file may hold a row for it that failed to open.
void SqliteSettingsStore::DeleteKey(std::string_view key) {
  MemorySettingsStore::DeleteKey(key);
  dirty_.emplace(key);
}

// Earlier marks are dropped because the table is emptied anyway. Put a, DeleteAll, Put b leaves b
// marked plus the flag: two pending changes.
void SqliteSettingsStore::DeleteAll() {
  MemorySettingsStore::DeleteAll();
  dirty_.clear();
  deleteAll_ = true;
}

void SqliteSettingsStore::EndFrame() {
  Commit(false);
}

void SqliteSettingsStore::FlushDurable() {
  Commit(true);
}

bool SqliteSettingsStore::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteSettingsStore::DebugExec(const std::string& sql) {
  return db_ && Exec(sql.c_str());
}

bool SqliteSettingsStore::Commit(bool durable) {
  if (!db_) return false;
  if (PendingChanges() == 0) {
    if (durable && unsynced_) {
      // Earlier frames sit in the log unsynced; a checkpoint syncs the log before copying it.
      if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK) {
        // If the checkpoint fails the flag stays set, and the next durable flush tries again.
        unsynced_ = false;
      }
    }
    return true;
  }
  // Set before BEGIN because SQLite does not allow this level to change inside a transaction.
  if (durable) Exec("PRAGMA synchronous=FULL");
  // Takes the write lock at once, so a busy database fails here before any row is touched.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  bool ok = rc == SQLITE_OK;
  // Runs before the loop, so keys written after DeleteAll survive it.
  if (ok && deleteAll_) {
    rc = sqlite3_exec(db_, "DELETE FROM record", nullptr, nullptr, nullptr);
    ok = rc == SQLITE_OK;
  }
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const std::string& key = *it;
    const Value* v = Find(key);
    sqlite3_stmt* st = v ? upsert_ : erase_;
    // Declared outside the branch because SQLITE_STATIC makes SQLite use these bytes without
    // copying; they must live until the step is done.
    std::string sealed;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (v) {
      StoreType type = TypeOfValue(*v);
      sealed = sealer_.Seal(key, type, StoreValueCodec::Encode(*v));
      sqlite3_bind_int(st, 2, static_cast<int>(type));
      sqlite3_bind_blob(st, 3, sealed.data(), static_cast<int>(sealed.size()), SQLITE_STATIC);
    }
    rc = sqlite3_step(st);
    ok = rc == SQLITE_DONE;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  if (ok) {
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    ok = rc == SQLITE_OK;
  }
  if (!ok) {
    std::string why = sqlite3_errstr(rc);
    // Autocommit is on when BEGIN failed or SQLite has already rolled back by itself; a ROLLBACK
    // would then be an error.
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    // Logs the first refusal of a run, not one per frame.
    if (!failing_) {
      PlatformLog::Log("record: the disk refused " + std::to_string(PendingChanges()) + " changes (" + why +
                       "); keeping them in memory and retrying every frame");
    }
    failing_ = true;
  } else {
    if (failing_) PlatformLog::Log("record: the disk takes writes again; pending changes written");
    failing_ = false;
    dirty_.clear();
    deleteAll_ = false;
    // A durable commit syncs the whole log, including frames committed earlier without a sync.
    unsynced_ = !durable;
  }
  if (durable) Exec("PRAGMA synchronous=NORMAL");
  return ok;
}

void SqliteSettingsStore::SetSecretKeys(const std::vector<std::string>& secrets) {
  Commit(false);
  sealer_ = ValueSealer::FromSecretStrings(secrets);
  std::map<std::string, Value, std::less<>> fresh;
  std::string detail;
  int code = SQLITE_OK;
  // With a delete-all pending the rows in the file are already void, so the new map starts empty.
  if (db_ && !deleteAll_ && !LoadAll(&fresh, &detail, &code)) {
    PlatformLog::Log("record: could not re-read the record under the new keys: " + detail);
    return;
  }
  // Changes the disk has not taken yet win over what the file holds.
  for (const auto& key : dirty_) {
    if (const Value* v = Find(key)) {
      fresh.insert_or_assign(key, *v);
    } else {
      // Deleted in memory but still in the file: without this the old value would come back.
      fresh.erase(key);
    }
  }
  values_ = std::move(fresh);
}

}  // namespace sv
