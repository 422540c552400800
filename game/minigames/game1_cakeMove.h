// One cake of the cake game ("mode" + kind, made from the template "cake" + kind): slides from
// its cave towards the plate, stops and drops into the opening of its own kind (and scores when
// it touches that kind's hole), or is knocked away by a wrong opening and costs a life.
#pragma once
#include <string>

#include "core/Object.h"
#include "core/Ref.h"

class game1_play;

class game1_cakeMove : public engine::Component {
 public:
  /// Sideways speed of a knocked-away cake, units a second (the sign is drawn per cake).
  static constexpr int kRock = 5;
  /// Climb of a knocked-away cake, units a second.
  static constexpr float kRise = 8.0f;
  /// A cake this low has fallen off the board for good.
  static constexpr float kLowest = -50.0f;
  /// A cave this close to a new cake is the one it came from.
  static constexpr float kCaveRadius = 0.5f;

  /// Units a second along the cake's own axes (0 once it is in its opening).
  int speed = 3;
  bool isWrong = false;
  /// Sideways speed after a wrong opening: +5 or -5.
  int RockNum = 0;
  /// Board size (1 … 4).
  int _lvl = 1;
  /// The cave the cake started from (1 … 5; 0 on the first board, which does not look).
  int plantNum = 0;
  /// The game's end object: while it shows, the cake stays where it is.
  engine::Ref<engine::GameObject> endObj;

  /// The cake's kind: its name from index 4 on ("mode3" → "3").
  std::string Kind() const;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  game1_play* Game() const;
  engine::Ref<game1_play> game_;
  engine::Ref<engine::GameObject> menu_;  // the pause menu
};
