// How a benchmark starts the game: a fresh data folder and a headless run (fixed clock, silent
// audio, Chinese texts) on the built assets.
#pragma once
#include <string>

#include "Boot.h"

namespace bench {

/// A fresh, empty folder under /tmp for one run's save; "" when none could be made.
std::string MakeDataDir();

/// A headless run on the built assets with its save in `dataDir`, as `dinoworks --headless
/// --lang cn --data-dir DIR` starts it.
app::BootConfig HeadlessConfig(const std::string& dataDir);

}  // namespace bench
