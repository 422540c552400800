// A picture with one look per adventure language (Chinese or English lettering).
#pragma once
#include <memory>

#include "AdventureScene/MainAdventure.h"
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace AdventureScene {

class LanguageSwapImage : public engine::Component {
 public:
  std::shared_ptr<engine::Sprite> spriteEN;
  std::shared_ptr<engine::Sprite> spriteCN;

  void SwapImageToLanguage(MainAdventure::Language language);
  void OnChangeLanguage(MainAdventure::Language language) { SwapImageToLanguage(language); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> m_image;
  engine::Ref<MainAdventure> m_subscribedTo;
  int m_subscription = 0;
};

}  // namespace AdventureScene
