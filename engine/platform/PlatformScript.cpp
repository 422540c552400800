// The automation's calls into the ad network and the native bridge.
#include "platform/PlatformScript.h"

#include <memory>

#include "core/Engine.h"
#include "platform/AdNetwork.h"
#include "platform/HeadlessNativeBridge.h"

namespace engine::PlatformScript {
namespace {

// Per engine, so each test starts from the beginning of the logs.
struct Marks {
  // How far into the ad network's log TakeAdLog has already handed lines out; PeekAdLog reads from
  // here without moving it.
  size_t ads = 0;
  size_t store = 0;
};
Marks& M() { return Engine::Get().Service<Marks>(); }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Null when the installed bridge is of another kind, so every caller tests the result before using
// it.
std::shared_ptr<HeadlessNativeBridge> Headless() {
  return std::dynamic_pointer_cast<HeadlessNativeBridge>(NativeBridge::Current());
}

}  // namespace

bool QueueAdOutcome(std::string_view word, std::string* error) {
  auto outcome = AdOutcomeFromName(word);
  if (!outcome) {
    SetError(error, "ad: expected complete, skip, fail-load, fail-show or no-fill, got \"" + std::string(word) + "\"");
    return false;
  }
  AdNetwork::Get().QueueOutcome(*outcome);
  return true;
}

std::vector<std::string> TakeAdLog() {
  AdNetwork& net = AdNetwork::Get();
  // Read before the mark moves: the other way round, the new lines would be skipped and never
  // returned.
  auto lines = net.Since(M().ads);
  M().ads = net.Mark();
  return lines;
}

std::vector<std::string> PeekAdLog() { return AdNetwork::Get().Since(M().ads); }

// The word is checked first, so a misspelt one is reported as such even when no dialog is open.
bool AnswerDialog(std::string_view word, std::string* error) {
  if (word != "confirm" && word != "cancel") {
    SetError(error, "dialog: expected confirm or cancel, got \"" + std::string(word) + "\"");
    return false;
  }
  auto bridge = Headless();
  if (!bridge) {
    SetError(error, "dialog: the native dialog is answered by the player in this runner");
    return false;
  }
  // Only the two accepted words get this far, so anything but "confirm" means cancel.
  if (!bridge->Answer(word == "confirm")) {
    SetError(error, "dialog: no dialog is open");
    return false;
  }
  return true;
}

std::string OpenDialogTitle() {
  auto bridge = Headless();
  return bridge && bridge->openDialog() ? bridge->openDialog()->title : std::string();
}

std::vector<std::string> TakeStoreRequests() {
  auto bridge = Headless();
  // With another bridge the list is empty and the mark stays where it was.
  if (!bridge) return {};
  auto lines = bridge->StoreRequestsSince(M().store);
  M().store = bridge->MarkStore();
  return lines;
}

// Repeated calls return the same names again, until TakeStoreRequests moves the mark.
std::vector<std::string> PeekStoreRequests() {
  auto bridge = Headless();
  return bridge ? bridge->StoreRequestsSince(M().store) : std::vector<std::string>{};
}

}  // namespace engine::PlatformScript
