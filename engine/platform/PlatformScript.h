// What the automation scripts (the headless runner's and the tests') may tell and ask the
// platform services. The app's script reader maps its commands onto these calls:
//
//   ad complete | skip | fail-load | fail-show | no-fill   → QueueAdOutcome(word)
//   print ads / expect ads                                 → TakeAdLog()
//   dialog confirm | cancel                                → AnswerDialog(word)
//   print store / expect store                             → TakeStoreRequests()
//
// "Since the last check": TakeAdLog and TakeStoreRequests return what happened since their
// previous call in this engine (since the start for the first call) and move the mark on, so a
// `print ads` followed by `expect ads ...` should take the log once and use it for both, or
// peek with PeekAdLog. Ad log lines read "load rewarded", "show interstitial", "load app-open".
// A failed call returns false and puts a one-line reason in *error (when given).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::PlatformScript {

/// Queues what the ad network does next (see platform/AdNetwork.h).
bool QueueAdOutcome(std::string_view word, std::string* error = nullptr);

/// The ad network's load and show requests since the last TakeAdLog, oldest first.
std::vector<std::string> TakeAdLog();
/// The same without moving the mark.
std::vector<std::string> PeekAdLog();

/// Answers the open native dialog with "confirm" or "cancel"; its callback runs at the start of
/// the next frame. False when the word is neither, no dialog is open, or the bridge is not the
/// headless one (in the window the player answers the real dialog).
bool AnswerDialog(std::string_view word, std::string* error = nullptr);
/// The open dialog's title, or "" when none is open.
std::string OpenDialogTitle();

/// Package names whose store page was opened since the last TakeStoreRequests, oldest first.
std::vector<std::string> TakeStoreRequests();
std::vector<std::string> PeekStoreRequests();

}  // namespace engine::PlatformScript
