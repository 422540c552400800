// Every picture the game loads, screen by screen. To add pictures for a screen, write a file
// with its table and add it to AllSprites().
#pragma once

#include <span>
#include <string>
#include <vector>

#include "sprites/Sprite.h"

namespace sprites {

std::span<const SpriteDef> CommonSprites();
std::span<const SpriteDef> LoadingSprites();
std::span<const SpriteDef> MenuSprites();
std::span<const SpriteDef> HubSprites();
std::span<const SpriteDef> RewardSprites();
std::span<const SpriteDef> RewardPanelSprites();
std::span<const SpriteDef> SkySprites();
std::span<const SpriteDef> AdventureSprites();
std::span<const SpriteDef> MiniGameSprites();
std::span<const SpriteDef> GateSprites();
std::span<const SpriteDef> WorkshopSprites();

/// All tables joined, in screen order.
std::vector<SpriteDef> AllSprites();

/// Empty when the table is sound; otherwise what is wrong with it (a path that could leave the
/// asset folder, a duplicate, an empty size), one problem per line.
std::string CheckManifest(std::span<const SpriteDef> sprites);

}  // namespace sprites
