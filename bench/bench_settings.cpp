// What one saved integer costs: SetInt + Flush through our settings store against the least a
// single-row SQLite commit can cost with the same file settings. Both run with synchronous
// NORMAL and FULL so the choice between them can be read off; and a shop purchase (gold, owned
// items and mounted weapons in one commit) against the bare one-row commit and against the same
// three changed rows committed bare. Numbers are printed only; the machine's disk makes them
// vary, so compare medians of a few repetitions (--benchmark_repetitions=7).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchBoot.h"
#include "core/Log.h"
#include "platform/SqliteSettingsStore.h"

namespace {

// Roughly the number of keys a player's save holds after a few days of play.
constexpr int kPrefillKeys = 600;

// A fresh folder for one benchmark's database; "" (and the benchmark skipped) when none could be
// made, so nothing is ever written to or removed from a folder that is not ours.
std::string TempFolder(benchmark::State& state) {
  std::string dir = bench::MakeDataDir();
  if (dir.empty()) state.SkipWithError("no temporary folder could be made");
  return dir;
}

void RemoveFolder(const std::string& dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void StoreSetIntFlush(benchmark::State& state, engine::SqliteSync sync) {
  const std::string dir = TempFolder(state);
  if (dir.empty()) return;
  {
    engine::SqliteSettingsStore store(dir + "/settings.db", {.synchronous = sync});
    for (int i = 0; i < kPrefillKeys; ++i) store.SetString("dioArrStringList" + std::to_string(i), "恐龙红色");
    store.Flush();
    int gold = 0;
    for (auto _ : state) {
      store.SetInt("GoldStore", ++gold);
      benchmark::DoNotOptimize(store.Flush());
    }
  }
  RemoveFolder(dir);
}

// A bare SQLite file with the same file settings the store uses and the same prefilled keys,
// with a prepared upsert.
sqlite3* OpenBare(const std::string& path, engine::SqliteSync sync, sqlite3_stmt** upsert) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  std::string setup = std::string("PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = ") +
                      (sync == engine::SqliteSync::Full ? "FULL" : "NORMAL") +
                      "; PRAGMA wal_autocheckpoint = 128; PRAGMA journal_size_limit = 1048576;"
                      "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";
  sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
  sqlite3_prepare_v3(db,
                     "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, SQLITE_PREPARE_PERSISTENT, upsert, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < kPrefillKeys; ++i) {
    std::string key = "dioArrStringList" + std::to_string(i);
    sqlite3_bind_text(*upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(*upsert, 2, 2);
    sqlite3_bind_text(*upsert, 3, "恐龙红色", -1, SQLITE_STATIC);
    sqlite3_step(*upsert);
    sqlite3_reset(*upsert);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return db;
}

void UpsertInt(sqlite3_stmt* upsert, const char* key, int value) {
  sqlite3_bind_text(upsert, 1, key, -1, SQLITE_STATIC);
  sqlite3_bind_int(upsert, 2, 0);
  sqlite3_bind_int(upsert, 3, value);
  benchmark::DoNotOptimize(sqlite3_step(upsert));
  sqlite3_reset(upsert);
}

// The same file settings the store uses, one prepared upsert in autocommit mode: the cost of
// the commit itself, with nothing of ours around it.
void BareSqliteCommit(benchmark::State& state, engine::SqliteSync sync) {
  const std::string dir = TempFolder(state);
  if (dir.empty()) return;
  sqlite3_stmt* upsert = nullptr;
  sqlite3* db = OpenBare(dir + "/bare.db", sync, &upsert);
  int gold = 0;
  for (auto _ : state) UpsertInt(upsert, "GoldStore", ++gold);
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  RemoveFolder(dir);
}

// The three rows a purchase changes (the gold, one owned flag, one mounted flag) written bare
// in one transaction: what the purchase costs SQLite itself.
void BareSqlitePurchase(benchmark::State& state, engine::SqliteSync sync) {
  const std::string dir = TempFolder(state);
  if (dir.empty()) return;
  sqlite3_stmt* upsert = nullptr;
  sqlite3* db = OpenBare(dir + "/bare.db", sync, &upsert);
  sqlite3_stmt *begin = nullptr, *commit = nullptr;
  sqlite3_prepare_v3(db, "BEGIN", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr);
  sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr);
  int gold = 0;
  for (auto _ : state) {
    ++gold;
    sqlite3_step(begin);
    sqlite3_reset(begin);
    UpsertInt(upsert, "GoldStore", gold);
    UpsertInt(upsert, "payArr5IntArray3", gold & 1);
    UpsertInt(upsert, "gunsArr5IntList3", gold & 1);
    benchmark::DoNotOptimize(sqlite3_step(commit));
    sqlite3_reset(commit);
  }
  for (sqlite3_stmt* st : {upsert, begin, commit}) sqlite3_finalize(st);
  sqlite3_close(db);
  RemoveFolder(dir);
}

void StoreListAndSetInt(benchmark::State& state, engine::SqliteSync sync) {
  const std::string dir = TempFolder(state);
  if (dir.empty()) return;
  {
    engine::SqliteSettingsStore store(dir + "/settings.db", {.synchronous = sync});
    int gold = 0;
    for (auto _ : state) {
      for (int i = 0; i < 64; ++i) store.SetString("dioArr5StringList" + std::to_string(i), (gold & 1) ? "翼龙白" : "翼龙红");
      store.SetInt("dioArr5StringList", 64);
      store.SetInt("GoldStore", ++gold);
      benchmark::DoNotOptimize(store.Flush());
    }
  }
  RemoveFolder(dir);
}

// A shop purchase on dinosaur 5 as the shop writes it: the gold, the whole owned-items array
// (25 entries and its count) and the whole mounted-weapons list (13 and its count), made
// durable in one commit, the way the step's end commits one tap.
void StorePurchase(benchmark::State& state, engine::SqliteSync sync) {
  const std::string dir = TempFolder(state);
  if (dir.empty()) return;
  {
    engine::SqliteSettingsStore store(dir + "/settings.db", {.synchronous = sync});
    for (int i = 0; i < kPrefillKeys; ++i) store.SetString("dioArrStringList" + std::to_string(i), "恐龙红色");
    store.Flush();
    std::vector<int> owned(25, 0), mounted(13, 0);
    int gold = 0;
    for (auto _ : state) {
      // One owned flag and one mounted flag change each time (the arrays are saved whole, as
      // the shop saves them), with the gold: three rows change.
      ++gold;
      owned[static_cast<size_t>(gold % 25)] ^= 1;
      mounted[static_cast<size_t>(gold % 13)] ^= 1;
      store.SetInt("GoldStore", gold);
      for (int i = 0; i < 25; ++i) store.SetInt("payArr5IntArray" + std::to_string(i), owned[static_cast<size_t>(i)]);
      store.SetInt("payArr5IntArray", 25);
      for (int i = 0; i < 13; ++i) store.SetInt("gunsArr5IntList" + std::to_string(i), mounted[static_cast<size_t>(i)]);
      store.SetInt("gunsArr5IntList", 13);
      benchmark::DoNotOptimize(store.Flush());
    }
  }
  RemoveFolder(dir);
}

BENCHMARK_CAPTURE(StoreSetIntFlush, normal, engine::SqliteSync::Normal);
BENCHMARK_CAPTURE(StoreSetIntFlush, full, engine::SqliteSync::Full);
BENCHMARK_CAPTURE(BareSqliteCommit, normal, engine::SqliteSync::Normal);
BENCHMARK_CAPTURE(BareSqliteCommit, full, engine::SqliteSync::Full);
BENCHMARK_CAPTURE(StoreListAndSetInt, normal, engine::SqliteSync::Normal);
BENCHMARK_CAPTURE(StoreListAndSetInt, full, engine::SqliteSync::Full);
BENCHMARK_CAPTURE(StorePurchase, normal, engine::SqliteSync::Normal);
BENCHMARK_CAPTURE(BareSqlitePurchase, normal, engine::SqliteSync::Normal);
BENCHMARK_CAPTURE(BareSqlitePurchase, full, engine::SqliteSync::Full);
BENCHMARK_CAPTURE(StorePurchase, full, engine::SqliteSync::Full);

// Prints the usual table, then the store's cost relative to the bare commit.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && r.iterations > 0) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
  }
  void PrintRatios() const {
    for (const char* sync : {"normal", "full"}) {
      auto store = times_.find(std::string("StoreSetIntFlush/") + sync);
      auto bare = times_.find(std::string("BareSqliteCommit/") + sync);
      if (store == times_.end() || bare == times_.end() || bare->second <= 0) continue;
      std::printf("synchronous=%s: store SetInt+Flush %.1f us, bare commit %.1f us, ratio %.2fx (target <= 1.5x)\n",
                  sync, store->second / 1000.0, bare->second / 1000.0, store->second / bare->second);
      auto purchase = times_.find(std::string("StorePurchase/") + sync);
      auto barePurchase = times_.find(std::string("BareSqlitePurchase/") + sync);
      if (purchase != times_.end() && barePurchase != times_.end() && barePurchase->second > 0)
        std::printf("synchronous=%s: shop purchase (gold + owned + mounted, one commit) %.1f us: %.2fx the bare "
                    "one-row commit, %.2fx the same three rows committed bare (%.1f us; target <= 1.5x)\n",
                    sync, purchase->second / 1000.0, purchase->second / bare->second,
                    purchase->second / barePurchase->second, barePurchase->second / 1000.0);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
