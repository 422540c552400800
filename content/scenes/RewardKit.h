// The reward controller's scene content, one builder for the hub and every workshop: the row of
// reward buttons down the right edge (chest draw, gift list, more gold, sign-in), the panels
// behind them, the gold and item offers, the flying gold with its coins and the flying item
// picture, all wired to an OpenBox on the screen's "goldBan" object. Also the gift box template
// "getThing/artBox" that the gift list is made of.
#pragma once
#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class OpenBox;

namespace content {

struct GoldBanOptions {
  /// Where the flying coins go: the screen's gold counter (its badge or its text).
  engine::Transform* goldTarget = nullptr;
  /// Drawing order of the reward row; its panels and the flying pieces draw above it.
  int sortingOrder = 12;
  /// Distance of the first reward button from the top of the screen, design pixels.
  float buttonsTop = 330.0f;
  /// Workshops: block or free the model under an open panel (the hub pauses its carousel).
  std::function<void(bool paused)> pauseModel;
  /// Workshops: hide the price tag of an item that was just won.
  std::function<void(int item)> hidePriceTag;
  /// The adventure button at the upper left instead of at the end of the reward row (workshops,
  /// whose own buttons continue the right edge).
  bool adventureOnLeft = false;
  /// Workshops: the rest's countdown shows a second time, on the panel that ends it with a
  /// video (OpenBox.longTimeText2).
  bool waitOnRestPanel = false;
  /// The more-gold panel's mini-game offer: opens the screen's mini-game chooser.
  std::function<void()> openMiniGames;
};

/// Builds the reward buttons, panels and flying pieces under `goldBan` and attaches its
/// OpenBox (with PriezDraw on "lottery" and SignView on the sign-in panel). Returns the OpenBox.
OpenBox* BuildGoldBan(engine::GameObject* goldBan, const GoldBanOptions& options = {});

/// Registers the gift box template "getThing/artBox"; once, when the scenes are registered (a
/// second call makes the template anew and leaves the first copy behind).
void RegisterRewardTemplates();

}  // namespace content
