// The in-play info panel: hearts for the hit points, the gold count (at least five digits), the
// remaining time as mm:ss, the back button (leaves the adventure, keeping the gold) and a small
// menu that switches music and sound effects.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

namespace AdventureScene {

class ImageSwitcher;

class PanelInfo : public engine::Component {
 public:
  engine::Ref<engine::Text> m_textGoldCount;
  engine::Ref<engine::Text> m_textTime;
  std::vector<engine::Ref<ImageSwitcher>> m_hpImageSwitchers;
  engine::Ref<engine::GameObject> menuObj;

  void OnClickBack();
  void OnClickSettings();
  /// The menu's three buttons: the number from the pressed button's name ("anniu11" is 1).
  void anniuMode();
  void UpdateHP();
  void UpdateGoldCountText();
  void UpdateTimeText();

  /// "00036" for 36; more digits when needed.
  static std::string FormatGold(int gold);
  /// "01:05" for 65 seconds.
  static std::string FormatTime(int seconds);

  void Start() override;
  void Update() override;

 private:
  void Click();
  std::shared_ptr<engine::AudioClip> clip;
  bool m_left = false;
};

}  // namespace AdventureScene
