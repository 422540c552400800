// The program: parses the command line, sets up the engine and its services, boots the game and
// runs it headless or in a window.
#pragma once
#include <string>

#include "Options.h"

namespace app {

/// The whole program; returns the process exit status (0 ok, 1 a script check failed,
/// 2 bad command line or no display).
int Main(int argc, char** argv);

/// Runs the game with parsed options (tests call this directly).
int Run(const Options& options);

/// Prints every stored key of the save in `dataDir` as KEY<TAB>int|float|string<TAB>VALUE,
/// sorted by key. Never changes the store. Returns the exit status.
int PrintStore(const std::string& dataDir);

}  // namespace app
