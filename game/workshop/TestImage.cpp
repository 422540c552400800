// One picture further at each press.
#include "workshop/TestImage.h"

#include "workshop/ImageSpriteFitSwitcher.h"
#include "workshop/PrimaryPointer.h"

// Hands one picture per press to the fitter found at start, then advances the index with
// wrap-around.
void TestImage::Start() { imageSpriteFitSwitcher = GetComponent<ImageSpriteFitSwitcher>(); }

void TestImage::Update() {
  if (!workshop::PrimaryPressed() || sprites.empty()) return;
  // An index set out of range restarts at the first picture.
  if (index < 0 || static_cast<size_t>(index) >= sprites.size()) index = 0;
  if (imageSpriteFitSwitcher) imageSpriteFitSwitcher->SwapTo(sprites[static_cast<size_t>(index)]);
  index = (index + 1) % static_cast<int>(sprites.size());
}
