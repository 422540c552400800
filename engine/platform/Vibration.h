// Device vibration, a platform service. A phone backend buzzes the device; the desktop has no
// motor, so there the call only counts, which lets headless scripts and tests see that the game
// asked for a buzz.
#pragma once
#include <functional>

namespace engine::Vibration {

/// One short buzz of the device (or nothing where there is no motor).
void Vibrate();
/// Buzzes asked for since the engine started (or the last Reset).
int count();
/// The platform's motor; none on the desktop.
void SetHandler(std::function<void()> handler);
void Reset();

}  // namespace engine::Vibration
