// The colour sets of the five workshops, button by button: the solid material of a fitted part,
// the ghost of its empty slot, the tray picture prefix and the weapon paint. Button b = 1 is the
// first-run colour. A colour is a shop item (bought for 500 gold) when it has an item index.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace workshop {

struct ColourButton {
  const char* solid;
  const char* ghost;
  const char* trayPrefix;
  const char* weapon;
  int shopItem;  ///< index in the dinosaur's shop items, or -1 for a free colour
};

/// Dinosaur `dino`'s buttons, b = 1 first (empty for an unknown dinosaur).
const std::vector<ColourButton>& ColourButtons(int dino);
/// Colour b of dinosaur `dino`: dinosaur 1 gives its last colour for a b outside 1 … 5; the others
/// give null (a colour the game does not have).
const ColourButton* Colour(int dino, int b);
/// The ghost material that goes with a solid material name (null when it is none).
const char* GhostOf(int dino, std::string_view solid);

}  // namespace workshop
