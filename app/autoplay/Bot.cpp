// The autoplayer's driver: asks the goal of the active screen for the next commands, prints the
// milestones, watches for progress, and ends the run when the course is done or nothing moves.
#include "autoplay/Bot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "AdventureScene/MainAdventure.h"
#include "Script.h"
#include "platform/AdNetwork.h"
#include "core/Engine.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "minigames/game1_play.h"
#include "state/App.h"
#include "workshop/WorkshopRow.h"

namespace app::autoplay {
namespace {

// Game seconds without any progress after which the bot gives up: the screen is stuck.
constexpr double kStuckSeconds = 240;
// The whole course must fit in this much game time.
constexpr double kMostGameSeconds = 6 * 3600;
// In a full course this bounds mazes twice: WantsMaze turns false after this many wins in the run,
// or once the record's game3Level has passed it.
constexpr int kMazes = 40;
// How many different boards a full course must win; winning the same one again does not count
// towards it.
constexpr int kCakeBoards = 4;

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM"), or 0 where there is none.
double StatusMiB(const char* field) {
  // Only systems with a Linux-style /proc have this file; elsewhere the open fails and the memory
  // figures read 0.
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kib = 0;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
      // The colon test above makes the whole field name match, not just its beginning. atof skips
      // the padding and stops at the unit, so "VmRSS:  204800 kB" gives 204800, returned as 200.0
      // MiB.
      kib = std::atof(line + n + 1);
      break;
    }
  std::fclose(f);
  return kib / 1024.0;
}

// Seconds on a clock that never jumps when the system time is set. Its zero point is arbitrary, so
// only the difference of two readings means anything.
double WallNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int PartsOf(int dino) { return workshop::Row(dino).parts; }

App* Record() { return App::instance(); }

// The counter names the next part, so 1 means that nothing is fitted yet. The same 1 is the answer
// without a record or for a number outside 1 to 5, so callers need no null check.
int PartCounter(int dino) {
  App* a = Record();
  if (!a) return 1;
  switch (dino) {
    case 1: return a->puzCount;
    case 2: return a->puzCount2;
    case 3: return a->puzCount3;
    case 4: return a->puzCount4;
    case 5: return a->puzCount5;
  }
  return 1;
}

// The index is checked before the array is read, so a negative or too large id, like a missing
// record, simply counts as locked.
bool Unlocked(int id) {
  App* a = Record();
  return a && id >= 0 && static_cast<size_t>(id) < a->lockArr.size() && a->lockArr[static_cast<size_t>(id)] == 1;
}

bool Shown(const std::string& name) { return engine::Find(name) != nullptr; }

std::string ActiveScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name() : "";
}

// The script is held by reference and must outlive the bot. The seed fixes the sequence of random
// numbers behind Chance and Pick.
Bot::Bot(Script& script, uint32_t seed, Course course) : script_(script), rng_(seed), course_(course) {
  startWall_ = WallNow();
}

// Only queues the line: a goal that calls this sees no effect on the screen until a later
// decision. A line the script refuses is reported on stderr and dropped, and the run goes on.
void Bot::Do(const std::string& line) {
  // Read once, at the first command; setting the variable to any value, even an empty one, turns
  // the trace on.
  static const bool trace = std::getenv("DINO_AUTOPLAY_TRACE") != nullptr;
  if (trace) std::printf("> %s\n", line.c_str());
  std::string error;
  if (!script_.Push(line, error)) std::fprintf(stderr, "autoplay: %s\n", error.c_str());
}

void Bot::Wait(double seconds) {
  char line[64];
  std::snprintf(line, sizeof line, "wait %.3f", seconds);
  Do(line);
}

void Bot::Tap(const std::string& name, double wait) {
  Do("tap " + name);
  if (wait > 0) Wait(wait);
}

void Bot::TapAt(float x, float y, double wait) {
  char line[96];
  std::snprintf(line, sizeof line, "tap %.1f %.1f", x, y);
  Do(line);
  if (wait > 0) Wait(wait);
}

void Bot::Drag(const std::string& from, const std::string& to, int frames, double wait) {
  Do("drag " + from + " to " + to + " frames " + std::to_string(frames));
  if (wait > 0) Wait(wait);
}

// Rounds to whole pixels, where TapAt keeps a tenth.
void Bot::DragPoints(float x0, float y0, float x1, float y1, int frames, double wait) {
  char line[128];
  std::snprintf(line, sizeof line, "drag %.0f %.0f to %.0f %.0f frames %d", x0, y0, x1, y1, frames);
  Do(line);
  if (wait > 0) Wait(wait);
}

// The ad's outcome is queued ahead of the tap, so it is already set when the button asks for the
// ad.
void Bot::WatchAdFor(const std::string& button, double wait) {
  Do("ad complete");
  Tap(button, wait);
}

// Flushed at once, so the story so far is readable even if the process dies later.
void Bot::Milestone(const std::string& text) {
  std::printf("[%8.1f s] %s\n", engine::Time::timeAsDouble(), text.c_str());
  std::fflush(stdout);
}

// Repeats are recognised by goal and reason together, so the same goal skipped for a new reason is
// printed again.
void Bot::Skip(const std::string& goal, const std::string& why) {
  const std::string line = goal + ": " + why;
  for (const auto& s : skipped_)
    if (s == line) return;
  skipped_.push_back(line);
  Milestone("skipped " + line);
}

void Bot::Defect(const std::string& what) {
  for (const auto& d : defects_)
    if (d == what) return;
  defects_.push_back(what);
  Milestone("DEFECT " + what);
}

// Leaves a different note for each way in: wantGames when going through the more-gold panel,
// expectGames when tapping the games button itself.
void Bot::OpenMiniGames() {
  if (note("gameBtnBlocked") && Shown("moreGoldBtn")) {
    note("wantGames") = 1;
    Tap("moreGoldBtn");
  } else {
    note("expectGames") = 1;
    Tap("gameBtn");
  }
  Wait(1);
}

// The name is remembered when the shot is queued, so a panel met at every decision is photographed
// once. The tally therefore counts shots asked for.
void Bot::Shoot(const std::string& name) {
  if (tourFolder_.empty() || shot_.count(name)) return;
  shot_.insert(name);
  ++tally_.screenshots;
  Do("shot " + tourFolder_ + "/" + name + "_" + tourLang_ + ".png");
}

// True means that commands were queued and the caller should leave the screen alone for this
// decision.
bool Bot::MiniGamePanels() {
  if (Shown("litGameBan")) {
    ChooseMiniGame(*this);
    return true;
  }
  if (Shown("noStarBan")) {
    Shoot("no_stars");
    Tap("noStarClose", 0.5);
    return true;
  }
  return false;
}

std::string Bot::lastFailure() const { return script_.lastFailure(); }

// Strictly greater, because the counter is one ahead of the parts fitted: with 12 parts, 12 means
// eleven are on, and 13 means complete.
bool Bot::DinoComplete(int dino) const { return PartCounter(dino) > PartsOf(dino); }

// Goes in order, so a later dinosaur is not named while an earlier one is unfinished. The short
// course looks at dinosaur 1 alone.
int Bot::NextDino() const {
  const int last = full() ? 5 : 1;
  for (int d = 1; d <= last; ++d)
    if (!DinoComplete(d)) return d;
  return 0;
}

// Without a record the full course wants no maze; the short course does not look at the record and
// asks for one win.
bool Bot::WantsMaze() const { return full() ? tally_.mazesWon < kMazes && Record() && Record()->game3Level <= kMazes : tally_.mazesWon < 1; }

bool Bot::WantsCake() const {
  // A board the bot keeps losing is given up on (and said so in the summary).
  if (notes_.count("cakeGaveUp") && notes_.at("cakeGaveUp")) return false;
  return full() ? static_cast<int>(tally_.cakeBoardsWon.size()) < kCakeBoards : tally_.cakesWon < 1;
}

// The short course is content with one adventure from anywhere; the full course asks about the hub
// (0) and the workshops (non-zero) separately.
bool Bot::WantsAdventureFrom(int where) const {
  if (!full()) return tally_.adventures < 1;
  return !tally_.adventureFrom.count(where == 0 ? 0 : 1);
}

bool Bot::Finished() const {
  if (inAdventure_) return false;  // the course ends where the child can see the gold it brought
  if (NextDino() != 0 || WantsMaze() || WantsCake()) return false;
  if (!full()) return tally_.adventures >= 1;
  // The shop of every dinosaur built in this run has been through too.
  int built = 0;
  // NextDino has returned 0 by now, so everything is complete; a dinosaur that was still
  // incomplete at the start must have been finished in this run.
  for (int d = 1; d <= 5; ++d)
    if (started_ && startParts_[d] <= PartsOf(d)) ++built;
  // Looked up with find because this method is const and note() would add the key, which
  // Fingerprint would take for progress.
  const auto shops = notes_.find("shopsDone");
  return !WantsAdventureFrom(0) && !WantsAdventureFrom(1) && tally_.signIns >= 3 && tally_.chestsOpened >= 1 &&
         (shops == notes_.end() ? 0 : shops->second) >= built;
}

// Flattens the state that counts as progress into one string. CheckStuck only compares it with the
// previous one, so any difference, up or down, restarts the stuck clock.
std::string Bot::Fingerprint() const {
  App* a = Record();
  std::string f = ActiveScene();
  if (a) {
    for (int d = 1; d <= 5; ++d) f += "," + std::to_string(PartCounter(d));
    f += "," + std::to_string(a->GoldStore) + "," + std::to_string(a->StarStore) + "," + std::to_string(a->game1Level) + "," +
         std::to_string(a->game3Level) + "," + std::to_string(a->giftChar1.size());
    f += "," + std::to_string(std::accumulate(a->lockArr.begin(), a->lockArr.end(), 0));
  }
  // Lets hits inside a running cake game count as progress before the game is won or lost.
  if (auto* cake = engine::FindObjectOfType<game1_play>()) f += ",c" + std::to_string(cake->hitScore) + "/" + std::to_string(cake->isLost);
  const Tally& t = tally_;
  f += "," + std::to_string(t.partsFitted + t.rewardsClaimed + t.rewardsDeclined + t.giftsClaimed + t.coloursUsed + t.signIns +
                            t.chestsOpened + t.mazesWon + t.mazesLost + t.cakesWon + t.cakesLost + t.adventures + t.goldAds);
  // Only the number of notes goes in: a new key counts as progress, but changing the value of an
  // existing one does not.
  f += "," + std::to_string(notes_.size());
  return f;
}

// The first call always differs from the empty lastPrint_ and so starts the clock. With the last
// change at 100 s, the bot is stuck once game time passes 340 s. The limit on the whole course is
// tested only when nothing has changed since the last decision.
bool Bot::CheckStuck() {
  const double now = engine::Time::timeAsDouble();
  const std::string print = Fingerprint();
  if (print != lastPrint_) {
    lastPrint_ = print;
    lastProgressTime_ = now;
    return false;
  }
  return now - lastProgressTime_ > kStuckSeconds || now > kMostGameSeconds;
}

void Bot::Track() {
  App* a = Record();
  const std::string scene = ActiveScene();
  const bool home = scene == "ChoiceDio" || workshop::DinoOfScene(scene) > 0;
  if (!a || (!home && scene != "Adventure" && scene != "Game1" && scene != "Game3")) return;
  // The baseline is taken once, on the first game screen seen with a record, so parts already in
  // the save are not credited to this run.
  if (!started_) {
    started_ = true;
    for (int d = 1; d <= 5; ++d) startParts_[d] = PartCounter(d);
  }
  int fitted = 0;
  // Recomputed from the record each time and then assigned, not added, so repeated calls cannot
  // count a part twice.
  for (int d = 1; d <= 5; ++d) fitted += std::max(0, PartCounter(d) - startParts_[d]);
  tally_.partsFitted = fitted;

  // The adventure starts from the stored gold and writes its count back when it is left: what
  // it brought is the record's gold after it less the gold before it. Its end panel shows what
  // was earned in play; the bonus video doubles that.
  if (scene == "Adventure") {
    // The gold is noted only on the first decision in the adventure; later ones must not overwrite
    // it. The -1 stands for "end panel not seen yet" and switches off the comparison below.
    if (!inAdventure_) {
      inAdventure_ = true;
      goldBeforeAdventure_ = a->GoldStore;
      adventureEarned_ = -1;
    }
    if (auto* m = AdventureScene::MainAdventure::instance(); m && Shown("PanelGameOver")) adventureEarned_ = m->getGold;
  } else if (inAdventure_ && home) {
    // Cleared before the result is reported, so one return is counted once; it also lets Finished
    // answer true again.
    inAdventure_ = false;
    const int brought = a->GoldStore - goldBeforeAdventure_;
    tally_.adventureGold += brought;
    Milestone("back from the adventure with " + std::to_string(brought) + " gold");
    // With 30 shown on the panel, 30 or 60 brought back is accepted and 45 is reported as a
    // defect.
    if (adventureEarned_ >= 0 && brought != adventureEarned_ && brought != 2 * adventureEarned_)
      Defect("adventure: it brought " + std::to_string(brought) + " gold back but its end panel showed " +
             std::to_string(adventureEarned_) + " earned");
  }
}

// One decision. Track runs first because the stuck check and Finished both read the tallies it
// updates. After that the order is by priority: end of run, ad card, loading, reward panels, and
// only then the goal of the active scene.
bool Bot::Feed() {
  if (done_) return false;
  ++decisions_;
  Track();
  if (CheckStuck()) {
    std::string panels;
    for (const char* p : {"goldTab", "playBan", "litGameBan", "noStarBan", "menu", "restart", "shopPanel", "artBan", "lotteryBan",
                          "signBan", "moreGoldBan", "gainGold", "gainTool", "mystery", "notGoldBan", "winBan", "loseBan",
                          "PanelGameOver", "PanelTimeEnd", "completeBanner", "partsTray", "playRiskBan", "getTimeBan",
                          "goldFly", "flyGold", "toolObj", "xingxing", "shopClose", "gameBtn", "moreGoldBtn"})
      if (Shown(p)) panels += std::string(panels.empty() ? "" : ", ") + p;
    std::printf("STUCK on %s (shown: %s) after %.1f s of game time; last failed step: %s\n", ActiveScene().c_str(),
                panels.empty() ? "nothing" : panels.c_str(), engine::Time::timeAsDouble(),
                lastFailure().empty() ? "none" : lastFailure().c_str());
    // Set before the summary is printed, since its last line reads both values.
    status_ = 3;
    done_ = true;
    PrintSummary();
    return false;
  }
  if (Finished()) {
    Milestone("the course is done");
    done_ = true;
    PrintSummary();
    return false;
  }
  const std::string scene = ActiveScene();
  // An ad card over the window: the child waits for its close button and taps it.
  if (engine::AdNetwork::Get().cardUp()) {
    Shoot("ad_card");
    const engine::AdCard* card = engine::AdNetwork::Get().card();
    // While the card cannot be closed yet, only the wait is queued and the next decision looks
    // again.
    if (card && card->canClose) Tap("adClose");
    Wait(0.5);
    return true;
  }
  // Each step runs only if the ones before it returned false, so a single goal queues commands per
  // decision.
  bool acted = LoadingStep(*this);
  if (!acted) acted = RewardPanelsStep(*this);
  if (!acted) {
    if (scene == "ChoiceDio") acted = HubStep(*this);
    else if (const int d = workshop::DinoOfScene(scene); d > 0) acted = WorkshopStep(*this, d);
    else if (scene == "Game3") acted = BallGameStep(*this);
    else if (scene == "Game1") acted = CakeGameStep(*this);
    else if (scene == "Adventure") acted = AdventureStep(*this);
  }
  // With no goal acting, a few frames must still pass, or game time would stand still and the
  // stuck check could never fire.
  if (!acted) Do("frames 6");
  return true;
}

void Bot::OnFrame() {
  const std::string scene = ActiveScene();
  // Kept for FrameDrawn, which books the frame under the screen it began on even if the scene
  // changes while it runs.
  lastFrameScene_ = scene;
  // The memory in use, looked at twice a second of play: the most each screen needed.
  if (++framesMeasured_ % 30 == 0 && !scene.empty()) {
    double& most = rssMiB_[scene];
    most = std::max(most, StatusMiB("VmRSS"));
  }
}

// Keeps every frame's time, because the median and p99 in the summary need the full list; frames
// before any scene are left out.
void Bot::FrameDrawn(double ms) {
  if (!lastFrameScene_.empty()) frameMs_[lastFrameScene_].push_back(static_cast<float>(ms));
}

void Bot::PrintSummary() const {
  const Tally& t = tally_;
  App* a = Record();
  std::printf("autoplay summary (%s course):\n", full() ? "full" : "short");
  // The counter less one is the number fitted, capped at the parts there are: with 12 parts, a
  // counter of 5 prints 4 and 13 prints 12.
  for (int d = 1; d <= 5; ++d)
    std::printf("  dinosaur %d: %d of %d parts%s\n", d, std::min(PartCounter(d) - 1, PartsOf(d)), PartsOf(d),
                DinoComplete(d) ? " (complete)" : "");
  std::printf("  parts fitted %d (paid %d), rewards claimed %d, declined %d, gifts claimed %d\n", t.partsFitted, t.partsPaid,
              t.rewardsClaimed, t.rewardsDeclined, t.giftsClaimed);
  std::printf("  dinosaurs bought %d, colours used %d, weapons bought %d, decorations bought %d\n", t.dinosBought, t.coloursUsed,
              t.weaponsBought, t.decorationsBought);
  std::printf("  mazes won %d (lost %d), cake games won %d (lost %d), cake boards won %zu\n", t.mazesWon, t.mazesLost, t.cakesWon,
              t.cakesLost, t.cakeBoardsWon.size());
  std::printf("  adventures %d (gold %d), sign-ins %d, chests opened %d, gold videos %d, mystery boxes %d\n", t.adventures,
              t.adventureGold, t.signIns, t.chestsOpened, t.goldAds, t.mysteryBoxes);
  if (a) std::printf("  gold %d, stars %d\n", a->GoldStore, a->StarStore);
  if (t.screenshots) std::printf("  screenshots %d\n", t.screenshots);
  for (const auto& s : skipped_) std::printf("  skipped %s\n", s.c_str());
  for (const auto& d : defects_) std::printf("  defect %s\n", d.c_str());
  // No drawn frame was reported, so memory is listed alone.
  if (frameMs_.empty() && !rssMiB_.empty()) {
    std::printf("  memory (MiB, the most seen on each screen):");
    for (const auto& [scene, most] : rssMiB_) std::printf(" %s %.1f", scene.c_str(), most);
    std::printf("\n");
  }
  if (!frameMs_.empty()) {
    std::printf("  drawn frames (ms: update, drawing and present) and memory (MiB):\n  %-12s %8s %8s %8s %8s\n", "screen", "frames",
                "median", "p99", "RSS");
    for (const auto& [scene, times] : frameMs_) {
      // Sorted in a copy, as the stored times keep their order in this const method. The list is
      // never empty: an entry is only created by adding a time.
      std::vector<float> t = times;
      std::sort(t.begin(), t.end());
      const float median = t[t.size() / 2];
      // For 200 frames this is index 198 of the sorted times; for 50 it is index 49, the slowest.
      const float p99 = t[std::min(t.size() - 1, static_cast<size_t>(static_cast<double>(t.size()) * 0.99))];
      // A screen shown too briefly for a memory sample has no entry and prints 0.
      const auto rss = rssMiB_.find(scene);
      std::printf("  %-12s %8zu %8.2f %8.2f %8.1f\n", scene.c_str(), t.size(), median, p99, rss == rssMiB_.end() ? 0.0 : rss->second);
    }
  }
  // VmHWM is the system's own peak for the whole process, so it can exceed the sampled figures
  // above.
  std::printf("  game time %.1f s, wall time %.1f s, %d decisions, peak memory %.1f MiB\n", engine::Time::timeAsDouble(),
              WallNow() - startWall_, decisions_, StatusMiB("VmHWM"));
  // A stuck run has done_ set too, so the status is tested first; "stopped" is a summary asked for
  // before the run ended.
  std::printf("autoplay %s\n", status_ != 0 ? "STUCK" : done_ ? "finished" : "stopped");
  std::fflush(stdout);
}

}  // namespace app::autoplay
