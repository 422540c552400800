// A picture per adventure language.
#include "AdventureScene/LanguageSwapImage.h"

#include "ui/Image.h"

namespace AdventureScene {

// Keeps an image's sprite in step with the controller's language: set once in Awake, again in
// Start, then on each change event until OnDestroy unsubscribes.
void LanguageSwapImage::Awake() {
  m_image = GetComponent<engine::Image>();
  if (MainAdventure* main = MainAdventure::instance()) SwapImageToLanguage(main->language());
}

void LanguageSwapImage::Start() {
  MainAdventure* main = MainAdventure::instance();
  if (!main) return;
  // Repeated because the controller may not have existed at Awake, or its language may have
  // changed before this subscription.
  SwapImageToLanguage(main->language());
  engine::Ref<LanguageSwapImage> self(this);
  m_subscription = main->onChangeLanguageEvent.Subscribe([self](MainAdventure::Language l) {
    if (self) self->OnChangeLanguage(l);
  });
  m_subscribedTo = main;
}

void LanguageSwapImage::OnDestroy() {
  if (m_subscribedTo) m_subscribedTo->onChangeLanguageEvent.Unsubscribe(m_subscription);
}

void LanguageSwapImage::SwapImageToLanguage(MainAdventure::Language language) {
  if (!m_image) return;
  // AUTO, or a language without a sprite, leaves the picture as it is.
  if (language == MainAdventure::Language::CN && spriteCN) m_image->sprite = spriteCN;
  if (language == MainAdventure::Language::EN && spriteEN) m_image->sprite = spriteEN;
}

}  // namespace AdventureScene
