// What scripts and tests can read of a running adventure, as named fields ("Adventure.hp" …):
// the player's position and heading, hit points, the remaining time, the gold count, intact
// breakables and coins in play.
#pragma once

namespace AdventureScene {

class MainAdventure;

void RegisterAdventureFields(MainAdventure& main);
void UnregisterAdventureFields();

}  // namespace AdventureScene
