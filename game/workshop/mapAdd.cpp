// Laying the track end to end.
#include "workshop/mapAdd.h"

#include <string>

#include "core/Log.h"
#include "core/Random.h"

void mapAdd::Start() {
  if (engine::GameObject* start = engine::Find("QiDian")) {
    objs.emplace_back(start);
  } else {
    engine::Log::Warning("mapAdd: no start segment \"QiDian\"");
  }
  mapCount = 1;
  for (int i = 0; i < 3; ++i) randomMap();
}

void mapAdd::randomMap() {
  if (maps.empty()) return;
  engine::GameObject* pick = maps[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(maps.size())))].get();
  if (!pick) return;
  engine::GameObject* copy = engine::Instantiate(*pick, parentObj ? &parentObj->transform : nullptr);
  // Placed at the far end of the last segment: its x and y, the z of its end marker.
  engine::GameObject* last = objs.empty() ? nullptr : objs.back().get();
  if (last) {
    engine::Vector3 at = last->transform.position();
    if (!last->children().empty()) at.z = last->children().front()->transform.position().z;
    copy->transform.SetPosition(at);
  }
  mapCount += 1;
  copy->name = "map" + std::to_string(mapCount);
  copy->SetActive(true);  // the templates may wait hidden in the scene; the track is seen
  objs.emplace_back(copy);
}
