// Leaving the adventure: the adventure scene unloads and the loading screen opens the screen the
// player came from (by the record's recordNum: 0 the hub, N workshop N), plus the two texts of
// the moment the player left that the exits save as "waitTime".
#pragma once
#include <string>

namespace AdventureScene {

/// The adventure's scene path.
inline constexpr const char* kAdventureScenePath = "AdventureScene/Adventure";

/// Unloads the adventure, releases what is no longer used and opens the screen for recordNum.
/// A recordNum outside 0 … 5 opens the loading screen without naming a target.
void LeaveAdventure();
/// The local time as "HH:mm".
std::string ShortTimeText();
/// The local date and time as "yyyy/MM/dd HH:mm:ss".
std::string FullTimeText();

}  // namespace AdventureScene
