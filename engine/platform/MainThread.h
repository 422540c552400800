// Calls from other threads into the main thread. A platform service whose SDK or native layer
// reports on its own thread (an ad SDK, the phone's UI thread answering a dialog) posts the call
// here; the frame loop runs it at the start of the next frame, before any update, so no game
// state is ever touched off the main thread.
// Depends on core/Engine.h (the per-frame hook).
#pragma once
#include <functional>

namespace engine::MainThread {

/// Queues `fn` to run on the main thread at the start of the next frame. Safe from any thread.
/// Calls run in the order they were posted.
void Post(std::function<void()> fn);

/// Hooks the queue into the current engine's frame (Hook::Input). Call on the main thread; the
/// platform services that post (the ad network, the native bridge) call it when they are made.
/// Calling it again for the same engine does nothing.
void Install();

/// Runs every call posted so far (the frame hook does this; tests may call it directly).
void RunPending();

/// Number of calls waiting.
int pendingCount();

}  // namespace engine::MainThread
