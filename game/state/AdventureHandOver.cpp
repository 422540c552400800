// The adventure hand-over's single receiver.
#include "state/AdventureHandOver.h"

#include <string>

#include "core/Log.h"

namespace AdventureHandOver {
namespace {
Receiver& Slot() {
  // Created empty on the first call, so a receiver can be registered however early that happens.
  static Receiver r;
  return r;
}
}  // namespace

void SetReceiver(Receiver receiver) { Slot() = std::move(receiver); }
void ClearReceiver() { Slot() = nullptr; }

void Deliver(int playSeconds, int dinoIndex, int gold) {
  // Calling an empty std::function throws std::bad_function_call, so this test comes first.
  if (!Slot()) {
    engine::Log::Warning("adventure hand-over (" + std::to_string(playSeconds) + ", " + std::to_string(dinoIndex) + ", " +
                         std::to_string(gold) + ") with no adventure to receive it");
    return;
  }
  // Runs before Deliver returns; the receiver is not used up and serves later deliveries until
  // replaced or cleared.
  Slot()(playSeconds, dinoIndex, gold);
}

}  // namespace AdventureHandOver
