// The development ways straight into a screen: the --scene flag (once the hub is up, change to
// the named screen as a chooser would) and the script command `go NAME` (change from the active
// screen now). Both follow the game's own change of screen through "Loading".
#pragma once
#include <string>

namespace app {

/// True if `target` is a screen a run can open; false with `error` set. Works before the game has
/// started (the command line is checked before anything touches the data folder).
bool IsScreenName(const std::string& target, std::string& error);
/// Changes from the active screen to `target`; false with `error` set for an unknown screen.
bool GoToScene(const std::string& target, std::string& error);
/// Opens `target` as soon as the hub has started; false with `error` set for an unknown screen.
bool JumpOnceHubIsUp(const std::string& target, std::string& error);

}  // namespace app
