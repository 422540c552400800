// The simulated ad network's card in the window: a dimmed screen, a card in the product's
// colour with the made-up product's name and slogan, the countdown and a round close button
// (red once the ad may be closed, grey before). It only draws: the network itself reads the
// close press and keeps all input from the game while the card is up (platform/AdNetwork.h).
// Drawn on a canvas above every game canvas, in the persistent scene.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {

class RectTransform;
class Image;
class Text;

class AdCardView : public Component {
 public:
  /// Sorting order of the card's canvas: above every canvas of the game.
  static constexpr int kSortingOrder = 30000;

  /// Puts the network into card presentation and makes the view (the window runner calls it
  /// once after Engine::Create). Returns the view.
  static AdCardView* Install();

  void Awake() override;
  void Update() override;

  /// The card's texts as now shown ("" while no card is up), for tests and screenshots.
  std::string productText() const;
  std::string countdownText() const;
  bool shown() const;

 private:
  RectTransform* AddRect(const char* name, Transform* parent);
  static void Place(RectTransform& rt, const Rect& pixels);

  Ref<GameObject> root_;
  Ref<RectTransform> dim_, card_, close_, product_, tagline_, countdown_, label_, cross_;
  Ref<Image> cardImage_, closeImage_;
  Ref<Text> productText_, taglineText_, countdownText_, labelText_, crossText_;
};

}  // namespace engine
