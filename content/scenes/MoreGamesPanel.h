// The row of our other games and the grown-ups' gate, for the screens that show the row (the
// hub's settings menu, where a parent looks for it).
#pragma once

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace content {

/// Builds the row "moreGames" as a strip under the settings menu's panel (inside `menu`, so it
/// shows and hides with the menu), the gate "parentGate" on `panelRoot` (drawn over the menu),
/// and the root object "MoreGames" with its MoreGamesManager. The row stays hidden until a
/// game's picture is there.
void BuildMoreGames(engine::Transform* menu, engine::Transform* panelRoot);

}  // namespace content
