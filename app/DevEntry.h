// The development entry to the adventure: from the command line ("--scene Adventure --dino N",
// opened as soon as the hub is up) and from scripts ("adventure N [SECONDS]").
#pragma once
#include <string>

namespace app {

/// Opens the adventure for dinosaur `dino` (1 … 5) once the hub is the active screen.
void OpenAdventureWhenHubIsUp(int dino);
/// Opens the adventure now from the active screen (closing it); false with `error` when no
/// screen can hand over (still starting up) or the number is out of range.
bool OpenAdventureNow(int dino, int seconds, std::string& error);

}  // namespace app
