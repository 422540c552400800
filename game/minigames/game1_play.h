// The cake game's controller on "playBox" of "Game1": picks the board, the number of cakes to
// score and the board size from the level, keeps the lives, and ends the game (the star, then
// the win panel; or the third lost life, then the lose panel a second later).
#pragma once
#include <memory>

#include "core/Object.h"
#include "core/Ref.h"

#include "render/Animator.h"
#include "ui/Image.h"

namespace engine {
class AudioClip;
}  // namespace engine

/// What a level of the cake game plays: its board (1 … 4) and the range of its target.
struct CakeLevelRule {
  int board;
  int minTarget, maxTarget;
};
/// The board and target range of a level 1 … 40.
CakeLevelRule CakeLevel(int level);

class game1_play : public engine::Component {
 public:
  static constexpr int kLives = 3;
  static constexpr int kLevelCount = 40;
  /// Seconds from the third lost life to the lose panel.
  static constexpr float kLoseDelay = 1.0f;
  /// The star animation has played far enough to count as finished.
  static constexpr float kStarEnd = 0.9f;
  static constexpr double kInterstitialSeconds = 20;

  // ---- set in the scene ----
  engine::Ref<engine::GameObject> gameBox1, gameBox2, gameBox3, gameBox4;
  engine::Ref<engine::Image> _heart1, _heart2, _heart3;
  /// Shown when the game ends; while it is visible no cake moves.
  engine::Ref<engine::GameObject> endObj;
  /// The star animation ("xingxing").
  engine::Ref<engine::GameObject> _xing;

  /// Cakes still to score.
  int hitScore = 0;
  /// Lives left.
  int isLost = kLives;
  bool isEnd = false;
  /// Seconds left before the lose panel.
  float _time = 0;
  engine::Ref<engine::Animator> anim;
  std::shared_ptr<engine::AudioClip> boomSound;
  /// The boom of the star has been played.
  bool once = false;
  /// The level played (1 … 40).
  int lvlNum = 1;
  /// The board played (1 … 4), as saved under "cakePlayNum".
  int board = 1;

  /// A cake of the wrong kind met an opening: one life less.
  void LoseLife();
  /// A cake dropped into its own hole.
  void Score();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// The target is reached or the lives are gone (or the star has ended the game).
  bool Decided() const;
  bool lost_ = false;  // the third life went before the target was reached
  bool winShown_ = false;
};
