// The app sent to the background and brought back (the window minimised and restored, the phone
// switching apps, or a script's pause and resume): every sound is held and the game is told
// through OnApplicationPause. All of them go through here, so they behave alike.
#pragma once

namespace engine::AppPause {

/// Holds or releases every sound, then tells every enabled component. Repeating the current
/// state does nothing.
void Set(bool paused);
/// True while the app is in the background.
bool paused();

}  // namespace engine::AppPause
