// A picture with two looks.
#include "AdventureScene/ImageSwitcher.h"

#include "ui/Image.h"

namespace AdventureScene {

// Shows one of a list of sprites and stores no index: the current entry is found by comparing the
// image's sprite with the list.
void ImageSwitcher::Awake() {
  if (!image) image = GetComponent<engine::Image>();
}

void ImageSwitcher::SwapTo(int spriteId) {
  if (!image || spriteId < 0 || spriteId >= static_cast<int>(sprites.size())) return;
  if (image->sprite != sprites[static_cast<size_t>(spriteId)]) image->sprite = sprites[static_cast<size_t>(spriteId)];
}

// An unknown sprite gives -1 and so goes to entry 0.
void ImageSwitcher::AutoSwap() { SwapTo(current() == 0 ? 1 : 0); }

int ImageSwitcher::current() const {
  if (!image) return -1;
  for (size_t i = 0; i < sprites.size(); ++i)
    if (image->sprite == sprites[i]) return static_cast<int>(i);
  return -1;
}

}  // namespace AdventureScene
