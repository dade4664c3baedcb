// The end-of-frame flush of the record against writing the same values straight to SQLite, one
// autocommitted statement per write and no cache. A frame rewrites a 1000-entry int array and 40 int
// keys, as a board move does with the stage lists and the snapshot values.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sqlite_settings_store.h"
#include "platform/store_value_codec.h"
#include "platform/value_sealer.h"

namespace {

const std::vector<std::string> kSecrets = {"bench secret"};
constexpr int kScalars = 40;

struct BenchDir {
  BenchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "svbench-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~BenchDir() { std::filesystem::remove_all(path); }
  std::string path;
};

std::vector<std::string> ScalarKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kScalars; ++i) keys.push_back("scalar" + std::to_string(i));
  return keys;
}

void BM_StoreEndOfFrameFlush(benchmark::State& state) {
  BenchDir dir;
  std::string error;
  auto store = sv::SqliteSettingsStore::Open(dir.path + "/record.db", kSecrets, &error);
  if (!store) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto keys = ScalarKeys();
  std::vector<int32_t> ints(1000);
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 1000; ++i) ints[i] = frame + i;
    store->SetIntArray("StageScore", ints);
    for (int i = 0; i < kScalars; ++i) store->SetInt(keys[i], frame + i);
    store->EndFrame();
  }
  state.counters["writes/frame"] = 1 + kScalars;
}
BENCHMARK(BM_StoreEndOfFrameFlush)->Unit(benchmark::kMicrosecond);

// The reference: every write its own statement and its own commit, with the same file settings.
// `sealed` = 1 seals each value as the store does, 0 writes the plain bytes.
void BM_SqlitePerWriteStatement(benchmark::State& state) {
  const bool sealed = state.range(0) != 0;
  BenchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open((dir.path + "/direct.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE record(key TEXT PRIMARY KEY "
               "NOT NULL, type INTEGER NOT NULL, value BLOB NOT NULL) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO record(key, type, value) VALUES(?, ?, ?)", -1, &upsert,
                     nullptr);
  auto sealer = sv::ValueSealer::FromSecretStrings(kSecrets);
  auto write = [&](const std::string& key, const sv::MemorySettingsStore::Value& v) {
    auto type = sv::MemorySettingsStore::TypeOfValue(v);
    std::string bytes = sv::StoreValueCodec::Encode(v);
    if (sealed) bytes = sealer.Seal(key, type, bytes);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, static_cast<int>(type));
    sqlite3_bind_blob(upsert, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    if (sqlite3_step(upsert) != SQLITE_DONE) std::abort();
    sqlite3_reset(upsert);
  };
  auto keys = ScalarKeys();
  std::vector<int32_t> ints(1000);
  int32_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 1000; ++i) ints[i] = frame + i;
    write("StageScore", ints);
    for (int i = 0; i < kScalars; ++i) write(keys[i], frame + i);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  state.counters["writes/frame"] = 1 + kScalars;
}
BENCHMARK(BM_SqlitePerWriteStatement)->Arg(1)->Arg(0)->ArgName("sealed")->Unit(benchmark::kMicrosecond);

}  // namespace
