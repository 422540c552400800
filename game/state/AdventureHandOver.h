// The hand-over of the play settings to the adventure when its scene has loaded. The adventure's
// controller registers the receiver (its InitConfig); the loading screen delivers.
#pragma once
#include <functional>

namespace AdventureHandOver {

/// Play time in seconds, dinosaur index (0 … 4 from a workshop, -1 from the hub), current gold.
using Receiver = std::function<void(int playSeconds, int dinoIndex, int gold)>;

void SetReceiver(Receiver receiver);
void ClearReceiver();
/// Calls the receiver; with none registered the call is logged and dropped.
void Deliver(int playSeconds, int dinoIndex, int gold);

}  // namespace AdventureHandOver
