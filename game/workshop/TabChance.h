// The build-stage controller of a workshop, on "sumCount": it runs the level loop. Every fitted
// part is a level: the star plays, then the reward panel offers 300 gold or an item of the
// dinosaur's reward pool, each granted after a rewarded ad; declining parks the reward in the gift
// list. Then the next part is made ready in the tray with its price. At start it restores the
// dinosaur's look (weapons, decorations, platform, price tags) and, on dinosaur 1, the first-play
// lesson.
//
// One implementation for the five workshops, driven by the dinosaur's WorkshopRow; TabChance2 …
// TabChance5 are the same controller under the names each workshop's scene uses. The decoration
// shop's buttons (openTab, closeTab, choiceTab, choiceGuns, choiceTool) are the shop's half of
// this controller and sit in TabChanceShop.cpp.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Curve.h"
#include "core/Math.h"
#include "core/Object.h"
#include "render/Animator.h"

namespace engine {
class AudioClip;
class RectTransform;
}  // namespace engine
namespace workshop {
struct WorkshopRow;
}

class TabChance : public engine::Component {
 public:
  /// Reward panel timing: the panel opens this long after the star ends; the decline button shows
  /// this long after the panel has popped in (seconds).
  static constexpr float kPanelDelay = 0.2f;
  static constexpr float kDeclineDelay = 2.0f;
  /// Gold of a claimed level reward.
  static constexpr int kLevelGold = 300;
  /// Interstitial spacing after a level, seconds.
  static constexpr double kAdSpacing = 20;
  /// The item flight: units a second down and to the left, and the height where it ends.
  static constexpr float kPropFallSpeed = 1200.0f;
  static constexpr float kPropDriftSpeed = 100.0f;
  static constexpr float kPropEndY = -400.0f;
  /// The gold flight is credited when its animation passes this normalized time.
  static constexpr float kGoldFlightEnd = 0.9f;
  /// Gift codes of a parked 300-gold offer (kind 0, value 1).
  static constexpr int kGoldGiftKind = 0;
  static constexpr int kGoldGiftValue = 1;

  TabChance() = default;
  explicit TabChance(int dinosaur) : dino(dinosaur) {}

  /// Which dinosaur's workshop this is (1 … 5); picks the row.
  int dino = 1;

  // ---- set in the scene, in declaration order ----
  engine::Ref<engine::GameObject> btn1, btn2, _tab;
  engine::Ref<engine::GameObject> goldTab;
  engine::Ref<engine::GameObject> overTab;
  engine::Ref<engine::GameObject> _xing;
  engine::Ref<engine::GameObject> pot1, pot2, pot3, pot4;
  engine::Ref<engine::GameObject> getThingBtn1, getThingBtn2;
  /// Number of the part to make ready next (written by the part counter); parts + 1 when complete.
  int pagNum = 1;
  std::vector<engine::Ref<engine::GameObject>> colArr, wuqiArr, toolArr;
  std::vector<engine::Ref<engine::GameObject>> guns;
  std::vector<engine::Ref<engine::GameObject>> stages;
  std::vector<engine::Ref<engine::GameObject>> payGoldArr;
  engine::Ref<engine::GameObject> tag1, tag2, tag3, tag4, tag5;
  engine::Ref<engine::GameObject> adGold;
  engine::Ref<engine::GameObject> fGold;
  bool isMove = false;
  engine::Vector3 initGoldPos{0.0f};
  engine::Ref<engine::GameObject> fProp;
  bool isFly = false;
  engine::Vector3 initPropPos{0.0f};
  int goldCount = 0;
  bool isGetGold = false;
  bool isGetTool = false;
  int toolCount = 0;
  int toolNum = 0;
  bool rePrize = false;
  bool isDoubleGold = false;
  bool lockGold = false;
  std::shared_ptr<engine::AudioClip> clip;
  int ranThing = 0;
  engine::Ref<engine::Animator> anim;
  engine::AnimatorStateInfo _anInfo;
  bool isPutUp = false;
  float _time = 0;
  engine::Ref<engine::RectTransform> tranf;
  engine::Curve curve;
  float value = 0;
  engine::Vector3 locScale{1.0f};
  engine::Ref<engine::GameObject> _box;
  bool isCaseOpen = false;
  float reTime = 0;
  engine::Ref<engine::RectTransform> caseTranf;
  engine::Curve caseCurve;
  float caseValue = 0;
  engine::Vector3 caseScale{1.0f};
  engine::Ref<engine::GameObject> _case;

  // ---- buttons and ad callbacks ----
  /// The claim button: a rewarded ad whose reward is the item flight or the gold flight.
  void openAdv1();
  /// The ad was watched on a gold offer: the 300 gold fly to the counter.
  void GetCoinCallback();
  /// The ad was watched on an item offer: the item flies off and is granted when it lands.
  void GetProCallback();
  /// The decline button: the offer goes to the gift list, and the next part is made ready.
  void closeGoldTab();
  /// Advances the sequential picture on the panel's item.
  void closeClearTab();
  /// One frame of the panel and of the decline button pop-ins.
  void turnBigScale();
  void turnBigCase();

  // ---- the decoration shop (TabChanceShop.cpp) ----
  void openTab();
  void closeTab();
  void choiceTab();
  void choiceGuns();
  void choiceTool();

  const workshop::WorkshopRow& row() const;
  /// Hides the price tag of shop item `item` wherever the screen shows it: its entry in
  /// payGoldArr and, for a colour, the tag of each colour button of that colour.
  void HidePriceTag(int item);
  /// The picture of shop tab `page` (1 … 5), lit when its page is open, in the player's language.
  static std::string TabPicture(int page, bool open);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ReadyNextPart();
  void ChooseItem();
  void GrantItem();
  void SequentialPicture();
  void ShowPictureOnProp(const std::string& path);
  void LockModel(bool locked);
};

/// The same controller under the names of the other four workshops.
class TabChance2 : public TabChance {
 public:
  TabChance2() : TabChance(2) {}
  engine::Ref<engine::GameObject> cButon;
};
class TabChance3 : public TabChance {
 public:
  TabChance3() : TabChance(3) {}
  engine::Ref<engine::GameObject> cButon;
};
class TabChance4 : public TabChance {
 public:
  TabChance4() : TabChance(4) {}
  engine::Ref<engine::GameObject> cButon;
};
class TabChance5 : public TabChance {
 public:
  TabChance5() : TabChance(5) {}
  engine::Ref<engine::GameObject> cButon;
};
