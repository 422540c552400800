// The music player of the whole run, on "BackMusic" in the boot scene, with the two switches
// every screen consults: music (mutes the music source; the workshop and adventure roars follow
// it) and sound effects (checked before every effect is played).
#pragma once
#include <memory>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AlwayAudio : public engine::Component {
 public:
  bool bgMusicBool = true;
  bool effSoundBool = true;
  /// [0] the music of the hub, workshops and mini-games; [1] the adventure music.
  std::vector<std::shared_ptr<engine::AudioClip>> audioArr;

  /// Both switches on; the music plays again.
  void openSound();
  /// Both switches off; the music is muted.
  void closeSound();
  /// Puts clip `index` of audioArr on the music source (start-up uses 0, the adventure 1).
  void SelectClip(int index);
  engine::AudioSource* source() const;

  void Start() override;
  void Update() override;

 private:
  /// While a roar screen has no roar player, it is looked for again this often.
  static constexpr int kRoarSearchFrames = 60;
  int roarSceneHandle_ = -1;
  bool roarScene_ = false;
  engine::Ref<engine::AudioSource> roars_;
  int framesToRoarSearch_ = 0;
};

/// The sound-effect rule of every screen: play `clip` once at the main camera's position, only
/// while the effects switch is on (read at the moment of playing).
void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);
