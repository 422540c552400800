// Go or lock, by the dinosaur's unlocked flag.
#include "hub/LockIconGroup.h"

#include "hub/SliderBoxIcon.h"
#include "state/App.h"

int LockIconGroup::id() const { return m_sliderBoxIcon ? m_sliderBoxIcon->id() : -1; }

void LockIconGroup::Start() {
  App* app = App::instance();
  const int i = id();
  // The range tests come before the read: with no App, an id of -1 or a lockArr too short for the
  // id, the entry shows as locked.
  const bool unlocked = app && i >= 0 && i < static_cast<int>(app->lockArr.size()) && app->lockArr[static_cast<size_t>(i)] != 0;
  if (m_buttonLock) m_buttonLock->SetActive(!unlocked);
  if (m_buttonGotoLevel) m_buttonGotoLevel->SetActive(unlocked);
}
