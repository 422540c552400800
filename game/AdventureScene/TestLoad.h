// The development launcher of the adventure: opens it with a typed dinosaur number (0 … 4;
// 3 when nothing is typed) for 300 seconds. The same launch serves the command line's
// "--scene Adventure --dino N" and the scripts' "adventure N".
#pragma once
#include <string>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Text;
}

namespace AdventureScene {

class TestLoad : public engine::Component {
 public:
  static constexpr int kSeconds = 300;
  static constexpr int kDefaultDinosaur = 3;

  /// The typed number (a text field of the launcher).
  engine::Ref<engine::Text> m_inputField;

  void LoadAdventureScene();

  /// Opens the adventure for dinosaur index `dinosaurIndex` for `seconds`, closing the screen
  /// `fromScene` first (none when empty). The adventure starts from the player's stored gold,
  /// so leaving it keeps what the player had.
  static void Open(int dinosaurIndex, int seconds = kSeconds, const std::string& fromScene = "");
  /// The dinosaur index a typed text stands for.
  static int IndexFromText(const std::string& text);
};

}  // namespace AdventureScene
