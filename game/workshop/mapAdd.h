// The runner's track: the start segment "QiDian" and three segments picked at random from the
// templates, each placed where the one before it ends and named "map2", "map3", "map4".
#pragma once
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

class mapAdd : public engine::Component {
 public:
  // ---- set in the scene ----
  /// Segment templates; each one's first child marks its far end.
  std::vector<engine::Ref<engine::GameObject>> maps;
  /// The placed segments, the start segment first.
  std::vector<engine::Ref<engine::GameObject>> objs;
  /// Where new segments go.
  engine::Ref<engine::GameObject> parentObj;
  engine::Ref<engine::GameObject> player;
  /// Segments placed so far.
  int mapCount = 0;
  float downTime = 0;

  /// Adds one random segment at the end of the track.
  void randomMap();

  void Start() override;
};
