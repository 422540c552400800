// Killing the game at any disk write of a first run or of a purchase never leaves a save that is
// half of something: the first run's save is whole or absent, and gold is never spent without
// its dinosaur unlocked (nor a dinosaur unlocked for free). The child processes count every
// write SQLite makes (through a thin file layer over the system one) and kill themselves just
// before write number k, for every k up to the number of writes the whole run makes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>

#include "hub_fixture.h"
#include "platform/Settings.h"
#include "platform/SqliteSettingsStore.h"
#include "state/GameDataManager.h"

namespace {

// ---- a file layer that counts writes and dies at a chosen one ----

long g_writes = 0;
long g_killAt = 0;  // 0: never
sqlite3_vfs* g_system = nullptr;

void WritePoint() {
  if (++g_writes == g_killAt) ::kill(::getpid(), SIGKILL);
}

struct CountingFile {
  sqlite3_file base;
  sqlite3_file* real;  // the system layer's file, right behind this struct
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  WritePoint();
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  WritePoint();
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  WritePoint();
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckLock(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int Control(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p); }
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }

const sqlite3_io_methods kMethods = {2,        Close,      Read,   Write,   Truncate, Sync,       FileSize,   Lock,
                                     Unlock,   CheckLock,  Control, SectorSize, Device, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, nullptr,    nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<CountingFile*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  int rc = g_system->xOpen(g_system, name, file->real, flags, outFlags);
  file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
  return rc;
}
int Delete(sqlite3_vfs*, const char* n, int s) {
  WritePoint();
  return g_system->xDelete(g_system, n, s);
}
int Access(sqlite3_vfs*, const char* n, int fl, int* r) { return g_system->xAccess(g_system, n, fl, r); }
int FullName(sqlite3_vfs*, const char* n, int size, char* out) { return g_system->xFullPathname(g_system, n, size, out); }
void* DlOpen(sqlite3_vfs*, const char* n) { return g_system->xDlOpen(g_system, n); }
void DlError(sqlite3_vfs*, int n, char* m) { g_system->xDlError(g_system, n, m); }
void (*DlSym(sqlite3_vfs*, void* h, const char* s))(void) { return g_system->xDlSym(g_system, h, s); }
void DlClose(sqlite3_vfs*, void* h) { g_system->xDlClose(g_system, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_system->xRandomness(g_system, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_system->xSleep(g_system, us); }
int CurrentTime(sqlite3_vfs*, double* t) { return g_system->xCurrentTime(g_system, t); }
int LastError(sqlite3_vfs*, int n, char* m) { return g_system->xGetLastError(g_system, n, m); }
int CurrentTime64(sqlite3_vfs*, sqlite3_int64* t) { return g_system->xCurrentTimeInt64(g_system, t); }

// Makes the counting layer SQLite's default for this (child) process.
void UseCountingFiles(long killAt) {
  static sqlite3_vfs vfs;
  g_system = sqlite3_vfs_find(nullptr);
  vfs = sqlite3_vfs{};
  vfs.iVersion = 2;
  vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_system->szOsFile;
  vfs.mxPathname = g_system->mxPathname;
  vfs.zName = "counting";
  vfs.xOpen = Open;
  vfs.xDelete = Delete;
  vfs.xAccess = Access;
  vfs.xFullPathname = FullName;
  vfs.xDlOpen = DlOpen;
  vfs.xDlError = DlError;
  vfs.xDlSym = DlSym;
  vfs.xDlClose = DlClose;
  vfs.xRandomness = Randomness;
  vfs.xSleep = Sleep;
  vfs.xCurrentTime = CurrentTime;
  vfs.xGetLastError = LastError;
  vfs.xCurrentTimeInt64 = CurrentTime64;
  sqlite3_vfs_register(&vfs, 1);
  g_writes = 0;
  g_killAt = killAt;
}

// ---- the trials ----

constexpr int kStartGold = 25000;

class SaveKillTrial : public testhub::HubRun {
 public:
  using Scenario = void (SaveKillTrial::*)();

  // Start-up seeds the save on its first frame; a few more frames and the game is closed.
  void FirstRun() {
    Start();
    Frames(5);
    Stop();
  }

  // Two dinosaurs bought on the hub with real taps, each in its own session of the game.
  void Purchases() {
    for (int id : {1, 2}) {
      SliderBox::focusIconID = id;
      Start();
      // Only as long as it takes the hub to come up and the carousel to stand still.
      for (int i = 0; i < 600 && !(IsActiveScene("ChoiceDio") && Active("lock" + std::to_string(id))); ++i) Frames(1);
      if (Active("mystery")) {
        game().closeMySteryBox();
        Frames(1);
      }
      Settle();
      Tap("lock" + std::to_string(id));
      Frames(2);
      Stop();
    }
  }

  // Runs the scenario in a child that dies before write `killAt` (0: runs to the end). Returns
  // the number of writes a run to the end made, or -1 when the child was killed.
  long RunChild(Scenario scenario, long killAt) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    std::fflush(stdout);
    pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      UseCountingFiles(killAt);
      (this->*scenario)();
      long n = g_writes;
      ::_exit(::write(fds[1], &n, sizeof n) == static_cast<ssize_t>(sizeof n) ? 0 : 3);
    }
    ::close(fds[1]);
    long writes = -1;
    bool told = ::read(fds[0], &writes, sizeof writes) == static_cast<ssize_t>(sizeof writes);
    ::close(fds[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) return -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0 && told);
    return writes;
  }

  // The save as the game opens it next time: true when the file opened cleanly.
  std::map<std::string, std::string> OpenSave(bool& clean) {
    std::map<std::string, std::string> out;
    engine::SqliteSettingsStore store(dataDir + "/settings.db");
    clean = store.SetAsidePath().empty() && store.Result() != engine::SqliteSettingsStore::OpenResult::NotSaved;
    for (const auto& e : store.Entries()) out[e.key] = e.value;
    return out;
  }

  static std::set<std::string> Keys(const std::map<std::string, std::string>& save) {
    std::set<std::string> keys;
    for (const auto& [k, v] : save) keys.insert(k);
    return keys;
  }

  void ClearDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir);
  }
};

TEST_F(SaveKillTrial, AFirstRunKilledAtAnyWriteLeavesNoSaveOrAWholeOne) {
  const long total = RunChild(&SaveKillTrial::FirstRun, 0);
  ASSERT_GT(total, 0);
  std::printf("a first run makes %ld disk writes\n", total);
  bool clean = false;
  const std::set<std::string> whole = Keys(OpenSave(clean));
  ASSERT_TRUE(clean);
  ASSERT_GT(whole.size(), 700u);
  for (long k = 1; k <= total; ++k) {
    SCOPED_TRACE("killed before write " + std::to_string(k) + " of " + std::to_string(total));
    ClearDataDir();
    ASSERT_EQ(RunChild(&SaveKillTrial::FirstRun, k), -1);
    auto save = OpenSave(clean);
    EXPECT_TRUE(clean) << "the save was damaged";
    if (save.empty()) continue;
    EXPECT_EQ(Keys(save), whole) << "a partial first-run save";
    EXPECT_EQ(save["First"], "1");
  }
}

TEST_F(SaveKillTrial, APurchaseKilledAtAnyWriteNeverSpendsGoldWithoutItsUnlock) {
  // A returning player with 25000 gold.
  RunChild(&SaveKillTrial::FirstRun, 0);
  {
    engine::SqliteSettingsStore store(dataDir + "/settings.db");
    store.SetInt("GoldStore", kStartGold);
  }
  const std::string seed = dataDir + ".seed";
  std::filesystem::copy(dataDir, seed, std::filesystem::copy_options::recursive);
  auto restore = [&] {
    ClearDataDir();
    std::filesystem::copy(seed, dataDir, std::filesystem::copy_options::recursive);
  };

  const long total = RunChild(&SaveKillTrial::Purchases, 0);
  ASSERT_GT(total, 0);
  std::printf("two sessions with a purchase each make %ld disk writes\n", total);
  bool clean = false;
  auto bought = OpenSave(clean);
  ASSERT_EQ(bought["GoldStore"], std::to_string(kStartGold - 3000 - 4000)) << "both purchases went through";
  ASSERT_EQ(bought["lockArrIntList1"], "1");
  ASSERT_EQ(bought["lockArrIntList2"], "1");
  const std::set<std::string> whole = Keys(bought);

  for (long k = 1; k <= total; ++k) {
    SCOPED_TRACE("killed before write " + std::to_string(k) + " of " + std::to_string(total));
    restore();
    ASSERT_EQ(RunChild(&SaveKillTrial::Purchases, k), -1);
    auto save = OpenSave(clean);
    EXPECT_TRUE(clean) << "the save was damaged";
    EXPECT_EQ(Keys(save), whole);
    const int gold = std::stoi(save["GoldStore"]);
    const int dino2 = std::stoi(save["lockArrIntList1"]), dino3 = std::stoi(save["lockArrIntList2"]);
    EXPECT_EQ(gold + 3000 * dino2 + 4000 * dino3, kStartGold)
        << "gold " << gold << " with dinosaur 2 " << (dino2 ? "unlocked" : "locked") << " and dinosaur 3 "
        << (dino3 ? "unlocked" : "locked");
  }
  std::error_code ec;
  std::filesystem::remove_all(seed, ec);
}

}  // namespace
