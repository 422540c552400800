// The queries and commands that automation scripts read and use in the running game: saved
// keys, objects, texts, scenes, sounds, ads, dialogs and store pages.
#pragma once
#include <optional>
#include <string>

#include "Script.h"
#include "core/Math.h"

namespace app {

void AddScriptQueries(Script& script);

/// Where a named active object is on the screen: the centre of a UI element, or the projection
/// of a 3D object through the main camera; nullopt when it is not on screen.
std::optional<engine::Vector2> ScreenPositionOf(const std::string& name);

}  // namespace app
