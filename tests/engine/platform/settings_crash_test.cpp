// Killing the game at any moment must never damage the settings file nor lose a write that a
// flush had confirmed. A child process writes and flushes in a loop and tells the parent each
// counter it saved; the parent kills it at varying moments and then checks the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>

#include "engine/platform/PlatformTestUtil.h"
#include "platform/SqliteSettingsStore.h"

namespace {

using engine::SqliteSettingsStore;
using OpenResult = SqliteSettingsStore::OpenResult;

struct Message {
  std::int32_t kind;  // kForked, kStarted or kFlushed
  std::int32_t pad;
  std::int64_t counter;
};
constexpr std::int32_t kForked = 0;
constexpr std::int32_t kStarted = 1;
constexpr std::int32_t kFlushed = 2;
constexpr int kSlots = 32;
// Written in the busy spin before a kill so the compiler cannot drop the loop.
volatile unsigned spinSink = 0;

void Send(int fd, std::int32_t kind, std::int64_t counter) {
  Message m{kind, 0, counter};
  // A pipe write this small is atomic; a failure only means the parent is gone.
  if (::write(fd, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) ::_exit(3);
}

// One flush writes three keys; all three must always agree after a kill.
[[noreturn]] void WriteForever(const std::string& path, int fd) {
  Send(fd, kForked, 0);
  SqliteSettingsStore store(path);
  if (store.Result() == OpenResult::NotSaved || store.Result() == OpenResult::ReplacedUnusable) ::_exit(2);
  std::int64_t counter = store.GetInt("counter");
  Send(fd, kStarted, counter);
  for (;;) {
    ++counter;
    store.SetInt("counter", static_cast<std::int32_t>(counter));
    store.SetString("note", "n" + std::to_string(counter));
    store.SetInt("slot" + std::to_string(counter % kSlots), static_cast<std::int32_t>(counter));
    if (!store.Flush()) ::_exit(4);
    Send(fd, kFlushed, counter);
  }
}

bool ReadMessage(int fd, Message& m) {
  std::size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&m);
  while (got < sizeof m) {
    ssize_t n = ::read(fd, bytes + got, sizeof m - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

TEST(SettingsCrashTest, KillingTheWriterNeverLosesAFlushedWrite) {
  dino_test::LogCapture log;
  dino_test::TempDir dir;
  std::mt19937 random(20240501);
  constexpr int kRounds = 48;
  std::int64_t lastSeen = 0;  // the counter found in the long-lived file after the last round

  for (int round = 0; round < kRounds; ++round) {
    // Every fourth round kills a game that is still creating its very first file.
    const bool fresh = round % 4 == 0;
    const std::string path = fresh ? dir.File("fresh" + std::to_string(round) + ".db") : dir.File("settings.db");
    SCOPED_TRACE("round " + std::to_string(round) + (fresh ? " (new file)" : ""));

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      WriteForever(path, fds[1]);
    }
    ::close(fds[1]);

    // Wait for a number of confirmed flushes that changes from round to round, then a short
    // busy spin of varying length so the kill lands anywhere inside the next flush.
    // A new file's kill lands anywhere from before the file exists to its first flushes (making
    // the file takes a few milliseconds, most of it waiting for the disk).
    std::int64_t highest = fresh ? 0 : lastSeen;
    bool started = false;
    const int waitFor = fresh ? 0 : 1 + static_cast<int>(random() % 150);
    Message m{};
    ASSERT_TRUE(ReadMessage(fds[0], m));
    ASSERT_EQ(m.kind, kForked);
    for (int i = 0; i < waitFor && ReadMessage(fds[0], m); ++i) {
      if (m.kind == kStarted) {
        started = true;
        EXPECT_EQ(m.counter, highest) << "the writer did not find the last saved counter";
        --i;
      } else {
        highest = m.counter;
      }
    }
    const unsigned spin = random() % (fresh ? 20000000u : 50000u);
    for (unsigned i = 0; i < spin; ++i) spinSink = i;
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with code " << WEXITSTATUS(status);
    while (ReadMessage(fds[0], m)) {
      if (m.kind == kFlushed) highest = m.counter;
      if (m.kind == kStarted) started = true;
    }
    ::close(fds[0]);
    if (!fresh) {
      ASSERT_TRUE(started);
    }

    log.errors.clear();
    SqliteSettingsStore store(path);
    EXPECT_TRUE(store.Result() == OpenResult::Opened || (fresh && store.Result() == OpenResult::Created))
        << "open result " << static_cast<int>(store.Result());
    EXPECT_TRUE(store.SetAsidePath().empty()) << "a killed writer left a damaged file";
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    const std::int64_t counter = store.GetInt("counter");
    EXPECT_GE(counter, highest) << "a confirmed flush was lost";
    // At most the one flush that finished just before the kill went unreported.
    EXPECT_LE(counter, highest + 1);
    if (counter > 0) {
      EXPECT_EQ(store.GetString("note"), "n" + std::to_string(counter)) << "a flush was saved only in part";
      EXPECT_EQ(store.GetInt("slot" + std::to_string(counter % kSlots)), counter);
    }
    if (!fresh) lastSeen = counter;
  }
  EXPECT_GT(lastSeen, 0);
}

// Writes that were never flushed are gone after a kill, and the file is still sound.
TEST(SettingsCrashTest, UnflushedWritesAreLostCleanly) {
  dino_test::LogCapture log;
  dino_test::TempDir dir;
  const std::string path = dir.File("settings.db");
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SqliteSettingsStore store(path);
    store.SetInt("GoldStore", 100);
    store.SetInt("StarStore", 8);
    if (!store.Flush()) ::_exit(2);
    store.SetInt("GoldStore", 200);
    store.SetString("lastDay", "2024-05-01");
    store.DeleteKey("StarStore");
    ::kill(::getpid(), SIGKILL);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  SqliteSettingsStore store(path);
  EXPECT_EQ(store.Result(), OpenResult::Opened);
  EXPECT_TRUE(store.SetAsidePath().empty());
  EXPECT_EQ(store.GetInt("GoldStore"), 100);
  EXPECT_EQ(store.GetInt("StarStore"), 8);
  EXPECT_FALSE(store.HasKey("lastDay"));
  EXPECT_TRUE(log.errors.empty());
}

}  // namespace
