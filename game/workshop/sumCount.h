// The part counter on "sumCount": at the workshop's start it restores the parts already fitted
// (solid in their saved colours), hides the slots after the next one and removes the loose parts
// already in place; after each fit it reveals the next slot, hands the part number to the
// build-stage controller and, half a second after the fit, starts the star.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "core/Object.h"

namespace engine {
class AudioClip;
}

class sumCount : public engine::Component {
 public:
  /// Seconds from a fit to the star.
  static constexpr float kStarDelay = 0.5f;

  /// Fits since the last reveal (0 or 1).
  int _count = 0;
  /// Number of the next part to fit; equals the dinosaur's counter in the record.
  int totalCount = 1;
  /// Shown once the model is complete (may be empty).
  engine::Ref<engine::GameObject> obj;
  /// The tray piece's colour with alpha 1, taken at start.
  engine::Color c{1, 1, 1, 1};
  std::string picName;
  /// The slots "mc1" … "mc" + T in order.
  std::vector<engine::Ref<engine::GameObject>> objList;
  /// The loose parts "mo1" … "mo" + T in order (set in the scene; a fitted one reads as empty).
  std::vector<engine::Ref<engine::GameObject>> looseList;
  /// T, the number of parts.
  int tolNum = 0;
  /// The next slot blinks.
  bool isOnBling = false;
  /// Number of the slot revealed last.
  int blingNum = 0;
  /// Seconds until the star starts (counting down after a fit).
  float soundTime = 0;
  std::shared_ptr<engine::AudioClip> boomSound;

  /// The dinosaur of the screen that holds this counter (0 on any other screen).
  int dino() const { return dino_; }
  /// The slot or loose part n (1-based), or null.
  engine::GameObject* Slot(int n) const;
  engine::GameObject* Loose(int n) const;

  void Start() override;
  void Update() override;

 private:
  int dino_ = 0;
};
