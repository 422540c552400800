// A contact sheet of all pictures, for looking at them side by side while working on the look.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "sprites/Sprite.h"

namespace sprites {

/// Draws every sprite as a labelled thumbnail on a checkerboard (so transparency shows) and
/// writes the sheet to file. Returns false and fills error on failure.
bool WriteContactSheet(std::span<const SpriteDef> sprites, const std::filesystem::path& file,
                       std::string& error);

}  // namespace sprites
