// The ball game's controller on "playBox" of "Game3": builds the level's maze at its own place,
// counts the floor tiles and, once all of them are red, plays the star and ends the level.
#pragma once
#include <memory>

#include "core/Object.h"
#include "core/Ref.h"

#include "render/Animator.h"

namespace engine {
class AudioClip;
}  // namespace engine
class game3_Roll;

class game3_play : public engine::Component {
 public:
  static constexpr int kLevelCount = 40;
  /// Levels from here on are larger and are laid out this much lower, so the camera takes them in.
  static constexpr int kFirstLowLevel = 39;
  static constexpr float kLowHeight = -7.0f;
  static constexpr float kStarEnd = 0.9f;

  /// The level played (1 … 40).
  int lvlNum = 1;
  /// The level's maze ("map" + level).
  engine::Ref<engine::GameObject> _obj;
  /// Floor tiles of the level.
  int banCount = 0;
  bool isEnd = false;
  engine::Ref<game3_Roll> _ball;
  /// The star animation ("xingxing"), set in the scene.
  engine::Ref<engine::GameObject> _xing;
  engine::Ref<engine::Animator> anim;
  std::shared_ptr<engine::AudioClip> boomSound;
  bool once = false;

  /// The level a record's game3Level plays: itself for 1 … 40, a random one past 40.
  static int LevelToPlay(int saved);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
