// Where a script's tap on a named object lands: a point of the screen where the tap reaches it.
#pragma once
#include <optional>
#include <string>

#include "core/Math.h"

namespace app {

/// For a UI element or a 3D object whose own position is on it, ScreenPositionOf. For a 3D
/// object whose position is hidden (a weapon mounted with its pivot inside the body, a horn whose
/// root sits in the head), the point of its drawn box nearest that position where the object (or
/// a part of it) is what a finger there would touch. Its own position when no point is: it is
/// out of sight from here. nullopt when it is not on the screen at all.
std::optional<engine::Vector2> TapPointOf(const std::string& name);

/// True when a tap on the named object reaches it from here (for a 3D object: some point of it
/// is in plain view, not behind the model or under a panel).
bool TapReaches(const std::string& name);

}  // namespace app
