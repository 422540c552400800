// The autoplayer: plays the game from a first run through its real input, one decision at a
// time. Each time the script runner has nothing left to do it asks the bot, which looks at the
// screen (active scene, objects shown, the record) and queues the next few script commands: taps
// and drags on named objects, keys, waits. The goals of each screen live in their own files.
#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

class App;

namespace app {
class Script;
}

namespace app::autoplay {

/// What the run sets out to do.
enum class Course {
  Short,  ///< dinosaur 1 complete, one game of each kind, the adventure once
  Full,   ///< every dinosaur complete, every maze, every cake board, and everything in between
};

/// How many of each thing the bot has done (the summary and the stuck check read these).
struct Tally {
  int partsFitted = 0, partsPaid = 0, rewardsClaimed = 0, rewardsDeclined = 0, giftsClaimed = 0;
  int dinosBought = 0, coloursUsed = 0, weaponsBought = 0, decorationsBought = 0;
  int mazesWon = 0, cakesWon = 0, cakesLost = 0, mazesLost = 0, adventures = 0, adventureGold = 0;
  int signIns = 0, chestsOpened = 0, goldAds = 0, mysteryBoxes = 0, screenshots = 0;
  std::set<int> cakeBoardsWon;
  std::set<int> adventureFrom;  ///< 0 = hub, N = workshop N
};

class Bot {
 public:
  Bot(Script& script, uint32_t seed, Course course);

  /// The script runner's feeder: queues the next commands; false when the run is over.
  bool Feed();
  /// 0 when the course was finished, 3 when the bot got stuck (a defect it found).
  int status() const { return status_; }
  /// True once the course has been played to its end (stuck or not).
  bool finishedCourse() const { return done_; }
  void PrintSummary() const;
  /// Screenshots of every screen and panel on the way, into this folder (window runner only).
  void SetTourFolder(const std::string& folder, const std::string& lang) {
    tourFolder_ = folder;
    tourLang_ = lang;
  }

  /// Called once a frame, before it runs: notes the screen it shows and the memory in use.
  void OnFrame();
  /// In the window: a drawn frame's own time (update, drawing and present, without the wait for
  /// the next frame), kept for the screen it showed.
  void FrameDrawn(double ms);

  // ---- for the goals ----
  /// Queues one script command (a line as in docs/automation.md).
  void Do(const std::string& line);
  /// Taps the active object NAME, then lets `wait` seconds of game time pass (none when 0).
  void Tap(const std::string& name, double wait = 0);
  /// Taps a point of the screen (pixels, origin bottom-left), then waits.
  void TapAt(float x, float y, double wait = 0);
  /// Presses at one point, moves to the other over `frames` frames and lets go, then waits.
  void Drag(const std::string& from, const std::string& to, int frames, double wait = 0);
  void DragPoints(float x0, float y0, float x1, float y1, int frames, double wait = 0);
  void Wait(double seconds);
  void Frames(int n) { Do("frames " + std::to_string(n)); }
  /// A rewarded ad that the child watches to the end, then the tap that asks for it.
  void WatchAdFor(const std::string& button, double wait = 0);
  /// One line of the run's story.
  void Milestone(const std::string& text);
  /// A screen or panel the tour photographs once (window runner with a tour folder only).
  void Shoot(const std::string& name);
  /// The mini-game chooser or the not-enough-stars panel (the hub's and the workshops' alike)
  /// is open: picks the game or closes the panel; false when neither is.
  bool MiniGamePanels();
  /// A goal that cannot be played because its screen is not in the game yet.
  void Skip(const std::string& goal, const std::string& why);
  /// Something wrong the bot met and worked around (printed once, and in the summary).
  void Defect(const std::string& what);
  /// Opens the workshop's mini-game chooser: its games button, or the more-gold panel's
  /// mini-game offer when that button cannot be reached.
  void OpenMiniGames();
  bool Chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }
  int Pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

  Course course() const { return course_; }
  bool full() const { return course_ == Course::Full; }
  Tally& tally() { return tally_; }
  const Tally& tally() const { return tally_; }
  /// Free-form per-goal memory (counts and flags by name).
  int& note(const std::string& key) { return notes_[key]; }
  std::string lastFailure() const;

  // ---- what is left to do ----
  bool DinoComplete(int dino) const;
  /// The first dinosaur not yet complete that the course wants, or 0.
  int NextDino() const;
  bool WantsMaze() const;
  bool WantsCake() const;
  bool WantsAdventureFrom(int where) const;
  bool Finished() const;
  /// Gold the next step needs (a part, a dinosaur), 0 when nothing is waiting for gold.
  int goldNeeded = 0;

 private:
  std::string Fingerprint() const;
  /// Notes what the save held when the bot first saw a screen of the game, and keeps the
  /// counts that follow from the record up to date.
  void Track();
  bool CheckStuck();

  Script& script_;
  std::mt19937 rng_;
  Course course_;
  Tally tally_;
  std::map<std::string, int> notes_;
  std::vector<std::string> skipped_, defects_;
  std::set<std::string> shot_;
  std::string tourFolder_, tourLang_;
  int status_ = 0;
  bool done_ = false;
  std::string lastPrint_;
  double lastProgressTime_ = 0;
  double startWall_ = 0;
  int decisions_ = 0;
  std::string lastFrameScene_;
  std::map<std::string, std::vector<float>> frameMs_;
  std::map<std::string, double> rssMiB_;
  long long framesMeasured_ = 0;
  bool started_ = false;
  int startParts_[6] = {};
  // The adventure being played: the record's gold when it began, and what it counted.
  bool inAdventure_ = false;
  int goldBeforeAdventure_ = 0, adventureEarned_ = 0;
};

/// Parts of dinosaur 1 … 5.
int PartsOf(int dino);
/// The record, or nullptr while the game is starting.
App* Record();
/// Next part to fit on dinosaur `dino` (puzCount of its workshop).
int PartCounter(int dino);
/// True once dinosaur id + 1 (id 0 … 4) is unlocked.
bool Unlocked(int id);
/// True if an active object of that name exists.
bool Shown(const std::string& name);
/// The active scene's name ("" while none is).
std::string ActiveScene();

// Each goal looks at its screen and queues what the child does next; false when the screen is
// not its own.
bool LoadingStep(Bot& bot);
bool RewardPanelsStep(Bot& bot);
bool RewardErrand(Bot& bot);
/// Opens the adventure from the active hub or workshop with its best dinosaur.
void StartAdventure(Bot& bot, int from);
/// The mini-game chooser is open: picks the game the course wants.
void ChooseMiniGame(Bot& bot);
bool HubStep(Bot& bot);
bool WorkshopStep(Bot& bot, int dino);
bool BallGameStep(Bot& bot);
bool CakeGameStep(Bot& bot);
bool AdventureStep(Bot& bot);

}  // namespace app::autoplay
