// Automation scripts: plain text, one command a line, '#' starts a comment. The runner calls
// BeforeFrame() before every frame; input commands queue events for the frames they span, checks
// read the game's state between frames. The format is documented in docs/automation.md.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Math.h"

namespace app {

class Script {
 public:
  /// A value a check can read: the query's argument (may be empty) → its text, or nullopt when
  /// the thing does not exist (printed as "(none)").
  using Query = std::function<std::optional<std::string>(const std::string& argument)>;
  /// A command of another layer (ads, dialogs): arguments → error text or "".
  using Action = std::function<std::string(const std::vector<std::string>& args)>;
  /// Screen position of a named object, if it is active and on screen.
  using Locator = std::function<std::optional<engine::Vector2>(const std::string& name)>;

  /// Reads a script; false with `error` ("FILE:LINE: …") if a line is not a command.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, const std::string& sourceName, std::string& error);

  void AddQuery(std::string name, Query q) { queries_[std::move(name)] = std::move(q); }
  void AddAction(std::string name, Action a) { actions_[std::move(name)] = std::move(a); }
  void SetLocator(Locator l) { locate_ = std::move(l); }
  /// Where `tap NAME` presses, when it is not the locator's point (a point the tap reaches).
  void SetTapLocator(Locator l) { tapLocate_ = std::move(l); }
  /// True while a download (or its picture work) is in flight, for `wait network`.
  void SetNetworkBusy(std::function<bool()> busy) { networkBusy_ = std::move(busy); }
  /// True while a screen is being loaded (the loading screen is up), for `wait loaded`.
  void SetLoadingBusy(std::function<bool()> busy) { loadingBusy_ = std::move(busy); }
  /// Called when every command has run: may append more with Push(); false ends the script.
  /// The autoplayer plays the game this way, one decision at a time.
  void SetFeeder(std::function<bool()> feeder) { feeder_ = std::move(feeder); }
  /// Called at the start of every frame's BeforeFrame (the autoplayer's frame clock).
  void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
  /// Appends one command line, checked as a script line is; false with `error` if it is not one.
  bool Push(const std::string& line, std::string& error);
  /// Failures are counted but not printed; the last one is kept for the caller.
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  const std::string& lastFailure() const { return lastFailure_; }
  /// Longest `wait network`, real seconds.
  static constexpr double kNetworkWaitSeconds = 10.0;
  /// Longest `wait loaded`, real seconds.
  static constexpr double kLoadingWaitSeconds = 60.0;

  /// Runs the commands that need no frame and queues the input of the next frame. False once
  /// the script has ended (no frame is needed for it any more).
  bool BeforeFrame();
  /// True when the frame BeforeFrame() last let run is one a wait only runs through (`wait`,
  /// `frames`): the window need not draw it.
  bool waitingFrame() const { return waitingFrame_; }
  /// True while a screen is loading or a download is in flight: work that takes real time.
  bool realTimeWork() const { return (loadingBusy_ && loadingBusy_()) || (networkBusy_ && networkBusy_()); }
  /// Checks that failed (and commands that could not be carried out).
  int failures() const { return failures_; }

 private:
  struct Command {
    int line = 0;
    std::vector<std::string> words;
  };
  // A frame a wait only runs through (WaitFrame, WaitFrameAgain) is one nobody needs to see.
  enum class Step { RunFrame, RunFrameAgain, WaitFrame, WaitFrameAgain, Skip };
  using FrameAction = std::function<Step()>;

  void Execute(const Command& c);
  // Runs frames while `busy` holds, for at most `limitSeconds` of real time.
  static FrameAction WaitWhile(std::function<bool()> busy, double limitSeconds);
  void Fail(const Command& c, const std::string& message);
  std::optional<std::string> Read(const std::vector<std::string>& query, const Command& c, bool& known);
  bool ParseLine(std::string line, int number, const std::string& sourceName, std::string& error);
  bool ResolvePoint(const std::vector<std::string>& words, size_t& at, engine::Vector2& out, std::string& name);
  void QueuePointer(bool down, engine::Vector2 p);
  void QueueMove(engine::Vector2 p);

  std::vector<Command> commands_;
  size_t next_ = 0;
  std::deque<FrameAction> frames_;
  std::map<std::string, Query> queries_;
  std::map<std::string, Action> actions_;
  Locator locate_;
  Locator tapLocate_;
  std::function<bool()> networkBusy_;
  std::function<bool()> loadingBusy_;
  std::string source_;
  int failures_ = 0;
  std::function<bool()> feeder_;
  std::function<void()> frameHook_;
  bool quiet_ = false;
  std::string lastFailure_;
  int pushed_ = 0;
  bool waitingFrame_ = false;
};

}  // namespace app
