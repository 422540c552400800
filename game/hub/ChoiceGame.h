// The hub screen's controller: sets the hub up when it opens (music, sky, camera, counters, the
// mystery box), runs the settings menu with the music and sound switches, sells the locked
// dinosaurs for gold, and opens a dinosaur's workshop from its go button. The carousel itself
// is SliderBox; the hub's reward panels and mini-game chooser sit on "goldBan".
#pragma once
#include <memory>
#include <string>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class AudioClip;
}
class LockIconGroup;
class SliderBox;

class ChoiceGame : public engine::Component {
 public:
  /// Price of the hub's pay-3000 offer (openLockTab).
  static constexpr int kLockTabPrice = 3000;
  /// Price of dinosaur id 1 (carousel id); each later one costs this much more.
  static constexpr int kFirstDinoPrice = 3000;
  static constexpr int kDinoPriceStep = 1000;
  /// What the mystery box pays (credited by the flying-gold animation).
  static constexpr int kMysteryGold = 1000;
  /// Seconds that must have passed since the last ad before the go button's interstitial.
  static constexpr double kInterstitialSeconds = 20;

  // ---- set in the scene ----
  engine::Ref<SliderBox> sliderBox;
  /// The settings menu ("anniu11", "anniu22", the buttons reading 3 and 4, "menuImage").
  engine::Ref<engine::GameObject> obj;
  /// The not-enough-gold panel ("gameToImage", "playBtn", "gameToText").
  engine::Ref<engine::GameObject> notGoldBan;
  /// The mystery box ("myImage", "myButton", "noNeedText").
  engine::Ref<engine::GameObject> _mystery;
  /// The mini-game chooser and the too-few-stars dialog of the screen controller on "goldBan"
  /// (its litGameBan and noStarBan); empty until the hub has them.
  engine::Ref<engine::GameObject> litGameBan;
  engine::Ref<engine::GameObject> noStarBan;

  /// "Sounds/click" and "Sounds/goldBling", loaded when the hub opens.
  std::shared_ptr<engine::AudioClip> clip;
  std::shared_ptr<engine::AudioClip> goldClip;
  /// Price of the dinosaur whose lock button was pressed last.
  int payGold = 0;

  // ---- buttons ----
  /// The settings button: opens the menu and pauses the carousel.
  void openMenu();
  /// Every button of the settings menu; the pressed button's name from its 7th character on
  /// reads 1 (music switch), 2 (sound switch), 3 (close) or 4 (close, carousel stays paused).
  void anniuMode();
  /// Pays 3000 gold when the shown gold suffices, else offers the not-enough-gold panel.
  void openLockTab();
  /// The not-enough-gold panel's play button: the mini-game chooser instead.
  void playLit();
  /// The mystery box's claim: a rewarded ad, then 1000 gold.
  void mySteryBox();
  void closeMySteryBox();
  void closeGoldBan();
  /// A carousel entry's go button: off to that dinosaur's workshop.
  void OnClickSliderBoxGotoLevel(LockIconGroup* group);
  /// A carousel entry's lock button: buys that dinosaur.
  void OnClickSliderBoxLockIcon(LockIconGroup* group);

  /// Gold price of carousel id 1 … 4 (0 for any other id).
  static int DinoPrice(int id);

  void Start() override;

 private:
  /// A press counts only when the carousel has not moved since the touch began and the entry is
  /// in the middle.
  bool AcceptCarouselPress(LockIconGroup* group) const;
  void OnMysteryRewarded();
  void SetPaused(bool paused);
  /// The mini-game chooser is open (back from a mini-game it greets the child, perhaps under
  /// the mystery box): the carousel keeps waiting under it.
  bool ChooserOpen() const;
  int ShownGold() const;
  void ShowCounters();
  void ApplyNotGoldEnglish();
  void ApplyMysteryEnglish();
};
