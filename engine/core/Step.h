// One step of the game: everything the frame loop runs for one frame (input events, ad and
// dialog callbacks, fixed steps, updates, routines, scene loads, destroys), or one pause,
// resume or quit notification. Services that must treat a step as a whole listen for its end:
// the settings store commits there, so what a player action writes is saved together or not at
// all. Steps nest; only the end of the outermost one is announced. Main thread only.
#pragma once
#include <functional>

namespace engine::Step {

/// True while a step is running.
bool Open();

/// Runs `fn` each time the outermost step ends (process-wide, whichever engine runs the step).
/// Returns an id for RemoveEndListener.
int AddEndListener(std::function<void()> fn);
void RemoveEndListener(int id);

/// Opens a step for its lifetime. The frame loop makes one per frame; code that changes game
/// state outside a frame (a test, a tool) may make its own.
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

}  // namespace engine::Step
