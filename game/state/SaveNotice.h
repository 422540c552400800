// Tells the player, once, when progress cannot be saved: the save is on read-only media (the
// game plays with its progress but keeps nothing of this session), or the disk is full (the
// game keeps trying). A strip of text over every screen for a few seconds; it never blocks a tap.
#pragma once
#include <string>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

class SaveNotice : public engine::Component {
 public:
  /// The strip (shown while a notice is up) and its text.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> message;
  /// How long a notice stays up, seconds of real time.
  float showSeconds = 6.0f;

  void Start() override;
  void Update() override;

  /// The words for a notice of the settings store (engine::Settings::Notice), in "cn" or "en".
  static std::string TextFor(int notice, const std::string& language);

 private:
  float left_ = 0;
};
