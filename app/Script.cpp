// The automation script runner.
#include "Script.h"

#include "Printable.h"

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "core/Fields.h"
#include "core/Input.h"
#include "core/Time.h"

namespace app {
namespace {

// Runs a text script against the game, frame by frame. Lines are checked and stored as commands
// before they run, whether they come from a file or are pushed one at a time during play.
// BeforeFrame takes the commands in order: Execute does the instant ones at once and turns those
// that need frames into steps in frames_, which is drained before the next command is taken. A
// step may queue input, and the Step it returns tells whether a frame must run. Actions must be
// added before parsing, which refuses unknown command words, while queries are looked up only when
// a check runs.
constexpr int kDefaultDragFrames = 10;
// Press, moves and release of a tap or drag must carry the same finger number to form one gesture.
constexpr int kTouchFinger = 0;

// Splits on whitespace alone, with no quoting, so a word is never empty and callers may read its
// first character. Text with spaces arrives as several words, which `set`, `expect` and the
// queries join again with single spaces.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// The whole word must be a number: for "12px" strtod stops at 'p' and the result is false. The
// empty word is refused first, because strtod would leave end on the terminator and it would pass
// as 0. The value v may be written even on false.
bool ToNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return *end == '\0';
}

bool IsOperator(const std::string& w) { return w == "==" || w == "!=" || w == "<" || w == ">"; }

// Each name here needs its branch in Execute; without one the word passes ParseLine and then fails
// there as an unknown command.
const char* kCommands[] = {"frames", "wait", "clock", "tap", "tap?", "drag", "key", "touch", "print", "expect", "set"};

// A script is a few hundred lines; anything far larger is not a script.
constexpr long kMaxScriptBytes = 1 << 20;
// The same bounds as the --frames and --seconds flags.
constexpr long long kMaxFrames = 100000000;
// Kept equal to the 10000000 written out in the error text of `wait`.
constexpr double kMaxWaitSeconds = 1e7;
// Two centuries: every step the clock can take stays within the years it holds.
constexpr double kMaxClockStep = 200.0 * 365.25 * 86400.0;

// A whole number in [lo, hi].
bool ToCount(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  // An overflowing number is clamped by strtoll and reported through errno, which is why errno is
  // cleared first. The value goes to out only once every test has passed.
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Counts, seconds and dates are checked before the run starts, so a script with a count out of
// range never starts (status 2) instead of queueing what it cannot do.
std::string ArgumentError(const std::vector<std::string>& w) {
  // Needs at least one word; ParseLine returns early on blank lines. Commands without a branch
  // here give "" and have their arguments checked when they run.
  const std::string& cmd = w[0];
  long long count = 0;
  if (cmd == "frames") {
    if (w.size() != 2 || !ToCount(w[1], 0, kMaxFrames, count))
      return "frames takes a whole number of frames from 0 to " + std::to_string(kMaxFrames);
  } else if (cmd == "wait") {
    double s = 0;
    if (w.size() == 2 && (w[1] == "network" || w[1] == "loaded")) return "";
    // The range is written as a negated "inside" test so that "nan", which strtod accepts, is
    // refused: every comparison with it is false.
    if (w.size() != 2 || !ToNumber(w[1], s) || !(s >= 0 && s <= kMaxWaitSeconds))
      return "wait takes seconds from 0 to 10000000";
  } else if (cmd == "clock") {
    if (w.size() != 2) return "clock takes YYYY-MM-DDTHH:MM:SS or +S";
    if (w[1][0] == '+') {
      double s = 0;
      // Only the size of the step is limited, so "+-60" passes as a step of -60 seconds. The limit
      // comes to 6311520000 seconds.
      if (!ToNumber(w[1].substr(1), s) || !(std::fabs(s) <= kMaxClockStep))
        return "clock +S takes seconds up to " + std::to_string(static_cast<long long>(kMaxClockStep));
    } else {
      engine::DateTime d;
      if (!engine::DateTime::Parse(w[1], d)) return "clock takes YYYY-MM-DDTHH:MM:SS or +S";
      if (!engine::Clock::CanHold(d))
        return "clock takes dates from " + std::to_string(engine::Clock::kFirstYear) + " to " +
               std::to_string(engine::Clock::kLastYear);
    }
  } else if (cmd == "drag") {
    // "frames" counts as the keyword only as the last word but one. In "drag frames to b" it
    // stands at 1 of 4 words, so it is taken as an object's name. Other mistakes in a drag are
    // reported by Execute.
    for (size_t i = 1; i + 1 < w.size(); ++i) {
      if (w[i] == "frames" && i + 2 == w.size() && !ToCount(w[i + 1], 1, kMaxFrames, count))
        return "drag … frames N takes a whole number of frames from 1 to " + std::to_string(kMaxFrames);
    }
  }
  return "";
}

}  // namespace

bool Script::Load(const std::string& path, std::string& error) {
  // Opened without blocking, so a FIFO named as the script cannot hang the start; only a
  // regular file of a sensible size is read (not a folder, not a device such as /dev/zero).
  const std::string shown = Printable(path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot read script " + shown + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // The open descriptor is examined, not the path, so the file that is checked is the file that is
  // read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "script " + shown + " is not a regular file";
    return false;
  }
  if (st.st_size > kMaxScriptBytes) {
    ::close(fd);
    error = "script " + shown + " is too large (" + std::to_string(st.st_size) + " bytes; at most " +
            std::to_string(kMaxScriptBytes) + ")";
    return false;
  }
  std::string text;
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close, which may change errno.
      error = "cannot read script " + shown + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // Checked again while reading, since the file can grow after fstat. The text passes the limit
    // by at most one buffer before the loop stops.
    if (text.size() > static_cast<size_t>(kMaxScriptBytes)) {
      ::close(fd);
      error = "script " + shown + " is too large (at most " + std::to_string(kMaxScriptBytes) + " bytes)";
      return false;
    }
  }
  ::close(fd);
  return Parse(text, path, error);
}

bool Script::ParseLine(std::string line, int n, const std::string& sourceName, std::string& error) {
  // A '#' cuts the line wherever it stands, even inside a word: "tap a#b" becomes "tap a".
  size_t hash = line.find('#');
  if (hash != std::string::npos) line = line.substr(0, hash);
  auto words = Words(line);
  if (words.empty()) return true;
  // Actions count as commands only if they are already registered at this point.
  bool known = actions_.count(words[0]) > 0;
  for (const char* c : kCommands) known = known || words[0] == c;
  if (!known) {
    error = Printable(sourceName) + ":" + std::to_string(n) + ": unknown command '" + Printable(words[0]) + "'";
    return false;
  }
  if (std::string why = ArgumentError(words); !why.empty()) {
    error = Printable(sourceName) + ":" + std::to_string(n) + ": " + why;
    return false;
  }
  // The line number is stored with the words so that a failure during the run can name its place
  // in the script.
  commands_.push_back({n, std::move(words)});
  return true;
}

// Stops at the first bad line, with the lines before it already in commands_. Blank and comment
// lines are counted too, so the numbers match the file.
bool Script::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
  source_ = sourceName;
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!ParseLine(line, n, sourceName, error)) return false;
  }
  return true;
}

// Pushed lines are numbered by their own counter, which also advances for refused lines. They
// carry the loaded script's name if there is one.
bool Script::Push(const std::string& line, std::string& error) {
  if (source_.empty()) source_ = "autoplay";
  return ParseLine(line, ++pushed_, source_, error);
}

// Returns true as soon as one step asks for a frame. Instant commands run back to back within one
// call, and a check after a tap waits until the frames of both press and release have run.
bool Script::BeforeFrame() {
  if (frameHook_) frameHook_();
  while (true) {
    while (!frames_.empty()) {
      // Copied out and removed before it runs, because a step may itself insert into frames_, as
      // tap and drag do.
      FrameAction action = frames_.front();
      frames_.pop_front();
      Step s = action();
      if (s == Step::Skip) continue;
      // The copy that just ran goes back, not the original, so counters and deadlines held in the
      // lambda keep their new values.
      if (s == Step::RunFrameAgain || s == Step::WaitFrameAgain) frames_.push_front(action);
      waitingFrame_ = s == Step::WaitFrame || s == Step::WaitFrameAgain;
      return true;
    }
    if (next_ >= commands_.size()) {
      // What has run is dropped, so a feeder that plays for hours keeps no history.
      commands_.clear();
      next_ = 0;
      // A feeder that returns true is expected to have pushed something; the loop then looks at
      // commands_ again without running a frame.
      if (!feeder_ || !feeder_()) return false;
      continue;
    }
    Execute(commands_[next_++]);
  }
}

Script::FrameAction Script::WaitWhile(std::function<bool()> busy, double limitSeconds) {
  // Frames a millisecond apart until the work is done, for at most limitSeconds of real time
  // counted from the first of them.
  bool started = false;
  std::chrono::steady_clock::time_point deadline;
  // The clock starts at the first call, not when the step is made. The state lives in the mutable
  // lambda and survives because BeforeFrame puts the used copy back.
  return [busy = std::move(busy), limitSeconds, started, deadline]() mutable {
    if (!started) {
      started = true;
      deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(limitSeconds * 1000));
    }
    // Running out of time is not counted as a failure: the step is skipped and the script goes on
    // with its next command.
    if (!busy() || std::chrono::steady_clock::now() > deadline) return Step::Skip;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Step::WaitFrameAgain;
  };
}

// Counts the failure in either mode and never stops the script; callers return after it to leave
// the command undone.
void Script::Fail(const Command& c, const std::string& message) {
  ++failures_;
  std::string line;
  for (auto& w : c.words) line += (line.empty() ? "" : " ") + w;
  if (quiet_) {
    lastFailure_ = line + ": " + message;
    return;
  }
  std::fprintf(stdout, "FAIL %s:%d: %s: %s\n", Printable(source_).c_str(), c.line, Printable(line, 200).c_str(),
               Printable(message, 200).c_str());
  std::fflush(stdout);
}

void Script::QueuePointer(bool down, engine::Vector2 p) {
  if (engine::Input::touchSupported()) {
    engine::Input::QueueTouch(kTouchFinger, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, p);
  } else {
    // The pointer is moved first, so the button changes state at p and not where the mouse was
    // before.
    engine::Input::QueueMouseMove(p);
    engine::Input::QueueMouseButton(0, down);
  }
}

void Script::QueueMove(engine::Vector2 p) {
  if (engine::Input::touchSupported())
    engine::Input::QueueTouch(kTouchFinger, engine::TouchPhase::Moved, p);
  else
    engine::Input::QueueMouseMove(p);
}

// Reads one place starting at word `at` and moves `at` past it. "100 200" fills out, clears name
// and takes two words; anything else is a name of one word. Names are not looked up here but when
// the step runs, so they give the position of that moment.
bool Script::ResolvePoint(const std::vector<std::string>& w, size_t& at, engine::Vector2& out, std::string& name) {
  if (at >= w.size()) return false;
  double x, y;
  if (at + 1 < w.size() && ToNumber(w[at], x) && ToNumber(w[at + 1], y)) {
    out = engine::Vector2(static_cast<float>(x), static_cast<float>(y));
    at += 2;
    name.clear();
    return true;
  }
  name = w[at++];
  return true;
}

// Tells two kinds of nothing apart: known is false when no such query exists, while nullopt with
// known true means the thing asked about does not exist.
std::optional<std::string> Script::Read(const std::vector<std::string>& q, const Command& c, bool& known) {
  known = true;
  if (q.empty()) {
    known = false;
    return std::nullopt;
  }
  std::string arg;
  for (size_t i = 1; i < q.size(); ++i) arg += (i > 1 ? " " : "") + q[i];
  // Built in and tested first, so a query registered under this name is not reached.
  if (q[0] == "field") return engine::Fields::Get(arg);
  auto it = queries_.find(q[0]);
  if (it == queries_.end()) {
    known = false;
    return std::nullopt;
  }
  (void)c;
  return it->second(arg);
}

void Script::Execute(const Command& c) {
  const auto& w = c.words;
  const std::string& cmd = w[0];
  if (cmd == "frames") {
    long long left = 0;
    if (w.size() != 2 || !ToCount(w[1], 0, kMaxFrames, left)) return Fail(c, "frames takes a count");
    // One queued step that counts down: the same memory for 1 frame or for a million.
    frames_.push_back([left]() mutable {
      if (left <= 0) return Step::Skip;
      // For "frames 3", left goes 3, 2, 1, 0 and the step gives WaitFrameAgain twice, then
      // WaitFrame: three frames. "frames 0" is skipped above without one.
      return --left > 0 ? Step::WaitFrameAgain : Step::WaitFrame;
    });
  } else if (cmd == "wait" && w.size() == 2 && w[1] == "loaded") {
    // A screen loads in real time on a slow machine (the pictures are read on a worker).
    if (loadingBusy_) frames_.push_back(WaitWhile(loadingBusy_, kLoadingWaitSeconds));
  } else if (cmd == "wait" && w.size() == 2 && w[1] == "network") {
    // Downloads run in real time while headless frames take no time at all.
    if (networkBusy_) frames_.push_back(WaitWhile(networkBusy_, kNetworkWaitSeconds));
  } else if (cmd == "wait") {
    double s = 0;
    if (w.size() != 2 || !ToNumber(w[1], s) || s < 0) return Fail(c, "wait takes seconds");
    bool started = false;
    double target = 0;
    frames_.push_back([started, target, s]() mutable {
      if (!started) {
        started = true;
        target = engine::Time::timeAsDouble() + s;
      }
      // Measured in engine time, unlike WaitWhile, which uses the real clock. The small tolerance
      // keeps a rounding error in the summed frame times from costing one more frame, and "wait 0"
      // takes none.
      return engine::Time::timeAsDouble() + 1e-6 < target ? Step::WaitFrameAgain : Step::Skip;
    });
  } else if (cmd == "clock") {
    if (w.size() != 2) return Fail(c, "clock takes YYYY-MM-DDTHH:MM:SS or +S");
    if (w[1][0] == '+') {
      double s = 0;
      if (!ToNumber(w[1].substr(1), s)) return Fail(c, "bad clock step");
      if (!engine::Clock::Advance(s)) return Fail(c, "the clock cannot go that far");
    } else {
      engine::DateTime d;
      if (!engine::DateTime::Parse(w[1], d)) return Fail(c, "bad date-time");
      if (!engine::Clock::SetLocal(d)) return Fail(c, "the clock cannot hold that date");
    }
  } else if (cmd == "touch") {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return Fail(c, "touch on|off");
    engine::Input::SetTouchSupported(w[1] == "on");
  } else if (cmd == "tap" || cmd == "tap?") {
    size_t at = 1;
    engine::Vector2 p;
    std::string name;
    if (!ResolvePoint(w, at, p, name) || at != w.size()) return Fail(c, "tap NAME or tap X Y");
    Command copy = c;
    const bool optional = cmd == "tap?";
    // Holds a copy of the command, since the step runs after Execute has returned and must not
    // rely on a reference into commands_.
    frames_.push_back([this, copy, name, p, optional]() mutable {
      if (!name.empty()) {
        const Locator& find = tapLocate_ ? tapLocate_ : locate_;
        auto where = find ? find(name) : std::nullopt;
        if (!where) {
          // `tap?` passes over a missing object without a failure and without using a frame.
          if (!optional) Fail(copy, "no active object '" + name + "' on screen");
          return Step::Skip;
        }
        p = *where;
      }
      QueuePointer(true, p);
      // The release goes to the front of the queue to come in the very next frame. It keeps the
      // pressed point, so an object that moves meanwhile does not shift it.
      frames_.insert(frames_.begin(), [this, p] {
        QueuePointer(false, p);
        return Step::RunFrame;
      });
      return Step::RunFrame;
    });
  } else if (cmd == "drag") {
    size_t at = 1;
    engine::Vector2 from, to;
    std::string fromName, toName;
    if (!ResolvePoint(w, at, from, fromName) || at >= w.size() || w[at] != "to") return Fail(c, "drag FROM to TO [frames N]");
    ++at;
    if (!ResolvePoint(w, at, to, toName)) return Fail(c, "drag FROM to TO [frames N]");
    long long n = kDefaultDragFrames;
    if (at < w.size()) {
      if (at + 2 != w.size() || w[at] != "frames" || !ToCount(w[at + 1], 1, kMaxFrames, n)) return Fail(c, "drag … frames N");
    }
    Command copy = c;
    // Both ends are found before anything is pressed, so a missing name never leaves the pointer
    // down. Named ends use locate_, not the tap locator.
    frames_.push_back([this, copy, from, to, fromName, toName, n]() mutable {
      if (!fromName.empty()) {
        auto where = locate_ ? locate_(fromName) : std::nullopt;
        if (!where) return Fail(copy, "no active object '" + fromName + "' on screen"), Step::Skip;
        from = *where;
      }
      if (!toName.empty()) {
        auto where = locate_ ? locate_(toName) : std::nullopt;
        if (!where) return Fail(copy, "no active object '" + toName + "' on screen"), Step::Skip;
        to = *where;
      }
      QueuePointer(true, from);
      // The moves are made one frame at a time, not queued up front.
      long long i = 0;
      // One frame presses, n frames move and one releases, so the default 10 moves take 12 frames.
      frames_.push_front([this, from, to, n, i]() mutable {
        if (++i <= n) {
          // From x 0 to 100 in 10 moves, the first lands on 10 and the last exactly on 100. The
          // fraction is worked out in double because large frame counts are not exact in float.
          QueueMove(from + (to - from) * static_cast<float>(static_cast<double>(i) / static_cast<double>(n)));
          return Step::RunFrameAgain;
        }
        QueuePointer(false, to);
        return Step::RunFrame;
      });
      return Step::RunFrame;
    });
  } else if (cmd == "key") {
    if (w.size() != 2) return Fail(c, "key NAME");
    engine::KeyCode k = engine::KeyFromName(w[1]);
    if (k == engine::KeyCode::None) return Fail(c, "unknown key " + w[1]);
    // Press and release are separate steps so that the game gets a frame with the key down.
    frames_.push_back([k] {
      engine::Input::QueueKey(k, true);
      return Step::RunFrame;
    });
    frames_.push_back([k] {
      engine::Input::QueueKey(k, false);
      return Step::RunFrame;
    });
  } else if (cmd == "set") {
    if (w.size() < 3) return Fail(c, "set NAME VALUE");
    std::string value;
    for (size_t i = 2; i < w.size(); ++i) value += (i > 2 ? " " : "") + w[i];
    if (!engine::Fields::Exists(w[1])) return Fail(c, "no field " + w[1]);
    if (!engine::Fields::Set(w[1], value)) return Fail(c, "cannot set " + w[1] + " to '" + value + "'");
  } else if (cmd == "print") {
    // A bare `print` leaves q empty, which Read reports as unknown.
    std::vector<std::string> q(w.begin() + 1, w.end());
    bool known = false;
    auto v = Read(q, c, known);
    if (!known) return Fail(c, "unknown query");
    std::string label;
    for (auto& s : q) label += (label.empty() ? "" : " ") + s;
    std::fprintf(stdout, "%s = %s\n", label.c_str(), v ? v->c_str() : "(none)");
    std::fflush(stdout);
  } else if (cmd == "expect") {
    size_t op = 0;
    // The first operator splits the line, so later ones belong to the value. Operators must stand
    // as separate words: "a==b" is one word and does not count. Index 0 is the command itself and
    // can mean "none found".
    for (size_t i = 1; i < w.size(); ++i)
      if (IsOperator(w[i])) {
        op = i;
        break;
      }
    if (op == 0) return Fail(c, "expect QUERY ==|!=|<|> VALUE");
    std::vector<std::string> q(w.begin() + 1, w.begin() + static_cast<long>(op));
    std::string expected;
    for (size_t i = op + 1; i < w.size(); ++i) expected += (i > op + 1 ? " " : "") + w[i];
    bool known = false;
    auto v = Read(q, c, known);
    if (!known) return Fail(c, "unknown query");
    // A missing thing compares as the text "(none)", so a script can expect exactly that.
    std::string actual = v ? *v : "(none)";
    double a = 0, b = 0;
    // Compared as numbers only if both sides are numbers: "1.0" then equals "1". Otherwise
    // equality is by exact text, and < or > is a failure.
    bool numeric = ToNumber(actual, a) && ToNumber(expected, b);
    bool ok = false;
    const std::string& o = w[op];
    if (o == "<" || o == ">") {
      if (!numeric) return Fail(c, "expected a number, got '" + actual + "'");
      ok = o == "<" ? a < b : a > b;
    } else {
      bool equal = numeric ? a == b : actual == expected;
      ok = o == "==" ? equal : !equal;
    }
    if (!ok) Fail(c, "expected " + o + " " + expected + ", actual " + actual);
  } else {
    // Reached only for words no branch above has taken, so an action cannot replace a built-in
    // command.
    auto it = actions_.find(cmd);
    if (it == actions_.end()) return Fail(c, "unknown command");
    std::vector<std::string> args(w.begin() + 1, w.end());
    std::string err = it->second(args);
    if (!err.empty()) return Fail(c, err);
    // A picture is of the next frame drawn: that frame runs before the next line, so a `go` or a
    // tap right after a shot cannot change what the picture shows.
    if (cmd == "shot") frames_.push_back([] { return Step::RunFrame; });
  }
}

}  // namespace app
