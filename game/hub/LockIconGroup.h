// The button overlay of one carousel entry: the go button of an unlocked dinosaur, or the lock
// button (padlock and price) of one still to buy. Which one shows is decided on its first frame
// from the record's lockArr; a purchase swaps them at once.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

class SliderBoxIcon;

class LockIconGroup : public engine::Component {
 public:
  // ---- set in the scene ----
  engine::Ref<SliderBoxIcon> m_sliderBoxIcon;
  engine::Ref<engine::GameObject> m_buttonGotoLevel;
  engine::Ref<engine::GameObject> m_buttonLock;

  SliderBoxIcon* sliderBoxIcon() const { return m_sliderBoxIcon; }
  /// The entry's carousel id (-1 without an entry).
  int id() const;
  engine::GameObject* buttonGotoLevel() const { return m_buttonGotoLevel; }
  engine::GameObject* buttonLock() const { return m_buttonLock; }

  void Start() override;
};
