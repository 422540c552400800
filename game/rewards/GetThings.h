// One box of the gift list. Tapping it asks for a rewarded ad; when the reward is granted the box
// pays its own gift (gold through the flying gold, an item through the item grant), leaves the
// saved list and goes. The box's names tell the gift: "ar" + kind + "Box" + position, and its
// first child "artThg" + value.
#pragma once
#include <memory>

#include "core/Object.h"

namespace engine {
class AudioClip;
}

class GetThings : public engine::Component {
 public:
  /// The last sound played.
  std::shared_ptr<engine::AudioClip> clip;

  /// The box's button: a rewarded ad, then RewardedThing.
  void getOldThing();
  /// Pays out the gift and removes the box with its entry.
  void RewardedThing();

  /// Kind (0 gold, 1 … 5 a dinosaur), value and position read from the names; -1 if unreadable.
  int Kind() const;
  int Value() const;
  int Position() const;

  void Awake() override;

 private:
  int toolNum = 0;
  bool claimed_ = false;
};
